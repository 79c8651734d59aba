// The step list's delegate: it paints the typeset steps, selected and not,
// at 100 % and 200 %, and lays each step out once for its text and width.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>

#include "analysis/plane/StressAnalysis.h"
#include "analysis/solution/PlaneSolution.h"
#include "desktop/widgets/QtText.h"
#include "windows/solution/StepDelegate.h"

using namespace tq::analysis;
using namespace tq::windows;

namespace {

Solution PlaneOf(std::array<std::string, kStressInputFieldCount> typed, StressInputs inputs) {
  return PlaneSolution(inputs, NextStressResults(inputs, {}), typed, ".");
}

// Puts a solution's steps into the list as the Worked Solution window does.
void Fill(QListWidget& list, const Solution& s) {
  while (list.count() < static_cast<int>(s.steps.size())) list.addItem(new QListWidgetItem);
  for (int i = 0; i < list.count(); ++i) {
    const SolutionStep& step = s.steps[static_cast<std::size_t>(i)];
    // The key the delegate keeps layouts by: a text that changes with the step.
    QString key = QString::fromStdString(step.title);
    for (const SolutionLine& line : step.lines) key += '|' + QString::fromStdString(line.value);
    if (list.item(i)->data(kRichTextRole).toString() == key) continue;
    list.item(i)->setData(kStepRole, QVariant::fromValue(SharedStep(std::make_shared<const StepData>(
                                        StepData{step, i + 1, s.decimalSeparator}))));
    list.item(i)->setData(kRichTextRole, key);
  }
  list.doItemsLayout();
}

QImage Render(QListWidget& list, double ratio) {
  QImage image(list.viewport()->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  list.viewport()->render(&image);
  return image;
}

// How many pixels of rect are within reach of color (the sum of the three
// channels' differences): near 60 for a fill, wider for antialiased text.
int PixelsOf(const QImage& image, const QRect& rect, QColor color, int reach = 60) {
  const double ratio = image.devicePixelRatio();
  const QRect device(QPoint(rect.left() * ratio, rect.top() * ratio), rect.size() * ratio);
  int n = 0;
  for (int y = device.top(); y <= device.bottom() && y < image.height(); ++y)
    for (int x = device.left(); x <= device.right() && x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) < reach)
        ++n;
    }
  return n;
}

class StepDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    list.setItemDelegate(delegate);
    list.setFont(tq::desktop::PixelFont("DejaVu Sans", 14, false));
    list.setResizeMode(QListView::Adjust);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The width stays whatever the steps' height: one width, one layout a step.
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list.resize(520, 900);
    list.show();
  }

  QListWidget list;
  StepDelegate* delegate = new StepDelegate(&list);
};

TEST_F(StepDelegateTest, PaintsTheStepsSelectedOrNotAtBothRatios) {
  Fill(list, PlaneOf({"100", "60", "-48", "30"}, {100, 60, -48, 30}));
  list.setCurrentRow(1);
  for (const double ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage image = Render(list, ratio);
    if (qEnvironmentVariableIsSet("TQ_SAVE_STEPS")) image.save(QString("/tmp/steps%1.png").arg(ratio));
    const QPalette palette = list.palette();
    const QRect plain = list.visualItemRect(list.item(0)).adjusted(6, 6, -6, -6);
    const QRect selected = list.visualItemRect(list.item(1)).adjusted(6, 6, -6, -6);
    ASSERT_GT(plain.height(), 40);  // a heading and a formula line at least
    // Text in the text colour on the plain step, in the highlighted text's
    // colour over the highlight on the selected one, and not the other way.
    EXPECT_GT(PixelsOf(image, plain, palette.color(QPalette::Text), 250), 300 * ratio * ratio);
    EXPECT_GT(PixelsOf(image, selected, palette.color(QPalette::HighlightedText), 250), 300 * ratio * ratio);
    EXPECT_GT(PixelsOf(image, selected, palette.color(QPalette::Highlight)), 1000 * ratio * ratio);
    EXPECT_EQ(PixelsOf(image, plain, palette.color(QPalette::Highlight)), 0);
  }
}

TEST_F(StepDelegateTest, EachStepIsLaidOutOnceForItsTextAndWidth) {
  Fill(list, PlaneOf({"100", "60", "-48", "30"}, {100, 60, -48, 30}));
  const int count = list.count();
  Render(list, 1.0);
  // Sized and painted: each step laid out once.
  EXPECT_EQ(delegate->LayoutsMade(), count);
  Render(list, 2.0);
  Render(list, 1.0);
  EXPECT_EQ(delegate->LayoutsMade(), count);
  // A new angle changes the last step only: it alone is laid out again.
  Fill(list, PlaneOf({"100", "60", "-48", "31"}, {100, 60, -48, 31}));
  Render(list, 1.0);
  EXPECT_EQ(delegate->LayoutsMade(), count + 1);
  // A new width lays out every step once more.
  list.resize(400, 900);
  list.doItemsLayout();
  Render(list, 1.0);
  EXPECT_EQ(delegate->LayoutsMade(), 2 * count + 1);
}

TEST_F(StepDelegateTest, TwoListsShowTheirOwnSteps) {
  // The 3D tab's list beside the plane tab's: each delegate numbers its
  // layouts, and a drawing kept for one is never shown for the other.
  QListWidget other;
  other.setItemDelegate(new StepDelegate(&other));
  other.setFont(list.font());
  other.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  other.resize(list.size());
  other.show();
  Fill(list, PlaneOf({"100", "60", "-48", "30"}, {100, 60, -48, 30}));
  Fill(other, PlaneOf({"0", "0", "50", "0"}, {0, 0, 50, 0}));
  const QRect first = list.visualItemRect(list.item(0));
  const QRect otherFirst = other.visualItemRect(other.item(0));
  ASSERT_EQ(first, otherFirst);
  const QImage mine = Render(list, 1.0).copy(first), theirs = Render(other, 1.0).copy(otherFirst);
  EXPECT_NE(mine, theirs);  // σavg = 80 against σavg = 0
}

}  // namespace
