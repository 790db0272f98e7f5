// The main window `Form1`: the roots group and the coefficients group, the
// results (vertex, discriminant, roots) and the typeset equation line. Its
// handlers read the fields, run one operation of the equation model and
// write the labels; the model calls back after each of its steps, so every
// label is written at the step that computes it and an arithmetic fault
// leaves the later labels with their old texts.
#pragma once

#include "form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace parabola::ui {

struct Program;
class Bevel;

class TForm1 : public Form {
public:
    explicit TForm1(Program& program);

    // Controls, named as in the window's definition.
    QLabel* Label1;
    Bevel* Bevel1;
    QLabel *Label4, *Label14, *Label15, *Label5, *Label17, *Label16, *Label6, *Label18;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton* BitBtn1;
    QLabel *Label27, *Label20, *Label21, *Label22, *Label19, *Label23, *Label24, *Label25, *Label26;
    QLabel *Label39, *Label7, *Label8, *Label11, *Label12;
    Bevel* Bevel2;
    QLabel *Label28, *Label29, *Label30;
    QLineEdit *Edit4, *Edit5, *Edit6;
    QPushButton* BitBtn4;
    QLabel *Label33, *Label34, *Label35, *Label31, *Label36, *Label38, *Label37, *Label32;
    QLabel *Label10, *Label9, *Label13;
    QPushButton *BitBtn2, *BitBtn3;
    QLabel *Label2, *Label3;

    void FormShow();
    void BitBtn1Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    class Vypocet;
    class RootsDisplay;
    class CoefficientsDisplay;

    void createControls();
    void describeControls();
    void createShortcuts();
    void bindHandlers();
    // The results as assistive technology reads them, one phrase each, from
    // what the labels show: called after every step that writes them.
    void speakResults();

    // vypocet, the display of the common steps, piece by piece: each part runs
    // as soon as the model has stored what it shows.
    void showDiscriminant();  // D and its root; the equation line to its first place; "xv ="
    void showVertexX();       // xv, then "yv ="
    void showVertexY();       // yv
    void placeEquation();     // the raised 2 and the tail, moved by the width of a
    void showEquation();      // the three texts of the equation line

    Program& program_;
};

}  // namespace parabola::ui
