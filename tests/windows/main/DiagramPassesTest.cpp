// The three passes of an update copy a ready ground; what the window shows
// must be what one plain pass draws from the same values.
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Figures.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramView.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/PlainPainting.h"

using namespace tq::drawing;

namespace {

// Each test runs once per pixel ratio, which is the parameter; the reference bitmaps are painted
// at that same ratio.
class DiagramPasses : public MainWindowTest, public ::testing::WithParamInterface<double> {
 protected:
  std::array<DiagramView*, 3> Views() const { return {form->img1, form->img2, form->img3}; }

  // The three diagrams of the stored state, or blank ones, drawn plainly.
  std::array<QImage, 3> Plain(bool blank) const {
    std::array<QImage, 3> images;
    for (int i = 0; i < 3; ++i) {
      // Index 2 is the Mohr diagram, which has its own width.
      PlainBitmap bitmap(i == 2 ? kMohrImageWidth : kElementImageWidth, kDiagramImageHeight, GetParam());
      if (blank)
        DrawBlankDiagram(&bitmap);
      else
        FigureOn(i, form->Inputs(), form->Results(), &bitmap, ".");
      images[i] = bitmap.Image();
    }
    return images;
  }

  // Shapes are compared within a tolerance, while the blank diagrams must match exactly.
  void ExpectAsPlain(const char* when) {
    const auto plain = Plain(false);
    for (int i = 0; i < 3; ++i) {
      const ImageDifference d = Difference(Views()[i]->Bitmap(), plain[i]);
      EXPECT_TRUE(WithinShapeTolerance(d)) << when << ", img" << i + 1 << ": " << d;
    }
  }
};

TEST_P(DiagramPasses, AfterAnUpdateABlankAndTheReturnShowWhatAPlainPassDraws) {
  for (DiagramView* view : Views()) view->SetPixelRatio(GetParam());
  form->btn1Click();
  ExpectAsPlain("after an update");

  // "12a" is not a number, so this update has to blank all three diagrams.
  form->edt3->setText("12a");
  form->btn1Click();
  const auto blank = Plain(true);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(Difference(Views()[i]->Bitmap(), blank[i]).worst, 0) << "blank img" << i + 1 << ": the same to the bit";

  form->edt3->setText("20");
  form->btn1Click();
  ExpectAsPlain("after the state returns");
  // The references are drawn from the form's own stored state, so they would agree with views left
  // on an old one; this shows that the new shear was taken.
  EXPECT_EQ(form->Inputs().shearXY, 20);
}

// A test name cannot hold a decimal point, so the ratio is written as a percentage: 1.5 gives
// Percent150.
INSTANTIATE_TEST_SUITE_P(Ratios, DiagramPasses, ::testing::Values(1.0, 1.5, 2.0),
                         [](const auto& info) { return "Percent" + std::to_string(static_cast<int>(info.param * 100)); });

}  // namespace
