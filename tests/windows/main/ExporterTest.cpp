// Taking a diagram or the results away.
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramView.h"
#include "tests/support/FullDisk.h"
#include "tests/support/MainWindowFixture.h"
#include "windows/main/Exporter.h"

using namespace tq::desktop;
using namespace tq::drawing;
using namespace tq::windows;

namespace {

// Each test queues a path and, where the format depends on it, a filter index (0 for PNG, 1 for
// SVG), triggers an action of the exporter and reads the result back from the folder or the
// clipboard. Diagrams are numbered 0 to 2: the stress states, the rotated stress states and Mohr's
// circle.
class ExporterTest : public MainWindowWithFolderTest {
 protected:
  // The texts of an SVG document's text elements; empty when it does not parse.
  static QStringList SvgTexts(const QByteArray& svg) {
    QStringList texts;
    QXmlStreamReader xml(svg);
    // atEnd() also becomes true after a parse error, so broken input ends the loop, and hasError()
    // then tells the two endings apart.
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
        texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    // A broken document loses even the texts already found, so a label cannot be matched in half a
    // file.
    return xml.hasError() ? QStringList() : texts;
  }
};

TEST_F(ExporterTest, SvgIsVectorDrawingWithTheDiagramsOwnTexts) {
  for (int diagram = 0; diagram < 3; ++diagram) {
    const QString name = QString("diagram%1").arg(diagram);
    fake.dialogs.saveAnswers.push_back(Path(name));
    fake.dialogs.saveFilterAnswers.push_back(1);
    form->exporter->SaveImageAs[diagram]->trigger();
    const QByteArray svg = Read(Path(name + ".svg"));
    ASSERT_FALSE(svg.isEmpty()) << name.toStdString();
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    EXPECT_FALSE(svg.contains("<image")) << "no bitmap inside";
    EXPECT_LT(svg.size(), 100 * 1024);
  }
  EXPECT_EQ(fake.dialogs.saveFilters[0], "PNG image (*.png);;SVG image (*.svg)");
  EXPECT_EQ(fake.dialogs.saveProposals,
            QStringList({"Stress States.png", "Rotated Stress States.png", "Mohr's Circle.png"}));
  EXPECT_EQ(fake.dialogs.saveReplacing, QList<Replacing>(3, Replacing::AfterAsking)) << "images ask before replacing";
  // The stored state is 100 and 60 with a shear of -48. X is labelled with the shear's sign turned
  // round, [100,48], and Y with the shear as it stands, [60,-48]. The rotated pair follows the
  // same rule at two decimals: a shear of -41.321 gives 41.32 for X' and -41.32 for Y'.
  const QStringList mohr = SvgTexts(Read(Path("diagram2.svg")));
  for (const char* label : {"X", "[100,48]", "Y", "[60,-48]", "X'", "[48.43,41.32]", "Y'", "[111.57,-41.32]"})
    EXPECT_TRUE(mohr.contains(label)) << label << " in " << mohr.join('|').toStdString();
  EXPECT_TRUE(SvgTexts(Read(Path("diagram1.svg"))).contains("X'"));
}

// A viewer opens the SVG at the size of the screen's diagram: its size is
// given in pixels (user units), not in millimetres at another density.
TEST_F(ExporterTest, SvgOpensAtTheDiagramsPixelSize) {
  fake.dialogs.saveAnswers.push_back(Path("mohr.svg"));
  form->exporter->SaveImageAs[2]->trigger();
  const QByteArray svg = Read(Path("mohr.svg"));
  QXmlStreamReader xml(svg);
  // Skips whatever comes before the root element. If there is none, the loop stops at the end of
  // the input and the assertion below fails.
  while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("svg"))) {
  }
  ASSERT_FALSE(xml.atEnd()) << "no svg element";
  // The attributes are compared as text, so a unit such as mm after the number would fail as well.
  EXPECT_EQ(xml.attributes().value("width"), QLatin1String("258"));
  EXPECT_EQ(xml.attributes().value("height"), QLatin1String("211"));
  EXPECT_EQ(QSvgRenderer(svg).defaultSize(), QSize(258, 211));
}

// As in an image editor, a typed .png or .svg chooses the format whatever
// the filter; the filter's extension is added only to a name with neither.
TEST_F(ExporterTest, ATypedExtensionChoosesTheFormat) {
  // In the first three rows the filter contradicts the typed extension, so an export that followed
  // the filter would fail them. The last row has no extension, and there the filter decides.
  const struct {
    const char* proves;
    const char* typed;
    int filter;  // 0 PNG, 1 SVG
    const char* written;
    bool svg;
  } cases[] = {
      {"svg typed under the png filter", "m2.svg", 0, "m2.svg", true},
      {"png typed under the svg filter", "i1.png", 1, "i1.png", false},
      {"upper-case SVG", "u.SVG", 0, "u.SVG", true},
      {"no extension: the svg filter's", "plain", 1, "plain.svg", true},
  };
  QStringList written;
  for (const auto& c : cases) {
    fake.dialogs.saveAnswers.push_back(Path(c.typed));
    fake.dialogs.saveFilterAnswers.push_back(c.filter);
    form->exporter->SaveImageAs[2]->trigger();
    // The content is checked as well as the name: an SVG must contain its opening tag, and a PNG
    // must begin with the byte 0x89 and the letters PNG.
    const QByteArray bytes = Read(Path(c.written));
    if (c.svg)
      EXPECT_TRUE(bytes.contains("<svg")) << c.proves;
    else
      EXPECT_TRUE(bytes.startsWith("\x89PNG")) << c.proves;
    written << c.written;
  }
  // The directory is listed by name, which is not the order of the rows: i1.png comes before
  // m2.svg.
  written.sort();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), written) << "no m2.svg.png and the like";
}

TEST_F(ExporterTest, PngHasTheImagesPixelsAtItsRatio) {
  // The ratio is set before the update, so that the bitmaps being saved are drawn at it.
  for (DiagramView* view : form->Views()) view->SetPixelRatio(2.0);
  form->btn1Click();
  fake.dialogs.saveAnswers.push_back(Path("mohr.PNG"));  // an extension in any case stays
  form->exporter->SaveImageAs[2]->trigger();
  const QImage png(Path("mohr.PNG"));
  EXPECT_EQ(png.size(), QSize(kMohrImageWidth * 2, kDiagramImageHeight * 2));
  // The loaded PNG may use another pixel format, so it is converted before one pixel is compared.
  // The position is in device pixels: at a ratio of 2 it is the logical point (140, 100).
  EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(280, 200),
            form->img3->Bitmap().pixel(280, 200));
}

TEST_F(ExporterTest, ABlankDiagramIsSavedBlankAndAFailureLeavesNothing) {
  // A question mark is not a number, so the update leaves the diagrams blank.
  form->edt2->setText("?");
  form->btn1Click();
  fake.dialogs.saveAnswers.push_back(Path("blank"));
  fake.dialogs.saveFilterAnswers.push_back(1);
  form->exporter->SaveImageAs[2]->trigger();
  EXPECT_TRUE(SvgTexts(Read(Path("blank.svg"))).isEmpty()) << "the grid only, no label";
  // SvgTexts also returns an empty list for a document that does not parse, so the check above
  // proves a blank diagram only together with this one.
  EXPECT_TRUE(QSvgRenderer(Read(Path("blank.svg"))).isValid());

  fake.dialogs.saveAnswers.push_back(Path("missing/mohr"));
  form->exporter->SaveImageAs[2]->trigger();
  ASSERT_EQ(fake.dialogs.errors.size(), 1);
  EXPECT_TRUE(fake.dialogs.errors[0].startsWith("Cannot create file \""));
  fake.dialogs.saveAnswers.push_back(QString());  // cancel
  form->exporter->SaveImageAs[0]->trigger();
  // One listing settles both cases: neither the failed save nor the cancelled one left a file in
  // the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"blank.svg"});
}

// Saving over an image in a folder the user may not add files to, with the
// disk full: the error box gives the system's reason, and the old image is
// left byte for byte.
TEST_F(ExporterTest, AFullDiskLeavesAnImageWrittenInPlaceAsItWas) {
  // A real PNG encoded in memory, so that the old file's exact bytes are known.
  QByteArray oldImage;
  QBuffer buffer(&oldImage);
  QImage(40, 30, QImage::Format_RGB32).save(&buffer, "PNG");
  // The callback gets the path to save to and the reason the system is expected to give, and
  // returns whether exactly that one error box appeared. Any other outcome is printed, since a
  // bare false would not show which message came instead.
  const auto outcome = SaveOnFullDisk(dir.path(), "victim.png", oldImage, 2000, [&](const QString& path, const std::string& reason) {
    fake.dialogs.saveAnswers.push_back(path);
    form->exporter->SaveImageAs[2]->trigger();
    const QString expected = "Cannot create file \"\u2068" + path + "\u2069\". " + QString::fromStdString(reason) + ".";
    if (fake.dialogs.errors == QStringList{expected}) return true;
    std::fprintf(stderr, "errors: %s\n", qPrintable(fake.dialogs.errors.join('|')));
    return false;
  });
  EXPECT_EQ(outcome, kOldFileKept);
}

TEST_F(ExporterTest, CopyImageAndCopyResultsPutThemOnTheClipboard) {
  form->exporter->CopyImage[1]->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), form->img2->Bitmap().size());

  form->exporter->CopyResults1->trigger();
  // Worked by hand: the average is (100 + 60) / 2 = 80 and the radius sqrt(20^2 + 48^2) = 52,
  // which gives 132 and 28. The principal angle is half of atan(-96 / 40), or -33.69 degrees, and
  // the maximum shear plane lies 45 degrees further, at 11.31. Turned by 30 degrees, X' has 80 +
  // 20 cos 60 - 48 sin 60 = 48.431. A tab parts name from value, so a spreadsheet takes the rows
  // as two columns.
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            "Normal Stress in X Axis\t100\n"
            "Normal Stress in Y Axis\t60\n"
            "Shear Stress (Taoxy)\t-48\n"
            "Rotating Angle (in degree)\t30\n"
            "Max Normal Stress\t132\n"
            "Min Normal Stress\t28\n"
            "Max Shear Stress\t52\n"
            "Average Stress\t80\n"
            "Principal Stress Plane Angle\t-33.69\n"
            "Max Shear Stress Plane Angle\t11.31\n"
            "Normal Stress in X' Axis\t48.431\n"
            "Normal Stress in Y' Axis\t111.569\n"
            "Shear Stress (Taox'y')\t-41.321\n");
}

TEST_F(ExporterTest, CtrlCInAResultBoxCopiesTheResultsUnlessTextIsSelected) {
  // Cleared first, so that the text found below can only come from this key press.
  QGuiApplication::clipboard()->clear();
  form->edt7->setFocus(Qt::TabFocusReason);
  // A line edit selects its whole text when the focus arrives by Tab, and the first half of the
  // test needs no selection.
  form->edt7->deselect();
  QTest::keyClick(form->edt7, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("Normal Stress in X Axis\t100\n"));
  form->edt7->selectAll();
  QTest::keyClick(form->edt7, Qt::Key_C, Qt::ControlModifier);
  // With a selection the key does the ordinary copy, here the box's own 52.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "52");
}

// F6 reaches the diagrams, the menu key or Shift+F10 opens a diagram's
// menu, and the menu's items say what they do, each with its access letter.
TEST_F(ExporterTest, TheKeyboardReachesEachDiagramsMenu) {
  Exporter& exporter = *form->exporter;
  exporter.NextDiagram1->trigger();
  EXPECT_EQ(QApplication::focusWidget(), form->img1);
  exporter.NextDiagram1->trigger();
  exporter.NextDiagram1->trigger();
  EXPECT_EQ(QApplication::focusWidget(), form->img3);
  // This is the event a menu key causes, sent straight to the diagram; Shift+F10 is tried below as
  // a simulated key press.
  QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), form->img3->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(form->img3, &key);
  EXPECT_TRUE(exporter.ImageMenu[2]->isVisible());
  exporter.ImageMenu[2]->close();
  // An open popup takes the keyboard input, so the test waits until the menu is gone before it
  // moves the focus on.
  QTRY_VERIFY(!exporter.ImageMenu[2]->isVisible());

  // From the last diagram the action goes round to the first.
  exporter.NextDiagram1->trigger();
  ASSERT_EQ(QApplication::focusWidget(), form->img1);
  QTest::keyClick(form->img1, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(exporter.ImageMenu[0]->isVisible()) << "Shift+F10";
  exporter.ImageMenu[0]->close();

  QStringList names;
  for (QAction* action : exporter.ImageMenu[2]->actions()) names << action->text();
  EXPECT_EQ(names, QStringList({"&Copy Image", "&Save Image As...", "", "Copy &Results"}));  // "": the separator
  EXPECT_EQ(exporter.CopyResults1->text(), "Copy &Results");
  EXPECT_EQ(exporter.NextDiagram1->shortcut(), QKeySequence(Qt::Key_F6));
}

// Copy Results reads the stored records, as the report does: what a box
// shows is not read back.
TEST_F(ExporterTest, CopyResultsTakesTheStoredStateNotTheBoxesTexts) {
  // Both boxes now differ from the stored state and no update follows, so the copy must still give
  // 48.431 and 100.
  form->edt13->setText("tampered");
  form->edt1->setText("7");  // typed, not yet taken
  form->exporter->CopyResults1->trigger();
  const QString text = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(text.contains("Normal Stress in X' Axis\t48.431\n")) << text.toStdString();
  EXPECT_TRUE(text.startsWith("Normal Stress in X Axis\t100\n")) << text.toStdString();
}

}  // namespace
