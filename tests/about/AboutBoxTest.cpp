/*
 * Opens the About box from the main form's menu action and checks its texts, glyphs, keys and
 * link. The action blocks while the box is modal, so each test hands its checks to WithBoxOpen,
 * which runs them from a timer inside that loop and closes a box still visible afterwards. The
 * global AboutBox pointer must be null again when the action returns, and stayedOpen carries the
 * outcome back to the test.
 */
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "Glyphs.h"
#include "MainWindowFixture.h"
#include "About.h"

namespace {

// Runs what the test does with the box while its modal loop runs, then
// reports whether the loop had ended by the time the action was done.
class AboutBoxTest : public MainWindowTest {
 protected:
  void WithBoxOpen(const std::function<void(TAboutBox&)>& action) {
    watchdog.Expect(true);
    bool ran = false;
    // Queued before trigger(), which does not return until the box closes. A failed assertion here
    // leaves only the lambda, so ran stays false and is checked below.
    QTimer::singleShot(0, [&] {
      ASSERT_NE(AboutBox, nullptr);
      ran = true;
      action(*AboutBox);
      // Without this click a box that ignored the action would keep trigger() from returning.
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
    // A box reused for the second opening would still show this text.
    box.lbl6->setText("changed");
  });
  WithBoxOpen([&](TAboutBox& box) { EXPECT_EQ(box.lbl6->text(), "tquad.example"); });
}

TEST_F(AboutBoxTest, EveryCharacterOfItsTextsHasAGlyph) {
  WithBoxOpen([](TAboutBox& box) {
    for (QLabel* label : box.findChildren<QLabel*>())
      EXPECT_EQ(MissingGlyphs(label->text(), label->font()), "") << label->objectName().toStdString();
  });
}

TEST_F(AboutBoxTest, EnterClosesEscapeDoesNot) {
  WithBoxOpen([](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  EXPECT_TRUE(stayedOpen);
  // WithBoxOpen only ever sets this flag, so a second check in one test needs it cleared first.
  stayedOpen = false;
  WithBoxOpen([](TAboutBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_FALSE(stayedOpen);
  WithBoxOpen([](TAboutBox& box) { box.close(); });  // the title bar's close button
  EXPECT_FALSE(stayedOpen);
}

TEST_F(AboutBoxTest, LinkHoversAndOpensTheSiteWhileTheBoxStaysOpen) {
  WithBoxOpen([&](TAboutBox& box) {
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
