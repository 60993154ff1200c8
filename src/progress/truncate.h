// Truncation of a single-precision value toward zero, for the progress formulas.
//
// A plain cast is undefined for NaN and for values outside int's range; such values arise only
// from stored levels outside the game's own range (the curve at a negative level is NaN). They
// give 0 for NaN and the nearest int limit otherwise; every other value is the plain cast.
#pragma once

#include <climits>

inline int truncToInt(float v) {
    if (v != v) return 0;
    if (v >= 2147483648.0f) return INT_MAX;
    if (v < -2147483648.0f) return INT_MIN;
    return static_cast<int>(v);
}
