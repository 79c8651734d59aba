#pragma once

// One antialiased drawing pass on one diagram image. The drawing rules talk
// only to these interfaces; the Qt painter backend draws pixels, the recording
// backend keeps the calls for the tests.
//
// Coordinates are pixels of the image, origin top-left, y down. Positions and
// widths are single-precision: callers work in double and round only here.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tq::drawing {

using Argb = std::uint32_t;  // 0xAARRGGBB

struct PointF {
  double x = 0.0;
  double y = 0.0;
};

struct SizeF {
  double width = 0.0;
  double height = 0.0;
};

enum class LineCap { kFlat, kArrowAnchor };

struct Pen {
  Argb color = 0;
  float width = 1.0f;
  LineCap endCap = LineCap::kFlat;  // the start cap is always flat
};

// A circle by its bounding square.
struct CircleF {
  float x = 0.0f, y = 0.0f;  // the square's top-left corner
  float diameter = 0.0f;
};

struct SolidBrush {
  Argb color = 0;
};

enum FontStyle { kFontStyleRegular = 0, kFontStyleBold = 1, kFontStyleItalic = 2 };  // bold and italic combine

// The em size is in pixels.
struct Font {
  std::string family;
  float emSize = 0.0f;
  int style = kFontStyleRegular;
};

class DrawingSurface {
 public:
  virtual ~DrawingSurface();

  // Both prepend to the world transform: later coordinates are moved (or
  // turned about the current origin, clockwise on screen for a positive
  // angle) before the transform already in force applies.
  virtual void TranslateTransform(float dx, float dy) = 0;
  virtual void RotateTransform(float degrees) = 0;

  virtual void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) = 0;
  virtual void DrawRectangle(const Pen& pen, float x, float y, float width, float height) = 0;
  virtual void FillRectangle(const SolidBrush& brush, float x, float y, float width, float height) = 0;
  virtual void DrawEllipse(const Pen& pen, float x, float y, float width, float height) = 0;
  virtual void FillEllipse(const SolidBrush& brush, float x, float y, float width, float height) = 0;
  // One line of UTF-8 text, the top-left corner of its layout box at (x, y);
  // neither wrapped nor clipped. The box has a margin of a sixth of the em
  // size at either end of the text.
  virtual void DrawString(std::string_view text, const Font& font, const SolidBrush& brush, float x,
                          float y) = 0;
  // The size of the layout box DrawString gives text: the text's advance and
  // both margins across, the font's line height down. A surface without
  // the font's metrics gives EstimatedTextExtent, which is never smaller.
  virtual SizeF MeasureString(std::string_view text, const Font& font);
  // The disc of outer with the discs of holes left out, the holes inside
  // it and apart from each other (touching at most): a translucent fill
  // that lies evenly, with no seam. By default whole-pixel columns of
  // FillRectangle, pixel-aligned so that none overlaps another; a surface
  // that can fill the region in one pass does so.
  virtual void FillDiscWithHoles(const SolidBrush& brush, const CircleF& outer, std::span<const CircleF> holes);
  // A closed polygon, filled by the non-zero rule: the grown parentheses and
  // radical signs of typeset formulas. By default whole-pixel rows of
  // FillRectangle, each row the polygon's extent at the row's centre; a
  // surface that fills shapes by their area does so.
  virtual void FillPolygon(const SolidBrush& brush, std::span<const PointF> points);
};

// A W x H bitmap that diagrams are drawn on; W and H are always read from it.
class DiagramImage {
 public:
  virtual ~DiagramImage();
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Opaque white over the whole image, whatever was there.
  virtual void Clear() = 0;
  // A fresh pass with antialiasing on and the identity transform.
  virtual std::unique_ptr<DrawingSurface> OpenSurface() = 0;
  // Opaque white with the background grid on it, whatever was there, and a
  // fresh pass opened on that for the figure. By default the image is
  // cleared, the pass opened and the grid drawn on it; an image that keeps
  // that ground ready copies it instead, to the same pixels.
  virtual std::unique_ptr<DrawingSurface> ClearWithGrid();
};

inline void ClearImage(DiagramImage& image) { image.Clear(); }

}  // namespace tq::drawing
