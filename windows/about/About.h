#pragma once

// The About box: product, developer, contact data and a link to the
// website. Built fresh for every showing and destroyed when it closes.

#include <QDialog>

#include "desktop/services/Services.h"

class QFrame;
class QLabel;
class QPushButton;

namespace tq::windows {

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  TAboutBox(desktop::UrlOpener& urls, QWidget* owner);

  QFrame *Panel1, *pnl1;
  QLabel *img1, *lbl1, *lbl2, *lbl3, *lbl4, *lbl6, *lbl7, *lbl8, *Version, *Comments;
  QPushButton* OKButton;

  void OKButtonClick();
  void lbl6Click();
  void lbl6MouseMove();
  void lbl6MouseLeave();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  desktop::UrlOpener& urls_;
};

// The box while it is shown, null at every other time.
extern TAboutBox* AboutBox;

}  // namespace tq::windows
