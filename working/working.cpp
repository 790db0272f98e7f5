/*
 * Works out a quadratic equation step by step in exact numbers and writes the steps in a chosen
 * format. work() first runs the decimal calculation, keeping its texts or its fault message, and
 * then reads the settled fields as exact rationals. If one of them has no exact reading, a note
 * and the decimals are the whole result. Otherwise coefficientSteps derives discriminant, roots,
 * vertex, factors and inequality in turn, storing in working.exact what later steps read. Writer
 * turns the values into formula trees, limitedStep replaces forms that are too long, and render()
 * joins the finished steps.
 */
#include "working.h"

#include "arithmetic.h"
#include "placement.h"

#include <algorithm>
#include <utility>

namespace parabola::working {

namespace {

// How an exact number is written: the numbers typed, and their sums and
// products, as decimals; the results of a division as fractions.
enum class Style { Decimal, Fraction };

// Turns exact values into formula trees, with the decimal separator as its sole state. It counts
// on Boost keeping a rational in lowest terms with a positive denominator: the tests for a
// numerator or denominator of 1 and the sign tests on numerators depend on that.
class Writer {
public:
    explicit Writer(std::string separator) : separator_(std::move(separator)) {}

    Formula magnitude(const Rational& value, Style style) const
    {
        const Rational absolute = abs(value);
        // Decimal is tried first but can fail: 3/4 gives 0,75, while 1/3 has no ending expansion
        // and falls through to the fraction below.
        if (style == Style::Decimal)
            if (std::optional<std::string> text = decimalText(absolute, separator_))
                return number(*text);
        const Integer& denominator = boost::multiprecision::denominator(absolute);
        const Formula numerator = number(integerText(boost::multiprecision::numerator(absolute)));
        return denominator == 1 ? numerator : fraction(numerator, number(integerText(denominator)));
    }

    // The sign in front: −3/4, not (−3)/4.
    Formula signedNumber(const Rational& value, Style style) const
    {
        // Sign and magnitude form a row of their own, so the minus stands first in it and is
        // rendered as unary wherever the row is placed.
        return value < 0 ? row({op("−"), magnitude(value, style)}) : magnitude(value, style);
    }

    // A number put into a formula: a negative one in brackets, as on the board.
    Formula putIn(const Rational& value) const
    {
        // Without brackets the square of −4 would read −4², which is −16.
        return value < 0 ? brackets(signedNumber(value, Style::Decimal)) : magnitude(value, Style::Decimal);
    }

    Formula surd(const Surd& value) const
    {
        // Expects a coefficient that is not negative, as squareRootOf gives. √(3/4) arrives as
        // coefficient 1/2 and radicand 3: the 1 on top is left out and the result is √3 over 2.
        if (value.radicand == 1)
            return magnitude(value.coefficient, Style::Fraction);
        const Integer top = boost::multiprecision::numerator(value.coefficient);
        const Integer bottom = boost::multiprecision::denominator(value.coefficient);
        const Formula radical = root(number(integerText(value.radicand)));
        const Formula upper = top == 1 ? radical : row({number(integerText(top)), radical});
        return bottom == 1 ? upper : fraction(upper, number(integerText(bottom)));
    }

    // k·i·√m: i before the root, where "√2i" would read as the root of 2i.
    Formula imaginary(const Surd& value) const
    {
        const Integer top = boost::multiprecision::numerator(value.coefficient);
        const Integer bottom = boost::multiprecision::denominator(value.coefficient);
        // With coefficient and radicand both 1, i is left alone and returned without a row around
        // it. Coefficient 3/2 with radicand 5 gives 3i√5 over 2.
        std::vector<Formula> upper;
        if (top != 1)
            upper.push_back(number(integerText(top)));
        upper.push_back(symbol("i"));
        if (value.radicand != 1)
            upper.push_back(root(number(integerText(value.radicand))));
        const Formula product = upper.size() == 1 ? upper.front() : row(upper);
        return bottom == 1 ? product : fraction(product, number(integerText(bottom)));
    }

    // (u ± v√m)/w in lowest terms, with an `i` after the root for a complex pair.
    Formula plusMinus(const Rational& centre, const Rational& spread, const Integer& radicand, bool imaginary) const
    {
        // Both values are brought to the least common denominator, which leaves no common factor
        // to cancel. Centre 3/4 and spread 1/4 with radicand 17 give outer 3 and inner 1 over 4:
        // (3 ± √17)/4. A centre of zero is left out below, as in ±√2.
        const Integer denominator =
            lcm(boost::multiprecision::denominator(centre), boost::multiprecision::denominator(spread));
        const Integer outer =
            boost::multiprecision::numerator(centre) * (denominator / boost::multiprecision::denominator(centre));
        const Integer inner =
            abs(boost::multiprecision::numerator(spread)) * (denominator / boost::multiprecision::denominator(spread));
        std::vector<Formula> upper;
        if (outer != 0) {
            if (outer < 0)
                upper.push_back(op("−"));
            upper.push_back(number(integerText(abs(outer))));
        }
        upper.push_back(op("±"));
        // A factor of 1 is silent before a root or an i, but with neither of them it is the whole
        // term: 3 ± 1 needs its 1.
        if (inner != 1 || (radicand == 1 && !imaginary))
            upper.push_back(number(integerText(inner)));
        if (radicand != 1)
            upper.push_back(root(number(integerText(radicand))));
        // i before the root: "√7i" would read as the root of 7i.
        if (imaginary)
            upper.insert(radicand != 1 ? upper.end() - 1 : upper.end(), symbol("i"));
        return denominator == 1 ? row(upper) : fraction(row(upper), number(integerText(denominator)));
    }

    // One root in lowest terms: 3, −1/2, 1 + √2, (3 − √17)/4.
    Formula single(const QuadraticNumber& value) const
    {
        // With radicand 1 the root is a plain number, so the coefficient is added in: 5/2 and 1/2
        // make 3.
        if (value.radicand == 1 || value.coefficient == 0)
            return signedNumber(value.rational + value.coefficient, Style::Fraction);
        // Unlike in plusMinus, the signs are kept: 3/4 and −1/4 with radicand 17 give outer 3 and
        // inner −1 over 4, so (3 − √17)/4.
        const Integer denominator = lcm(boost::multiprecision::denominator(value.rational),
                                        boost::multiprecision::denominator(value.coefficient));
        const Integer outer = boost::multiprecision::numerator(value.rational)
                              * (denominator / boost::multiprecision::denominator(value.rational));
        const Integer inner = boost::multiprecision::numerator(value.coefficient)
                              * (denominator / boost::multiprecision::denominator(value.coefficient));
        std::vector<Formula> upper;
        if (outer != 0)
            upper.push_back(number(integerText(abs(outer))));
        if (outer < 0)
            upper.insert(upper.begin(), op("−"));
        if (inner < 0 || outer != 0)
            upper.push_back(op(inner < 0 ? "−" : "+"));
        if (abs(inner) != 1)
            upper.push_back(number(integerText(abs(inner))));
        upper.push_back(root(number(integerText(value.radicand))));
        // A lone negative surd keeps its sign outside the fraction bar.
        if (outer == 0 && inner < 0) {
            // The first part is the minus pushed above, since outer = 0 put nothing before it. The
            // result is a row of exactly two parts, sign and magnitude, and factor() recognises a
            // lone negative surd by that shape.
            upper.erase(upper.begin());
            const Formula magnitudeOnly =
                denominator == 1 ? row(upper) : fraction(row(upper), number(integerText(denominator)));
            return row({op("−"), magnitudeOnly});
        }
        // A lone √2 is returned without a row, which tells factor() that it needs no brackets.
        if (denominator == 1)
            return upper.size() == 1 ? upper.front() : row(upper);
        return fraction(row(upper), number(integerText(denominator)));
    }

    // a x² + b x + c with the numbers in, terms of zero left out.
    Formula polynomial(const Rational& a, const Rational& b, const Rational& c) const
    {
        // For 1, −5, 6 the three calls below give x² − 5x + 6. A plus is written when something
        // stands before it, so after a zero leading term the next positive one opens the row
        // without a sign.
        std::vector<Formula> parts;
        auto term = [&](const Rational& coefficient, Formula power, bool first) {
            if (coefficient == 0)
                return;
            if (coefficient < 0)
                parts.push_back(op("−"));
            else if (!first && !parts.empty())
                parts.push_back(op("+"));
            // An empty row stands for the missing power of the constant term. It is tested before
            // the coefficient of 1, or a constant of 1 would be replaced by nothing.
            if (power.kind == Formula::Kind::Row && power.parts.empty()) {
                parts.push_back(magnitude(coefficient, Style::Decimal));
            } else if (abs(coefficient) == 1) {
                parts.push_back(power);
            } else {
                parts.push_back(row({magnitude(coefficient, Style::Decimal), power}));
            }
        };
        term(a, square(symbol("x")), true);
        term(b, symbol("x"), false);
        term(c, row({}), false);
        if (parts.empty())
            parts.push_back(number("0"));
        return row(parts);
    }

    // The factor (x − r), or x when r = 0.
    Formula factor(const QuadraticNumber& value) const
    {
        const bool rational = value.radicand == 1 || value.coefficient == 0;
        const Rational whole = value.rational + (rational ? value.coefficient : Rational(0));
        if (rational && whole == 0)
            return symbol("x");
        if (rational)
            return brackets(row({symbol("x"), op(whole < 0 ? "+" : "−"), magnitude(whole, Style::Fraction)}));
        // The shape of the tree tells the cases apart. −√2 comes as sign and magnitude and turns
        // the minus into a plus; a sum such as 1 + √2 is another row and needs brackets behind the
        // minus; √2 alone or a fraction is no row and follows the minus directly.
        const Formula form = single(value);
        if (form.kind == Formula::Kind::Row && form.parts.size() == 2 && form.parts[0].kind == Formula::Kind::Operator)
            return brackets(row({symbol("x"), op("+"), form.parts[1]}));  // x − (−√2) is x + √2
        return brackets(row({symbol("x"), op("−"), form.kind == Formula::Kind::Row ? brackets(form) : form}));
    }

    // The leading coefficient in front of a product: nothing for 1, − for −1.
    std::vector<Formula> leading(const Rational& a) const
    {
        // Returned as a list so that callers append the factors to it; the minus for −1 then
        // stands first in their row and is unary.
        if (a == 1)
            return {};
        if (a == -1)
            return {op("−")};
        return {signedNumber(a, Style::Decimal)};
    }

private:
    std::string separator_;
};

Formula equalsChain(std::vector<Formula> pieces)
{
    // The pieces stay nested, so a minus that opens one is unary, as in D = −7. The result is one
    // row of pieces and "=" signs, which the roots step extends afterwards.
    std::vector<Formula> parts;
    for (std::size_t at = 0; at < pieces.size(); ++at) {
        if (at > 0)
            parts.push_back(op("="));
        parts.push_back(std::move(pieces[at]));
    }
    return row(parts);
}

// Whether an exact form within a formula is over the size limit. Rows,
// brackets and squares are looked into: a product of two short factors is
// fine, a number or a fraction of 41 characters is not.
bool isTooLong(const Formula& formula)
{
    switch (formula.kind) {
    case Formula::Kind::Row:
        return std::any_of(formula.parts.begin(), formula.parts.end(), isTooLong);
    case Formula::Kind::Brackets:
    case Formula::Kind::Square:
        return isTooLong(formula.parts[0]);
    default:
        return plainText(formula).size() > exactSizeLimit;
    }
}

// A step whose exact pieces (every piece after the first, the formula with
// letters) are within the size limit; otherwise the letters and the note.
Step limitedStep(StepKind kind, std::string title, std::vector<Formula> pieces)
{
    // There must be at least one piece, as the search starts at begin() + 1. The first piece is
    // not measured and is kept in both outcomes.
    const bool tooLong = std::any_of(pieces.begin() + 1, pieces.end(), isTooLong);
    if (tooLong)
        return {std::move(title), equalsChain({pieces.front(), words(tooLongText)}), kind};
    // Drop a piece that only repeats the one before it: √17 = √17.
    std::vector<Formula> kept;
    // Neighbours are compared by their plain text, since trees of different shape can look alike.
    // For D = 16 nothing is dropped: √D = √16 = 4.
    for (Formula& piece : pieces)
        if (kept.empty() || plainText(kept.back()) != plainText(piece))
            kept.push_back(std::move(piece));
    return {std::move(title), equalsChain(std::move(kept)), kind};
}

// The settled field texts, and the main window's placement of the typeset
// equation at its step: its whole-number test faults for |a| >= 2^63, and the
// main window reports that fault, so the working does too.
class EquationTexts : public EquationSteps {
public:
    // Holds the caller's state by reference, so leadingTextReady sees the leading coefficient as
    // it is at the moment of the call. The state has to outlive this object, which is why work()
    // declares it first.
    explicit EquationTexts(const EquationState& state) : state_(state) {}
    void fieldsSettled(const FieldTexts& texts) override { settled = texts; }
    void leadingTextReady() override
    {
        applyPlacement(equationLineRules, state_.a, [](Places) {});
    }
    FieldTexts settled;

private:
    const EquationState& state_;
};

}  // namespace

const char* inequalitySign(Inequality inequality)
{
    switch (inequality) {
    case Inequality::Greater:
        return ">";
    case Inequality::GreaterOrEqual:
        return "≥";
    case Inequality::Less:
        return "<";
    case Inequality::LessOrEqual:
        return "≤";
    case Inequality::None:
        break;
    }
    return "";
}

namespace {

// Finds where the polynomial has the wanted sign. For a discriminant that is not negative it
// dereferences x1 and x2 without a check, so the roots step has to come first. An empty list means
// no solution, an interval without ends the whole of R.
std::vector<Interval> solutionSet(const ExactResults& exact, Inequality inequality)
{
    const bool wantsPositive = inequality == Inequality::Greater || inequality == Inequality::GreaterOrEqual;
    const bool closed = inequality == Inequality::GreaterOrEqual || inequality == Inequality::LessOrEqual;
    // Where the polynomial has the sign asked for: outside the roots when it
    // agrees with the sign of a, between them when it does not.
    const bool outside = wantsPositive == (exact.a > 0);
    // Without real roots the polynomial keeps the sign of a everywhere: x² + 1 > 0 holds on all of
    // R, x² + 1 < 0 nowhere.
    if (exact.discriminant < 0)
        return outside ? std::vector<Interval>{Interval{}} : std::vector<Interval>{};
    QuadraticNumber lower = *exact.x1, upper = *exact.x2;
    const Rational lowerValue = lower.rational + (lower.radicand == 1 ? lower.coefficient : Rational(0));
    const Rational upperValue = upper.rational + (upper.radicand == 1 ? upper.coefficient : Rational(0));
    // Irrational roots share their rational part, so comparing the coefficients is enough. x1
    // carries +√D over 2a, which makes it the larger root for a > 0 and the smaller for a < 0. For
    // x² − 5x + 6 it is 3 and x2 is 2, so they are swapped.
    const bool swapped = lower.radicand == 1 ? lowerValue > upperValue : lower.coefficient > upper.coefficient;
    if (swapped)
        std::swap(lower, upper);
    // A double root touches zero at one point, for x² − 2x + 1 at 1: ≥ gives R, > leaves the 1
    // out, ≤ gives {1} and < gives nothing.
    if (exact.discriminant == 0) {
        if (outside)
            return closed ? std::vector<Interval>{Interval{}}
                          : std::vector<Interval>{{std::nullopt, lower, false, false},
                                                  {lower, std::nullopt, false, false}};
        return closed ? std::vector<Interval>{{lower, lower, true, true}} : std::vector<Interval>{};
    }
    // Infinite ends stay open and finite ones follow the sign: x² − 5x + 6 ≥ 0 gives (−∞; 2⟩ ∪ ⟨3;
    // ∞).
    if (outside)
        return {{std::nullopt, lower, false, closed}, {upper, std::nullopt, closed, false}};
    return {{lower, upper, closed, closed}};
}

Formula setFormula(const std::vector<Interval>& solution, const Writer& writer)
{
    if (solution.empty())
        return op("∅");
    if (solution.size() == 1 && !solution[0].lower && !solution[0].upper)
        return op("R");
    std::vector<Formula> parts;
    for (const Interval& interval : solution) {
        if (!parts.empty())
            parts.push_back(op("∪"));
        // A closed interval with equal ends is a single point, which a double root can give, and
        // is written {1} instead of ⟨1; 1⟩. The ends are compared as they would be printed.
        if (interval.lower && interval.upper && interval.lowerClosed && interval.upperClosed
            && plainText(writer.single(*interval.lower)) == plainText(writer.single(*interval.upper))) {
            parts.push_back(row({op("{"), writer.single(*interval.lower), op("}")}));
            continue;
        }
        std::vector<Formula> span;
        // The ends go in as separate operators and not as a Brackets node, since they can differ,
        // as in ⟨2; ∞). A minus after "(" counts as unary and stays close to its ∞.
        span.push_back(op(interval.lowerClosed ? "⟨" : "("));
        if (interval.lower)
            span.push_back(writer.single(*interval.lower));
        else
            span.insert(span.end(), {op("−"), op("∞")});
        span.push_back(op(";"));
        span.push_back(interval.upper ? writer.single(*interval.upper) : op("∞"));
        span.push_back(op(interval.upperClosed ? "⟩" : ")"));
        parts.push_back(row(span));
    }
    return row(parts);
}

// Reads the texts of the decimal calculation and nothing from working.exact, so it also serves
// when the exact reading was given up. A fault message takes the place of the whole list.
void addDecimals(Working& working)
{
    std::vector<Formula> parts;
    if (!working.fault.empty()) {
        working.steps.push_back({"Desetinná čísla (hlavní okno)", words(working.fault), StepKind::Decimals});
        return;
    }
    auto add = [&](Formula name, const std::string& relation, const std::string& text) {
        if (!parts.empty())
            parts.push_back(op(listSeparator));
        parts.push_back(row({std::move(name), op(relation), number(text)}));
    };
    add(symbol("D"), working.discriminantRelation, working.discriminantText);
    // work() leaves this text empty for a negative discriminant, and the item is then skipped.
    if (!working.rootOfDiscriminantText.empty())
        add(root(symbol("D")), "=", working.rootOfDiscriminantText);
    add(symbol("x", "1"), "=", working.root1Text);
    add(symbol("x", "2"), "=", working.root2Text);
    add(symbol("x", "v"), "=", working.vertexXText);
    add(symbol("y", "v"), "=", working.vertexYText);
    working.steps.push_back({"Desetinná čísla (hlavní okno)", row(parts), StepKind::Decimals});
}

// Expects a, b and c in working.exact, with a not zero, since centre and spread divide by 2a. The
// order of the steps matters: the roots need the root of the discriminant, and the factors, the
// check and the inequality need the roots. With D < 0 no value is put into x1 and x2.
void coefficientSteps(Working& working, const Writer& writer, Inequality inequality)
{
    ExactResults& exact = working.exact;
    const Rational &a = exact.a, &b = exact.b, &c = exact.c;
    // The equation as typed, unless a number of it is beyond the size limit
    // (1E-300 written out has 301 digits).
    const Formula equation = writer.polynomial(a, b, c);
    const bool equationFits = !isTooLong(equation);
    working.steps.push_back(
        {"Rovnice", equationFits ? row({equation, op("="), number("0")}) : words(tooLongText), StepKind::Equation});

    const Rational bSquared = b * b;
    const Rational fourAC = 4 * a * c;
    exact.discriminant = bSquared - fourAC;
    const Rational& discriminant = exact.discriminant;
    // The fourth piece works the sign of 4ac into the operator: for 2, −3, −1 the product 4ac is
    // −8, so it reads 9 + 8 and the last piece is 17. For 1, −5, 6 it reads 25 − 24.
    working.steps.push_back(limitedStep(
        StepKind::Discriminant, "Diskriminant",
        {symbol("D"), row({square(symbol("b")), op("−"), number("4"), symbol("a"), symbol("c")}),
         row({square(writer.putIn(b)), op("−"), number("4"), op("·"), writer.putIn(a), op("·"), writer.putIn(c)}),
         row({writer.signedNumber(bSquared, Style::Decimal), op(fourAC < 0 ? "+" : "−"),
              writer.magnitude(fourAC, Style::Decimal)}),
         writer.signedNumber(discriminant, Style::Decimal)}));

    // The absolute value lets a negative discriminant use the same root: for D = −16 the 4 found
    // here goes into the complex pair further down.
    exact.rootOfDiscriminant = squareRootOf(abs(discriminant));
    const Surd& rootOfD = exact.rootOfDiscriminant;
    if (discriminant >= 0)
        working.steps.push_back(limitedStep(
            StepKind::RootOfDiscriminant, "Odmocnina z diskriminantu",
            {root(symbol("D")), root(writer.magnitude(discriminant, Style::Decimal)), writer.surd(rootOfD)}));
    else
        working.steps.push_back(
            {"Odmocnina z diskriminantu", words("D < 0: rovnice nemá v R řešení"), StepKind::RootOfDiscriminant});

    const Rational twiceA = 2 * a;
    // For 1, −5, 6 the centre is 5/2 and the spread 1/2, so x1 = 3 and x2 = 2. For a < 0 the
    // spread is negative, and the ± forms below take its absolute value.
    const Rational centre = -b / twiceA;
    const Rational spread = rootOfD.coefficient / twiceA;
    const Formula letters =
        fraction(row({op("−"), symbol("b"), op("±"), root(symbol("D"))}), row({number("2"), symbol("a")}));
    const Formula denominatorIn = row({number("2"), op("·"), writer.putIn(a)});
    if (discriminant > 0) {
        exact.x1 = QuadraticNumber{centre, spread, rootOfD.radicand};
        exact.x2 = QuadraticNumber{centre, -spread, rootOfD.radicand};
        // For 2, −3, −1 the third piece is (−(−3) ± √17)/(2·2) and the fourth (3 ± √17)/4.
        std::vector<Formula> pieces{
            symbol("x", "1,2"), letters,
            fraction(row({op("−"), writer.putIn(b), op("±"), writer.surd(rootOfD)}), denominatorIn),
            writer.plusMinus(centre, abs(spread), rootOfD.radicand, false)};
        // With a rational √D the last piece shows −b, √D and 2a unreduced, so that both roots can
        // be followed from it. For x² − 6x + 5 it is (6 ± 4)/2, where the reduced form would be 3
        // ± 2. The index 3 has to match the place of that piece in the list above.
        if (rootOfD.radicand == 1) {
            // ±10/2, not (0 ± 10)/2, when b = 0.
            std::vector<Formula> upper;
            if (b != 0)
                upper.push_back(writer.signedNumber(-b, Style::Decimal));
            upper.insert(upper.end(), {op("±"), writer.magnitude(rootOfD.coefficient, Style::Fraction)});
            // (1 ± 1)/1 is 1 ± 1.
            pieces[3] = twiceA == 1 ? row(upper) : fraction(row(upper), writer.signedNumber(twiceA, Style::Decimal));
        }
        Step roots = limitedStep(StepKind::Roots, "Kořeny", std::move(pieces));
        // These parts are added after limitedStep, so their length is tested here. Appending
        // relies on the formula being the row that equalsChain returns. An irrational pair ends
        // with the ± form.
        if (rootOfD.radicand == 1 && !isTooLong(writer.single(*exact.x1)) && !isTooLong(writer.single(*exact.x2)))
            roots.formula.parts.insert(roots.formula.parts.end(),
                                       {op("⇒"), symbol("x", "1"), op("="), writer.single(*exact.x1), op(";"),
                                        symbol("x", "2"), op("="), writer.single(*exact.x2)});
        working.steps.push_back(std::move(roots));
    } else if (discriminant == 0) {
        // Coefficient 0 with radicand 1 marks the double root as rational for single(), factor()
        // and solutionSet.
        exact.x1 = exact.x2 = QuadraticNumber{centre, 0, 1};
        working.steps.push_back(limitedStep(StepKind::Roots, "Kořeny",
                                            {row({symbol("x", "1"), op("="), symbol("x", "2")}),
                                             fraction(row({op("−"), symbol("b")}), row({number("2"), symbol("a")})),
                                             fraction(row({op("−"), writer.putIn(b)}), denominatorIn),
                                             writer.signedNumber(centre, Style::Fraction)}));
    }
    const char* count = discriminant > 0    ? "D > 0: rovnice má dva různé reálné kořeny"
                        : discriminant == 0 ? "D = 0: rovnice má jeden dvojnásobný reálný kořen"
                                            : "D < 0: rovnice nemá v R řešení";
    working.steps.push_back({"Počet kořenů", words(count), StepKind::RootCount});
    addDecimals(working);
    // For 1, 2, 5 the discriminant is −16, the centre −1 and the spread 2, so the last piece is −1
    // ± 2i. The pair is written out but not stored in x1 and x2, which hold real roots.
    if (discriminant < 0)
        working.steps.push_back(
            limitedStep(StepKind::ComplexRoots, "Komplexní kořeny (mimo R)",
                        {symbol("x", "1,2"),
                         fraction(row({op("−"), writer.putIn(b), op("±"), writer.imaginary(rootOfD)}), denominatorIn),
                         writer.plusMinus(centre, abs(spread), rootOfD.radicand, true)}));

    exact.vertexX = centre;
    // Follows the formula with letters, −D/(4a): for 1, −5, 6 this is −1/4, at x = 5/2.
    exact.vertexY = -discriminant / (4 * a);
    working.steps.push_back(
        limitedStep(StepKind::Vertex, "Vrchol",
                    {symbol("x", "v"), fraction(row({op("−"), symbol("b")}), row({number("2"), symbol("a")})),
                     fraction(row({op("−"), writer.putIn(b)}), denominatorIn),
                     writer.signedNumber(exact.vertexX, Style::Fraction)}));
    working.steps.push_back(
        limitedStep(StepKind::Vertex, "Vrchol",
                    {symbol("y", "v"), fraction(row({op("−"), symbol("D")}), row({number("4"), symbol("a")})),
                     fraction(row({op("−"), writer.putIn(discriminant)}), row({number("4"), op("·"), writer.putIn(a)})),
                     writer.signedNumber(exact.vertexY, Style::Fraction)}));

    // For 1, −5, 6 the parts give (x − 5/2)² − 1/4. The sign of each number moves into the
    // operator before it, and the brackets come from the renderers, which add them to a squared
    // base with an operator. Terms of zero are left out.
    std::vector<Formula> vertexForm = writer.leading(a);
    const Formula shifted =
        exact.vertexX == 0
            ? symbol("x")
            : row({symbol("x"), op(exact.vertexX < 0 ? "+" : "−"), writer.magnitude(exact.vertexX, Style::Fraction)});
    vertexForm.push_back(square(shifted));
    if (exact.vertexY != 0) {
        vertexForm.push_back(op(exact.vertexY < 0 ? "−" : "+"));
        vertexForm.push_back(writer.magnitude(exact.vertexY, Style::Fraction));
    }
    working.steps.push_back(limitedStep(StepKind::VertexForm, "Vrcholový tvar", {symbol("y"), row(vertexForm)}));

    if (discriminant >= 0) {
        std::vector<Formula> product = writer.leading(a);
        if (discriminant == 0) {
            const Formula single = writer.factor(*exact.x1);  // (x − r), or x for r = 0
            // The bare x − r goes into the square, whose renderers add the brackets; a plain x has
            // no parts to unwrap.
            product.push_back(square(single.kind == Formula::Kind::Brackets ? single.parts[0] : single));
        } else {
            product.push_back(writer.factor(*exact.x1));
            product.push_back(writer.factor(*exact.x2));
        }
        working.steps.push_back(limitedStep(StepKind::Factored, "Rozklad na součin", {symbol("y"), row(product)}));

        // Viète's relations, from the roots as computed: a check of the working.
        const Rational sum = exact.x1->rational + exact.x2->rational
                             + (rootOfD.radicand == 1 ? exact.x1->coefficient + exact.x2->coefficient : Rational(0));
        // (p + q√m)(r + s√m) = pr + qsm + (ps + qr)√m. For an irrational pair the last bracket is
        // zero, as r = p and s = −q; with radicand 1 it is rational and has to be added. For 1,
        // −5, 6 this is 25/4 − 1/4 + 0 = 6, which equals c/a.
        const Rational productValue = exact.x1->rational * exact.x2->rational
                                      + exact.x1->coefficient * exact.x2->coefficient * Rational(rootOfD.radicand)
                                      + (rootOfD.radicand == 1 ? exact.x1->rational * exact.x2->coefficient
                                                                     + exact.x2->rational * exact.x1->coefficient
                                                               : Rational(0));
        // Rationals compare exactly, so no tolerance is needed.
        const bool agrees = sum == -b / a && productValue == c / a;
        working.steps.push_back(limitedStep(
            StepKind::Check, "Kontrola (Viètovy vzorce)",
            {row({symbol("x", "1"), op("+"), symbol("x", "2")}), fraction(row({op("−"), symbol("b")}), symbol("a")),
             fraction(row({op("−"), writer.putIn(b)}), writer.putIn(a)), writer.signedNumber(sum, Style::Fraction)}));
        working.steps.push_back(
            limitedStep(StepKind::Check, "Kontrola (Viètovy vzorce)",
                        {row({symbol("x", "1"), op("·"), symbol("x", "2")}), fraction(symbol("c"), symbol("a")),
                         fraction(writer.signedNumber(c, Style::Decimal), writer.putIn(a)),
                         writer.signedNumber(productValue, Style::Fraction)}));
        if (!agrees)
            working.steps.push_back({"Kontrola (Viètovy vzorce)", words("nesouhlasí"), StepKind::Check});
    }

    if (inequality != Inequality::None) {
        exact.solution = solutionSet(exact, inequality);
        const Formula set = setFormula(exact.solution, writer);
        const std::string direction = a > 0 ? "a > 0: parabola je otevřená nahoru" : "a < 0: parabola je otevřená dolů";
        working.steps.push_back(
            {"Nerovnice",
             equationFits ? row({equation, op(inequalitySign(inequality)), number("0")}) : words(tooLongText),
             StepKind::Inequality});
        // The set is measured as one text against three times the limit, not piece by piece as in
        // limitedStep; a union carries two roots and its brackets.
        working.steps.push_back(
            {"Řešení nerovnice (" + direction + ")",
             plainText(set).size() > exactSizeLimit * 3 ? words(tooLongText) : row({symbol("x"), op("∈"), set}),
             StepKind::InequalitySolution});
    }
}

// Needs exact.a, b and c to be set, as the last piece prints them. For roots 2 and 3 with a = 2
// the chain runs from 2(x − 2)(x − 3) over 2(x² − (2 + 3)x + 2·3) and 2(x² − 5x + 6) to 2x² − 10x
// + 12.
void rootsSteps(Working& working, const Writer& writer, const Rational& x1, const Rational& x2)
{
    const ExactResults& exact = working.exact;
    const Rational sum = x1 + x2, product = x1 * x2;
    // a times the factors; for a = 1 the factors alone, without brackets
    // around a single one.
    auto lead = [&](std::vector<Formula> rest) {
        // For a = 1 a single bracket would enclose the whole expression, so its inside is
        // returned. The last two pieces then read alike and limitedStep drops the second.
        if (exact.a == 1 && rest.size() == 1 && rest.front().kind == Formula::Kind::Brackets)
            return rest.front().parts[0];
        std::vector<Formula> parts = writer.leading(exact.a);
        parts.insert(parts.end(), rest.begin(), rest.end());
        return row(parts);
    };
    working.steps.push_back(limitedStep(
        StepKind::FromRoots, "Rovnice ze zadaných kořenů",
        {row({symbol("a"), brackets(row({symbol("x"), op("−"), symbol("x", "1")})),
              brackets(row({symbol("x"), op("−"), symbol("x", "2")}))}),
         lead({brackets(row({symbol("x"), op("−"), writer.putIn(x1)})),
               brackets(row({symbol("x"), op("−"), writer.putIn(x2)}))}),
         lead({brackets(row({square(symbol("x")), op("−"), brackets(row({writer.putIn(x1), op("+"), writer.putIn(x2)})),
                             symbol("x"), op("+"), writer.putIn(x1), op("·"), writer.putIn(x2)}))}),
         lead({brackets(writer.polynomial(1, -sum, product))}), writer.polynomial(exact.a, exact.b, exact.c)}));
}

}  // namespace

// The decimal calculation comes first because it settles the field texts that the exact part
// reads. A fault in it is kept as a message and does not stop the exact part.
Working work(Group group, const FieldTexts& texts, const NumberText& numbers, Inequality inequality)
{
    Working working;
    EquationState state;
    EquationTexts settled(state);
    try {
        if (group == Group::Coefficients) {
            const CoefficientsResult result = fromcoefficients(state, numbers, texts, &settled);
            working.root1Text = result.root1;
            working.root2Text = result.root2;
        } else {
            const RootsResult result = fromroots(state, numbers, texts, &settled);
            working.root1Text = result.root1;
            working.root2Text = result.root2;
        }
        const ResultTexts shown = resultTexts(state, numbers);
        working.discriminantRelation = state.D >= 0 ? "=" : "<";
        working.discriminantText = shown.discriminantValue;
        working.rootOfDiscriminantText = state.D >= 0 ? numbers.format(state.sqrtD) : "";
        working.vertexXText = shown.vertexX;
        working.vertexYText = shown.vertexY;
    } catch (const ArithmeticFault& fault) {
        working.fault = fault.what();
    }

    std::array<ExactReading, 3> readings;
    for (std::size_t index = 0; index < readings.size(); ++index)
        readings[index] = readExact(settled.settled[index]);
    const Writer writer(numbers.separator());
    // One number without an exact reading is enough to give up, since the steps combine all three.
    // The result then holds the note and the decimals, and exact.computed is not set.
    if (std::any_of(readings.begin(), readings.end(),
                    [](const ExactReading& reading) { return reading.reading != Reading::Number; })) {
        working.steps.push_back({"Přesný výpočet",
                                 words("čísla jsou pro přesný tvar příliš dlouhá, platí desetinná čísla"),
                                 StepKind::NotExact});
        addDecimals(working);
        return working;
    }
    ExactResults& exact = working.exact;
    exact.computed = true;
    // The meaning of the three fields depends on the group: a, b, c for coefficients, but x1, x2,
    // a for roots.
    if (group == Group::Coefficients) {
        exact.a = readings[0].value;
        exact.b = readings[1].value;
        exact.c = readings[2].value;
    } else {
        exact.a = readings[2].value;
        // Multiplies out a(x − x1)(x − x2): roots 2 and 3 with a = 2 give b = −10 and c = 12. From
        // there both groups share coefficientSteps.
        exact.b = -exact.a * (readings[0].value + readings[1].value);
        exact.c = exact.a * readings[0].value * readings[1].value;
        rootsSteps(working, writer, readings[0].value, readings[1].value);
    }
    coefficientSteps(working, writer, inequality);
    return working;
}

std::string render(const Working& working, Format format)
{
    std::string text;
    switch (format) {
    case Format::Text:
        for (const Step& step : working.steps)
            text += step.title + ":\n  " + plainText(step.formula) + "\n";
        return text;
    case Format::Latex:
        // The cells of align* alternate between right and left alignment. One & before the title
        // and two after it put title and formula both in left-aligned cells.
        text = "\\begin{align*}\n";
        for (const Step& step : working.steps)
            text += "  &\\text{" + step.title + ":} && " + latex(step.formula) + " \\\\\n";
        return text + "\\end{align*}\n";
    case Format::Mathml:
        text =
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\" display=\"block\"><mtable columnalign=\"left left\">";
        for (const Step& step : working.steps)
            text += "<mtr><mtd><mtext>" + step.title + ":</mtext></mtd><mtd>" + mathml(step.formula) + "</mtd></mtr>";
        return text + "</mtable></math>\n";
    case Format::Spoken:
        for (const Step& step : working.steps)
            text += step.title + ": " + spoken(step.formula) + ".\n";
        return text;
    }
    return text;
}

// Takes the ASCII and the typographic spelling of the signs with equality. Another text, an empty
// one included, gives nullopt, and the caller decides what that means.
std::optional<Inequality> inequalityFromSign(const std::string& sign)
{
    if (sign == ">")
        return Inequality::Greater;
    if (sign == ">=" || sign == "≥")
        return Inequality::GreaterOrEqual;
    if (sign == "<")
        return Inequality::Less;
    if (sign == "<=" || sign == "≤")
        return Inequality::LessOrEqual;
    return std::nullopt;
}

// Goes from field texts to finished MathML in one call, with a decimal comma throughout. The
// parameter inequalitySign hides the function of that name within the body.
std::string workingMathml(Group group, const FieldTexts& texts, const std::string& inequalitySign)
{
    FieldTexts withComma = texts;
    // Works on a copy, so the caller's texts keep their points. A typed 1.5 becomes 1,5, in
    // keeping with the separator given to NumberText.
    for (std::string& text : withComma)
        std::replace(text.begin(), text.end(), '.', ',');
    const NumberText numbers(",");
    // An unrecognised sign counts as no inequality, and the equation is worked out without the
    // inequality steps.
    return render(work(group, withComma, numbers, inequalityFromSign(inequalitySign).value_or(Inequality::None)),
                  Format::Mathml);
}

}  // namespace parabola::working
