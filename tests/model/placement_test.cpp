/*
 * Checks where the parts of an equation text are placed for a given leading coefficient, for the
 * equation line and for the caption. Two tables compare the result of finalPlaces with the
 * expected pair of positions. A third test records each call that applyPlacement makes to its
 * callback, so it also sees the intermediate places, their order and the point where a fault cuts
 * the sequence short.
 */
#include "placement.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace parabola;

namespace parabola {
// Has to stand in the namespace of Places, because GoogleTest looks PrintTo up through the
// argument's type.
void PrintTo(const Places& places, std::ostream* out)
{
    *out << "{" << places.exponentLeft << ", " << places.tailLeft << "}";
}
}  // namespace parabola

namespace {

using parabola::testsupport::CaseName;

struct PlacesCase {
    const char* name;
    double a;
    Places places;
};

void PrintTo(const PlacesCase& testCase, std::ostream* out) { *out << "a = " << testCase.a; }

// The main window's equation line, from its first place.
class EquationLinePlaces : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(EquationLinePlaces, ByLeadingCoefficient)
{
    EXPECT_EQ(finalPlaces(equationLineRules, GetParam().a, equationLineStart), GetParam().places);
}

// For -9 no rule holds, so the expected {104, 114} is the start position passed in. The other rows
// are moved away from it by at least one rule.
INSTANTIATE_TEST_SUITE_P(
    Table, EquationLinePlaces,
    ::testing::Values(PlacesCase{"twelve", 12, {118, 127}}, PlacesCase{"minus_twelve", -12, {118, 127}},
                      PlacesCase{"hundred", 100, {125, 135}}, PlacesCase{"minus_hundred", -100, {138, 145}},
                      PlacesCase{"two_and_a_half", 2.5, {138, 145}}, PlacesCase{"minus_one", -1, {90, 100}},
                      PlacesCase{"one", 1, {80, 90}}, PlacesCase{"minus_nine_keeps_the_start", -9, {104, 114}},
                      PlacesCase{"ninety_nine", 99, {118, 127}}, PlacesCase{"minus_half", -0.5, {138, 145}}),
    CaseName{});

class CaptionPlaces : public ::testing::TestWithParam<PlacesCase> {};

TEST_P(CaptionPlaces, ByLeadingCoefficient) { EXPECT_EQ(finalPlaces(captionRules, GetParam().a), GetParam().places); }

// The places follow the exact value and not a rounded one: 9.85 is expected with 0.5 at {155,
// 174}, not with 10 at {140, 155}, and 99.95 goes with 12.5, not with 100.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptionPlaces,
    ::testing::Values(PlacesCase{"one", 1, {100, 120}}, PlacesCase{"minus_one", -1, {110, 130}},
                      PlacesCase{"two", 2, {110, 130}}, PlacesCase{"zero", 0, {110, 130}},
                      PlacesCase{"nine", 9, {110, 130}}, PlacesCase{"minus_three", -3, {140, 155}},
                      PlacesCase{"minus_nine", -9, {140, 155}}, PlacesCase{"ten", 10, {140, 155}},
                      PlacesCase{"minus_ninety_nine", -99, {140, 155}}, PlacesCase{"hundred", 100, {150, 165}},
                      PlacesCase{"minus_hundred", -100, {158, 175}}, PlacesCase{"half", 0.5, {155, 174}},
                      PlacesCase{"minus_half", -0.5, {180, 195}}, PlacesCase{"9_85", 9.85, {155, 174}},
                      PlacesCase{"minus_9_85", -9.85, {180, 195}}, PlacesCase{"12_5", 12.5, {165, 194}},
                      PlacesCase{"minus_12_5", -12.5, {165, 194}}, PlacesCase{"99_95", 99.95, {165, 194}},
                      PlacesCase{"250", 250, {150, 165}}, PlacesCase{"minus_250", -250, {158, 175}}),
    CaseName{});

// Every rule that holds is placed, in order; the whole-number test faults for
// |a| >= 2^63 after the rules before it have been placed.
struct SequenceCase {
    const char* name;
    PlacementRules rules;
    double a;
    // For a faulting row, the places already handed out before the fault.
    std::vector<Places> placed;
    bool faults;
};

void PrintTo(const SequenceCase& testCase, std::ostream* out) { *out << testCase.name; }

class PlacementSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(PlacementSequence, EachRuleThatHoldsInOrder)
{
    const SequenceCase& testCase = GetParam();
    std::vector<Places> placed;
    // The callback appends to a vector outside the lambda, so the places recorded before an
    // exception survive it and can be compared afterwards.
    const auto apply = [&] {
        applyPlacement(testCase.rules, testCase.a, [&](Places places) { placed.push_back(places); });
    };
    if (testCase.faults) {
        try {
            apply();
            // Reached only when apply() returned without throwing, which is a failure for a row
            // that expects a fault.
            ADD_FAILURE() << "no fault";
        } catch (const ArithmeticFault& fault) {
            EXPECT_EQ(fault.kind(), FaultKind::InvalidOperation);
        }
    } else {
        EXPECT_NO_THROW(apply());
    }
    // Runs on both paths, so a faulting row must also have placed exactly the rules before the
    // fault.
    EXPECT_EQ(placed, testCase.placed);
}

// Repeated places are kept: for -250.5 two rules give {138, 145}, and both calls are expected. For
// -0.5 the caption goes through {110, 130} and {140, 155} to {180, 195}, the pair the caption
// table expects as final. The faulting rows use 1e19 because 2^63 is about 9.22e18.
INSTANTIATE_TEST_SUITE_P(
    Table, PlacementSequence,
    ::testing::Values(
        SequenceCase{"caption_fault_above_2_63", captionRules, 1e19, {{140, 155}, {150, 165}}, true},
        SequenceCase{"caption_fault_below_minus_2_63", captionRules, -1e19, {{140, 155}, {140, 155}, {158, 175}}, true},
        SequenceCase{"line_fault_above_2_63", equationLineRules, 1e19, {{118, 127}, {125, 135}}, true},
        SequenceCase{"line_fault_below_minus_2_63", equationLineRules, -1e19, {{118, 127}, {138, 145}}, true},
        SequenceCase{
            "caption_fraction_after_the_sign", captionRules, -0.5, {{110, 130}, {140, 155}, {180, 195}}, false},
        SequenceCase{
            "line_fraction_after_the_width", equationLineRules, -250.5, {{118, 127}, {138, 145}, {138, 145}}, false},
        SequenceCase{"line_nothing_for_a_digit", equationLineRules, -9, {}, false}),
    CaseName{});

}  // namespace
