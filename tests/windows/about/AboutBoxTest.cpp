/*
 * Drives the About box through the main window's own menu action, so that its modal loop runs as
 * it does in use. A helper queues the test's action on a zero timer and then triggers the menu
 * item; the action runs inside the loop, and the box is closed before the helper returns. The flag
 * stayedOpen carries out of the loop whether the action had left the box open. The tests look at
 * texts, sizes, glyphs, single pixels of the bevel, the logo's density, the keys and the link.
 */
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "tests/support/Glyphs.h"
#include "tests/support/MainWindowFixture.h"
#include "windows/about/About.h"

using namespace tq::windows;

namespace {

// Runs what the test does with the box while its modal loop runs, then
// reports whether the loop had ended by the time the action was done.
class AboutBoxTest : public MainWindowTest {
 protected:
  // The timer has to be queued before the menu item is triggered, because trigger() comes back
  // only after the box has closed.
  void WithBoxOpen(const std::function<void(TAboutBox&)>& action) {
    watchdog.Expect(true);
    bool ran = false;
    QTimer::singleShot(0, [&] {
      ASSERT_NE(AboutBox, nullptr);
      ran = true;
      action(*AboutBox);
      // The action may have closed the box itself, so both the pointer and the visibility are
      // checked. A box still open is closed here, or the modal loop would go on.
      if (AboutBox != nullptr && AboutBox->isVisible()) {
        stayedOpen = true;
        AboutBox->OKButtonClick();
      }
    });
    form->AboutMohrscircleforplanestress1->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(AboutBox, nullptr) << "destroyed after closing";
    watchdog.Expect(false);
  }
  // WithBoxOpen sets this but does not clear it, so a test must reset it before a later call can
  // be expected to leave it false.
  bool stayedOpen = false;
};

TEST_F(AboutBoxTest, ShowsItsTextsAndIsFreshEachTime) {
  const TAboutBox* first = nullptr;
  WithBoxOpen([&](TAboutBox& box) {
    first = &box;
    EXPECT_EQ(box.windowTitle(), "About Tensorquadrantix");
    EXPECT_EQ(box.size(), QSize(588, 210));
    EXPECT_EQ(box.lbl3->text(), "Tensorquadrantix for Plane Stress Analysis");
    EXPECT_EQ(box.lbl6->text(), "tquad.example");
    EXPECT_EQ(box.lbl8->text(), "QQ : 20261215");
    EXPECT_EQ(box.OKButton->geometry(), QRect(236, 181, 76, 25));
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_FALSE(box.img1->pixmap().isNull()) << "the logo";
    box.lbl6->setText("changed");
  });
  // The first box's label was overwritten, so finding the usual text here shows that the change
  // did not survive into the next opening.
  WithBoxOpen([&](TAboutBox& box) { EXPECT_EQ(box.lbl6->text(), "tquad.example"); });
}

TEST_F(AboutBoxTest, EveryCharacterOfItsTextsHasAGlyph) {
  WithBoxOpen([](TAboutBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>())
      EXPECT_EQ(MissingGlyphs(label->text(), label->font()), "") << label->objectName().toStdString();
  });
}

// Lowered outside, raised inside: dark then light along the top and left
// edges, light then dark along the bottom and right ones.
TEST_F(AboutBoxTest, PanelHasARaisedBevelInsideALoweredOne) {
  WithBoxOpen([](TAboutBox& box) {
    const QImage panel = box.Panel1->grab().toImage();
    const QRgb dark = box.palette().color(QPalette::Dark).rgb();
    const QRgb light = box.palette().color(QPalette::Light).rgb();
    // The grabbed image is measured in device pixels: dividing by the ratio gives the logical
    // width, and each probe is multiplied back. At a ratio of 2 the second column is sampled at x
    // = 2.
    const int w = panel.width() / static_cast<int>(panel.devicePixelRatio()), h = 170, r = panel.devicePixelRatio();
    ASSERT_EQ(w, 572);
    EXPECT_EQ(panel.pixel(0, 60 * r), dark);
    EXPECT_EQ(panel.pixel(r, 60 * r), light);
    EXPECT_EQ(panel.pixel(300 * r, 0), dark);
    EXPECT_EQ(panel.pixel(300 * r, r), light);
    EXPECT_EQ(panel.pixel((w - 1) * r, 60 * r), light);
    EXPECT_EQ(panel.pixel((w - 2) * r, 60 * r), dark);
    EXPECT_EQ(panel.pixel(300 * r, (h - 1) * r), light);
    EXPECT_EQ(panel.pixel(300 * r, (h - 2) * r), dark);
  });
}

// At any density the logo has a device pixel for each of the screen's.
TEST_F(AboutBoxTest, LogoIsDrawnForTheScreensPixelRatio) {
  WithBoxOpen([](TAboutBox& box) {
    const QPixmap logo = box.img1->pixmap();
    const qreal ratio = box.devicePixelRatioF();
    EXPECT_EQ(logo.devicePixelRatio(), ratio);
    // At a ratio of 2 this asks for 160 x 156 pixels.
    EXPECT_EQ(logo.size(), QSize(80, 78) * ratio);
  });
}

TEST_F(AboutBoxTest, EnterClosesEscapeDoesNot) {
  WithBoxOpen([](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_TRUE(stayedOpen);
  stayedOpen = false;
  WithBoxOpen([](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_FALSE(stayedOpen);
  WithBoxOpen([](TAboutBox& box) { box.close(); });  // the title bar's close button
  EXPECT_FALSE(stayedOpen);
}

TEST_F(AboutBoxTest, LinkHoversAndOpensTheSiteWhileTheBoxStaysOpen) {
  WithBoxOpen([&](TAboutBox& box) {
    // The move is built and sent by hand, so the hover does not depend on where the real pointer
    // is.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), box.lbl6->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box.lbl6, &move);
    EXPECT_TRUE(box.lbl6->font().underline());
    EXPECT_TRUE(box.lbl6->font().bold());
    EXPECT_EQ(box.lbl6->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box.lbl6, &leave);
    EXPECT_FALSE(box.lbl6->font().underline());
    EXPECT_EQ(box.lbl6->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QTest::mouseClick(box.lbl6, Qt::LeftButton);
    EXPECT_TRUE(box.isVisible());
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(fake.urls.opened.size(), 1u);
  EXPECT_EQ(fake.urls.opened[0], QUrl("http://tquad.example"));
}

}  // namespace
