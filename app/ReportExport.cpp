// The report, from the values the last successful update stored.
#include <QDateTime>
#include <QLocale>

#include "Report.h"
#include "ReportFile.h"
#include "Unit1.h"

namespace {

QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

void TForm1::btn2Click() {
  // The one filter lists .txt files whatever the case of their extension:
  // this file system tells .TXT from .txt.
  const QString filter = Text(kReportFilter).replace("(*.txt)", "(*.txt *.TXT *.Txt *.tXt *.txT *.TXt *.tXT *.TxT)");
  const auto chosen = services_.dialogs.GetSaveFileName(this, filter, Text(kReportProposedName));
  if (!chosen) return;
  const QString path = QString::fromStdString(ReportFileName(chosen->toStdString()));
  WriteReport(path, stressInputs_, stressResults_, QDateTime::currentDateTime(), QLocale());
}
