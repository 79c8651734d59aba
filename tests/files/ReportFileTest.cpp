#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "files/qt/ReportFile.h"
#include "tests/support/ChildProcess.h"

using namespace tq::analysis;
using namespace tq::files;

namespace {

const StressInputs kDefault{100, 60, -48, 30};

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QStringList Entries(const QTemporaryDir& dir) {
  return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The error a failed write gives: the full path, isolated as the user's
// texts are, and the system's reason.
std::string CannotCreate(const QString& path, const std::string& reason) {
  return "Cannot create file \"\xE2\x81\xA8" + QFileInfo(path).absoluteFilePath().toStdString() +
         "\xE2\x81\xA9\". " + reason;
}

// 0 when the report was written, 1 when it failed with the file error for
// reason, 2 when the child could not be set up, 3 for any other error.
int WriteInChild(const QString& path, const std::function<bool()>& setUp, const std::string& reason) {
  return ExitCodeInChild([&] {
    if (!setUp()) return 2;
    try {
      WriteReport(path, kDefault, {}, "17.12.26 14:03:22", ".");
      return 0;
    } catch (const std::runtime_error& error) {
      if (error.what() == CannotCreate(path, reason)) return 1;
      std::fprintf(stderr, "error: %s\n", error.what());
      return 3;
    }
  });
}

TEST(ReportTime, ShortDateAndTimeWithSecondsButNotAtMidnight) {
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const QLocale german(QLocale::German, QLocale::Germany);
  const QDate day(2026, 12, 17);
  EXPECT_EQ(ReportTimeText(QDateTime(day, QTime(14, 3, 22)), german), "17.12.26 14:03:22");
  EXPECT_EQ(ReportTimeText(QDateTime(day, QTime(0, 0, 0)), german), "17.12.26");
  EXPECT_EQ(ReportTimeText(QDateTime(day, QTime(0, 0, 1)), english).right(11), "12:00:01 AM");
  EXPECT_FALSE(ReportTimeText(QDateTime(day, QTime(9, 5, 0)), english).contains("UTC"));
}

TEST(ReportTime, ADayPeriodQtCannotFormatReadsAsAmPmAndTheZoneLeavesNoBrackets) {
  const QDateTime when(QDate(2026, 12, 17), QTime(15, 20, 53), Qt::UTC);
  EXPECT_EQ(ReportTimeText(when, QLocale(QLocale::Chinese, QLocale::Taiwan)),
            QString::fromUtf8("2026/12/17 \xE4\xB8\x8B\xE5\x8D\x88" "3:20:53"));  // 下午
  EXPECT_EQ(ReportTimeText(when, QLocale(QLocale::Catalan, QLocale::Spain)), "17/12/26 15:20:53");
  EXPECT_EQ(ReportTimeFormat("HH 'h' mm 'min' ss 's' t"), "HH 'h' mm 'min' ss 's'");
}

TEST(ReportTime, TheFormatLosesTheZoneAndWhatHeldIt) {
  struct Case {
    const char* name;
    const char* format;
    const char* cleaned;
  };
  const Case cases[] = {
      {"zone last", "HH:mm:ss t", "HH:mm:ss"},
      {"zone in parentheses", "HH:mm:ss (t)", "HH:mm:ss"},
      {"zone in brackets first", "[tttt] HH:mm:ss", "HH:mm:ss"},
      {"zone in brackets in parentheses", "HH:mm:ss ([t])", "HH:mm:ss"},
      {"brackets with a field kept", "HH:mm:ss (zzz)", "HH:mm:ss (zzz)"},
      {"quoted letters kept", "H 'Uhr' mm t", "H 'Uhr' mm"},
      {"day period as AM/PM", "Bh:mm:ss", "APh:mm:ss"},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportTimeFormat(c.format).toStdString(), c.cleaned) << c.name;
}

// Every locale Qt knows: outside its quoted words, the format keeps only
// fields the formatter knows, and no zone ('t'); the time has no bracket.
TEST(ReportTime, NoLocaleLeavesAZoneABracketOrAStrayLetter) {
  const QTime time(15, 20, 53);
  int checked = 0;
  for (const QLocale& locale :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    const QString format = ReportTimeFormat(locale.timeFormat(QLocale::LongFormat));
    const std::string name = locale.name().toStdString() + ": " + format.toStdString();
    bool quoted = false;
    for (QChar c : format) {
      if (c == '\'') quoted = !quoted;
      if (!quoted && c.unicode() < 0x80 && c.isLetter()) {
        ASSERT_TRUE(QStringLiteral("hHmszaApP").contains(c)) << name;
      }
    }
    const QString text = locale.toString(time, format);
    ASSERT_EQ(text, text.trimmed()) << name;
    for (QChar c : text) ASSERT_FALSE(QStringLiteral("[]()").contains(c)) << name;
    ++checked;
  }
  EXPECT_GT(checked, 300);
}

TEST(WriteReport, FailureInAMissingFolderNamesThePathAndLeavesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath("missing/report.txt");
  try {
    WriteReport(path, kDefault, {}, "17.12.26 14:03:22", ".");
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(error.what(), CannotCreate(path, "No such file or directory"));
  }
  EXPECT_TRUE(Entries(dir).isEmpty());
}

TEST(WriteReport, ReplacesAnOldFileWholeAndFailsWithoutHarmOnAFolder) {
  QTemporaryDir dir;
  const QString path = dir.filePath("report.txt");
  Write(path, QByteArray(4000, 'x'));
  WriteReport(path, kDefault, {}, "17.12.26 14:03:22", ".");
  const QByteArray bytes = Read(path);
  EXPECT_EQ(bytes.count("\r\n"), 26);
  EXPECT_FALSE(bytes.contains("xxxx"));

  // A folder in the way: refused, and the folder and its content stay.
  const QString folder = dir.filePath("taken.txt");
  ASSERT_TRUE(QDir().mkpath(folder + "/inside"));
  EXPECT_THROW(WriteReport(folder, {}, {}, "17.12.26 14:03:22", "."), std::runtime_error);
  EXPECT_TRUE(QFileInfo(folder + "/inside").isDir());
  EXPECT_EQ(Entries(dir), QStringList({"report.txt", "taken.txt"})) << "no temporary left";
}

// A full disk is met in the middle of the write: the error, and the old
// report exactly as it was, or no file at all.
TEST(WriteReport, AFullDiskKeepsTheOldReportOrLeavesNone) {
  QTemporaryDir dir;
  const QString old = dir.filePath("old.txt");
  const QByteArray oldBytes(500, 'k');
  Write(old, oldBytes);
  auto full = [] {
    LimitFileSize(100);
    return true;
  };
  EXPECT_EQ(WriteInChild(old, full, "File too large"), 1);
  EXPECT_EQ(Read(old), oldBytes);
  EXPECT_EQ(WriteInChild(dir.filePath("new.txt"), full, "File too large"), 1);
  EXPECT_EQ(Entries(dir), QStringList{"old.txt"}) << "no temporary, no empty report";
}

// In a folder the user may not add files to, an existing report the user
// may write is written in place; one the user may not write stays as it was.
class LockedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath("report.txt");
    Write(path, QByteArray(4000, 'x'));
  }
  void Lock(mode_t fileMode) {
    const bool root = geteuid() == 0;  // the child then runs as nobody
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), fileMode | (root ? 0066 : 0)), 0);
    ASSERT_EQ(chmod(QFile::encodeName(dir.path()).constData(), root ? 0755 : 0555), 0);
  }
  void TearDown() override { chmod(QFile::encodeName(dir.path()).constData(), 0700); }

  QTemporaryDir dir;
  QString path;
};

TEST_F(LockedFolder, AWritableReportIsWrittenInPlace) {
  Lock(0644);
  EXPECT_EQ(WriteInChild(path, WithoutRootPrivileges, ""), 0);
  const QByteArray bytes = Read(path);
  EXPECT_EQ(bytes.count("\r\n"), 26);
  EXPECT_FALSE(bytes.contains("xxxx"));
}

// The disk fills while a report is written in place: the old report stays
// byte for byte, shorter or longer than the new one, and the error says why.
TEST_F(LockedFolder, AFullDiskLeavesTheReportWrittenInPlaceAsItWas) {
  const std::pair<const char*, QByteArray> cases[] = {
      {"an old report shorter than the new one", QByteArray(300, 'k')},
      {"an old report longer than the new one", QByteArray(4000, 'l')},
  };
  for (const auto& [proves, oldBytes] : cases) {
    chmod(QFile::encodeName(dir.path()).constData(), 0700);
    Write(path, oldBytes);
    Lock(0644);
    // Room for less than the new report, which is over a kilobyte.
    auto full = [] {
      LimitFileSize(600);
      return WithoutRootPrivileges();
    };
    EXPECT_EQ(WriteInChild(path, full, "File too large"), 1) << proves;
    EXPECT_EQ(Read(path), oldBytes) << proves;
    EXPECT_EQ(Entries(dir), QStringList{"report.txt"}) << proves;
  }
}

TEST_F(LockedFolder, AReadOnlyReportFailsBeforeWritingAndStays) {
  Lock(0444);
  if (geteuid() == 0) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0444), 0);
  }
  EXPECT_EQ(WriteInChild(path, WithoutRootPrivileges, "Permission denied"), 1);
  EXPECT_EQ(Read(path), QByteArray(4000, 'x'));
  EXPECT_EQ(Entries(dir), QStringList{"report.txt"});
}

// Under an 8-bit locale its texts are written in its own character set;
// under a UTF-8 locale they stay UTF-8.
TEST(WriteReport, LocaleTextsInTheLocalesCharacterSet) {
  QTemporaryDir locales;
  const QString greek = locales.filePath("el_GR.ISO-8859-7");
  const std::string make = "localedef -c -i el_GR -f ISO-8859-7 '" + greek.toStdString() + "' >/dev/null 2>&1";
  if (std::system(make.c_str()) == -1 || !QFileInfo(greek).isDir())
    GTEST_SKIP() << "localedef could not make el_GR.ISO-8859-7 (are the locales package's definitions there?)";

  QTemporaryDir dir;
  const QString timeText = QString::fromUtf8("17/12/2026 3:20:53 \xCE\xBC.\xCE\xBC. \xE6\x97\xA5");  // μ.μ. 日
  auto writeUnder = [&](const char* name, const QString& path) {
    return ExitCodeInChild([&] {
      setenv("LOCPATH", QFile::encodeName(locales.path()).constData(), 1);
      if (std::setlocale(LC_ALL, name) == nullptr) return 2;
      try {
        WriteReport(path, {100.5, 60, -48, 30}, {}, timeText, "\xD9\xAB");  // Arabic decimal separator
      } catch (...) {
        return 1;
      }
      return 0;
    });
  };
  ASSERT_EQ(writeUnder("el_GR.ISO-8859-7", dir.filePath("greek.txt")), 0);
  const QByteArray greekBytes = Read(dir.filePath("greek.txt"));
  EXPECT_TRUE(greekBytes.contains("TIME: 17/12/2026 3:20:53 \xEC.\xEC. ?\r\n")) << greekBytes.toStdString();
  EXPECT_TRUE(greekBytes.contains("Normal Stress in X Axis: 100?5\r\n"));
  EXPECT_TRUE(greekBytes.contains("developed by Quenvaril (\xC0\xA5\xCD\xDF\xEE\xA3)")) << "the name's own bytes";

  ASSERT_EQ(writeUnder("C.UTF-8", dir.filePath("utf8.txt")), 0);
  const QByteArray utf8Bytes = Read(dir.filePath("utf8.txt"));
  EXPECT_TRUE(utf8Bytes.contains("TIME: " + timeText.toUtf8() + "\r\n"));
  EXPECT_TRUE(utf8Bytes.contains("Normal Stress in X Axis: 100\xD9\xAB" "5\r\n"));

  // A Tools window's lines by the same rules: the Greek set has sigma,
  // epsilon and the degree sign, not the micro sign.
  const QStringList lines{QString::fromUtf8("Normal Stress \u03C3x\t100,5"),
                          QString::fromUtf8("Gauge A Reading (\u00B5\u03B5)\t500"),
                          QString::fromUtf8("Gauge B Angle (\u00B0)\t45")};
  auto linesUnder = [&](const char* name, const QString& path) {
    return ExitCodeInChild([&] {
      setenv("LOCPATH", QFile::encodeName(locales.path()).constData(), 1);
      if (std::setlocale(LC_ALL, name) == nullptr) return 2;
      try {
        WriteTextLines(path, lines);
      } catch (...) {
        return 1;
      }
      return 0;
    });
  };
  ASSERT_EQ(linesUnder("el_GR.ISO-8859-7", dir.filePath("greek-lines.txt")), 0);
  EXPECT_EQ(Read(dir.filePath("greek-lines.txt")),
            QByteArray("Normal Stress \xF3x\t100,5\r\nGauge A Reading (?\xE5)\t500\r\nGauge B Angle (\xB0)\t45\r\n"));
  ASSERT_EQ(linesUnder("C.UTF-8", dir.filePath("utf8-lines.txt")), 0);
  EXPECT_EQ(Read(dir.filePath("utf8-lines.txt")), (lines.join("\r\n") + "\r\n").toUtf8());
}

}  // namespace
