/*
 * Drives the stress analysis main window through a fixture with faked dialogs and link opening,
 * and checks what a user or a screen reader would find in it. Texts put into edt1 to edt4 reach
 * the stored inputs only through an update, run by the button, by Enter, by an arrow key step or
 * by leaving a box. An accepted update stores the inputs and refreshes results and diagrams; a
 * refused one warns, moves the focus to the box at fault and leaves stored inputs and results as
 * they were. Tests use setText to change a box without touching the focus, and Type followed by
 * Tab where leaving the box matters. The fake's list of warnings grows until it is cleared, so a
 * count or comparison covers the whole test so far.
 */
#include <QAccessible>
#include <QFocusEvent>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>

#include "drawing/diagrams/Geometry.h"
#include "tests/support/Glyphs.h"
#include "tests/support/MainWindowFixture.h"
#include "windows/main/StatusBar.h"

using namespace tq::analysis;
using namespace tq::drawing;
using namespace tq::windows;

namespace {

// The panel in its order: max normal, min normal, max shear, average, the
// two plane angles, then the rotated element's normal stresses along X'
// (edt13) and Y' (edt12) and its shear (edt11).
const QStringList kDefaultTexts = {"132", "28", "52", "80", "-33.69", "11.31", "48.431", "111.569", "-41.321"};

// The window opens on 100, 60, -48 and 30 degrees. The average is (100 + 60) / 2 = 80 and the
// radius sqrt(20^2 + 48^2) = 52, which gives 132 and 28. Turned by 30 degrees, X' gets 80 + 20 cos
// 60 - 48 sin 60 = 48.431 and Y' the rest of the sum of 160, 111.569.
TEST_F(MainWindowTest, OpensWithTheDefaultsAnalysedAndDrawn) {
  EXPECT_EQ(PanelTexts(), kDefaultTexts);
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_TRUE(ShowsFigure(form->img1, 108, 100));  // the square's tint
  EXPECT_TRUE(ShowsFigure(form->img2, 108, 100));
  EXPECT_TRUE(ShowsFigure(form->img3, 140, 100));  // the disc's
  EXPECT_EQ(QApplication::focusWidget(), form->edt1);
  EXPECT_EQ(form->windowTitle(), "Tensorquadrantix [by Quenvaril]");
  EXPECT_EQ(form->centralWidget()->size(), QSize(722, 388));
}

TEST_F(MainWindowTest, MaximisedOrResizedTheControlsStayAndTheStatusBarStretchesAlongTheBottom) {
  const QSize natural = form->size();
  EXPECT_EQ(form->centralWidget()->size(), QSize(722, 388));
  EXPECT_EQ(form->minimumSize(), natural) << "never smaller than designed";
  EXPECT_GT(form->maximumWidth(), natural.width()) << "a maximum would keep window managers from maximising";
  // A failed ASSERT in here leaves only the lambda, so the resized check still runs after a failed
  // maximised one. The two size checks make sure the window really grew; at the designed size the
  // geometry checks would prove nothing about staying in place.
  auto expectInPlace = [&](const char* how) {
    const QWidget* client = form->centralWidget();
    ASSERT_GT(client->width(), 722) << how;
    ASSERT_GT(client->height(), 388) << how;
    // Measured from the central widget and not from the form, whose height also holds the menu
    // bar. At the designed height of 388 this gives a top edge of 368.
    EXPECT_EQ(form->rzstsbr1->geometry(), QRect(0, client->height() - 20, client->width(), 20)) << how;
    EXPECT_EQ(form->rzfldsts2->geometry(), QRect(203, 0, 142, 20)) << how;
    EXPECT_EQ(form->grp2->geometry(), QRect(455, 1, 264, 229)) << how;
    EXPECT_EQ(form->grp5->geometry(), QRect(229, 230, 488, 136)) << how;
    EXPECT_EQ(form->edt11->geometry(), QRect(381, 108, 91, 20)) << how << ": the rotated shear, bottom right";
  };
  form->showMaximized();
  QTRY_VERIFY(form->isMaximized());
  // The maximised state can be reported before the layout has its new size, so the width is waited
  // for on its own.
  QTRY_VERIFY(form->centralWidget()->width() > 722);
  expectInPlace("maximised");
  form->showNormal();
  form->resize(1000, 700);
  QTRY_COMPARE(form->size(), QSize(1000, 700));
  expectInPlace("resized");
}

TEST_F(MainWindowTest, ControlsStandWhereTheLayoutPutsThem) {
  struct Place { const char* name; QRect geometry; };
  // Geometries are relative to each widget's parent, which is why btn1 and btn2 can share the
  // corner (10, 108). The status bar's fields join up: rzfldsts1 starts at 58 and is 145 wide, so
  // rzfldsts2 starts at 203.
  const Place places[] = {{"grp1", {4, 1, 223, 229}},    {"grp2", {455, 1, 264, 229}},
                          {"pnl3", {2, 14, 260, 213}},    {"img3", {1, 1, kMohrImageWidth, kDiagramImageHeight}},
                          {"edt1", {135, 18, 80, 20}},    {"btn1", {10, 108, 205, 19}},
                          {"edt11", {381, 108, 91, 20}},  {"btn2", {10, 108, 202, 19}},
                          {"rzstsbr1", {0, 368, 722, 20}}, {"rzfldsts1", {58, 0, 145, 20}},
                          {"rzfldsts2", {203, 0, 142, 20}}};
  for (const Place& p : places) {
    const auto* widget = form->findChild<QWidget*>(p.name);
    ASSERT_NE(widget, nullptr) << p.name;
    EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
  }
  EXPECT_EQ(form->lbl11->text(), "Normal Stress in X' Axis ");
  EXPECT_TRUE(form->edt5->isReadOnly());
  EXPECT_EQ(form->rzfldsts2->text(), " tquad.example");
  EXPECT_EQ(form->menuBar()->actions().size(), 3);  // Export, Tools, About
  EXPECT_EQ(form->ExportResultFile1->text(), "Export Result Text File");
}

TEST_F(MainWindowTest, EveryCharacterOfTheStatusBarHasAGlyph) {
  for (StatusField* field : {form->rzfldsts3, form->rzfldsts1, form->rzfldsts2})
    EXPECT_EQ(MissingGlyphs(field->text(), field->font()), "") << field->objectName().toStdString();
  // The counter-check: it shows that MissingGlyphs does report a character the font lacks, so the
  // empty results above mean something.
  EXPECT_EQ(MissingGlyphs(QString(QChar(0xE000)), form->rzfldsts3->font()), QString(QChar(0xE000)))
      << "a private-use character has no glyph anywhere";
}

// Starting in edt1, 15 steps make one full round: three more inputs, the Update button, nine
// result boxes, the Export button and edt1 again. The read-only result boxes are stops too, so
// keyboard users can reach and copy them.
TEST_F(MainWindowTest, TabVisitsInputsUpdateResultsThenExport) {
  QStringList visited;
  for (int i = 0; i < 15; ++i) {
    Tab();
    visited << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(visited, QStringList({"edt2", "edt3", "edt4", "btn1", "edt5", "edt6", "edt7", "edt8", "edt9",
                                  "edt10", "edt11", "edt12", "edt13", "btn2", "edt1"}));
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

TEST_F(MainWindowTest, EnterPressesTheFocusedButton) {
  form->btn1->setFocus(Qt::TabFocusReason);
  // The focus is on btn1 already, so no box is left here and only the key press below can store
  // the 7.
  form->edt1->setText("7");  // typed elsewhere, taken only by an update
  QTest::keyClick(form->btn1, Qt::Key_Return);
  EXPECT_EQ(form->Inputs().normalX, 7);
  form->edt1->setText("8");
  QTest::keyClick(form->btn1, Qt::Key_Enter);  // the keypad's
  EXPECT_EQ(form->Inputs().normalX, 8);

  form->btn2->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->btn2, Qt::Key_Return);
  EXPECT_EQ(fake.dialogs.saveProposals.size(), 1) << "the save box, cancelled";
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

// Enter in an input box applies what the boxes hold, as the Update button
// does, and the focus stays in the box; a refused value is warned about
// as leaving the box would.
TEST_F(MainWindowTest, EnterInAnInputBoxRunsTheUpdate) {
  constexpr int kNone = -1;
  const struct {
    const char* proves;
    Qt::Key key;
    // An index into InputBoxes(), as are other and focusAfter.
    int box;  // 0 to 3: edt1 to edt4
    const char* boxText;
    int other;  // a second box given a text
    const char* otherText;
    const char* warning;  // none: accepted, and the inputs stored are
    StressInputs stored;
    int focusAfter;
  } cases[] = {
      {"Return applies its own box", Qt::Key_Return, 2, "-20", kNone, "", nullptr, {100, 60, -20, 30}, 2},
      {"the keypad's Enter too", Qt::Key_Enter, 0, "9", kNone, "", nullptr, {9, 60, -48, 30}, 0},
      {"and another box's new text", Qt::Key_Return, 3, "45", 1, "61", nullptr, {100, 61, -48, 45}, 3},
      {"its own illegal text is refused there", Qt::Key_Return, 2, "12a", kNone, "",
       "\"\u206812a\u2069\" is an illegal value!", {100, 60, -48, 30}, 2},
      {"another box's illegal text: the focus goes there", Qt::Key_Enter, 3, "45", 0, "x1",
       "\"\u2068x1\u2069\" is an illegal value!", {100, 60, -48, 30}, 0},
  };
  for (const auto& c : cases) {
    // Each case needs the default inputs again: the first stores a shear of -20, while the second
    // expects -48.
    Open();
    fake.dialogs.warnings.clear();
    // Fetched after Open, so that the pointers are those of the window now open.
    const auto boxes = form->InputBoxes();
    Type(boxes[c.box], c.boxText);
    // In the last case edt4 holds a legal 45, but the update meets x1 in edt1 first, so nothing is
    // stored and the focus goes from edt4 to edt1.
    if (c.other != kNone) boxes[c.other]->setText(c.otherText);  // typed, not applied
    QTest::keyClick(boxes[c.box], c.key);
    EXPECT_EQ(QApplication::focusWidget(), boxes[c.focusAfter]) << c.proves;
    EXPECT_EQ(fake.dialogs.warnings, c.warning == nullptr ? QStringList() : QStringList{c.warning}) << c.proves;
    EXPECT_EQ(form->Inputs().normalX, c.stored.normalX) << c.proves;
    EXPECT_EQ(form->Inputs().normalY, c.stored.normalY) << c.proves;
    EXPECT_EQ(form->Inputs().shearXY, c.stored.shearXY) << c.proves;
    EXPECT_EQ(form->Inputs().rotationAngle, c.stored.rotationAngle) << c.proves;
    EXPECT_TRUE(fake.dialogs.saveProposals.isEmpty()) << c.proves << ": no button pressed";
  }
}

TEST_F(MainWindowTest, IllegalShearIsRefusedWithItsTextAndBlankDiagrams) {
  Type(form->edt3, "12a");
  Tab();
  // The refused text stands between U+2068 and U+2069, the Unicode marks that isolate a run of
  // text, so its direction cannot reorder the quotes and words around it.
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u206812a\u2069\" is an illegal value!"});
  EXPECT_EQ(QApplication::focusWidget(), form->edt3);
  // The same points that showed a figure's tint on opening must not show it now. The diagrams go
  // blank while the result texts and the stored shear of -48 stay.
  EXPECT_FALSE(ShowsFigure(form->img1, 108, 100));
  EXPECT_FALSE(ShowsFigure(form->img2, 108, 100));
  EXPECT_FALSE(ShowsFigure(form->img3, 140, 100));
  EXPECT_EQ(PanelTexts(), kDefaultTexts);
  EXPECT_EQ(form->Inputs().shearXY, -48);
}

// Both boxes are illegal, and the update stops at the first in box order. btn1Click is called
// directly, so no box is left and no second update adds a warning.
TEST_F(MainWindowTest, OnlyTheFirstIllegalBoxIsReported) {
  form->edt1->setText("x1");
  form->edt3->setText("y3");
  form->btn1Click();
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u2068x1\u2069\" is an illegal value!"});
  EXPECT_EQ(QApplication::focusWidget(), form->edt1);
}

// Leaving edt4 reads all the inputs and not just its own, so the legal 45 brings up the text in
// edt2. The focus ends there instead of on the next stop, btn1.
TEST_F(MainWindowTest, LeavingALegalBoxReportsTheIllegalOne) {
  Type(form->edt4, "45");
  form->edt2->setText("bad");
  Tab();
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u2068bad\u2069\" is an illegal value!"});
  EXPECT_EQ(QApplication::focusWidget(), form->edt2);
}

struct TextCase {
  const char* name;
  const char* text;
  const char* warning;  // nullptr: legal
  // Compared only for legal texts. For a refused one the test expects the default of 100 to
  // remain, so the 0 in those cases is not used.
  double stored;
};

// TEST_P needs a fixture that also carries the parameter, hence the two bases.
class BoxTexts : public MainWindowTest, public ::testing::WithParamInterface<TextCase> {};

// A text is taken as a whole or not at all: blanks around a number are dropped, but "1,5" is not
// read as 1 up to the comma.
TEST_P(BoxTexts, AreStoredOrRefusedWhole) {
  const TextCase& c = GetParam();
  Type(form->edt1, c.text);
  Tab();
  if (c.warning == nullptr) {
    EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
    EXPECT_EQ(form->Inputs().normalX, c.stored);
  } else {
    EXPECT_EQ(fake.dialogs.warnings, QStringList{c.warning});
    EXPECT_EQ(form->Inputs().normalX, 100);
    EXPECT_EQ(PanelTexts(), kDefaultTexts);
  }
}

// The last argument names each test after its case. GoogleTest wants these names unique and made
// of letters and digits, so a new case needs such a name.
INSTANTIATE_TEST_SUITE_P(Cases, BoxTexts,
                         ::testing::Values(TextCase{"BlanksAround", "  5  ", nullptr, 5},
                                           TextCase{"Exponent", "1e3", nullptr, 1000},
                                           TextCase{"PointFraction", "1.5", nullptr, 1.5},
                                           TextCase{"Empty", "", "\"\u2068\u2069\" is an illegal value!", 0},
                                           TextCase{"BlanksOnly", "  ", "\"\u2068  \u2069\" is an illegal value!", 0},
                                           TextCase{"CommaFraction", "1,5", "\"\u20681,5\u2069\" is an illegal value!", 0},
                                           TextCase{"BeyondTheRange", "1e400", "\"\u20681e400\u2069\" is an illegal value!", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each text reads as a double, but the results do not fit: with 60 in Y, half the difference is
// 0.85e308 and the radius sqrt(0.85^2 + 1.7^2) e308, about 1.9e308, above the largest double of
// about 1.797e308.
TEST_F(MainWindowTest, ResultsBeyondTheDoubleRangeAreRefused) {
  form->edt1->setText("1.7e308");
  form->edt3->setText("1.7e308");
  form->btn1Click();
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u20681.7e308\u2069\" is an illegal value!"});
  EXPECT_EQ(PanelTexts(), kDefaultTexts);
  EXPECT_EQ(form->Inputs().normalX, 100);
  // Near the top of the range but representable: accepted, all finite.
  form->edt1->setText("1e308");
  // The plain difference of the two normal stresses, 2e308, would overflow, while the results fit:
  // the average is 0 and the radius sqrt(1^2 + 0.1^2) e308, about 1.005e308. That is why the text
  // checked below begins with "1.0".
  form->edt2->setText("-1e308");
  form->edt3->setText("1e307");
  form->btn1Click();
  // Still the one warning from the refusal above, since the list was not cleared; the second
  // update added none.
  EXPECT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_EQ(form->edt5->text().left(3), "1.0");
}

// Each value fits a double and was accepted, until the shear makes Mohr's
// radius sqrt(1.7^2 + 1.6^2) e308, beyond the range: the shear's text is the
// one refused, and the focus stays in its box.
TEST_F(MainWindowTest, AnOverflowBlamesTheBoxWhoseChangeCausedIt) {
  Type(form->edt1, "1.7e308");
  Tab();
  // The average is now 0 and the radius 1.7e308, which still fits. The shear then lifts the radius
  // to about 2.33e308, so the box changed last is the one blamed, although edt1 and edt2 come
  // before it.
  Type(form->edt2, "-1.7e308");
  Tab();
  ASSERT_TRUE(fake.dialogs.warnings.isEmpty());
  ASSERT_EQ(form->Inputs().normalY, -1.7e308);
  Type(form->edt3, "1.6e308");
  Tab();
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u20681.6e308\u2069\" is an illegal value!"});
  EXPECT_EQ(QApplication::focusWidget(), form->edt3);
  EXPECT_EQ(form->Inputs().shearXY, -48);
}

// Pasted text of any length or direction: the warning keeps its quotes and
// its end, and the box keeps the text as it was.
TEST_F(MainWindowTest, TheWarningQuotesLongAndRightToLeftTextsWhole) {
  QString digits;
  // Runs through 0, 3, 6, 9, 2, 5, 8, 1, 4, 7 over and over, so a cut one place off shows up in
  // the comparison. The number is far beyond the double range and is refused; the warning keeps 30
  // digits, an ellipsis and 29 digits.
  for (int i = 0; i < 10000; ++i) digits += QChar('0' + (i * 3) % 10);
  const struct {
    const char* proves;
    QString text;
    QString warning;
  } cases[] = {
      {"10,000 digits, shortened in the middle", digits,
       "\"\u2068" + digits.left(30) + "\u2026" + digits.right(29) + "\u2069\" is an illegal value!"},
      {"a right-to-left override", "\u202E123", "\"\u2068\u202E123\u2069\" is an illegal value!"},
      {"a right-to-left mark before a number", "\u200F-5", "\"\u2068\u200F-5\u2069\" is an illegal value!"},
  };
  for (const auto& c : cases) {
    fake.dialogs.warnings.clear();
    Type(form->edt1, c.text);
    Tab();
    EXPECT_EQ(fake.dialogs.warnings, QStringList{c.warning}) << c.proves;
    // Only the warning is shortened; the box still holds all the text for the user to correct.
    EXPECT_EQ(form->edt1->text(), c.text) << c.proves;
  }
}

TEST_F(MainWindowTest, AResultWiderThanItsBoxShowsItsBeginning) {
  form->edt1->setText("1e200");
  form->edt2->setText("50");
  form->edt3->setText("0");
  form->btn1Click();
  int wide = 0;
  for (QLineEdit* box : form->ResultBoxes()) {
    // A line edit scrolls to keep its cursor in view, so a cursor left at the end would show the
    // last digits and hide the sign and the leading ones.
    EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " " << box->text().toStdString();
    // Adds 1 when the text is wider than the box less 6 pixels. Without one such text the cursor
    // check above would not have met the case it is for.
    wide += box->fontMetrics().horizontalAdvance(box->text()) > box->width() - 6;
  }
  EXPECT_GT(wide, 0) << "a text wider than its box";
}

// Equal normal stresses without shear give a circle of radius 0, where no plane is special and the
// angle is shown as "Any Angle". The flag and the text must change together, so an update refused
// for its angle may alter neither.
TEST_F(MainWindowTest, FailedUpdateKeepsTheDegenerateFlagWithTheAnyAngleTexts) {
  Type(form->edt1, "50");
  form->edt2->setText("50");
  form->edt3->setText("0");
  form->btn1Click();
  ASSERT_TRUE(form->Results().anyAngle);
  form->edt4->setText("?");
  form->btn1Click();
  EXPECT_TRUE(form->Results().anyAngle);
  EXPECT_EQ(form->edt9->text(), "Any Angle");
}

TEST_F(MainWindowTest, ClickOnUpdateFromABoxRunsTheExitThenTheClick) {
  form->edt2->setText("bad");
  form->edt1->setFocus(Qt::OtherFocusReason);
  // The press takes the focus from edt1, and leaving it runs one update; the click runs the other.
  // The refusal in between, which sends the focus to edt2, does not swallow the click.
  QTest::mouseClick(form->btn1, Qt::LeftButton);
  // Each update stops at the illegal box and warns once.
  EXPECT_EQ(fake.dialogs.warnings.size(), 2);
}

// What follows the window's state hears of every update that stored one,
// whatever ran it, and of no refused one.
TEST_F(MainWindowTest, EveryStoredUpdateIsSignalledAndNoRefusedOne) {
  // Attached after the window has opened, so the count starts at 0. It then goes to 1 by the
  // button, 2 by leaving edt1, 3 by leaving edt2, which stores 61, and 4 by the Up key, which
  // turns 30 into 31.
  QSignalSpy updated(form.get(), &TForm1::Updated);
  form->btn1Click();
  EXPECT_EQ(updated.size(), 1) << "the Update button";
  form->edt2->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(updated.size(), 2) << "leaving a box";
  form->edt2->setText("61");
  form->edt4->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(updated.size(), 3) << "leaving a box";
  QTest::keyClick(form->edt4, Qt::Key_Up);
  EXPECT_EQ(updated.size(), 4) << "a step";
  form->edt3->setText("?");
  form->btn1Click();
  EXPECT_EQ(updated.size(), 4) << "refused";
  EXPECT_EQ(form->Inputs().normalY, 61);
  EXPECT_EQ(form->Inputs().rotationAngle, 31);
}

// The 7 typed into edt1 serves as the probe: had the menu or the other window counted as leaving
// the box, the stored value would no longer be 100.
TEST_F(MainWindowTest, MenusAndDeactivationRunNoUpdate) {
  Type(form->edt1, "7");
  // popup returns at once, where exec would block the test until the menu closed.
  form->Export1->popup(form->mapToGlobal(QPoint(10, 10)));
  QTRY_VERIFY(form->Export1->isVisible());
  form->Export1->close();
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  EXPECT_EQ(form->Inputs().normalX, 100);
  // The window losing activation is no exit either.
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QTRY_VERIFY(other.isActiveWindow());
  EXPECT_EQ(form->Inputs().normalX, 100);
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
}

TEST_F(MainWindowTest, CommaLocaleReadsAndShowsCommas) {
  // Set before Open, so that the new window is built and filled under the German locale.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Open();
  EXPECT_EQ(form->edt9->text(), "-33,69");
  Type(form->edt1, "100,5");
  Tab();
  EXPECT_TRUE(fake.dialogs.warnings.isEmpty());
  EXPECT_EQ(form->Inputs().normalX, 100.5);
  // In German the point groups thousands, so a lenient reader could take this as 1005. It has to
  // be refused instead.
  Type(form->edt1, "100.5");
  Tab();
  EXPECT_EQ(fake.dialogs.warnings, QStringList{"\"\u2068100.5\u2069\" is an illegal value!"});
}

TEST_F(MainWindowTest, StatusBarLinkHasTheFontOfItsNeighbourBoldAndBlack) {
  const QFont font = form->rzfldsts2->font();
  EXPECT_EQ(font.family(), "MS Sans Serif");
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_TRUE(font.bold());
  EXPECT_EQ(font, form->rzfldsts1->font()) << "the same as \"Welcome to my Website :\"";
}

TEST_F(MainWindowTest, StatusBarLinkLooksLikeALinkWhileHoveredAndOpensTheSite) {
  QTest::mouseMove(form->rzfldsts2, QPoint(20, 10));
  // Sent straight to the field as well, so the hover does not depend on where the platform puts
  // the real pointer. No button is held, as in a plain move.
  QMouseEvent move(QEvent::MouseMove, QPointF(21, 10), form->rzfldsts2->mapToGlobal(QPointF(21, 10)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form->rzfldsts2, &move);
  // The expected font is built from the neighbouring field's, so any difference besides the
  // underline, such as a lost bold, fails the comparison.
  QFont hovered = form->rzfldsts1->font();
  hovered.setUnderline(true);
  EXPECT_EQ(form->rzfldsts2->font(), hovered) << "only the underline changes";
  EXPECT_TRUE(form->rzfldsts2->font().underline());
  EXPECT_TRUE(form->rzfldsts2->font().bold());
  EXPECT_EQ(form->rzfldsts2->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(form->rzfldsts2, &leave);
  EXPECT_FALSE(form->rzfldsts2->font().underline());
  EXPECT_TRUE(form->rzfldsts2->font().bold());
  EXPECT_EQ(form->rzfldsts2->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  EXPECT_EQ(form->rzfldsts2->cursor().shape(), Qt::ArrowCursor);
  QTest::mouseClick(form->rzfldsts2, Qt::LeftButton);
  // An ASSERT, because the next line reads element 0 and must not run on an empty list.
  ASSERT_EQ(fake.urls.opened.size(), 1u);
  EXPECT_EQ(fake.urls.opened[0], QUrl("http://tquad.example"));
}

}  // namespace

namespace {

// Asks Qt for the text a screen reader would get. A widget without an interface gives "(none)",
// which stands apart from an interface with an empty text. Qt keeps the interface, so it is not
// deleted here.
QString Accessible(QWidget* widget, QAccessible::Text which) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face ? face->text(which) : QString("(none)");
}

TEST_F(MainWindowTest, ScreenReadersGetNamesValuesAndDiagramDescriptions) {
  EXPECT_EQ(Accessible(form->edt1, QAccessible::Name), "Normal Stress in X Axis");
  EXPECT_EQ(Accessible(form->edt1, QAccessible::Value), "100");
  EXPECT_EQ(Accessible(form->edt13, QAccessible::Name), "Normal Stress in X' Axis");
  EXPECT_EQ(Accessible(form->edt11, QAccessible::Name), "Shear Stress (Taox'y')");
  EXPECT_FALSE(Accessible(form->btn1, QAccessible::Description).isEmpty());
  EXPECT_EQ(Accessible(form->img3, QAccessible::Name), "Mohr's Circle");
  EXPECT_TRUE(Accessible(form->img3, QAccessible::Description).startsWith("Mohr's circle: centre 80, radius 52"));
  // The description has to follow the picture: a refused update blanks the diagram, and the text
  // then says so instead of describing the former figure.
  Type(form->edt3, "12a");
  Tab();
  EXPECT_EQ(Accessible(form->img1, QAccessible::Description), "An input is invalid: only the grid is shown.");
  // Turning -48 into 48 keeps the centre at 80 and the radius at 52, so the check looks at the Y
  // point, whose shear does show the sign.
  Type(form->edt3, "48");
  Tab();
  EXPECT_TRUE(Accessible(form->img3, QAccessible::Description).contains("Y at [60,48]"));
}

}  // namespace
