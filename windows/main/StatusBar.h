#pragma once

// The window's status bar: a gradient strip with fields of fixed width
// stacked from its left edge, the rest left empty. A field reports mouse
// moves, the mouse leaving and clicks, so it can serve as a link.

#include <QLabel>
#include <QWidget>

namespace tq::windows {

class StatusField : public QLabel {
  Q_OBJECT

 public:
  StatusField(const QString& caption, int width, QWidget* parent);
  // Room kept inside the field's edges, in pixels.
  void SetBorderWidth(int pixels);

 signals:
  void MouseMoved();
  void MouseLeft();
  void Clicked();

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class StatusBar : public QWidget {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent);
  // Adds a field of the given width right of the last one.
  StatusField* AddField(const QString& caption, int width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int nextLeft_ = 0;
};

}  // namespace tq::windows
