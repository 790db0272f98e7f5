// The equation model: the one quadratic equation a x^2 + b x + c = 0 that the
// program works on. Takes the texts of the input fields, returns the settled
// texts and fills the equation state with the discriminant, its square root,
// the vertex, the roots and the pieces of the typeset equation. Every
// computation is checked 80-bit arithmetic (arithmetic.h); a fault leaves the
// fields stored before it with their new values. Knows no windows.
#pragma once

#include "arithmetic.h"
#include "numbertext.h"

#include <array>
#include <string>

namespace parabola {

struct EquationState {
    double a = 0, b = 0, c = 0;
    double D = 0;
    double sqrtD = 0;
    double x1 = 0, x2 = 0;
    double xv = 0, yv = 0;
    std::string texta, textb, signb, signc;

    friend bool operator==(const EquationState&, const EquationState&) = default;
};

// The value of a field after settling, with the text the field is to show.
struct SettledField {
    std::string text;
    double value = 0;
};

// Texts of one input group, in the order of its fields.
using FieldTexts = std::array<std::string, 3>;

// Where a caller wants to act between the steps of an operation: the main
// window writes its labels at these points, so that a fault leaves the labels
// written before it showing new results and the later ones their old texts.
class EquationSteps {
public:
    virtual ~EquationSteps() = default;
    virtual void fieldsSettled(const FieldTexts& /*texts*/) {}
    virtual void coefficientsReady() {}  // fromroots: b and c are stored
    virtual void discriminantReady() {}  // D stored, and sqrtD when D >= 0
    virtual void vertexXReady() {}
    virtual void vertexYReady() {}
    virtual void leadingTextReady() {}  // signb, signc and texta stored
    virtual void textPiecesReady() {}   // textb and the case b = -1 done
};

double roundhundredths(double value);
SettledField normalizefield(const NumberText& numbers, const std::string& text, bool leading);

void discriminant(EquationState& state);
void squareroot(EquationState& state);  // sqrtD from D, only when D >= 0
void realroots(EquationState& state);
void vertexx(EquationState& state);
void vertexy(EquationState& state);
void vertex(EquationState& state);
void leadingtext(EquationState& state, const NumberText& numbers);  // text pieces 1 to 4
void lineartext(EquationState& state, const NumberText& numbers);   // text pieces 5 and 6
void textpieces(EquationState& state, const NumberText& numbers);
void derive(EquationState& state, const NumberText& numbers, EquationSteps* steps = nullptr);

struct RootsResult {
    FieldTexts fields;         // x1, x2, a as the fields are to show them
    std::string root1, root2;  // the root texts
};
RootsResult fromroots(EquationState& state, const NumberText& numbers, const FieldTexts& texts,
                      EquationSteps* steps = nullptr);

struct CoefficientsResult {
    FieldTexts fields;         // a, b, c as the fields are to show them
    std::string root1, root2;  // the root texts, "není v R" when not real
    bool realRoots = false;
};
CoefficientsResult fromcoefficients(EquationState& state, const NumberText& numbers, const FieldTexts& texts,
                                    EquationSteps* steps = nullptr);

// Result texts shown from the state.
inline const char* const notRealText = "není v R";
inline const char* const radicalSign = "√";
struct ResultTexts {
    std::string relation, discriminantValue, radicalSign, radicalText;
    std::string vertexX, vertexY;
    std::string coefficient, exponent, tail;
};
std::string discriminantRelation(const EquationState& state);
std::string discriminantValue(const EquationState& state, const NumberText& numbers);
std::string radicalSignText(const EquationState& state);
std::string radicalText(const EquationState& state, const NumberText& numbers);
std::string coefficientText(const EquationState& state);  // texta + " x"
inline const char* const exponentText = "2";
// The terms after a's: " " + signb + " " + textb + " x " + signc + " " + |c|.
std::string termsText(const EquationState& state, const NumberText& numbers);
std::string tailText(const EquationState& state, const NumberText& numbers);  // terms + " = 0"
ResultTexts resultTexts(const EquationState& state, const NumberText& numbers);

}  // namespace parabola
