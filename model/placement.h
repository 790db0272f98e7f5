// Where the raised 2 and the tail of a typeset equation stand, by the leading
// coefficient a: the wider a's text, the further right they go. A placement is
// a table of rules applied in order, each rule that holds overriding the ones
// before it. The whole-number test faults for |a| >= 2^63, so the caller is
// told of every rule as it holds and a fault leaves the earlier places
// applied, as the windows need. Knows no windows.
#pragma once

#include "arithmetic.h"

#include <functional>
#include <span>

namespace parabola {

// The left positions of the raised 2 and of the tail, in window pixels.
struct Places {
    int exponentLeft = 0;
    int tailLeft = 0;
    friend bool operator==(const Places&, const Places&) = default;
};

struct PlacementRule {
    bool (*holds)(Ext a);
    Places places;
};

using PlacementRules = std::span<const PlacementRule>;

// The equation line of the main window (its 2 and tail labels). Where no rule
// holds the line keeps its first place, given when the discriminant is shown.
extern const PlacementRules equationLineRules;
inline constexpr Places equationLineStart{104, 114};

// The caption of the graph window.
extern const PlacementRules captionRules;

// Calls `place` for each rule of the table that holds for a, in order. May
// throw ArithmeticFault after some rules have been placed.
void applyPlacement(PlacementRules rules, Ext a, const std::function<void(Places)>& place);

// Where the rules leave the places that stood at `start`.
Places finalPlaces(PlacementRules rules, Ext a, Places start = {});

}  // namespace parabola
