#include "desktop/services/Services.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "analysis/text/FileNames.h"
#include "analysis/text/MakerData.h"
#include "analysis/text/QuotedText.h"

namespace tq::desktop {

using namespace analysis;

namespace {

QString Title() { return QString::fromUtf8(kApplicationTitle.data(), static_cast<qsizetype>(kApplicationTitle.size())); }

// The text as it stands: a typed "<b>1</b>" or a path is shown, not read as
// markup.
void ShowMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text) {
  QMessageBox box(icon, Title(), text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// Qt's own save box, whose listing can be told to ignore letter case:
// "*.txt" must list report.TXT too on a case-sensitive file system. It adds
// no extension to the name; the file the name stands for, with the chosen
// filter, is the one NameOfKind names.
class SaveBox final : public QFileDialog {
 public:
  SaveBox(QWidget* parent, const QStringList& filters, Replacing replacing)
      : QFileDialog(parent), filters_(filters), replacing_(replacing) {
    for (const QString& filter : filters) extensionTexts_.push_back(FilterExtension(filter.toStdString()));
    for (const std::string& text : extensionTexts_) extensions_.push_back(text);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Replacing is asked about here, for the file that will be written
    // rather than the name as typed, or not at all.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setOption(QFileDialog::DontUseNativeDialog, true);
    setNameFilters(filters);
    // Qt's box swaps whatever follows the name's last dot for the chosen
    // filter's extension ("v1.2 final" becomes "v1.svg") before it tells
    // us; the name as it stood is taken when the choice changes, just
    // before that.
    if (auto* kinds = findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
      connect(kinds, &QComboBox::currentIndexChanged, this, [this] {
        if (const QLineEdit* name = NameField()) nameBeforeChoice_ = name->text();
      });
    connect(this, &QFileDialog::filterSelected, this, [this] { FilterChosen(); });
    ListAnyCase();
  }

  int Filter() const { return static_cast<int>(std::max<qsizetype>(0, filters_.indexOf(selectedNameFilter()))); }

  void accept() override {
    const QStringList typed = selectedFiles();
    // A folder typed or chosen is opened, as the base box does.
    if (replacing_ == Replacing::AfterAsking && !typed.isEmpty() && !QFileInfo(typed.front()).isDir()) {
      const QString written = QString::fromStdString(
          NameOfKind(typed.front().toStdString(), extensions_, static_cast<std::size_t>(Filter())).name);
      if (QFileInfo::exists(written) && !AllowsReplacing(written)) return;
    }
    QFileDialog::accept();
  }

 private:
  bool AllowsReplacing(const QString& path) {
    const QString name = QString::fromStdString(QuotedUserText(QFileInfo(path).fileName().toStdString()));
    QMessageBox box(QMessageBox::Warning, windowTitle(), name + " already exists.\nDo you want to replace it?",
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
  }

  QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

  void FilterChosen() {
    ListAnyCase();
    // The name shows the chosen filter's extension in place of another
    // kind's; any other name stays as the user left it.
    QLineEdit* name = NameField();
    if (name == nullptr) return;
    const QString before = nameBeforeChoice_.value_or(name->text());
    nameBeforeChoice_.reset();
    const QString shown = QString::fromStdString(
        NameForFilter(before.toStdString(), extensions_, static_cast<std::size_t>(Filter())));
    if (shown != name->text()) name->setText(shown);
  }

  // The listing shows what the chosen filter's patterns match in any letter
  // case.
  void ListAnyCase() {
    auto* model = findChild<QFileSystemModel*>();
    if (model == nullptr) return;
    QStringList patterns;
    // The patterns stand in the parentheses, separated by blanks.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^)]*)\\)"));
    for (const QString& pattern :
         inParentheses.match(selectedNameFilter()).captured(1).split(' ', Qt::SkipEmptyParts)) {
      QString anyCase;
      for (QChar c : pattern)
        anyCase += c.isLetter() ? QStringLiteral("[%1%2]").arg(c.toLower(), c.toUpper()) : QString(c);
      patterns << anyCase;
    }
    model->setNameFilters(patterns);
  }

  QStringList filters_;
  Replacing replacing_;
  std::optional<QString> nameBeforeChoice_;
  std::vector<std::string> extensionTexts_;
  std::vector<std::string_view> extensions_;
};

class DesktopDialogs final : public Dialogs {
 public:
  void ShowWarning(QWidget* parent, const QString& text) override {
    ShowMessage(parent, QMessageBox::Warning, text);
  }

  void ShowError(QWidget* parent, const QString& text) override {
    ShowMessage(parent, QMessageBox::Critical, text);
  }

  std::optional<SaveChoice> ChooseSaveFile(QWidget* parent, const QStringList& filters, const QString& proposedName,
                                           Replacing replacing) override {
    SaveBox dialog(parent, filters, replacing);
    // Where the last save of this run went; the working folder before.
    if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString path = dialog.selectedFiles().front();
    lastFolder_ = QFileInfo(path).absolutePath();
    return SaveChoice{path, dialog.Filter()};
  }

 private:
  QString lastFolder_;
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

void ShowingErrors(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler) {
  auto withFullStop = [](QString text) {
    if (!text.endsWith('.')) text += '.';
    return text;
  };
  try {
    handler();
  } catch (const std::exception& error) {
    dialogs.ShowError(parent, withFullStop(QString::fromLocal8Bit(error.what())));
  } catch (...) {
    dialogs.ShowError(parent, withFullStop(QString()));
  }
}

}  // namespace tq::desktop
