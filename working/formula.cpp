/*
 * Builds formula trees and turns a tree into one line of plain text, LaTeX, MathML or spoken
 * Czech. The small builders fix how many parts a node has, and the renderers index those parts
 * without checking. Each renderer is a switch over the node's kind that calls itself for the
 * parts, so signs, spaces and brackets are decided on the way down. Two tests are shared between
 * them: isUnary, whether a sign belongs to what follows it, and isCompound, whether a base or
 * radicand has to be held together.
 */
#include "formula.h"

#include <array>
#include <string_view>
#include <utility>

namespace parabola::working {

// The braces fill kind, text, index and parts in the order the struct declares them. Text and
// index are both strings, so swapping those two fields in the header would still compile and put
// the value in the wrong one.
Formula number(std::string text) { return {Formula::Kind::Number, std::move(text), {}, {}}; }
Formula symbol(std::string name, std::string index)
{
    return {Formula::Kind::Symbol, std::move(name), std::move(index), {}};
}
Formula op(std::string text) { return {Formula::Kind::Operator, std::move(text), {}, {}}; }
Formula words(std::string text) { return {Formula::Kind::Text, std::move(text), {}, {}}; }
Formula row(std::vector<Formula> parts) { return {Formula::Kind::Row, {}, {}, std::move(parts)}; }
Formula fraction(Formula numerator, Formula denominator)
{
    // Numerator first. The renderers read both parts unchecked, so a Fraction node has to have
    // two.
    return {Formula::Kind::Fraction, {}, {}, {std::move(numerator), std::move(denominator)}};
}
Formula root(Formula radicand) { return {Formula::Kind::Root, {}, {}, {std::move(radicand)}}; }
Formula square(Formula base) { return {Formula::Kind::Square, {}, {}, {std::move(base)}}; }
Formula brackets(Formula inner) { return {Formula::Kind::Brackets, {}, {}, {std::move(inner)}}; }

namespace {

bool isOpening(const std::string& text) { return text == "(" || text == "⟨" || text == "{"; }
bool isClosing(const std::string& text) { return text == ")" || text == "⟩" || text == "}"; }
bool isBinary(const std::string& text)
{
    // Decided by exclusion: a text not listed here counts as binary and gets spaces on both sides,
    // so a new symbol that stands alone, like ∞, has to be added.
    return !isOpening(text) && !isClosing(text) && text != ";" && text != listSeparator && text != "∅" && text != "∞"
           && text != "R";
}

// A sign is unary where it starts a row or follows an operator or an
// opening bracket: "−5", "(−∞; 2)", "= −3".
bool isUnary(const std::vector<Formula>& parts, std::size_t at)
{
    const std::string& text = parts[at].text;
    if (text != "−" && text != "+" && text != "±")
        return false;
    // The part's own row is what counts: the minus of a nested row −5 stands at index 0 and is
    // unary, even with "=" before that row in the outer one.
    if (at == 0)
        return true;
    const Formula& before = parts[at - 1];
    return before.kind == Formula::Kind::Operator
           && (isBinary(before.text) || isOpening(before.text) || before.text == ";");
}

// Whether a part needs brackets under a fraction bar written on one line, a
// square or a root sign.
bool isCompound(const Formula& formula)
{
    if (formula.kind != Formula::Kind::Row)
        return false;
    // Looks at the row's own parts, not at nested ones. 2a has no operator and is not compound; −5
    // is, since a leading sign counts too, so its square is written (−5)².
    for (const Formula& part : formula.parts)
        if (part.kind == Formula::Kind::Operator)
            return true;
    return false;
}

std::string subscriptDigits(const std::string& index)
{
    std::string text;
    // Goes byte by byte: a multi-byte UTF-8 character has no byte in the ASCII range and passes
    // through unchanged. "1,2" becomes "₁,₂".
    for (char ch : index) {
        if (ch >= '0' && ch <= '9') {
            static const std::array<const char*, 10> digits{"₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉"};
            text += digits[ch - '0'];
        } else if (ch == 'v') {
            text += "ᵥ";
        } else {
            text += ch;
        }
    }
    return text;
}

std::string plainRow(const std::vector<Formula>& parts)
{
    std::string text;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        const Formula& part = parts[at];
        if (part.kind == Formula::Kind::Operator) {
            // The parts x, =, −, 3 give "x = −3": the minus follows an operator, so it is unary
            // and stays against the 3. The ";" of an interval takes a space after it but none
            // before.
            if (isUnary(parts, at) || isOpening(part.text) || isClosing(part.text) || !isBinary(part.text))
                text += part.text == ";" ? "; " : part.text;
            else
                text += " " + part.text + " ";
        } else {
            text += plainText(part);
        }
    }
    return text;
}

std::string bracketedPlain(const Formula& formula)
{
    return isCompound(formula) ? "(" + plainText(formula) + ")" : plainText(formula);
}

// On one line a numerator needs brackets for a sum, not for a leading sign;
// a denominator for any product too: (3 ± √17)/(2a), −b/(2a).
bool hasBinaryOperator(const Formula& formula)
{
    if (formula.kind != Formula::Kind::Row)
        return false;
    // Unlike isCompound, this leaves a leading sign out: −b is compound but has no binary
    // operator, so it goes over the bar without brackets.
    for (std::size_t at = 0; at < formula.parts.size(); ++at)
        if (formula.parts[at].kind == Formula::Kind::Operator && isBinary(formula.parts[at].text)
            && !isUnary(formula.parts, at))
            return true;
    return false;
}

std::string plainNumerator(const Formula& formula)
{
    return hasBinaryOperator(formula) ? "(" + plainText(formula) + ")" : plainText(formula);
}

std::string plainDenominator(const Formula& formula)
{
    // Two parts are enough, with or without an operator, because 1/2a would read as half of a. A
    // negative denominator is a row of two parts as well and is written (−4).
    const bool product = formula.kind == Formula::Kind::Row && formula.parts.size() > 1;
    return product || formula.kind == Formula::Kind::Fraction ? "(" + plainText(formula) + ")" : plainText(formula);
}

}  // namespace

std::string plainText(const Formula& formula)
{
    switch (formula.kind) {
    case Formula::Kind::Number:
    case Formula::Kind::Text:
        return formula.text;
    case Formula::Kind::Symbol:
        return formula.text + subscriptDigits(formula.index);
    case Formula::Kind::Operator:
        return formula.text;
    case Formula::Kind::Row:
        return plainRow(formula.parts);
    case Formula::Kind::Fraction:
        return plainNumerator(formula.parts[0]) + "/" + plainDenominator(formula.parts[1]);
    case Formula::Kind::Root:
        return "√" + bracketedPlain(formula.parts[0]);
    case Formula::Kind::Square:
        return bracketedPlain(formula.parts[0]) + "²";
    case Formula::Kind::Brackets:
        return "(" + plainText(formula.parts[0]) + ")";
    }
    return {};
}

namespace {

std::string latexOperator(const std::string& text)
{
    // Tested by content ahead of the table: the list separator differs from an interval's ";" by
    // its space alone.
    if (text == listSeparator)
        return ";\\quad ";
    // The size is written out, so an entry added without raising the 19 does not compile. Texts
    // without an entry, such as "=" and "+", pass through as they are.
    static const std::array<std::pair<std::string_view, std::string_view>, 19> names{{
        {"−", "-"},        {"·", "\\cdot"},      {"±", "\\pm"},  {"≤", "\\le"},
        {"≥", "\\ge"},     {"∈", "\\in"},        {"∪", "\\cup"}, {"⟨", "\\langle"},
        {"⟩", "\\rangle"}, {"{", "\\{"},         {"}", "\\}"},   {"∅", "\\emptyset"},
        {"∞", "\\infty"},  {"R", "\\mathbb{R}"}, {"≠", "\\ne"},  {"⇒", "\\Rightarrow"},
        {";", ";\\,"},     {"<", "<"},           {">", ">"},
    }};
    for (const auto& [from, to] : names)
        if (text == from)
            return std::string(to);
    return text;
}

std::string latexNumber(const std::string& text)
{
    std::string written;
    // "1,5" becomes "1{,}5". Subscripts come through here too, so the index 1,2 is written
    // "1{,}2".
    for (char ch : text)
        written += ch == ',' ? std::string("{,}") : std::string(1, ch);
    return written;
}

std::string latexText(const std::string& text)
{
    std::string written;
    for (char ch : text) {
        // These characters have a meaning of their own in LaTeX: a bare % would comment out the
        // rest of the line, closing brace included.
        if (ch == '\\' || ch == '{' || ch == '}' || ch == '%' || ch == '&' || ch == '#' || ch == '_' || ch == '$')
            written += '\\';
        written += ch;
    }
    return "\\text{" + written + "}";
}

}  // namespace

std::string latex(const Formula& formula)
{
    switch (formula.kind) {
    case Formula::Kind::Number:
        return latexNumber(formula.text);
    case Formula::Kind::Text:
        return latexText(formula.text);
    case Formula::Kind::Symbol:
        return formula.index.empty() ? formula.text : formula.text + "_{" + latexNumber(formula.index) + "}";
    case Formula::Kind::Operator:
        return latexOperator(formula.text);
    case Formula::Kind::Row: {
        std::string text;
        for (std::size_t at = 0; at < formula.parts.size(); ++at) {
            const Formula& part = formula.parts[at];
            if (at > 0 && part.kind == Formula::Kind::Operator && isBinary(part.text) && !isUnary(formula.parts, at))
                text += " " + latexOperator(part.text) + " ";
            else
                text += latex(part);
        }
        return text;
    }
    case Formula::Kind::Fraction:
        return "\\frac{" + latex(formula.parts[0]) + "}{" + latex(formula.parts[1]) + "}";
    case Formula::Kind::Root:
        return "\\sqrt{" + latex(formula.parts[0]) + "}";
    case Formula::Kind::Square:
        // Without brackets the exponent would belong to the last part of the base alone, as in x −
        // 1².
        return isCompound(formula.parts[0]) ? "\\left(" + latex(formula.parts[0]) + "\\right)^{2}"
                                            : latex(formula.parts[0]) + "^{2}";
    case Formula::Kind::Brackets:
        return "\\left(" + latex(formula.parts[0]) + "\\right)";
    }
    return {};
}

namespace {

std::string escapedXml(const std::string& text)
{
    std::string written;
    // Without this the operator "<" would open a tag.
    for (char ch : text) {
        if (ch == '<')
            written += "&lt;";
        else if (ch == '>')
            written += "&gt;";
        else if (ch == '&')
            written += "&amp;";
        else
            written += ch;
    }
    return written;
}

std::string mathmlIndex(const std::string& index)
{
    const bool digits = index.find_first_not_of("0123456789,") == std::string::npos;
    return digits ? "<mn>" + escapedXml(index) + "</mn>" : "<mi>" + escapedXml(index) + "</mi>";
}

std::string mathmlBracketed(const Formula& formula)
{
    // The brackets and the base share one mrow because msup takes exactly two children, base and
    // exponent.
    return isCompound(formula) ? "<mrow><mo>(</mo>" + mathml(formula) + "<mo>)</mo></mrow>" : mathml(formula);
}

}  // namespace

std::string mathml(const Formula& formula)
{
    switch (formula.kind) {
    case Formula::Kind::Number:
        return "<mn>" + escapedXml(formula.text) + "</mn>";
    case Formula::Kind::Text:
        return "<mtext>" + escapedXml(formula.text) + "</mtext>";
    case Formula::Kind::Symbol:
        if (formula.index.empty())
            return "<mi>" + escapedXml(formula.text) + "</mi>";
        return "<msub><mi>" + escapedXml(formula.text) + "</mi>" + mathmlIndex(formula.index) + "</msub>";
    case Formula::Kind::Operator:
        if (formula.text == "R")
            return "<mi mathvariant=\"normal\">R</mi>";
        // These are two elements, so the separator belongs inside a row; as a direct child of
        // mfrac or msup it would upset their count of two.
        if (formula.text == listSeparator)
            return "<mo separator=\"true\">;</mo><mspace width=\"1em\"/>";
        if (formula.text == "∞" || formula.text == "∅")
            return "<mi>" + formula.text + "</mi>";
        // MathML has a prefix and an infix form of these signs, with different spacing. A row
        // handles its unary signs itself, so a sign it passes on to here stands between two terms.
        if (formula.text == "−" || formula.text == "±")
            return "<mo form=\"infix\">" + formula.text + "</mo>";
        return "<mo>" + escapedXml(formula.text) + "</mo>";
    case Formula::Kind::Row: {
        std::string text = "<mrow>";
        for (std::size_t at = 0; at < formula.parts.size(); ++at) {
            const Formula& part = formula.parts[at];
            // isUnary accepts −, + and ± alone, and none of them needs escaping.
            if (part.kind == Formula::Kind::Operator && isUnary(formula.parts, at))
                text += "<mo form=\"prefix\">" + part.text + "</mo>";
            else
                text += mathml(part);
        }
        return text + "</mrow>";
    }
    case Formula::Kind::Fraction:
        return "<mfrac>" + mathml(formula.parts[0]) + mathml(formula.parts[1]) + "</mfrac>";
    case Formula::Kind::Root:
        return "<msqrt>" + mathml(formula.parts[0]) + "</msqrt>";
    case Formula::Kind::Square:
        return "<msup>" + mathmlBracketed(formula.parts[0]) + "<mn>2</mn></msup>";
    case Formula::Kind::Brackets:
        return "<mrow><mo>(</mo>" + mathml(formula.parts[0]) + "<mo>)</mo></mrow>";
    }
    return {};
}

namespace {

std::string spokenOperator(const std::string& text)
{
    // An interval is spoken piece by piece: (2; 3) gives "interval zleva otevřený od 2 do 3,
    // zprava otevřený". The closing entries begin with a comma and "}" has no words; append()
    // handles both.
    static const std::array<std::pair<std::string_view, std::string_view>, 24> names{{
        {"=", "rovná se"},
        {"+", "plus"},
        {"−", "minus"},
        {"·", "krát"},
        {"±", "plus minus"},
        {"<", "je menší než"},
        {">", "je větší než"},
        {"≤", "je menší nebo rovno"},
        {"≥", "je větší nebo rovno"},
        {"≠", "není rovno"},
        {"∈", "patří do množiny:"},
        {"∪", "sjednocení s"},
        {";", "do"},
        {listSeparator, ","},
        {"(", "interval zleva otevřený od"},
        {")", ", zprava otevřený"},
        {"⟨", "interval zleva uzavřený od"},
        {"⟩", ", zprava uzavřený"},
        {"{", "jediný prvek"},
        {"}", ""},
        {"∅", "prázdná množina"},
        {"∞", "nekonečno"},
        {"R", "všechna reálná čísla"},
        {"⇒", "tedy"},
    }};
    for (const auto& [from, to] : names)
        if (text == from)
            return std::string(to);
    return text;
}

std::string spokenIndex(const std::string& index)
{
    if (index == "1")
        return "jedna";
    if (index == "2")
        return "dva";
    if (index == "1,2")
        return "jedna, dva";
    if (index == "v")
        return "vrcholu";
    return index;
}

void append(std::string& text, const std::string& part)
{
    // An empty part adds no space, so {2} gives "jediný prvek 2" without a trailing blank. A part
    // that starts with a comma joins the word before it.
    if (part.empty())
        return;
    if (!text.empty() && part.front() != ',')
        text += ' ';
    text += part;
}

}  // namespace

std::string spoken(const Formula& formula)
{
    switch (formula.kind) {
    case Formula::Kind::Number:
    case Formula::Kind::Text:
        return formula.text;
    case Formula::Kind::Symbol:
        return formula.index.empty() ? formula.text : formula.text + " " + spokenIndex(formula.index);
    case Formula::Kind::Operator:
        return spokenOperator(formula.text);
    case Formula::Kind::Row: {
        std::string text;
        for (const Formula& part : formula.parts)
            append(text, spoken(part));
        return text;
    }
    case Formula::Kind::Fraction:
        // A listener cannot see where the bar ends, so a part with an operator, −b included, gets
        // the end of the fraction spoken. 5/2 is just "5 lomeno 2".
        if (isCompound(formula.parts[0]) || isCompound(formula.parts[1]))
            return "zlomek, v čitateli " + spoken(formula.parts[0]) + ", ve jmenovateli " + spoken(formula.parts[1])
                   + ", konec zlomku";
        return spoken(formula.parts[0]) + " lomeno " + spoken(formula.parts[1]);
    case Formula::Kind::Root:
        if (isCompound(formula.parts[0]))
            return "odmocnina z výrazu " + spoken(formula.parts[0]) + ", konec odmocniny";
        return "odmocnina z " + spoken(formula.parts[0]);
    case Formula::Kind::Square:
        // Without the spoken brackets, "x minus 1 na druhou" would square the 1 alone.
        if (isCompound(formula.parts[0]))
            return "závorka " + spoken(formula.parts[0]) + ", konec závorky, na druhou";
        return spoken(formula.parts[0]) + " na druhou";
    case Formula::Kind::Brackets:
        return "závorka " + spoken(formula.parts[0]) + ", konec závorky";
    }
    return {};
}

}  // namespace parabola::working
