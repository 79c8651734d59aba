// One full redraw of the three default diagrams on the Qt backend, and the
// same with parts left out, so the split between grid, shapes and text shows:
//   grid   = GridOnly
//   shapes = WithoutText - GridOnly
//   text   = Full - WithoutText
// and the full redraw through QPainter's own way (Plain: every shape through
// the raster engine, the grid drawn afresh), against which the backend's
// area-coverage fills earn their place.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Figures.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramBitmap.h"
#include "tests/support/PlainPainting.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

// Passes every call through but the texts.
class NoTextImage final : public DiagramImage {
 public:
  // Holds only a reference: the bitmap must outlive this wrapper, and what is drawn through it
  // lands in that bitmap.
  explicit NoTextImage(DiagramBitmap& view) : view_(view) {}
  int Width() const override { return view_.Width(); }
  int Height() const override { return view_.Height(); }
  void Clear() override { view_.Clear(); }
  std::unique_ptr<DrawingSurface> OpenSurface() override {
    // The surface is wrapped as well, since the texts are drawn through it and not through the
    // image.
    return std::make_unique<Surface>(view_.OpenSurface());
  }
  std::unique_ptr<DrawingSurface> ClearWithGrid() override {
    return std::make_unique<Surface>(view_.ClearWithGrid());
  }

 private:
  struct Surface final : DrawingSurface {
    // Takes over the real surface, which is therefore destroyed together with this wrapper.
    explicit Surface(std::unique_ptr<DrawingSurface> s) : inner(std::move(s)) {}
    void TranslateTransform(float dx, float dy) override { inner->TranslateTransform(dx, dy); }
    void RotateTransform(float d) override { inner->RotateTransform(d); }
    void DrawLine(const Pen& p, float a, float b, float c, float d) override { inner->DrawLine(p, a, b, c, d); }
    void DrawRectangle(const Pen& p, float a, float b, float c, float d) override { inner->DrawRectangle(p, a, b, c, d); }
    void FillRectangle(const SolidBrush& p, float a, float b, float c, float d) override { inner->FillRectangle(p, a, b, c, d); }
    void DrawEllipse(const Pen& p, float a, float b, float c, float d) override { inner->DrawEllipse(p, a, b, c, d); }
    void FillEllipse(const SolidBrush& p, float a, float b, float c, float d) override { inner->FillEllipse(p, a, b, c, d); }
    // Dropped here, at the last step: whatever the figure code does to prepare a text still runs,
    // so Full - WithoutText measures only the backend's own text drawing.
    void DrawString(std::string_view, const Font&, const SolidBrush&, float, float) override {}
    std::unique_ptr<DrawingSurface> inner;
  };
  DiagramBitmap& view_;
};

// The values are passed as the benchmark's second argument and cast back in BM_ThreeDiagrams.
enum Mode { kFull, kWithoutText, kGridOnly, kPlain };

void BM_ThreeDiagrams(benchmark::State& state) {
  const qreal ratio = state.range(0);
  const auto mode = static_cast<Mode>(state.range(1));
  constexpr int kWidth = kElementImageWidth, kMohrWidth = kMohrImageWidth, kHeight = kDiagramImageHeight;
  DiagramBitmap given(kWidth, kHeight), rotated(kWidth, kHeight), mohr(kMohrWidth, kHeight);
  // Set before the loop, so that changing the ratio is not part of the time; the plain bitmaps get
  // theirs in the constructor.
  for (DiagramBitmap* v : {&given, &rotated, &mohr}) v->SetPixelRatio(ratio);
  NoTextImage givenNoText(given), rotatedNoText(rotated), mohrNoText(mohr);
  PlainBitmap givenPlain(kWidth, kHeight, ratio), rotatedPlain(kWidth, kHeight, ratio),
      mohrPlain(kMohrWidth, kHeight, ratio);
  const StressInputs in{100, 60, -48, 30};
  StressResults r;
  // Analysed once outside the loop: the times cover drawing alone, and each iteration draws the
  // same figures.
  AnalyseStress(in, r);
  for (auto _ : state) {
    if (mode == kGridOnly) {
      DrawBlankDiagram(&given);
      DrawBlankDiagram(&rotated);
      DrawBlankDiagram(&mohr);
    } else {
      // These defaults are the full redraw; the two tests below swap in other targets, so the same
      // FigureOn calls serve three modes.
      DiagramImage* a = &given;
      DiagramImage* b = &rotated;
      DiagramImage* c = &mohr;
      if (mode == kWithoutText) {
        a = &givenNoText;
        b = &rotatedNoText;
        c = &mohrNoText;
      }
      if (mode == kPlain) {
        a = &givenPlain;
        b = &rotatedPlain;
        c = &mohrPlain;
      }
      // The position in this array is the diagram number given to FigureOn, so the order matters:
      // the third image is the one made with the Mohr width.
      DiagramImage* const images[kDiagramCount] = {a, b, c};
      for (int diagram = 0; diagram < kDiagramCount; ++diagram) FigureOn(diagram, in, r, images[diagram], ".");
    }
    benchmark::DoNotOptimize(mohr.Image().constBits());
  }
}
// Two ratios times four modes make eight runs; the order of the lists must match state.range(0)
// and state.range(1).
BENCHMARK(BM_ThreeDiagrams)
    ->ArgNames({"ratio", "mode"})
    ->ArgsProduct({{1, 2}, {kFull, kWithoutText, kGridOnly, kPlain}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
