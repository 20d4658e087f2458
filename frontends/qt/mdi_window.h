#pragma once
// A sub-window of the frame whose close button asks instead of closing: the window's model
// (or the preview's question) decides. It also tells when the user moved or resized it, and
// when what it holds laid itself out anew (its least size may have changed).
#include <QMdiSubWindow>

namespace kerv::qt {

class MdiWindow : public QMdiSubWindow {
  Q_OBJECT
 public:
  explicit MdiWindow(QWidget* parent = nullptr);

  // Closes for real (the model closed the window).
  void closeNow();
  // Moves or resizes without telling (the model placed the window).
  void place(const QRect& geometry);

 signals:
  void closeRequested();
  void placeChanged();
  void laidOut();

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  bool closing_ = false;
  bool placing_ = false;
};

}  // namespace kerv::qt
