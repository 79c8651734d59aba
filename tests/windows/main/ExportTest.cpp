/*
 * Follows the text report from the export button or menu item to the file on disk. Each test first
 * queues the answer the save dialog is to give, then triggers the export, and last reads back the
 * file and what the fake dialogs recorded: proposals, filters and errors. An empty answer stands
 * for cancel. Besides the plain case the tests cover failed writes, and whether typed or stored
 * values reach the report.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "tests/support/ChildProcess.h"
#include "tests/support/MainWindowFixture.h"

using namespace tq::desktop;

namespace {

using ExportTest = MainWindowWithFolderTest;

TEST_F(ExportTest, WritesTheReportUnderTheChosenNameWithTxt) {
  // The answer has no extension, yet the report is looked for as result.txt.
  fake.dialogs.saveAnswers.push_back(Path("result"));
  form->btn2Click();
  EXPECT_EQ(fake.dialogs.saveProposals, QStringList{"Mohr's Circle Results"});
  EXPECT_EQ(fake.dialogs.saveFilters, QStringList{"Text files (*.txt)"});
  EXPECT_EQ(fake.dialogs.saveReplacing, QList<Replacing>{Replacing::Silently}) << "a report replaces without asking";
  const QByteArray bytes = Read(Path("result.txt"));
  EXPECT_TRUE(bytes.contains("Normal Stress in X Axis: 100\r\n"));
  EXPECT_TRUE(bytes.endsWith("Shear Stress ( Taox'y' ): -41.321\r\n"));
  EXPECT_TRUE(fake.dialogs.errors.isEmpty());
}

TEST_F(ExportTest, CancelTouchesNothing) {
  // This file bears the proposed name, so an export that ignored the cancel and fell back on the
  // proposal would overwrite it.
  Write(Path("Mohr's Circle Results.txt"), "keep");
  fake.dialogs.saveAnswers.push_back(QString());
  form->btn2Click();
  EXPECT_EQ(Read(Path("Mohr's Circle Results.txt")), "keep");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(ExportTest, ReplacesAnExistingFileWithoutAsking) {
  // The filler is easy to recognise: if the new report were written over the old bytes without
  // cutting the rest off, a run of x would remain.
  Write(Path("report.txt"), QByteArray(5000, 'x'));
  fake.dialogs.saveAnswers.push_back(Path("report"));
  form->btn2Click();
  const QByteArray bytes = Read(Path("report.txt"));
  EXPECT_TRUE(bytes.startsWith("*****"));
  EXPECT_FALSE(bytes.contains("xxx"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"}) << "no temporary left";
}

TEST_F(ExportTest, AFolderThatCannotBeWrittenGivesTheErrorBoxAndNoFile) {
  const QString missing = Path("no-such-folder/result");
  fake.dialogs.saveAnswers.push_back(missing);
  QTest::mouseClick(form->btn2, Qt::LeftButton);  // through the handler's error entry
  ASSERT_EQ(fake.dialogs.errors.size(), 1);
  // The path stands between the Unicode isolates U+2068 and U+2069, which keep its writing
  // direction from affecting the text around it.
  const QString expectedStart =
      "Cannot create file \"\u2068" + QFileInfo(missing + ".txt").absoluteFilePath() + "\u2069\". ";
  EXPECT_TRUE(fake.dialogs.errors[0].startsWith(expectedStart)) << fake.dialogs.errors[0].toStdString();
  EXPECT_TRUE(fake.dialogs.errors[0].endsWith('.'));
  EXPECT_FALSE(QFileInfo::exists(missing + ".txt"));
  EXPECT_EQ(PanelTexts().size(), 9);  // and the window carries on
}

TEST_F(ExportTest, AFullDiskGivesTheErrorBoxAndKeepsTheOldReport) {
  Write(Path("report.txt"), QByteArray(2000, 'k'));
  fake.dialogs.saveAnswers.push_back(Path("report"));
  // The file size limit is set in a child process, so that it does not hold for the tests that
  // follow. The child's verdict comes back as its exit code: 0 only for a single error box with
  // the expected start and end.
  const int code = ExitCodeInChild([&] {
    LimitFileSize(100);
    form->btn2->click();  // the handler's error entry, without an event loop in the child
    return fake.dialogs.errors.size() == 1 && fake.dialogs.errors[0].startsWith("Cannot create file \"") &&
                   fake.dialogs.errors[0].endsWith("\". File too large.")
               ? 0
               : 1;
  });
  EXPECT_EQ(code, 0) << "one error box, with the system's reason";
  EXPECT_EQ(Read(Path("report.txt")), QByteArray(2000, 'k'));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"});
}

TEST_F(ExportTest, TheButtonTakesTheBoxEditFirstTheMenuItemDoesNot) {
  Type(form->edt1, "7");
  fake.dialogs.saveAnswers.push_back(Path("menu"));
  form->ExportResultFile1->trigger();  // moves no focus: the last update's values
  EXPECT_TRUE(Read(Path("menu.txt")).contains("Normal Stress in X Axis: 100\r\n"));

  // The click takes the edit only by moving the focus away, so edt1 must hold it first.
  form->edt1->setFocus(Qt::OtherFocusReason);
  fake.dialogs.saveAnswers.push_back(Path("button"));
  QTest::mouseClick(form->btn2, Qt::LeftButton);  // the focus leaves edt1 first
  EXPECT_TRUE(Read(Path("button.txt")).contains("Normal Stress in X Axis: 7\r\n"));
}

TEST_F(ExportTest, ReportShowsStoredValuesNotTypedOnes) {
  form->edt2->setText("100.12345");
  form->btn1Click();
  form->edt2->setText("999");  // typed, never taken by an update
  // The extension is matched in any case; a comparison with lower-case .txt alone would have
  // written stored.TXT.txt.
  fake.dialogs.saveAnswers.push_back(Path("stored.TXT"));
  form->ExportResultFile1->trigger();
  const QByteArray bytes = Read(Path("stored.TXT"));
  // The box was given 100.12345, and the report shows it at three decimals.
  EXPECT_TRUE(bytes.contains("Normal Stress in Y Axis: 100.123\r\n"));
  EXPECT_FALSE(QFileInfo::exists(Path("stored.TXT.txt")));
}

}  // namespace
