#pragma once

// The colours of Mohr's circle diagram, 0xAARRGGBB, for the diagram and for
// whatever else shows that circle (the product's logo).

#include <cstdint>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

constexpr Argb kRim = 0x786400FA;
constexpr Argb kDisc = 0x1EB4B450;
constexpr Argb kMarkerOutline = 0xC80A0A0A;
constexpr Argb kGivenPoint = 0x8C0AFA0A;    // X, Y and their diameter
constexpr Argb kRotatedPoint = 0x8CFA0A0A;  // X', Y' and theirs
constexpr Argb kGivenName = 0xDC0000FA;
constexpr Argb kGivenPair = 0xFA50B4FA;
constexpr Argb kRotatedXName = 0xDCFA0000;
constexpr Argb kRotatedYName = 0xFAFA0000;
constexpr Argb kRotatedPair = 0xFAFA50B4;

// The colour with another alpha (0 to 255).
constexpr Argb WithAlpha(Argb color, std::uint32_t alpha) { return (color & 0x00FFFFFFu) | (alpha << 24); }

}  // namespace tq::drawing
