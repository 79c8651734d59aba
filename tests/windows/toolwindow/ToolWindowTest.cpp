// What both windows of the Tools menu have from their frame, each checked
// in both: a window to screen readers, a diagram that grows, Copy Results
// found three ways, the Export, and a size that fits a 1080-line screen.
#include <QAccessible>
#include <QAction>
#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <type_traits>
#include <utility>
#include <vector>

#include "drawing/qt/DiagramView.h"
#include "tests/support/ToolWindowFixture.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::drawing;
using namespace tq::windows;

namespace {

template <typename Window>
class ToolFrameTest : public ToolWindowTest<Window> {};
using Windows = ::testing::Types<TStress3DWindow, TRosetteWindow>;
TYPED_TEST_SUITE(ToolFrameTest, Windows);

TYPED_TEST(ToolFrameTest, ScreenReadersMeetAWindowWithItsTitle) {
  QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(this->window.get());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), QAccessible::Window);  // a frame to AT-SPI, as the main window is
  EXPECT_EQ(frame->text(QAccessible::Name), this->window->windowTitle());
}

TYPED_TEST(ToolFrameTest, TheDiagramTakesTheRoomTheWindowGivesIt) {
  DiagramView* view = this->window->diagramView;
  const QSize before = view->size();
  this->window->resize(1400, 900);
  QTRY_VERIFY(view->width() > before.width() + 500);
  EXPECT_GT(view->height(), before.height() + 300);
  EXPECT_EQ(view->Bitmap().size(), view->size() * view->Bitmap().devicePixelRatio()) << "drawn at the new size";

  // The image saved is the one shown.
  this->fake.dialogs.saveAnswers = {this->Path("shown")};
  this->window->SaveImageAs->trigger();
  QImage png;
  ASSERT_TRUE(png.loadFromData(this->Read(this->Path("shown.png")), "PNG"));
  EXPECT_EQ(png.size(), view->Bitmap().size());
  QGuiApplication::clipboard()->clear();
  this->window->CopyImage->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), view->Bitmap().size());
}

TYPED_TEST(ToolFrameTest, CopyResultsByItsButtonTheDiagramsMenuAndCtrlC) {
  QPushButton* button = this->window->copyResults;
  EXPECT_EQ(button->text(), "&Copy Results");
  QGuiApplication::clipboard()->clear();
  button->click();
  const QString table = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(table.contains(this->window->ResultLabels[0]->text() + '\t' + this->window->ResultBoxes[0]->text()))
      << table.toStdString();

  QStringList items;
  for (QAction* action : this->window->ImageMenu->actions())
    if (action->text() == "Copy &Results") items << action->shortcut().toString();
  EXPECT_EQ(items, QStringList{"Ctrl+Shift+C"}) << "in the diagram's menu, its shortcut shown";

  QGuiApplication::clipboard()->clear();
  QLineEdit* box = this->window->ResultBoxes[0];
  box->setFocus();
  box->deselect();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), table);
}

TYPED_TEST(ToolFrameTest, ShiftF10OnTheFocusedDiagramOpensItsMenu) {
  this->window->diagramView->setFocus(Qt::TabFocusReason);
  QTest::keyClick(this->window->diagramView, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(this->window->ImageMenu->isVisible());
  this->window->ImageMenu->close();
}

// F6 from any control reaches the diagram, as it reaches the main window's,
// and stays on it: the window has one.
TYPED_TEST(ToolFrameTest, F6ReachesTheDiagram) {
  QLineEdit* box = this->window->InputBoxes[1];
  box->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(box, Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), this->window->diagramView);
  QTest::keyClick(this->window->diagramView, Qt::Key_F6);
  EXPECT_EQ(QApplication::focusWidget(), this->window->diagramView);
  EXPECT_EQ(this->window->NextDiagram1->shortcut(), QKeySequence(Qt::Key_F6));
}

// The Export: the window's title, then its caption, tab, value lines, in
// the report's form (CR LF, .txt added), whole.
TYPED_TEST(ToolFrameTest, ExportResultsWritesWhatTheWindowShows) {
  this->fake.dialogs.saveAnswers = {this->Path("results")};
  this->window->ExportResults1->trigger();
  EXPECT_EQ(this->fake.dialogs.saveFilters.value(0), "Text files (*.txt)");
  const QByteArray bytes = this->Read(this->Path("results.txt"));
  ASSERT_FALSE(bytes.isEmpty());
  EXPECT_TRUE(bytes.startsWith(this->window->windowTitle().toLatin1() + "\r\n\r\n")) << bytes.toStdString();
  const QByteArray value = this->window->ResultBoxes[0]->text().toLatin1();
  EXPECT_TRUE(bytes.contains("\t" + value + "\r\n")) << bytes.toStdString();
  EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
  EXPECT_TRUE(bytes.endsWith("\r\n"));
}

// An update changes the texts in boxes of fixed size: laying the window out
// again would cost more than the rest of it, at every step of a drag.
TYPED_TEST(ToolFrameTest, AnUpdateDoesNotLayTheWindowOutAgain) {
  struct LayoutCount : QObject {
    int requests = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      requests += event->type() == QEvent::LayoutRequest ? 1 : 0;
      return false;
    }
  } count;
  for (int i = 0; i < 3; ++i) QApplication::processEvents();  // the opening's own layout passes
  qApp->installEventFilter(&count);
  for (const char* value : {"1", "2"}) {
    if constexpr (std::is_same_v<TypeParam, TStress3DWindow>) {
      this->window->InputBoxes[2]->setText(value);  // sigma z
      this->window->updateButton->click();
    } else {
      this->window->InputBoxes[3]->setText(QString("50") + value);  // a reading: the update is live
    }
    QApplication::processEvents();
  }
  qApp->removeEventFilter(&count);
  EXPECT_TRUE(this->window->lblMessage->text().isEmpty());
  EXPECT_FALSE(this->window->ResultBoxes[0]->text().isEmpty());
  EXPECT_EQ(count.requests, 0);
}

// Its least size is one at which everything reads: every caption, button
// and choice shows its whole text, every box and the diagram keep their
// least sizes, and no two controls overlap or leave the window. A window
// manager that does not keep to the size hints (fluxbox, none) may shrink it
// below that, as a platform resize does here: it comes back to that size.
TYPED_TEST(ToolFrameTest, ShrunkBelowItsLeastSizeItComesBackAndEverythingReads) {
  TypeParam& w = *this->window;
  const QSize least = w.minimumSize();
  ASSERT_GT(least.width(), 300);
  ASSERT_GT(least.height(), 200);
  // The shrink the platform reports, and then the size the window ends at.
  struct Shrinks : QObject {
    QSize least;
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Resize) seen = seen || static_cast<QResizeEvent*>(event)->size().width() < least.width();
      return false;
    }
  } shrinks;
  shrinks.least = least;
  w.installEventFilter(&shrinks);
  w.windowHandle()->resize(300, 200);
  EXPECT_TRUE(QTest::qWaitFor([&] { return shrinks.seen && w.size() == least; }, 1000))
      << w.width() << " x " << w.height() << " against " << least.width() << " x " << least.height();
  w.removeEventFilter(&shrinks);
  EXPECT_TRUE(shrinks.seen);
  std::vector<std::pair<QWidget*, QRect>> controls;
  for (QWidget* child : w.template findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&w)) continue;
    const bool control = qobject_cast<QLabel*>(child) != nullptr || qobject_cast<QAbstractButton*>(child) != nullptr ||
                         qobject_cast<QLineEdit*>(child) != nullptr || qobject_cast<QComboBox*>(child) != nullptr ||
                         child == w.diagramView;
    if (!control) continue;
    const QRect at(child->mapTo(&w, QPoint(0, 0)), child->size());
    const std::string name = child->objectName().toStdString();
    EXPECT_TRUE(w.rect().contains(at)) << name;
    const auto* label = qobject_cast<QLabel*>(child);
    if (label == nullptr || !label->wordWrap()) {
      EXPECT_GE(child->width(), child->minimumSizeHint().width()) << name;
    }
    EXPECT_GE(child->height(), child->minimumSizeHint().height()) << name;
    EXPECT_GE(child->width(), child->minimumWidth()) << name;
    EXPECT_GE(child->height(), child->minimumHeight()) << name;
    for (const auto& [other, otherAt] : controls)
      EXPECT_FALSE(at.intersects(otherAt)) << name << " over " << other->objectName().toStdString();
    controls.emplace_back(child, at);
  }
  EXPECT_GT(controls.size(), 20u);
}

// At 200 % on a 1920 x 1080 screen, with a panel of 48 px and a title bar
// of about 30 px at that scale: the window as it opens fits.
TYPED_TEST(ToolFrameTest, OpensSmallEnoughForA1080LineScreenAt200Percent) {
  const QSize opened = this->window->sizeHint().expandedTo(this->window->minimumSizeHint());
  EXPECT_LE(opened.height() * 2, 1080 - 48 - 2 * 30) << opened.height();
  EXPECT_LE(opened.width() * 2, 1920) << opened.width();
}

}  // namespace
