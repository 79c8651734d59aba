// The worked-solution window as the user meets it from the main window's
// Tools menu and the 3D and rosette windows' Show Work.
#include <QAccessible>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <map>

#include "analysis/text/NumberText.h"
#include "analysis/text/ResultTexts.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/solution/LitPart.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/RecordingSurface.h"
#include "windows/main/ToolsMenu.h"
#include "windows/main/Turner.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/solution/SolutionWindow.h"
#include "windows/solution/StepDelegate.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::analysis;
using namespace tq::drawing;
using namespace tq::windows;

namespace {

class SolutionWindowTest : public MainWindowWithFolderTest {
 protected:
  // The state typed into the main window's boxes (with the locale's
  // separator) and taken by its Update button.
  void Enter(const std::array<QString, 4>& typed) {
    const QString separator = QLocale().decimalPoint();
    for (int field = 0; field < 4; ++field) {
      QString text = typed[field];
      form->InputBoxes()[field]->setText(text.replace('.', separator));
    }
    form->btn1->click();
    ASSERT_TRUE(fake.dialogs.warnings.isEmpty()) << fake.dialogs.warnings.join('|').toStdString();
  }

  TSolutionWindow& OpenSolution() {
    form->tools->WorkedSolution1->trigger();
    return *form->tools->SolutionWindow();
  }

  // The steps' values that are the text of one of the panel's boxes, by row.
  static std::multimap<int, std::string> ValuesByRow(const Solution& s) {
    static const std::map<Quantity, int> kRows = {
        {Quantity::kMaxNormal, kMaxNormalRow},         {Quantity::kMinNormal, kMinNormalRow},
        {Quantity::kMaxShear, kMaxShearRow},           {Quantity::kAverage, kAverageRow},
        {Quantity::kPrincipalAngle, kPrincipalAngleRow}, {Quantity::kMaxShearAngle, kMaxShearAngleRow},
        {Quantity::kRotatedNormalX, kRotatedNormalXRow}, {Quantity::kRotatedNormalY, kRotatedNormalYRow},
        {Quantity::kRotatedShear, kRotatedShearRow}};
    std::multimap<int, std::string> values;
    for (const SolutionStep& step : s.steps)
      for (const SolutionLine& line : step.lines)
        if (const auto row = kRows.find(line.quantity); row != kRows.end()) values.emplace(row->second, line.value);
    return values;
  }
};

TEST_F(SolutionWindowTest, TheToolsMenuOpensOneResizableWindowBesideTheMainOne) {
  ASSERT_EQ(form->tools->SolutionWindow(), nullptr);
  EXPECT_EQ(form->tools->WorkedSolution1->text(), "&Worked Solution...");
  TSolutionWindow& w = OpenSolution();
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(w.isModal());
  EXPECT_NE(w.minimumSize(), w.maximumSize());
  const QSize room = w.screen()->availableGeometry().size();
  EXPECT_LE(w.width(), room.width()) << "it opens within the screen's free area";
  EXPECT_LE(w.height(), room.height());
  form->tools->WorkedSolution1->trigger();
  EXPECT_EQ(form->tools->SolutionWindow(), &w) << "raised, not a second one";
}

// Each result the panel shows is the value of a step, digit for digit, and
// is in that step's shown text; the steps are read out in order.
TEST_F(SolutionWindowTest, TheStepsShowThePanelsTextsInBothSeparators) {
  struct State {
    const char* name;
    std::array<QString, 4> typed;
  } const states[] = {
      {"X left of the centre, shear up", {"-20.5", "50", "35", "-15"}},
      {"X right, shear down", {"100", "60", "-48", "30"}},
      {"hydrostatic: any angle", {"40", "40", "0", "10"}},
      {"pure shear", {"0", "0", "25", "0"}},
      {"tiny", {"1e-7", "3e-7", "-2e-7", "12.5"}},
  };
  for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
    QLocale::setDefault(locale);
    MainWindowTest::Open();
    for (const State& state : states) {
      Enter(state.typed);
      TSolutionWindow& w = OpenSolution();
      const QString where = locale.name() + " " + state.name;
      ASSERT_TRUE(w.SolutionOf(TSolutionWindow::kPlane).has_value());
      const auto values = ValuesByRow(*w.SolutionOf(TSolutionWindow::kPlane));
      const QStringList panel = PanelTexts();
      const std::string separator = locale.decimalPoint().toStdString();
      for (int row = 0; row < kResultRowCount; ++row) {
        ASSERT_EQ(values.count(row), 1u) << where.toStdString() << " row " << row;
        const std::string& value = values.find(row)->second;
        if (QString::fromStdString(value) == panel[row]) continue;
        // Where the panel's three decimals would leave a step untrue (tiny
        // figures show 0), the step has more digits, which round to the
        // panel's text; a note gives that text (in the shown text below).
        double read = 0;
        ASSERT_TRUE(TryStrToFloat(value, separator, read)) << value;
        EXPECT_EQ(QString::fromStdString(FormatFloat(kResultPattern, read, separator)), panel[row])
            << where.toStdString() << " row " << row << ": " << value;
      }
      QListWidget* list = w.StepLists[TSolutionWindow::kPlane];
      ASSERT_EQ(list->count(), 7);
      QString shown;
      for (int i = 0; i < list->count(); ++i) shown += list->item(i)->data(kRichTextRole).toString();
      for (const QString& text : panel) EXPECT_TRUE(shown.contains(text)) << where.toStdString() << " " << text.toStdString();

      // A screen reader gets the steps in order, each as words.
      QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
      ASSERT_NE(reader, nullptr);
      QStringList heard;
      for (int i = 0; i < reader->childCount(); ++i) heard << reader->child(i)->text(QAccessible::Name);
      ASSERT_EQ(heard.size(), 7) << where.toStdString();
      for (int i = 0; i < 7; ++i) {
        EXPECT_TRUE(heard[i].startsWith(QString("Step %1, ").arg(i + 1))) << heard[i].toStdString();
        EXPECT_FALSE(heard[i].contains(QChar(0x03C3))) << "sigma said as a word: " << heard[i].toStdString();
      }
    }
  }
}

// 100, 40, 40 and 45 degrees: centre 70, radius 50 (a 3-4-5 triangle), X at
// 0.6 of the pixel radius right of the centre and 0.8 below; X' a quarter
// turn on, 0.8 right and 0.6 up; θp = 26.565, so 2θp from X ends at σ1 and
// 2θs = 143.13 at the top.
TEST_F(SolutionWindowTest, UpAndDownLightEachStepsPartOfTheCircle) {
  Enter({"100", "40", "40", "45"});
  TSolutionWindow& w = OpenSolution();
  constexpr int kW = 320, kH = 300;
  const double cx = kW / 2.0, cy = kH / 2.0, rho = MohrCircleFrame(kW, kH).rhoX;
  const PointF centre{cx, cy}, x{cx + 0.6 * rho, cy + 0.8 * rho}, one{cx + rho, cy}, two{cx - rho, cy},
      top{cx, cy - rho}, bottom{cx, cy + rho}, xr{cx + 0.8 * rho, cy - 0.6 * rho}, yr{cx - 0.8 * rho, cy + 0.6 * rho};
  struct Lit {
    const char* step;
    std::vector<PointF> points;  // the rings round the points
    bool rim;
    std::optional<PointF> arcEnd;
  } const expected[] = {
      {"average: the centre", {centre}, false, {}},
      {"radius: the centre and the rim", {centre}, true, {}},
      {"principal stresses", {one, two}, false, {}},
      {"principal angle: from X to sigma 1", {x}, false, one},
      {"max shear: top and bottom", {top, bottom}, false, {}},
      {"max-shear angle: from X to the top", {top, bottom}, false, top},
      {"rotated: X', Y', and the arc from X to X'", {xr, yr, x}, false, xr},
  };
  QListWidget* list = w.StepLists[TSolutionWindow::kPlane];
  list->setFocus(Qt::OtherFocusReason);
  list->setCurrentRow(0);
  const auto check = [&](const Lit& lit) {
    RecordingImage image(kW, kH);
    w.DrawFigure(&image);
    std::vector<PointF> rings;
    bool rim = false;
    std::optional<PointF> arrow;
    for (const DrawCall& c : image.Calls()) {
      if (c.op == DrawOp::kEllipse && c.pen.color == kLitPart) {
        if (c.w < 20) rings.push_back({c.x + c.w / 2, c.y + c.h / 2});
        else rim = std::fabs(c.w - (2 * rho + 2)) < 0.5;
      }
      if (c.op == DrawOp::kLine && c.pen.color == kLitPart && c.pen.endCap == LineCap::kArrowAnchor) arrow = PointF{c.w, c.h};
    }
    ASSERT_EQ(rings.size(), lit.points.size()) << lit.step;
    for (const PointF& p : lit.points) {
      bool found = false;
      for (const PointF& r : rings) found = found || std::hypot(r.x - p.x, r.y - p.y) < 0.6;
      EXPECT_TRUE(found) << lit.step << ": no ring at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(rim, lit.rim) << lit.step;
    ASSERT_EQ(arrow.has_value(), lit.arcEnd.has_value()) << lit.step;
    if (arrow) {
      // At the arc's end, or where the arc meets the ring round a point lit
      // there, so that the ring never hides it.
      const bool ringed = std::any_of(lit.points.begin(), lit.points.end(), [&](PointF p) {
        return std::hypot(p.x - lit.arcEnd->x, p.y - lit.arcEnd->y) < 0.6;
      });
      EXPECT_NEAR(std::hypot(arrow->x - lit.arcEnd->x, arrow->y - lit.arcEnd->y),
                  ringed ? kLitPointRadius + kLitPenWidth / 2 : 0.0, 0.6)
          << lit.step;
    }
  };
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(w.SelectedStep(), static_cast<int>(i));
    check(expected[i]);
    QTest::keyClick(list, Qt::Key_Down);
  }
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(w.SelectedStep(), 5);
  check(expected[5]);
  EXPECT_TRUE(w.diagramView->accessibleDescription().contains("Lit: step 6, Max-shear plane angle"))
      << w.diagramView->accessibleDescription().toStdString();
}

// The states where the main window's fixed label places failed on this
// circle: a label cut at the edge, one on another, one under a lit line.
// Every step of each, at the window's own size and the smallest.
TEST_F(SolutionWindowTest, TheCirclesLabelsStayClearOfEachOtherTheEdgeAndTheLitPart) {
  const std::array<QString, 4> states[] = {
      {"-1e5", "-2e5", "5e4", "275"}, {"123456.789", "-0.000123", "1e6", "0"}, {"40", "100", "30", "20"},
      {"0", "0", "50", "0"},          {"100", "60", "-48", "400"},
  };
  const BoxF inner{0.001, 0.001, -0.001, -0.001};  // what two stacked lines may share in single precision
  for (const auto& typed : states) {
    Enter(typed);
    TSolutionWindow& w = OpenSolution();
    const std::string state = typed[0].toStdString() + ", " + typed[1].toStdString() + ", " +
                              typed[2].toStdString() + ", " + typed[3].toStdString();
    for (int step = 0; step < 7; ++step) {
      w.SelectStep(step);
      for (const QSize size : {w.diagramView->size(), QSize(300, 300)}) {
        RecordingImage image(size.width(), size.height());
        w.DrawFigure(&image);
        const std::string where = state + " step " + std::to_string(step + 1) + " at " + std::to_string(size.width());
        const auto texts = image.CallsOf(DrawOp::kText);
        ASSERT_GE(texts.size(), 8u) << where << ": X, Y, X', Y' with their pairs";
        for (std::size_t i = 0; i < texts.size(); ++i) {
          BoxF box = BoxOf(texts[i]);
          box = {box.left + inner.left, box.top + inner.top, box.right + inner.right, box.bottom + inner.bottom};
          EXPECT_TRUE(box.Within({0, 0, static_cast<double>(size.width()), static_cast<double>(size.height())}))
              << where << ": " << texts[i].text << " cut at the edge";
          for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(box.Overlaps(BoxOf(texts[j]))) << where << ": " << texts[i].text << " on " << texts[j].text;
          for (const DrawCall& c : image.CallsOf(DrawOp::kLine)) {
            if (c.pen.color != kLitPart) continue;
            bool through = false;
            for (int k = 0; k <= 200; ++k) {
              const double x = c.x + (c.w - c.x) * k / 200, y = c.y + (c.h - c.y) * k / 200;
              through = through || (x > box.left && x < box.right && y > box.top && y < box.bottom);
            }
            EXPECT_FALSE(through) << where << ": a lit line through " << texts[i].text;
          }
        }
      }
    }
  }
}

// 100, 40, 40: 2θp runs from X, below right, up to σ1, where the
// arrowhead's base (16 px at this circle's size) lies across the rim below
// σ1. On the screen's pixels it is as wide at 200 % as twice its width at
// 100 %, and much wider than the arc's line.
TEST_F(SolutionWindowTest, TheArrowheadIsSizedInTheScreensPixels) {
  Enter({"100", "40", "40", "45"});
  TSolutionWindow& w = OpenSolution();
  const int width = w.diagramView->width(), height = w.diagramView->height();
  const MohrFrame frame = MohrCircleFrame(width, height);
  const double tipX = width / 2.0 + frame.rhoX, tipY = height / 2.0;
  for (const int ratio : {1, 2}) {
    w.diagramView->SetPixelRatio(ratio);
    w.SelectStep(0);
    w.SelectStep(3);
    const QImage& bitmap = w.diagramView->Bitmap();
    ASSERT_EQ(bitmap.width(), width * ratio);
    // The widest run of the lit colour across a row below the tip, right
    // of where the radius to σ1 lies along the axis.
    int widest = 0;
    for (int y = static_cast<int>((tipY + 3) * ratio); y < static_cast<int>((tipY + 20) * ratio); ++y) {
      int run = 0;
      for (int x = static_cast<int>((tipX - 14) * ratio); x < static_cast<int>((tipX + 14) * ratio); ++x) {
        const QColor c = bitmap.pixelColor(x, y);
        const bool lit = c.red() > 200 && c.green() > 80 && c.green() < 170 && c.blue() < 90;
        run = lit ? run + 1 : 0;
        widest = std::max(widest, run);
      }
    }
    EXPECT_GE(widest, 13 * ratio) << "at " << ratio * 100 << " %";
  }
}

// Under a decimal comma a pair is two numbers, "[17; 93,63]", not one.
TEST_F(SolutionWindowTest, UnderADecimalCommaTheCirclesPairsReadAsTwoNumbers) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  MainWindowTest::Open();
  Enter({"17.0005", "40", "-93.629", "10"});
  TSolutionWindow& w = OpenSolution();
  RecordingImage image(380, 470);
  w.DrawFigure(&image);
  QStringList pairs;
  for (const DrawCall& c : image.CallsOf(DrawOp::kText))
    if (c.text.front() == '[') pairs << QString::fromStdString(c.text);
  EXPECT_TRUE(pairs.contains("[17; 93,63]")) << pairs.join(' ').toStdString();
  for (const QString& pair : pairs) EXPECT_EQ(pair.count(';'), 1) << pair.toStdString();
}

// The 3D and rosette tabs light their steps' parts over those windows'
// circles: σ1, σ2, σ3; the big circle's top; the strain circle's centre,
// radius and principal points.
TEST_F(SolutionWindowTest, TheToolsTabsLightTheirStepsParts) {
  const auto litRings = [](TSolutionWindow& w) {
    RecordingImage image(400, 400);
    w.DrawFigure(&image);
    int rings = 0;
    for (const DrawCall& c : image.CallsOf(DrawOp::kEllipse)) rings += c.pen.color == kLitPart && c.w < 20 ? 1 : 0;
    return rings;
  };
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& three = *form->tools->Stress3DWindow();
  three.InputBoxes[2]->setText("10");
  three.updateButton->click();
  three.showWork->click();
  TSolutionWindow& w = *form->tools->SolutionWindow();
  ASSERT_EQ(w.Current(), TSolutionWindow::kWholeState);
  w.SelectStep(0);
  EXPECT_EQ(litRings(w), 0) << "the invariants: no part";
  w.SelectStep(2);
  EXPECT_EQ(litRings(w), 3) << "sigma 1, 2 and 3";
  w.SelectStep(3);
  EXPECT_EQ(litRings(w), 3) << "the top of the big circle and its ends";

  form->tools->StrainRosette1->trigger();
  form->tools->RosetteWindow()->showWork->click();
  ASSERT_EQ(w.Current(), TSolutionWindow::kRosette);
  w.SelectStep(2);
  EXPECT_EQ(litRings(w), 3) << "the centre, epsilon 1 and epsilon 2";
  EXPECT_EQ(w.lblMessage->text(), QString()) << "its steps light its circle";
}

TEST_F(SolutionWindowTest, ThePointerOnAPointSaysWhichStepItComesFrom) {
  Enter({"100", "40", "40", "45"});
  TSolutionWindow& w = OpenSolution();
  const int width = w.diagramView->width(), height = w.diagramView->height();
  const double rho = MohrCircleFrame(width, height).rhoX;
  EXPECT_TRUE(w.PointTip(width / 2.0 + rho, height / 2.0).contains("step 3, Principal stresses"));
  const QString top = w.PointTip(width / 2.0, height / 2.0 - rho);
  EXPECT_TRUE(top.contains("step 5, Maximum in-plane shear")) << top.toStdString();
  EXPECT_TRUE(top.contains("step 6, Max-shear plane angle")) << top.toStdString();
  EXPECT_TRUE(w.PointTip(width / 2.0 + 0.3 * rho, height / 2.0 + 0.3 * rho).isEmpty());
}

// Drags and steps of the angle, and the Update button, all store a state:
// the window follows each, and the selected step stays selected.
TEST_F(SolutionWindowTest, ItFollowsEveryStoredUpdateOfTheMainWindow) {
  TSolutionWindow& w = OpenSolution();
  w.SelectStep(6);
  const auto rotatedX = [&] {
    return QString::fromStdString(ValuesByRow(*w.SolutionOf(TSolutionWindow::kPlane)).find(kRotatedNormalXRow)->second);
  };
  const QString before = rotatedX();
  form->turner->StepAngle(1);
  EXPECT_NE(form->edt11->text(), QString());
  EXPECT_EQ(rotatedX(), PanelTexts()[kRotatedNormalXRow]);
  EXPECT_NE(rotatedX(), before);
  EXPECT_EQ(w.SelectedStep(), 6);
  form->edt1->setText("150");
  form->btn1->click();
  EXPECT_EQ(QString::fromStdString(ValuesByRow(*w.SolutionOf(TSolutionWindow::kPlane)).find(kMaxNormalRow)->second),
            form->edt5->text());
  // A refused update stores nothing, and the window keeps what it shows.
  const QString kept = rotatedX();
  form->edt2->setText("sixty");
  form->btn1->click();
  EXPECT_EQ(rotatedX(), kept);
}

TEST_F(SolutionWindowTest, CopyAsTextAndAsMarkdown) {
  TSolutionWindow& w = OpenSolution();
  QGuiApplication::clipboard()->clear();
  w.copyText->click();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.startsWith("Plane stress\n")) << text.toStdString();
  for (const QString& value : PanelTexts()) EXPECT_TRUE(text.contains(value)) << value.toStdString();
  EXPECT_TRUE(text.contains("\n7. Stresses on the rotated element\n"));

  w.copyMarkdown->click();
  const QString markdown = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(markdown.startsWith("## Plane stress\n")) << markdown.toStdString();
  // The math between unescaped $ pairs is balanced, and plain ASCII LaTeX.
  int dollars = 0;
  bool math = false;
  for (qsizetype i = 0; i < markdown.size(); ++i) {
    if (markdown[i] == '$' && (i == 0 || markdown[i - 1] != '\\')) {
      ++dollars;
      math = !math;
    } else if (math) {
      EXPECT_LT(markdown[i].unicode(), 0x80) << "in the math at " << i;
      EXPECT_NE(markdown[i], '\n') << "math across a line end at " << i;
    }
  }
  EXPECT_EQ(dollars % 2, 0);
  EXPECT_TRUE(markdown.contains("\\sigma"));
}

// Ctrl+C on a selected step copies the step as Copy as Text writes it:
// heading, formula, numbers and value, not the item's heading alone.
TEST_F(SolutionWindowTest, CtrlCCopiesTheSelectedStepWhole) {
  TSolutionWindow& w = OpenSolution();
  QGuiApplication::clipboard()->clear();
  w.copyText->click();
  const QString whole = QGuiApplication::clipboard()->text();
  QListWidget* list = w.StepLists[TSolutionWindow::kPlane];
  for (const int step : {0, 6}) {
    w.SelectStep(step);
    list->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QString("%1. ").arg(step + 1))) << copied.toStdString();
    EXPECT_TRUE(copied.startsWith(list->item(step)->text() + '\n')) << copied.toStdString();
    EXPECT_GT(copied.count('\n'), 3) << copied.toStdString();
    EXPECT_TRUE(whole.contains("\n\n" + copied)) << copied.toStdString();
  }
  // The average stress, 80 for the default state, is the first step's value.
  w.SelectStep(0);
  QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains("\n        = 80\n"))
      << QGuiApplication::clipboard()->text().toStdString();
}

// After a value the main window refuses, the plane tab still shows the
// last state it took, and says so, from then on and in a window opened
// meanwhile, until the main window takes a state again.
TEST_F(SolutionWindowTest, ThePlaneTabSaysWhenTheMainWindowRefusedItsInput) {
  TSolutionWindow* w = &OpenSolution();
  QLabel* given = w->GivenLabels[TSolutionWindow::kPlane];
  EXPECT_FALSE(given->text().contains("refused"));
  form->edt1->setText("abc");
  form->btn1->click();
  ASSERT_EQ(fake.dialogs.warnings.size(), 1);
  EXPECT_TRUE(given->text().contains("refused")) << given->text().toStdString();
  EXPECT_TRUE(given->accessibleName().contains("refused")) << given->accessibleName().toStdString();
  EXPECT_TRUE(w->copyText->isEnabled()) << "the steps it shows can still be copied";

  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  w = &OpenSolution();
  given = w->GivenLabels[TSolutionWindow::kPlane];
  EXPECT_TRUE(given->text().contains("refused")) << "opened meanwhile";

  form->edt1->setText("100");
  form->btn1->click();
  EXPECT_FALSE(given->text().contains("refused")) << given->text().toStdString();
}

TEST_F(SolutionWindowTest, ExportWritesTextOrMarkdownByTheTypedExtension) {
  TSolutionWindow& w = OpenSolution();
  struct Case {
    const char* typed;
    int filter;
    const char* written;
    const char* firstLine;
  } const cases[] = {
      {"work.md", 0, "work.md", "## Plane stress"},
      {"work.txt", 1, "work.txt", "Plane stress"},
      {"notes", 1, "notes.md", "## Plane stress"},
      {"plain", 0, "plain.txt", "Plane stress"},
  };
  for (const Case& c : cases) {
    fake.dialogs.saveAnswers = {Path(c.typed)};
    fake.dialogs.saveFilterAnswers = {c.filter};
    w.exportSolution->click();
    const QByteArray bytes = Read(Path(c.written));
    ASSERT_FALSE(bytes.isEmpty()) << c.written;
    EXPECT_TRUE(bytes.startsWith(QByteArray(c.firstLine) + "\r\n")) << c.written;
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "CR LF after every line";
    // The text round-trips the values: every result the panel shows.
    for (const QString& value : PanelTexts()) EXPECT_TRUE(bytes.contains(value.toLatin1())) << c.written;
  }
  EXPECT_EQ(fake.dialogs.saveFilters.last(), "Text files (*.txt);;Markdown files (*.md)");
  EXPECT_TRUE(fake.dialogs.errors.isEmpty());
}

TEST_F(SolutionWindowTest, ShowWorkOfThe3DWindowOpensItsSectionAndFollowsIt) {
  form->tools->N3DStressState1->trigger();
  TStress3DWindow& three = *form->tools->Stress3DWindow();
  three.InputBoxes[2]->setText("10");
  three.updateButton->click();
  three.showWork->click();
  TSolutionWindow* w = form->tools->SolutionWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Current(), TSolutionWindow::kWholeState);
  EXPECT_EQ(w->tabs->count(), 2);
  const auto valueOf = [&](Quantity q) {
    for (const SolutionStep& step : w->SolutionOf(TSolutionWindow::kWholeState)->steps)
      for (const SolutionLine& line : step.lines)
        if (line.quantity == q) return QString::fromStdString(line.value);
    return QString();
  };
  EXPECT_EQ(valueOf(Quantity::kPrincipal1), three.ResultBoxes[0]->text());
  EXPECT_EQ(valueOf(Quantity::kPrincipal3), three.ResultBoxes[2]->text());
  EXPECT_EQ(valueOf(Quantity::kVonMises), three.ResultBoxes[7]->text());
  EXPECT_EQ(valueOf(Quantity::kInvariant2), three.ResultBoxes[11]->text());
  three.InputBoxes[2]->setText("-30");
  three.updateButton->click();
  EXPECT_EQ(valueOf(Quantity::kPrincipal3), three.ResultBoxes[2]->text()) << "follows the 3D window";
  EXPECT_EQ(valueOf(Quantity::kPrincipal3).left(3), "-30");
  // Closed, its steps stay to read; its circles go with it, and the tab says so.
  const QString principal3 = valueOf(Quantity::kPrincipal3);
  three.close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(form->tools->Stress3DWindow(), nullptr);
  EXPECT_EQ(valueOf(Quantity::kPrincipal3), principal3);
  EXPECT_TRUE(w->lblMessage->text().contains("closed")) << w->lblMessage->text().toStdString();
  EXPECT_EQ(w->diagramView->accessibleDescription().toStdString(), DescribeBlankDiagram());
  // The plane tab is still there, and still follows the main window.
  w->ShowSection(TSolutionWindow::kPlane);
  form->edt1->setText("120");
  form->btn1->click();
  EXPECT_EQ(QString::fromStdString(ValuesByRow(*w->SolutionOf(TSolutionWindow::kPlane)).find(kMaxNormalRow)->second),
            form->edt5->text());
}

TEST_F(SolutionWindowTest, ShowWorkOfTheRosetteOpensItsSection) {
  form->tools->StrainRosette1->trigger();
  TRosetteWindow& rosette = *form->tools->RosetteWindow();
  rosette.showWork->click();
  TSolutionWindow* w = form->tools->SolutionWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Current(), TSolutionWindow::kRosette);
  const auto valueOf = [&](Quantity q) {
    for (const SolutionStep& step : w->SolutionOf(TSolutionWindow::kRosette)->steps)
      for (const SolutionLine& line : step.lines)
        if (line.quantity == q) return QString::fromStdString(line.value);
    return QString();
  };
  const Quantity rows[] = {Quantity::kStrainX, Quantity::kStrainY, Quantity::kShearStrain, Quantity::kStrain1,
                           Quantity::kStrain2, Quantity::kMaxShearStrain, Quantity::kStrainAngle, Quantity::kStressX,
                           Quantity::kStressY, Quantity::kShearStress};
  for (int row = 0; row < TRosetteWindow::kResultCount; ++row)
    EXPECT_EQ(valueOf(rows[row]), rosette.ResultBoxes[row]->text()) << "row " << row;
  // Without Poisson's ratio there are strains and no stresses: no Hooke's law.
  rosette.InputBoxes[7]->setText("");
  EXPECT_EQ(valueOf(Quantity::kStrainX), rosette.ResultBoxes[0]->text());
  EXPECT_EQ(valueOf(Quantity::kStressX), QString());
  EXPECT_EQ(w->StepLists[TSolutionWindow::kRosette]->count(), 5);
}

// Gauges along one line leave the rosette without results, and nothing was
// refused: its tab says what the rosette window says, and what cannot act
// on a missing solution is off until there is one.
TEST_F(SolutionWindowTest, ATabWithoutASolutionSaysWhyAndItsCopyAndExportAreOff) {
  form->tools->StrainRosette1->trigger();
  TRosetteWindow& rosette = *form->tools->RosetteWindow();
  rosette.showWork->click();
  TSolutionWindow& w = *form->tools->SolutionWindow();
  const auto actsOn = [&] {
    QStringList acting;
    for (QAction* action : {w.CopyAsText1, w.CopyAsMarkdown1, w.ExportSolution1, w.CopyResults1})
      if (action->isEnabled()) acting << action->objectName();
    for (QPushButton* button : {w.copyText, w.copyMarkdown, w.exportSolution})
      if (button->isEnabled()) acting << button->objectName();
    return acting.size();
  };
  EXPECT_EQ(actsOn(), 7);

  rosette.gaugeLayout->setCurrentIndex(TRosetteWindow::kCustom);
  rosette.InputBoxes[2]->setText("180");  // along the first gauge's line
  ASSERT_FALSE(w.SolutionOf(TSolutionWindow::kRosette).has_value());
  ASSERT_EQ(w.Current(), TSolutionWindow::kRosette);
  const QString said = w.GivenLabels[TSolutionWindow::kRosette]->text();
  EXPECT_FALSE(said.contains("refused")) << said.toStdString();
  EXPECT_TRUE(said.contains("same line")) << said.toStdString();
  EXPECT_TRUE(said.contains(rosette.lblMessage->text())) << said.toStdString();
  EXPECT_EQ(actsOn(), 0);

  w.ShowSection(TSolutionWindow::kPlane);
  EXPECT_EQ(actsOn(), 7) << "the plane tab has its solution";
  w.ShowSection(TSolutionWindow::kRosette);
  rosette.InputBoxes[2]->setText("90");
  EXPECT_TRUE(w.SolutionOf(TSolutionWindow::kRosette).has_value());
  EXPECT_EQ(actsOn(), 7);
}

}  // namespace
