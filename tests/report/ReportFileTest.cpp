/*
 * Checks the report's time text and its file writer against real folders made by QTemporaryDir.
 * The time tests pin the locale, so the machine's own settings cannot change the expected text.
 * The write tests look at the folder afterwards as well as at the error, since a failed write must
 * leave no partial or temporary file behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <stdexcept>

#include "ReportFile.h"

namespace {

TEST(ReportTime, ShortDateAndTimeWithSecondsButNotAtMidnight) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const QDate day(2026, 12, 17);
  EXPECT_EQ(ReportTimeText(QDateTime(day, QTime(14, 3, 22)), german), "17.12.26 14:03:22");
  EXPECT_EQ(ReportTimeText(QDateTime(day, QTime(0, 0, 0)), german), "17.12.26");
  // One second past midnight already brings the time back; only the last 11 characters are
  // compared, which leaves the date's form open.
  EXPECT_EQ(ReportTimeText(QDateTime(day, QTime(0, 0, 1)), english).right(11), "12:00:01 AM");
  EXPECT_FALSE(ReportTimeText(QDateTime(day, QTime(9, 5, 0)), english).contains("UTC"));
}

TEST(WriteReport, FailureInAMissingFolderNamesThePathAndLeavesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("missing/report.txt");
  try {
    WriteReport(path, {100, 60, -48, 30}, {}, "17.12.26 14:03:22", ".");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    const std::string text = error.what();
    // Searching backwards from position 0 can match only there, so this tests that the message
    // starts with the prefix.
    EXPECT_EQ(text.rfind("Cannot create file \"" + QFileInfo(path).absoluteFilePath().toStdString() + "\". ", 0), 0u)
        << text;
    EXPECT_NE(text.back(), '.');
  }
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(WriteReport, ReplacesAnOldFileWholeAndFailsWithoutHarmOnAFolder) {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.txt");
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write(QByteArray(4000, 'x'));
  old.close();
  WriteReport(path, {100, 60, -48, 30}, {}, "17.12.26 14:03:22", ".");
  QFile report(path);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  const QByteArray bytes = report.readAll();
  EXPECT_EQ(bytes.count("\r\n"), 26);
  // Any run of x would be a remnant of the 4000 old bytes.
  EXPECT_FALSE(bytes.contains("xxxx"));

  // A folder in the way: refused, and the folder and its content stay.
  const QString folder = dir.filePath("taken.txt");
  ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
  EXPECT_THROW(WriteReport(folder, {}, {}, "17.12.26 14:03:22", "."), std::runtime_error);
  EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.txt"}) << "no temporary left";
}

}  // namespace
