// The extremes of the 80-bit format, the same numbers on every processor:
// LDBL_MAX and LDBL_TRUE_MIN are another format's where long double is not
// the x87's.
#pragma once

#include "arithmetic.h"

namespace parabola::testsupport {

inline Ext largestExt() { return Ext(fromFloat80(Float80::fromBits(0x7FFE, ~std::uint64_t{0}))); }
inline Ext smallestExt() { return Ext(fromFloat80(Float80::fromBits(0, 1))); }

}  // namespace parabola::testsupport
