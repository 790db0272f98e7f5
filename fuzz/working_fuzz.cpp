// The working of three texts split from the input at its first two line
// breaks; the first byte after the second break picks the group and the
// inequality. Whatever the texts, the working ends (the fuzzer's timeout
// catches a hang), renders in every format, and no step grows beyond what a
// handful of exact forms within the size limit can fill.
#include "working.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace parabola;
using namespace parabola::working;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A step is a formula with letters and a few exact pieces, each within the
// size limit, or a note; the main window's decimals are short texts.
constexpr std::size_t stepLimit = 40 * exactSizeLimit;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    FieldTexts texts;
    std::size_t start = 0;
    for (std::size_t index = 0; index < 2; ++index) {
        const std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            return 0;
        texts[index] = std::string(input.substr(start, end - start));
        start = end + 1;
    }
    const std::size_t end = input.find('\n', start);
    texts[2] = std::string(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    const unsigned char choice =
        end == std::string_view::npos || end + 1 >= input.size() ? 0 : static_cast<unsigned char>(input[end + 1]);
    const Group group = choice & 1 ? Group::Roots : Group::Coefficients;
    const auto inequality = static_cast<Inequality>((choice >> 1) % 5);
    const NumberText numbers(choice & 0x10 ? "." : ",");

    const Working working = work(group, texts, numbers, inequality);
    require(!working.steps.empty() && working.steps.size() <= 20);
    for (const Step& step : working.steps)
        require(plainText(step.formula).size() <= stepLimit);
    for (const Format format : {Format::Text, Format::Latex, Format::Mathml, Format::Spoken})
        require(!render(working, format).empty());
    return 0;
}
