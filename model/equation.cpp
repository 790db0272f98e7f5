/*
 * Turns the three texts of an input group into a complete EquationState, and that state into
 * display strings. Both entry points, fromroots and fromcoefficients, settle the texts, store the
 * numbers and then call derive, which fills in the rest in a fixed order because later steps read
 * what earlier ones stored. Arithmetic runs in Ext and is narrowed to double on storing, so a step
 * can throw partway through. The text functions at the end only read the state.
 */
#include "equation.h"

#include <cmath>

namespace parabola {

namespace {

const Ext two(2);
const Ext four(4);

// The sign is dropped here because signb and signc carry it separately.
std::string magnitudeText(const NumberText& numbers, double value) { return numbers.format(std::fabs(value)); }

}  // namespace

// Counts the hundredths as an integer and scales back: 1.237 gives q near 123.7, n = 124 and the
// result 1.24. The count must fit an int64, so magnitudes from about 9.2e16 raise
// InvalidOperation.
double roundhundredths(double value)
{
    // f is the 64-bit number nearest to 1/100, slightly above it, so q rarely
    // falls exactly on a half.
    const double f = narrow(Ext(1) / (Ext(10) * Ext(10)));
    const Ext q = Ext(value) / Ext(f);
    const std::int64_t n = roundToInt64(q);
    return narrow(Ext(n) * Ext(f));
}

SettledField normalizefield(const NumberText& numbers, const std::string& text, bool leading)
{
    SettledField field{text, 0};
    std::optional<Ext> parsed = numbers.parse(text);
    // Testing the range first keeps the narrow calls below from raising an overflow on typed
    // input.
    if (!parsed || !fitsIn64Bits(*parsed))
        field.text.clear();
    // A leading coefficient that is zero by value is treated like the text
    // "0": no zero a ever reaches the state, where it would divide.
    if (leading && parsed && !field.text.empty() && narrow(*parsed) == 0)
        field.text = "1";
    if (field.text.empty())
        field.text = leading ? "1" : "0";
    // Parsing the settled text again keeps value and text in agreement after a replacement; it
    // relies on "0" and "1" being parseable.
    field.value = narrow(*numbers.parse(field.text));
    return field;
}

// Only the final difference has to fit a double; the products may exceed that range. For a = 1, b
// = -3, c = 2 it is 9 - 8 = 1.
void discriminant(EquationState& state)
{
    const Ext b(state.b);
    state.D = narrow(b * b - (four * Ext(state.a)) * Ext(state.c));
}

void squareroot(EquationState& state)
{
    // For a negative D sqrtExt would raise, so sqrtD keeps its previous value; radicalText does
    // not show it then.
    if (state.D >= 0)
        state.sqrtD = roundhundredths(narrow(sqrtExt(Ext(state.D))));
}

// Needs D >= 0 and a nonzero a. It takes the root of D afresh, since sqrtD is already rounded to
// hundredths. With a = 1, b = -3, D = 1, x1 is 2 and x2 is 1; a negative a makes x1 the smaller
// root.
void realroots(EquationState& state)
{
    const Ext r = sqrtExt(Ext(state.D));
    const Ext b(state.b);
    const Ext twiceA = two * Ext(state.a);
    state.x1 = roundhundredths(narrow((r - b) / twiceA));
    state.x2 = roundhundredths(narrow((-b - r) / twiceA));
}

void vertexx(EquationState& state) { state.xv = roundhundredths(narrow(-Ext(state.b) / (two * Ext(state.a)))); }

// Evaluates the polynomial at the stored, already rounded xv, so vertexx must run first. For a =
// 1, b = -3, c = 2, xv is 1.5 and yv is -0.25.
void vertexy(EquationState& state)
{
    const Ext xv(state.xv);
    state.yv = roundhundredths(narrow(((Ext(state.a) * xv) * xv + Ext(state.b) * xv) + Ext(state.c)));
}

void vertex(EquationState& state)
{
    vertexx(state);
    vertexy(state);
}

void leadingtext(EquationState& state, const NumberText& numbers)
{
    state.signb = state.b >= 0 ? "+" : "-";  // a negative zero counts as >= 0
    state.signc = state.c >= 0 ? "+" : "-";
    // A coefficient of 1 is left unwritten, and -1 leaves just its minus sign.
    state.texta = state.a == 1 ? "" : numbers.format(state.a);
    if (state.a == -1)
        state.texta = "-";
}

void lineartext(EquationState& state, const NumberText& numbers)
{
    state.textb = state.b == 1 ? "" : magnitudeText(numbers, state.b);
    if (state.b == -1) {
        state.textb = "-";
        // The minus now sits in textb, so signb must be empty or it would appear twice. This is
        // why leadingtext, which sets signb, has to run before lineartext.
        state.signb.clear();
    }
}

void textpieces(EquationState& state, const NumberText& numbers)
{
    leadingtext(state, numbers);
    lineartext(state, numbers);
}

void derive(EquationState& state, const NumberText& numbers, EquationSteps* steps)
{
    // A default EquationSteps does nothing, so the calls below need no null checks.
    EquationSteps none;
    EquationSteps& hooks = steps ? *steps : none;
    discriminant(state);
    squareroot(state);
    hooks.discriminantReady();
    vertexx(state);
    hooks.vertexXReady();
    vertexy(state);
    hooks.vertexYReady();
    leadingtext(state, numbers);
    hooks.leadingTextReady();
    lineartext(state, numbers);
    hooks.textPiecesReady();
}

namespace {

// Settles the three fields of a group; the index of a's field is `leading`.
std::array<SettledField, 3> settle(const NumberText& numbers, const FieldTexts& texts, int leading)
{
    std::array<SettledField, 3> fields;
    for (int index = 0; index < 3; ++index)
        fields[index] = normalizefield(numbers, texts[index], index == leading);
    return fields;
}

FieldTexts textsOf(const std::array<SettledField, 3>& fields)
{
    return {fields[0].text, fields[1].text, fields[2].text};
}

}  // namespace

// Expands a(x - x1)(x - x2): roots 2 and 1 with a = 1 give b = -3 and c = 2. The roots stay in the
// state as entered, without rounding to hundredths.
RootsResult fromroots(EquationState& state, const NumberText& numbers, const FieldTexts& texts, EquationSteps* steps)
{
    EquationSteps none;
    EquationSteps& hooks = steps ? *steps : none;
    // The leading coefficient is the third field here, but the first in fromcoefficients.
    const auto fields = settle(numbers, texts, 2);
    RootsResult result{textsOf(fields), {}, {}};
    hooks.fieldsSettled(result.fields);
    state.x1 = fields[0].value;
    state.x2 = fields[1].value;
    state.a = fields[2].value;
    const Ext x1(state.x1), x2(state.x2), a(state.a);
    // x1 + x2 = 0 gives a negative zero b, which reads as 0 with sign "+".
    state.b = narrow(-((x1 + x2) * a));
    state.c = narrow((a * x1) * x2);
    result.root1 = numbers.format(state.x1);
    result.root2 = numbers.format(state.x2);
    hooks.coefficientsReady();
    derive(state, numbers, &hooks);
    return result;
}

CoefficientsResult fromcoefficients(EquationState& state, const NumberText& numbers, const FieldTexts& texts,
                                    EquationSteps* steps)
{
    EquationSteps none;
    EquationSteps& hooks = steps ? *steps : none;
    const auto fields = settle(numbers, texts, 0);
    CoefficientsResult result{textsOf(fields), {}, {}, false};
    hooks.fieldsSettled(result.fields);
    state.a = fields[0].value;
    state.b = fields[1].value;
    state.c = fields[2].value;
    derive(state, numbers, &hooks);
    result.realRoots = state.D >= 0;
    if (result.realRoots) {
        // Runs after derive, so a fault here comes when all the hooks have already been called.
        realroots(state);
        result.root1 = numbers.format(state.x1);
        result.root2 = numbers.format(state.x2);
    } else {
        // Only the texts report this case; x1 and x2 in the state keep their earlier values.
        result.root1 = result.root2 = notRealText;
    }
    return result;
}

std::string discriminantRelation(const EquationState& state) { return state.D >= 0 ? "D =" : "D < "; }

std::string discriminantValue(const EquationState& state, const NumberText& numbers)
{
    // A negative D is shown as the statement "D < 0", not by its value.
    return state.D >= 0 ? numbers.format(state.D) : "0";
}

std::string radicalSignText(const EquationState& state) { return state.D >= 0 ? radicalSign : ""; }

std::string radicalText(const EquationState& state, const NumberText& numbers)
{
    return state.D >= 0 ? "D = " + numbers.format(state.sqrtD) : "";
}

std::string coefficientText(const EquationState& state) { return state.texta + " x"; }

std::string termsText(const EquationState& state, const NumberText& numbers)
{
    return " " + state.signb + " " + state.textb + " x " + state.signc + " " + magnitudeText(numbers, state.c);
}

std::string tailText(const EquationState& state, const NumberText& numbers)
{
    return termsText(state, numbers) + " = 0";
}

ResultTexts resultTexts(const EquationState& state, const NumberText& numbers)
{
    // The initialisers follow the member order of ResultTexts; as all are strings, a swapped pair
    // would still compile.
    return {discriminantRelation(state), discriminantValue(state, numbers),
            radicalSignText(state),      radicalText(state, numbers),
            numbers.format(state.xv),    numbers.format(state.yv),
            coefficientText(state),      exponentText,
            tailText(state, numbers)};
}

}  // namespace parabola
