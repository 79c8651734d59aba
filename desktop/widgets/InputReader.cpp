#include "desktop/widgets/InputReader.h"

#include <QLineEdit>

#include "analysis/text/NumberText.h"
#include "analysis/text/QuotedText.h"
#include "desktop/services/Services.h"

namespace tq::desktop {

using namespace analysis;

InputReader::InputReader(QWidget* window, Dialogs& dialogs, std::string decimalSeparator)
    : window_(window), dialogs_(dialogs), decimalSeparator_(std::move(decimalSeparator)) {}

std::optional<double> InputReader::Read(const QLineEdit* box) const {
  double value = 0;
  if (TryStrToFloat(box->text().toStdString(), decimalSeparator_, value)) return value;
  return std::nullopt;
}

std::optional<double> InputReader::Read(QLineEdit* box, Refusal refusal) {
  const auto value = Read(static_cast<const QLineEdit*>(box));
  if (!value && refusal == Refusal::kWarn) Refuse(box, WarningFor(box));
  return value;
}

QString InputReader::WarningFor(const QLineEdit* box) const {
  const std::string text = box->text().toStdString();
  if (nameEmptyBoxes_ && TrimBlanks(text).empty()) return QString("Enter a value for %1.").arg(box->accessibleName());
  return QString::fromStdString(IllegalValueWarning(text));
}

void InputReader::Refuse(QLineEdit* box, const QString& text) {
  const Once once(*this);
  box->setFocus(Qt::OtherFocusReason);
  dialogs_.ShowWarning(window_, text);
  // Without a window manager, and under some, nothing hands the activation
  // back when the warning closes: the keys would go nowhere, and the next
  // focus change would run no update.
  window_->activateWindow();
  box->setFocus(Qt::OtherFocusReason);
}

}  // namespace tq::desktop
