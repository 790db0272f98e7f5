/*
 * Tests the coefficient a against every row of a table without stopping at a match, so the order
 * of the rows decides the result. applyPlacement hands each match on as it is found, and
 * finalPlaces builds on it by keeping just the last one.
 */
#include "placement.h"

#include <array>

namespace parabola {

namespace {

// The width of one digit before the decimal comma.
const Ext oneDigit(9.9L);
const Ext twoDigits(99.9L);

// For a = 120.5 the third, fourth and sixth rules hold in turn, giving 118/127, 125/135 and
// finally 138/145. For a = 2 none holds.
constexpr std::array equationLineTable{
    PlacementRule{[](Ext a) { return a == Ext(1); }, {80, 90}},
    PlacementRule{[](Ext a) { return a == Ext(-1); }, {90, 100}},
    PlacementRule{[](Ext a) { return absExt(a) > oneDigit; }, {118, 127}},
    PlacementRule{[](Ext a) { return a > twoDigits; }, {125, 135}},
    PlacementRule{[](Ext a) { return a < -twoDigits; }, {138, 145}},
    PlacementRule{[](Ext a) { return !isWholeNumber(a); }, {138, 145}},
};

// The whole-number rules come last: the rules before them still place the
// caption when the test faults.
constexpr std::array captionTable{
    PlacementRule{[](Ext a) { return absExt(a) < oneDigit; }, {110, 130}},
    PlacementRule{[](Ext a) { return a == Ext(1); }, {100, 120}},
    PlacementRule{[](Ext a) { return a < Ext(0) && a != Ext(-1); }, {140, 155}},
    PlacementRule{[](Ext a) { return a == Ext(-1); }, {110, 130}},
    PlacementRule{[](Ext a) { return absExt(a) > oneDigit; }, {140, 155}},
    PlacementRule{[](Ext a) { return a > twoDigits; }, {150, 165}},
    PlacementRule{[](Ext a) { return a < -twoDigits; }, {158, 175}},
    PlacementRule{[](Ext a) { return !isWholeNumber(a) && absExt(a) >= oneDigit; }, {165, 194}},
    PlacementRule{[](Ext a) { return !isWholeNumber(a) && a > Ext(0) && a < oneDigit; }, {155, 174}},
    PlacementRule{[](Ext a) { return !isWholeNumber(a) && a > -oneDigit && a < Ext(0); }, {180, 195}},
};

}  // namespace

constinit const PlacementRules equationLineRules{equationLineTable};
constinit const PlacementRules captionRules{captionTable};

void applyPlacement(PlacementRules rules, Ext a, const std::function<void(Places)>& place)
{
    for (const PlacementRule& rule : rules) {
        if (rule.holds(a))
            place(rule.places);
    }
}

// A fault in a rule's test passes through here and the local result is lost, so a caller that
// needs the places reached before it must use applyPlacement itself.
Places finalPlaces(PlacementRules rules, Ext a, Places start)
{
    Places places = start;
    applyPlacement(rules, a, [&](Places rule) { places = rule; });
    return places;
}

}  // namespace parabola
