/*
 * Records a drawing pass as a list of DrawCalls instead of painting it, so tests can examine what
 * was drawn and where. Each surface appends to the image that opened it, between an open and a
 * close entry. Translations and rotations leave no entry of their own: they gather in the
 * surface's transform, which is stamped on every call it adds. CallsOf, FirstOf and BoxOf then
 * read the list.
 */
#include "tests/support/RecordingSurface.h"

#include <algorithm>
#include <stdexcept>

#include "drawing/diagrams/TextExtent.h"

using namespace tq::drawing;

class RecordingSurface final : public DrawingSurface {
 public:
  explicit RecordingSurface(RecordingImage& image) : image_(image) { Add(Call(DrawOp::kOpen)); }
  // Destroying the surface writes to the image, so the image must outlive it.
  ~RecordingSurface() override { Add(Call(DrawOp::kClose)); }

  void TranslateTransform(float dx, float dy) override { transform_.PrependTranslate(dx, dy); }
  void RotateTransform(float degrees) override { transform_.PrependRotate(degrees); }

  void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) override {
    Add(Call(DrawOp::kLine, x1, y1, x2, y2, &pen));
  }
  void DrawRectangle(const Pen& pen, float x, float y, float w, float h) override {
    Add(Call(DrawOp::kRectangle, x, y, w, h, &pen));
  }
  void FillRectangle(const SolidBrush& brush, float x, float y, float w, float h) override {
    Add(Call(DrawOp::kFillRectangle, x, y, w, h, nullptr, &brush));
  }
  void DrawEllipse(const Pen& pen, float x, float y, float w, float h) override {
    Add(Call(DrawOp::kEllipse, x, y, w, h, &pen));
  }
  void FillEllipse(const SolidBrush& brush, float x, float y, float w, float h) override {
    Add(Call(DrawOp::kFillEllipse, x, y, w, h, nullptr, &brush));
  }
  void DrawString(std::string_view text, const Font& font, const SolidBrush& brush, float x,
                  float y) override {
    // Text is stored with no size; BoxOf works it out later from the text and font.
    DrawCall call = Call(DrawOp::kText, x, y, 0, 0, nullptr, &brush);
    call.font = font;
    call.text = std::string(text);
    Add(std::move(call));
  }
  void FillPolygon(const SolidBrush& brush, std::span<const PointF> points) override {
    DrawCall call = Call(DrawOp::kPolygon, 0, 0, 0, 0, nullptr, &brush);
    call.points.assign(points.begin(), points.end());
    if (!points.empty()) {
      // The polygon's bounding box, before the transform: points (2, 5), (6, 1) and (4, 9) give x
      // 2, y 1, w 4, h 8. Without points it stays all zero.
      double left = points[0].x, top = points[0].y, right = left, bottom = top;
      for (const PointF& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
      }
      call.x = static_cast<float>(left);
      call.y = static_cast<float>(top);
      call.w = static_cast<float>(right - left);
      call.h = static_cast<float>(bottom - top);
    }
    Add(std::move(call));
  }
  // Deterministic, and never smaller than the font draws: what the label
  // properties are checked with.
  SizeF MeasureString(std::string_view text, const Font& font) override {
    // Measured texts go into a list apart from the calls, so measuring does not disturb the
    // recorded drawing order.
    image_.measured_.emplace_back(text);
    return EstimatedTextExtent(text, font);
  }

 private:
  static DrawCall Call(DrawOp op, float x = 0, float y = 0, float w = 0, float h = 0,
                       const Pen* pen = nullptr, const SolidBrush* brush = nullptr) {
    DrawCall call;
    call.op = op;
    call.x = x;
    call.y = y;
    call.w = w;
    call.h = h;
    if (pen) call.pen = *pen;
    if (brush) call.brush = *brush;
    return call;
  }

  void Add(DrawCall call) {
    // A copy of the transform as it stands now; later translations and rotations do not alter
    // calls already recorded.
    call.transform = transform_;
    image_.calls_.push_back(std::move(call));
  }

  RecordingImage& image_;
  Affine transform_;
};

void RecordingImage::Clear() {
  DrawCall call;
  call.op = DrawOp::kClear;
  calls_.push_back(call);
}

std::unique_ptr<DrawingSurface> RecordingImage::OpenSurface() {
  return std::make_unique<RecordingSurface>(*this);
}

std::vector<DrawCall> CallsOf(const std::vector<DrawCall>& calls, DrawOp op) {
  std::vector<DrawCall> out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

// The reference points into the given vector, which must outlive it and stay unchanged meanwhile.
const DrawCall& FirstOf(const std::vector<DrawCall>& calls, DrawOp op) {
  for (const auto& c : calls)
    if (c.op == op) return c;
  throw std::runtime_error("no call of that kind");
}

BoxF BoxOf(const DrawCall& call) {
  // Adding width and height to the mapped corner is right only without rotation. Moved by (10,
  // 20), a call at (3, 4) sized 5 by 6 gives the box 13, 24, 18, 30.
  if (!call.transform.IsTranslation()) throw std::runtime_error("a box of a turned call");
  double w = call.w, h = call.h;
  if (call.op == DrawOp::kText) {
    const SizeF size = EstimatedTextExtent(call.text, call.font);
    w = size.width;
    h = size.height;
  }
  const PointF at = call.transform.Map(call.x, call.y);
  return {at.x, at.y, at.x + w, at.y + h};
}
