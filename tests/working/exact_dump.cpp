// Reads one case a line ("k a b c SIGN" for the coefficients, "r x1 x2 a SIGN"
// for the roots, SIGN one of > >= < <= or -) and prints the working's exact
// results in a form a script reads: rationals as n/d, a number of the form
// p + q√m as "p q m". The sympy check (check_with_sympy.py) drives it.
// With the argument --text it prints the rendered working instead.
#include "working.h"

#include <iostream>
#include <sstream>
#include <string>

namespace {

using namespace parabola::working;

std::string rational(const Rational& value)
{
    return boost::multiprecision::numerator(value).str() + "/" + boost::multiprecision::denominator(value).str();
}

std::string quadratic(const QuadraticNumber& value)
{
    return rational(value.rational) + " " + rational(value.coefficient) + " " + value.radicand.str();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const parabola::NumberText numbers(",");
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        std::string kind, sign;
        parabola::FieldTexts texts;
        fields >> kind >> texts[0] >> texts[1] >> texts[2] >> sign;
        const Inequality inequality = inequalityFromSign(sign).value_or(Inequality::None);
        const Working working = work(kind == "r" ? Group::Roots : Group::Coefficients, texts, numbers, inequality);
        if (mode == "--text" || mode == "--latex" || mode == "--mathml" || mode == "--spoken") {
            const Format format = mode == "--text"     ? Format::Text
                                  : mode == "--latex"  ? Format::Latex
                                  : mode == "--mathml" ? Format::Mathml
                                                       : Format::Spoken;
            std::cout << render(working, format) << "\n";
            continue;
        }
        const ExactResults& exact = working.exact;
        if (!exact.computed) {
            std::cout << "not-computed\n";
            continue;
        }
        std::cout << "abc " << rational(exact.a) << " " << rational(exact.b) << " " << rational(exact.c) << "\n"
                  << "D " << rational(exact.discriminant) << "\n"
                  << "sqrt " << rational(exact.rootOfDiscriminant.coefficient) << " "
                  << exact.rootOfDiscriminant.radicand.str() << "\n";
        if (exact.x1)
            std::cout << "x1 " << quadratic(*exact.x1) << "\nx2 " << quadratic(*exact.x2) << "\n";
        std::cout << "vertex " << rational(exact.vertexX) << " " << rational(exact.vertexY) << "\n";
        if (inequality != Inequality::None) {
            std::cout << "set " << exact.solution.size() << "\n";
            for (const Interval& interval : exact.solution)
                std::cout << "interval " << (interval.lowerClosed ? "[" : "(") << " "
                          << (interval.lower ? quadratic(*interval.lower) : "-inf") << " ; "
                          << (interval.upper ? quadratic(*interval.upper) : "inf") << " "
                          << (interval.upperClosed ? "]" : ")") << "\n";
        }
        std::cout << "end\n";
    }
    return 0;
}
