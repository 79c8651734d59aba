/*
 * Puts Qt's message boxes, save dialog and URL opening behind the Dialogs and UrlOpener
 * interfaces, and gives the default locale's decimal separator as UTF-8. DesktopServices builds
 * its result from two function-local statics, made on the first call and kept until the program
 * ends; neither class has fields, so no state passes from one call to the next.
 */
#include "Services.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>

#include "Settings.h"

namespace {

QString Title() { return QString::fromUtf8(kApplicationTitle.data(), kApplicationTitle.size()); }

class DesktopDialogs final : public Dialogs {
 public:
  void ShowWarning(QWidget* parent, const QString& text) override {
    QMessageBox::warning(parent, Title(), text, QMessageBox::Ok);
  }

  void ShowError(QWidget* parent, const QString& text) override {
    QMessageBox::critical(parent, Title(), text, QMessageBox::Ok);
  }

  std::optional<QString> GetSaveFileName(QWidget* parent, const QString& filter,
                                         const QString& proposedName) override {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Overwriting is the report's own rule, and no extension is added here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog, false);
    dialog.setNameFilter(filter);
    dialog.selectFile(proposedName);
    // A cancelled dialog and an accepted one without a file both give nullopt, so front() is not
    // reached with an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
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
