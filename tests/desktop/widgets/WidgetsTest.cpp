// The layer every window builds on, met through a bare window of its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>

#include "desktop/widgets/Controls.h"
#include "desktop/widgets/DiagramMenu.h"
#include "desktop/widgets/InputReader.h"
#include "desktop/widgets/ResultsCopier.h"
#include "desktop/widgets/WholeTextTip.h"
#include "drawing/qt/DiagramView.h"
#include "tests/support/FakeServices.h"
#include "tests/support/ModalWatchdog.h"

using namespace tq::desktop;
using namespace tq::drawing;

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    layout = new QVBoxLayout(&window);
    input = new QLineEdit(&window);
    input->setAccessibleName("Shear Stress");
    other = new QLineEdit(&window);
    layout->addWidget(input);
    layout->addWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Declared before the window, so it is destroyed after it and outlasts the widgets the window
  // owns.
  FakeServices fake;
  ModalWatchdog watchdog;
  QWidget window;
  QVBoxLayout* layout = nullptr;
  // Children of the window, which deletes them.
  QLineEdit *input = nullptr, *other = nullptr;
};

TEST_F(WidgetsTest, ReaderTakesTheLocalesNumbersAndRefusesTheRest) {
  InputReader reader(&window, fake.dialogs, ",");
  struct Case { const char* text; std::optional<double> value; };
  // With a comma as the separator, blanks around a number are dropped and an exponent is taken,
  // but a point or a blank inside the digits makes the text no number.
  const Case cases[] = {{" 1,5 ", 1.5}, {"-2e3", -2000.0}, {"1.5", std::nullopt}, {"1 000", std::nullopt}};
  for (const Case& c : cases) {
    input->setText(c.text);
    EXPECT_EQ(reader.Read(input, InputReader::Refusal::kQuiet), c.value) << c.text;
  }
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty()) << "quiet says nothing";

  // The focus starts in the other box, so finding it in the refused one below shows that the
  // reader moved it.
  other->setFocus();
  input->setText("abc");
  EXPECT_FALSE(reader.Read(input, InputReader::Refusal::kWarn));
  // U+2068 and U+2069 isolate the quoted text, so a right-to-left entry can't reorder the sentence
  // around it.
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u2068abc\u2069\" is an illegal value!"});
  EXPECT_EQ(QApplication::focusWidget(), input) << "the refused box has the focus";
  EXPECT_FALSE(reader.Busy());
}

// The main window's warning quotes an empty text; the Tools windows name
// the box instead.
TEST_F(WidgetsTest, AnEmptyBoxIsNamedWhereTheWindowAsks) {
  InputReader reader(&window, fake.dialogs, ".");
  input->setText("  ");
  EXPECT_EQ(reader.WarningFor(input), QString("\"\u2068  \u2069\" is an illegal value!"));
  reader.NameEmptyBoxes();
  EXPECT_EQ(reader.WarningFor(input), "Enter a value for Shear Stress.");
  input->setText("x");
  EXPECT_EQ(reader.WarningFor(input), QString("\"\u2068x\u2069\" is an illegal value!"));
}

TEST_F(WidgetsTest, OneUpdateAtATime) {
  InputReader reader(&window, fake.dialogs, ".");
  const InputReader::Once outer(reader);
  EXPECT_TRUE(outer.Entered());
  {
    // Only the guard that entered may release the reader; this one goes out of scope while the
    // outer one still holds it.
    const InputReader::Once inner(reader);
    EXPECT_FALSE(inner.Entered()) << "an update from inside another";
  }
  EXPECT_TRUE(reader.Busy()) << "the inner guard leaves the outer one held";
  // Refusing a value in the middle of an update must not end that update either.
  reader.Refuse(input, "no");
  EXPECT_TRUE(reader.Busy());
}

TEST_F(WidgetsTest, ABoxFixedByAChoiceLooksReadOnlyAndTabPassesIt) {
  const QColor base = input->palette().color(QPalette::Base);
  SetFixedByChoice(input, true);
  EXPECT_TRUE(input->isReadOnly());
  EXPECT_EQ(input->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(input->palette().color(QPalette::Base), window.palette().color(QPalette::Window));
  EXPECT_NE(input->palette().color(QPalette::Base), base);
  SetFixedByChoice(input, false);
  EXPECT_FALSE(input->isReadOnly());
  EXPECT_EQ(input->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(input->palette().color(QPalette::Base), base);
}

TEST_F(WidgetsTest, ATextTooLongForItsBoxIsWholeInTheToolTip) {
  ShowWholeTextInToolTip(input);
  // At 80 pixels "57" fits and the 17-character number doesn't.
  input->setFixedWidth(80);
  input->setText("57");
  EXPECT_TRUE(input->toolTip().isEmpty());
  input->setText("57.57954318573428");
  EXPECT_EQ(input->toolTip(), "57.57954318573428");
  // Only the width changes here, so the tip has to follow resizes as well as new texts.
  input->setFixedWidth(400);
  EXPECT_TRUE(input->toolTip().isEmpty()) << "widened, it shows all";
}

TEST_F(WidgetsTest, CtrlCInAResultBoxCopiesTheResultsUnlessTextIsSelected) {
  QLineEdit* box = ResultBox(&window, "result");
  layout->addWidget(box);
  box->setText("12.5");
  ResultsCopier copier(&window, fake.dialogs, [] { return QString("Result\t12.5\n"); });
  copier.AddResultBox(box);
  EXPECT_EQ(copier.CopyResults1->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));

  // Emptied first, so the text found below can only come from this key press.
  QGuiApplication::clipboard()->clear();
  box->setFocus();
  box->deselect();
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Result\t12.5\n");

  // Selects the first two characters of "12.5", hence the "12" expected below.
  box->setSelection(0, 2);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "12") << "a selection is copied as ever";
}

TEST_F(WidgetsTest, TheDiagramsMenuOpensFromTheKeyboardAndOffersCopyResults) {
  auto* view = new DiagramView(120, 90, &window);
  view->setFocusPolicy(Qt::TabFocus);
  layout->addWidget(view);
  ResultsCopier copier(&window, fake.dialogs, [] { return QString(); });
  DiagramMenu menu(view, &window, fake.dialogs, [](DiagramImage*) {}, copier.CopyResults1);
  QStringList items;
  for (QAction* action : menu.Menu->actions())
    if (!action->isSeparator()) items << action->text();
  // The copier's own action is the last entry, and the ampersands mark the mnemonics.
  EXPECT_EQ(items, QStringList({"&Copy Image", "&Save Image As...", "Copy &Results"}));

  view->setFocus();
  QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(menu.Menu->isVisible()) << "Shift+F10";
  menu.Menu->close();
  // The first menu must be gone before the next key, or the later visibility check could pass on
  // it.
  QTRY_VERIFY(!menu.Menu->isVisible());
  // A context menu event with the keyboard as its reason, sent straight to the view.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), view->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(view, &key);  // what the platform makes of the menu key
  EXPECT_TRUE(menu.Menu->isVisible()) << "the menu key";
  menu.Menu->close();
}

TEST_F(WidgetsTest, AGrowingDiagramTakesItsRoomAndItsBitmapFollows) {
  auto* view = new DiagramView(120, 90, &window);
  view->GrowWithLayout();
  // The stretch factor gives the view the height the two line edits leave over.
  layout->addWidget(view, 1);
  int asked = 0;
  QObject::connect(view, &DiagramView::Resized, [&] { ++asked; });
  window.resize(700, 600);
  // Layout and resize events may arrive later, so the size is polled for, not read once.
  QTRY_VERIFY(view->width() > 600);
  EXPECT_GT(view->height(), 400);
  EXPECT_EQ(view->Diagram().Width(), view->width());
  EXPECT_EQ(view->Diagram().Height(), view->height());
  // How many resize steps the window goes through isn't fixed, so one signal is enough.
  EXPECT_GE(asked, 1);
  window.resize(10, 10);
  QTRY_COMPARE(view->size(), QSize(120, 90));  // never below the size it was made with
}

}  // namespace
