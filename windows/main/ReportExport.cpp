// The report, from the values the last successful update stored.
#include <QDateTime>
#include <QLocale>

#include "analysis/report/Report.h"
#include "desktop/widgets/QtText.h"
#include "files/qt/ReportFile.h"
#include "windows/main/Unit1.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace files;

void TForm1::btn2Click() {
  // A report replaces a file of its name without asking.
  const auto chosen = services_.dialogs.ChooseSaveFile(this, {Utf8Text(kReportFilter)}, Utf8Text(kReportProposedName),
                                                       Replacing::Silently);
  if (!chosen) return;
  const QString path = QString::fromStdString(ReportFileName(chosen->path.toStdString()));
  WriteReport(path, stressInputs_, stressResults_, ReportTimeText(QDateTime::currentDateTime(), QLocale()),
              decimalSeparator_);
}

}  // namespace tq::windows
