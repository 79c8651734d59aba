#pragma once

// The size of a line of text without a font engine: what the drawing rules
// use to keep labels apart where no surface can measure, and what the
// recording surface of the tests gives.

#include <string_view>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// The layout box DrawString gives text (its advance and a margin of a sixth
// of the em size at either end, by the line's height), never smaller than
// Liberation Sans Bold draws it, the font Arial resolves to here: each
// character at that font's advance rounded up to a hundredth of an em, half
// a pixel more for a font engine that rounds advances to whole pixels;
// characters beyond ASCII and Greek at 1.2 em, the widest of any script's.
SizeF EstimatedTextExtent(std::string_view utf8, const Font& font);

}  // namespace tq::drawing
