#include "Services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QLocale>
#include <QMessageBox>
#include <algorithm>

#include "MakerData.h"
#include "QtText.h"

namespace {

QString Title() { return Utf8Text(kApplicationTitle); }

// The text as it stands: a typed "<b>1</b>" or a path is shown, not read as
// markup.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, Title(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

class DesktopDialogs final : public Dialogs {
 public:
  void ShowWarning(QWidget* parent, const QString& text) override {
    ShowMessage(parent, QMessageBox::Warning, text);
  }

  void ShowError(QWidget* parent, const QString& text) override {
    ShowMessage(parent, QMessageBox::Critical, text);
  }

  std::optional<SaveChoice> ChooseSaveFile(QWidget* parent, const QStringList& filters,
                                           const QString& proposedName) override {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Overwriting is the report's own rule, and no extension is added here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt's own dialog, whose listing can be told to ignore letter case:
    // "*.txt" must list report.TXT too on a case-sensitive file system.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(filters);
    // The listing shows what the chosen filter's patterns match in any
    // letter case: "*.txt" lists report.TXT too on a case-sensitive file
    // system.
    auto listAnyCase = [&dialog](const QString& filter) {
      auto* model = dialog.findChild<QFileSystemModel*>();
      if (model == nullptr) return;
      QStringList patterns;
      // The patterns stand in the parentheses, separated by blanks.
      const auto inParentheses = QRegularExpression(QStringLiteral("\\(([^)]*)\\)")).match(filter).captured(1);
      for (const QString& pattern : inParentheses.split(' ', Qt::SkipEmptyParts)) {
        QString anyCase;
        for (QChar c : pattern)
          anyCase += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
        patterns << anyCase;
      }
      model->setNameFilters(patterns);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, listAnyCase);
    listAnyCase(filters.value(0));
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SaveChoice{dialog.selectedFiles().front(),
                      static_cast<int>(std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())))};
  }
};

class DesktopUrlOpener final : public UrlOpener {
 public:
  void Open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

}  // namespace

Services DesktopServices() {
  static DesktopDialogs dialogs;
  static DesktopUrlOpener urls;
  return {dialogs, urls};
}

std::string LocaleDecimalSeparator() { return QLocale().decimalPoint().toStdString(); }
