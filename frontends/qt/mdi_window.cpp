/*
 * Turns the sub-window's close, move and resize events into signals for its owner, unless closing_
 * or placing_ shows that the program itself caused them.
 */
#include "frontends/qt/mdi_window.h"

#include <QCloseEvent>

namespace kerv::qt {

MdiWindow::MdiWindow(QWidget* parent) : QMdiSubWindow(parent) {
  // The sub-window and the widget in it are deleted once a close is accepted, so no pointer to
  // them may be kept after closeNow().
  setAttribute(Qt::WA_DeleteOnClose);
}

void MdiWindow::closeNow() {
  closing_ = true;
  close();
}

// A size without width or height keeps the present size, and a top left of (0, 0) keeps the
// position.
void MdiWindow::place(const QRect& geometry) {
  placing_ = true;
  if (geometry.width() > 0 && geometry.height() > 0) resize(geometry.size());
  if (!geometry.topLeft().isNull()) move(geometry.topLeft());
  placing_ = false;
}

bool MdiWindow::event(QEvent* event) {
  const bool handled = QMdiSubWindow::event(event);
  if (event->type() == QEvent::LayoutRequest) emit laidOut();
  return handled;
}

void MdiWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    QMdiSubWindow::closeEvent(event);
    return;
  }
  event->ignore();
  emit closeRequested();
}

void MdiWindow::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  if (!placing_ && isVisible()) emit placeChanged();
}

void MdiWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  if (!placing_ && isVisible()) emit placeChanged();
}

}  // namespace kerv::qt
