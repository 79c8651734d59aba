#pragma once

// A drawing backend that keeps every call with its arguments and the world
// transform in force. Tests read what a diagram drew from it; it draws no
// pixels.

#include <string>
#include <vector>

#include "Affine.h"
#include "DrawingSurface.h"

enum class DrawOp { kClear, kOpen, kClose, kLine, kRectangle, kFillRectangle, kEllipse, kFillEllipse, kText };

struct DrawCall {
  DrawOp op = DrawOp::kClear;
  Pen pen;
  SolidBrush brush;
  Font font;
  float x = 0, y = 0, w = 0, h = 0;  // a line's (x1, y1, x2, y2)
  std::string text;
  Affine transform;
};

class RecordingImage final : public DiagramImage {
 public:
  RecordingImage(int width, int height) : width_(width), height_(height) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override;
  std::unique_ptr<DrawingSurface> OpenSurface() override;

  const std::vector<DrawCall>& Calls() const { return calls_; }
  std::vector<DrawCall> CallsOf(DrawOp op) const;
  void Reset() { calls_.clear(); }

 private:
  friend class RecordingSurface;
  int width_, height_;
  std::vector<DrawCall> calls_;
};
