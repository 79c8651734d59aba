// The report, from the values the last successful update stored.
#include <QDateTime>
#include <QLocale>

#include "Report.h"
#include "ReportFile.h"
#include "Unit1.h"

namespace {

// The length is passed along because a string_view need not end in a null character.
QString Text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

// A cancelled dialog writes nothing. The time is read after the dialog closes, so it is that of
// saving, not of the click.
void TForm1::btn2Click() {
  const auto chosen = services_.dialogs.GetSaveFileName(this, Text(kReportFilter), Text(kReportProposedName));
  if (!chosen) return;
  const QString path = QString::fromStdString(ReportFileName(chosen->toStdString()));
  WriteReport(path, stressInputs_, stressResults_, QDateTime::currentDateTime(), QLocale());
}
