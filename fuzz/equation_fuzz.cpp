// The two equation operations on three texts split from the input at its
// first two line breaks, with the comma and the dot as separator. Only an
// arithmetic fault may end an operation. Whether it ends or not, no zero a
// and no infinity or NaN reach the state, the settled fields read back to the
// stored values, and the window's steps come in their order. Settling is
// stable: running the operation again on the texts it settled to gives the
// same fields, the same outcome and the same state.
#include "equation.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using namespace parabola;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The steps as letters, in the order the operations promise them.
class StepLog : public EquationSteps {
public:
    void fieldsSettled(const FieldTexts& texts) override
    {
        log += 'S';
        settled = texts;
    }
    void coefficientsReady() override { log += 'C'; }
    void discriminantReady() override { log += 'D'; }
    void vertexXReady() override { log += 'X'; }
    void vertexYReady() override { log += 'Y'; }
    void leadingTextReady() override { log += 'L'; }
    void textPiecesReady() override { log += 'T'; }
    std::string log;
    FieldTexts settled;
};

enum class Operation { FromRoots, FromCoefficients };

struct Outcome {
    EquationState state;
    FieldTexts fields;
    bool faulted = false;
};

Outcome run(Operation operation, const NumberText& numbers, const FieldTexts& texts)
{
    Outcome outcome;
    StepLog steps;
    const bool roots = operation == Operation::FromRoots;
    try {
        const FieldTexts fields = roots ? fromroots(outcome.state, numbers, texts, &steps).fields
                                        : fromcoefficients(outcome.state, numbers, texts, &steps).fields;
        require(fields == steps.settled);
    } catch (const ArithmeticFault&) {
        outcome.faulted = true;
    }
    outcome.fields = steps.settled;

    const EquationState& state = outcome.state;
    for (double value : {state.a, state.b, state.c, state.D, state.sqrtD, state.x1, state.x2, state.xv, state.yv})
        require(std::isfinite(value));
    require(state.a != 0);

    // The fields are settled and stored before anything can fault.
    const std::string expected = roots ? "SCDXYLT" : "SDXYLT";
    require(!steps.log.empty() && expected.starts_with(steps.log));
    require(outcome.faulted || steps.log == expected);
    const double stored[3] = {roots ? state.x1 : state.a, roots ? state.x2 : state.b, roots ? state.a : state.c};
    for (int index = 0; index < 3; ++index) {
        const auto value = numbers.parse(outcome.fields[index]);
        require(value && parabola::narrow(*value) == stored[index]);
    }
    return outcome;
}

bool sameState(const EquationState& lhs, const EquationState& rhs)
{
    const auto sameBits = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    return sameBits(lhs.a, rhs.a) && sameBits(lhs.b, rhs.b) && sameBits(lhs.c, rhs.c) && sameBits(lhs.D, rhs.D)
           && sameBits(lhs.sqrtD, rhs.sqrtD) && sameBits(lhs.x1, rhs.x1) && sameBits(lhs.x2, rhs.x2)
           && sameBits(lhs.xv, rhs.xv) && sameBits(lhs.yv, rhs.yv) && lhs.texta == rhs.texta && lhs.textb == rhs.textb
           && lhs.signb == rhs.signb && lhs.signc == rhs.signc;
}

FieldTexts splitTexts(std::string_view input)
{
    FieldTexts texts;
    for (std::size_t index = 0; index < 2; ++index) {
        const std::size_t end = input.find('\n');
        if (end == std::string_view::npos) {
            texts[index] = std::string(input);
            return texts;
        }
        texts[index] = std::string(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    texts[2] = std::string(input);
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const NumberText comma(",");
    static const NumberText dot(".");

    const FieldTexts texts = splitTexts(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const NumberText* numbers : {&comma, &dot}) {
        for (Operation operation : {Operation::FromRoots, Operation::FromCoefficients}) {
            const Outcome first = run(operation, *numbers, texts);
            const Outcome again = run(operation, *numbers, first.fields);
            require(again.fields == first.fields);
            require(again.faulted == first.faulted);
            require(sameState(again.state, first.state));
        }
    }
    return 0;
}
