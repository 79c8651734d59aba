#pragma once

// The two website links look alike: black and bold, and while the mouse
// moves over one, blue, bold and underlined.

#include <QUrl>

class QWidget;

namespace tq::windows {

void ShowLinkHover(QWidget* link);
void ShowLinkNormal(QWidget* link);

// "http://" and the website's host name.
QUrl WebsiteUrl();

}  // namespace tq::windows
