/*
 * Switches a link widget between its two looks and builds the website's URL. Both looks set the
 * same attributes through one helper, so either fully undoes the other.
 */
#include "windows/about/Link.h"

#include <QWidget>

#include "analysis/text/MakerData.h"
#include "desktop/widgets/QtText.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;

namespace {

// Starts from the widget's current font and palette, so its family and size survive.
void SetLook(QWidget* link, const QColor& color, bool underline) {
  QFont font = link->font();
  font.setBold(true);
  font.setItalic(false);
  font.setStrikeOut(false);
  font.setUnderline(underline);
  link->setFont(font);
  QPalette palette = link->palette();
  palette.setColor(QPalette::WindowText, color);
  link->setPalette(palette);
}

}  // namespace

void ShowLinkHover(QWidget* link) { SetLook(link, QColor(0, 0, 255), true); }

void ShowLinkNormal(QWidget* link) { SetLook(link, QColor(0, 0, 0), false); }

QUrl WebsiteUrl() {
  return QUrl(QStringLiteral("http://") + Utf8Text(WebsiteAddress));
}

}  // namespace tq::windows
