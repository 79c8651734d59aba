/*
 * Builds and updates the labels and line edits that windows share; the functions keep no state and
 * read what they need back from the widget or its parent.
 */
#include "desktop/widgets/Controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "desktop/widgets/CachedPanelStyle.h"

namespace tq::desktop {

QLineEdit* ResultBox(QWidget* parent, const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  // setStyle takes no ownership, so every result box can share the one style object.
  box->setStyle(CachedPanels());
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, kSkyBlue);
  box->setPalette(palette);
  return box;
}

void PlaceLabelled(QGridLayout* grid, int row, int column, QLabel* label, QWidget* box) {
  label->setBuddy(box);
  QString name = label->text().trimmed();
  name.remove('&');  // the access letter's marker is not read out
  // InputReader's warning for an empty box can quote this name.
  box->setAccessibleName(name);
  grid->addWidget(label, row, column);
  grid->addWidget(box, row, column + 1);
}

void SetFixedByChoice(QLineEdit* box, bool fixed) {
  box->setReadOnly(fixed);
  box->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
  QPalette palette = box->palette();
  // Taken from the parent, since an earlier call may have overwritten Base in the box's own
  // palette; that is how false brings the input colour back.
  const QPalette ordinary = box->parentWidget() != nullptr ? box->parentWidget()->palette() : QPalette();
  palette.setColor(QPalette::Base, fixed ? ordinary.color(QPalette::Window) : ordinary.color(QPalette::Base));
  box->setPalette(palette);
}

void ShowText(QLineEdit* box, const QString& text) {
  if (box->text() == text) return;
  box->setText(text);
  // setText leaves the cursor at the end, which would scroll a long text's start out of sight.
  box->setCursorPosition(0);
}

QLabel* MessageLine(QWidget* parent, int lines) {
  auto* line = new QLabel(parent);
  line->setObjectName("lblMessage");
  line->setWordWrap(true);
  line->setMinimumHeight(line->fontMetrics().lineSpacing() * lines);
  line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPalette warning = line->palette();
  warning.setColor(QPalette::WindowText, QColor(180, 0, 0));
  line->setPalette(warning);
  return line;
}

void ClearMessage(QLabel* line) { line->setText(QString()); }

}  // namespace tq::desktop
