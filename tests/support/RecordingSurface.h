#pragma once

// A drawing backend for the tests: it keeps every call with its arguments and
// the world transform in force, and draws no pixels.

#include <string>
#include <vector>

#include "drawing/diagrams/DrawingSurface.h"
#include "drawing/diagrams/LabelPlacer.h"
#include "tests/support/Affine.h"

using namespace tq::drawing;

enum class DrawOp { kClear, kOpen, kClose, kLine, kRectangle, kFillRectangle, kEllipse, kFillEllipse, kText, kPolygon };

struct DrawCall {
  DrawOp op = DrawOp::kClear;
  Pen pen;
  SolidBrush brush;
  Font font;
  float x = 0, y = 0, w = 0, h = 0;  // a line's (x1, y1, x2, y2)
  std::string text;
  std::vector<PointF> points;  // a polygon's
  Affine transform;
};

// The calls of one kind, in the order they were made; the first of them
// (the test fails when there is none).
std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, DrawOp op);
const DrawCall& FirstOf(const std::vector<DrawCall>& calls, DrawOp op);

// Where a text call's layout box lies on the image, as the recording surface
// measures text (EstimatedTextExtent, never smaller than the real font), and
// a shape call's box (a polygon's bounding box); the transform must be a translation.
BoxF BoxOf(const DrawCall& call);

class RecordingImage final : public DiagramImage {
 public:
  RecordingImage(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override;
  std::unique_ptr<DrawingSurface> OpenSurface() override;

  const std::vector<DrawCall>& Calls() const { return calls_; }
  std::vector<DrawCall> CallsOf(DrawOp op) const { return ::CallsOf(calls_, op); }
  void Reset() { calls_.clear(); }
  // The texts measured through its surfaces, in order.
  const std::vector<std::string>& Measured() const { return measured_; }

 private:
  friend class RecordingSurface;
  int width_, height_;
  std::vector<DrawCall> calls_;
  std::vector<std::string> measured_;
};
