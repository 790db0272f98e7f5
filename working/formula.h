// A formula of the working as a small tree: numbers, symbols, operators,
// fractions, square roots, powers and brackets. The working builds its steps
// from these; each front end renders the same tree as plain text, LaTeX,
// MathML or spoken Czech. Knows nothing of how the numbers were computed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace parabola::working {

struct Formula {
    enum class Kind {
        Number,    // `text`: a magnitude in Czech notation ("1,5", "17")
        Symbol,    // `text` with an optional subscript `index` ("x", "1")
        Operator,  // `text`: one of = + − · ± < > ≤ ≥ ∈ ∪ ; ( ) ⟨ ⟩ { } ∅ ∞ R ≠ ⇒
        Text,      // `text`: Czech words
        Row,       // the parts side by side
        Fraction,  // parts[0] over parts[1]
        Root,      // the square root of parts[0]
        Square,    // parts[0] squared
        Brackets,  // parts[0] in round brackets
    };
    Kind kind = Kind::Row;
    std::string text;
    std::string index;
    std::vector<Formula> parts;
};

// Between the items of a list ("D = 17; √D = 4,12"), where ";" alone is the
// separator of an interval's ends.
inline const char* const listSeparator = "; ";

Formula number(std::string text);
Formula symbol(std::string name, std::string index = {});
Formula op(std::string text);
Formula words(std::string text);
Formula row(std::vector<Formula> parts);
Formula fraction(Formula numerator, Formula denominator);
Formula root(Formula radicand);
Formula square(Formula base);
Formula brackets(Formula inner);

// Renderers of one formula. The decimal separator is written as it is in the
// numbers' texts; LaTeX braces a comma so that it takes no space after it.
std::string plainText(const Formula& formula);
std::string latex(const Formula& formula);
std::string mathml(const Formula& formula);  // the content of a <math> element
std::string spoken(const Formula& formula);

}  // namespace parabola::working
