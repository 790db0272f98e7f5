// What the window tests share: a recorder in place of the error box, readable
// QStrings in failure messages, and the program with its windows driven as a
// person would drive them.
#pragma once

#include "checkbox.h"
#include "errorreport.h"
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "stepper.h"
#include "tablewindow.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Records every error report instead of showing the modal box.
class ErrorRecorder {
public:
    ErrorRecorder()
        : previous_(parabola::ui::setErrorReporter([this](const QString& message) { messages.append(message); }))
    {
    }
    ~ErrorRecorder() { parabola::ui::setErrorReporter(previous_); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    QStringList messages;

private:
    parabola::ui::ErrorReporter previous_;
};

// The main window's two ways to compute: from the roots and a, or from a, b and c.
enum class Group { Roots, Coefficients };

// The program with its windows created and the main window shown; error
// reports are recorded, so a test sees them instead of a modal box.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        program.createWindows();
        form = program.mainWindow.get();
        graf = program.graphWindow.get();
        table = program.tableWindow.get();
        QObject::connect(graf, &parabola::ui::GraphWindow::redrawn, [this] { ++redraws; });
        program.start();
    }

    // Whether "Zpět" and Enter enter the X field's value as a point.
    bool armed() const { return program.session().state().graph.pointEntryArmed; }

    // Types into a field as a person would: a click into it, then the keys.
    static void type(QLineEdit* edit, const QString& text)
    {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Fills the group's three fields, then clicks its button.
    void compute(Group group, const QString& first, const QString& second, const QString& third)
    {
        if (group == Group::Roots) {
            type(form->rootX1Field, first);
            type(form->rootX2Field, second);
            type(form->rootAField, third);
            QTest::mouseClick(form->computeFromRootsButton, Qt::LeftButton);
        } else {
            type(form->aField, first);
            type(form->bField, second);
            type(form->cField, third);
            QTest::mouseClick(form->computeFromCoefficientsButton, Qt::LeftButton);
        }
    }

    // "Kresli graf" after a computation: the graph window takes over.
    void drawGraph()
    {
        ASSERT_TRUE(form->drawGraphButton->isEnabled());
        QTest::mouseClick(form->drawGraphButton, Qt::LeftButton);
        ASSERT_TRUE(graf->isShowing());
        ASSERT_FALSE(form->isShowing());
        ASSERT_TRUE(QTest::qWaitForWindowActive(graf));
    }

    // Computes from a group, then "Kresli graf".
    void openGraph(Group group, const QString& first, const QString& second, const QString& third)
    {
        compute(group, first, second, third);
        drawGraph();
    }

    // The graph window's controls, clicked and typed into as a person would.
    // Check boxes are clicked on their box.
    static void click(parabola::ui::CheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, 8)); }

    // A mouse click on "Zpět": the pointer comes onto it first.
    void clickBack()
    {
        QTest::mouseMove(graf->backButton);
        QTest::mouseClick(graf->backButton, Qt::LeftButton);
    }

    // A click in the X field arms it. The pointer goes there first, so that
    // its next move onto "Zpět" is a move.
    void arm()
    {
        QTest::mouseMove(graf->xField);
        QTest::mouseClick(graf->xField, Qt::LeftButton);
    }

    // Keys go where the graph window has its focus.
    void key(Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focused = graf->focusWidget();
        QTest::keyClick(focused ? focused : graf, pressed, modifiers);
    }
    void typeThenEnter(const char* text)
    {
        ASSERT_EQ(graf->focusWidget(), graf->xField);
        QTest::keyClicks(graf->xField, QString::fromUtf8(text));
        key(Qt::Key_Return);
    }

    static void clickArrow(parabola::ui::Stepper* stepper, parabola::ui::Stepper::Arrow arrow)
    {
        // Left and lower halves step down, right and upper halves up.
        const bool down = arrow == parabola::ui::Stepper::Arrow::Down;
        const QPoint point = stepper->orientation() == Qt::Horizontal
                                 ? QPoint(stepper->width() * (down ? 1 : 3) / 4, stepper->height() / 2)
                                 : QPoint(stepper->width() / 2, stepper->height() * (down ? 3 : 1) / 4);
        ASSERT_EQ(stepper->arrowAt(point), arrow);
        QTest::mouseClick(stepper, Qt::LeftButton, {}, point);
    }

    // The six fields of the main window, roots group first.
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (QLineEdit* edit :
             {form->rootX1Field, form->rootX2Field, form->rootAField, form->aField, form->bField, form->cField})
            texts.append(edit->text());
        return texts;
    }

    ErrorRecorder errors;
    parabola::ui::Program program{parabola::NumberText(",")};
    parabola::ui::MainWindow* form = nullptr;
    parabola::ui::GraphWindow* graf = nullptr;
    parabola::ui::PointsTableWindow* table = nullptr;
    // How many times the graph window's pipeline has run.
    int redraws = 0;
};
