/*
 * Shows the windows, messages, previews and file dialogs of the running procedures in and over one
 * MDI frame. Calls from procedure threads are queued to the GUI thread, which keeps what is open
 * in windows_ and questions_; the user's events go back through ui::postEvent under the window's
 * id. Sweep removes the widgets of answered questions, and refreshBlocking then works out again
 * which windows take input. Closing the frame first asks the procedures to end and is tried again
 * by a timer once they have, or once a time limit has passed.
 */
#include "frontends/qt/qt_front_end.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMessageBox>
#include <QShortcut>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "frontends/qt/file_dialog.h"
#include "frontends/qt/icons.h"
#include "frontends/qt/mdi_window.h"
#include "frontends/qt/message_box.h"
#include "frontends/qt/open_with_program.h"
#include "frontends/qt/preview_view.h"
#include "frontends/qt/window_view.h"
#include "platform/ui/thread.h"
#include "platform/ui/window.h"

namespace kerv::qt {

using Ms = std::chrono::milliseconds;

// The MDI frame; its close goes through the front end, which first ends the procedures.
class QtFrontEnd::Frame : public QMainWindow {
 public:
  explicit Frame(QtFrontEnd& owner) : owner_(owner) {}

 protected:
  // closed is emitted only for a close that is accepted; a refused one may be repeated later by
  // checkClosing.
  void closeEvent(QCloseEvent* event) override {
    if (owner_.frameMayClose()) {
      event->accept();
      emit owner_.closed();
    } else {
      event->ignore();
    }
  }

 private:
  QtFrontEnd& owner_;
};

QtFrontEnd::QtFrontEnd(QObject* parent)
    : QObject(parent), frame_(std::make_unique<Frame>(*this)), units_(QApplication::font()) {
  frame_->setObjectName("frame");
  frame_->setWindowTitle(QApplication::applicationDisplayName());
  area_ = new QMdiArea(frame_.get());
  area_->setObjectName("area");
  area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A window opened over a maximized one (a lookup, an export) opens as a normal window over
  // its caller; only the windows the user starts follow a maximized desktop.
  area_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
  frame_->setCentralWidget(area_);
  frame_->resize(1024, 720);

  // A question can be answered without its widget taking part, so while any are open they are
  // checked every 100 ms. The timer starts in remember and stops in sweep once none are left.
  sweeper_ = new QTimer(this);
  sweeper_->setInterval(100);
  connect(sweeper_, &QTimer::timeout, this, &QtFrontEnd::sweep);
  closer_ = new QTimer(this);
  closer_->setInterval(50);
  connect(closer_, &QTimer::timeout, this, &QtFrontEnd::checkClosing);
  // Registered last, when the frame, the area and both timers exist for the calls that may now
  // arrive.
  ui::setFrontEnd(this);
}

// The procedures are told to close and given up to 10 seconds while this object is still the
// registered front end, so their last calls have one to go to. The GUI thread waits here, so calls
// queued meanwhile are not carried out.
QtFrontEnd::~QtFrontEnd() {
  ui::closeAll();
  if (!ui::joinAll(Ms(10000))) {
    std::fprintf(stderr, "desktop front end: procedure threads still running at the end\n");
  }
  if (ui::currentFrontEnd() == this) ui::setFrontEnd(nullptr);
  mayClose_ = true;
  frame_.reset();
}

QMainWindow* QtFrontEnd::frame() const { return frame_.get(); }

// Gives nullptr for a window that is not shown, which includes one opened by a procedure but still
// waiting in the GUI thread's queue.
WindowView* QtFrontEnd::view(ui::WindowId window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.view;
}

MdiWindow* QtFrontEnd::subWindow(ui::WindowId window) const {
  auto it = windows_.find(window);
  return it == windows_.end() ? nullptr : it->second.sub;
}

std::vector<ui::WindowId> QtFrontEnd::windows() const {
  std::vector<ui::WindowId> out;
  for (const auto& [id, shown] : windows_) out.push_back(id);
  return out;
}

std::vector<PreviewView*> QtFrontEnd::previews() const {
  std::vector<PreviewView*> out;
  for (const Asked& a : questions_) {
    // A question's widget may have deleted itself, and message boxes are not MDI windows; both
    // give nullptr here and are passed over.
    auto* sub = qobject_cast<MdiWindow*>(a.widget.data());
    if (auto* preview = sub ? qobject_cast<PreviewView*>(sub->widget()) : nullptr) {
      if (!a.question->answered()) out.push_back(preview);
    }
  }
  return out;
}

// Procedure threads: every call is queued for the GUI thread and returns at once.

void QtFrontEnd::windowOpened(const ui::WindowSnapshot& window) {
  QMetaObject::invokeMethod(
      this, [this, window] { showWindow(window); }, Qt::QueuedConnection);
}

void QtFrontEnd::windowChanged(const ui::WindowSnapshot& window) {
  QMetaObject::invokeMethod(
      this, [this, window] { changeWindow(window); }, Qt::QueuedConnection);
}

void QtFrontEnd::windowClosed(ui::WindowId window) {
  QMetaObject::invokeMethod(
      this, [this, window] { removeWindow(window); }, Qt::QueuedConnection);
}

// The queued call shares ownership of the question, which keeps it alive until the GUI thread gets
// to it.
void QtFrontEnd::ask(std::shared_ptr<ui::MessageQuestion> question) {
  QMetaObject::invokeMethod(
      this, [this, question] { showMessage(question); }, Qt::QueuedConnection);
}

void QtFrontEnd::preview(std::shared_ptr<ui::PreviewQuestion> question) {
  QMetaObject::invokeMethod(
      this, [this, question] { showPreview(question); }, Qt::QueuedConnection);
}

void QtFrontEnd::pickFile(std::shared_ptr<ui::FileQuestion> question) {
  QMetaObject::invokeMethod(
      this, [this, question] { showFileDialog(question); }, Qt::QueuedConnection);
}

// Not queued, as the caller needs the result: it runs on the calling thread and can hold it for
// about 1.5 seconds while openWithDesktop waits for a verdict.
int QtFrontEnd::openWithProgram(const std::string& path) { return openWithDesktop(path); }

void QtFrontEnd::applicationHalted() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        emit halted();
        // This goes through frameMayClose like a close by the user, so procedures still running
        // are ended first.
        frame_->close();
      },
      Qt::QueuedConnection);
}

// GUI thread.

void QtFrontEnd::showWindow(const ui::WindowSnapshot& snapshot) {
  if (windows_.contains(snapshot.id)) {
    changeWindow(snapshot);
    return;
  }
  const ui::WindowId id = snapshot.id;
  auto* view =
      new WindowView(snapshot, units_, [id](ui::Event e) { ui::postEvent(id, std::move(e)); });
  auto* sub = new MdiWindow;
  // The sub-window takes ownership of the view, so closing it deletes both.
  sub->setWidget(view);
  sub->setWindowTitle(QString::fromStdString(snapshot.title));
  sub->setWindowIcon(iconFor(snapshot.icon));
  area_->addSubWindow(sub);
  windows_[id] = {sub, view, snapshot.geometry};

  connect(sub, &MdiWindow::closeRequested, view, [view] {
    // A disabled view is blocked by a later window or a question of its thread; closing it now
    // would pull it from under them, so the request is dropped.
    if (view->isEnabled()) view->post(ui::Event::window(ui::EventKind::CloseWindow));
  });
  // Esc asks the window to close, as its close box does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), sub);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, view, [view] {
    if (view->isEnabled()) view->post(ui::Event::window(ui::EventKind::CloseWindow));
  });
  // A later snapshot that hides controls lowers the window's least size: it fits again.
  connect(sub, &MdiWindow::laidOut, this, [this, sub] { refit(*sub); });
  connect(sub, &MdiWindow::placeChanged, this, [this, id] {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    // Remembers the place the user gave, so that changeWindow can tell when a snapshot merely
    // repeats it.
    it->second.reported = units_.toUnits(it->second.sub->geometry());
    it->second.view->setPlace(it->second.reported);
  });

  const auto caller = windows_.find(snapshot.parent);
  const bool overCaller = caller != windows_.end();
  // Read before show(), which can make the new window the active one.
  const QMdiSubWindow* active = area_->activeSubWindow();
  const bool maximized = !overCaller && active && active->isMaximized();
  sub->show();
  QRect place = units_.toPixels(snapshot.geometry);
  // Wide enough for its title beside the title bar's buttons.
  QSize wanted = sub->sizeHint();
  wanted.setWidth(
      std::max(wanted.width(), sub->fontMetrics().horizontalAdvance(sub->windowTitle()) + 120));
  // The model's size is used only where it is large enough for the content and title; without one
  // the wanted size is taken. Either is then cut to the room in the frame.
  place.setSize(place.width() > 0 && place.height() > 0 ? place.size().expandedTo(wanted) : wanted);
  place.setSize(fitted(place.size(), *sub));
  // A top left of (0, 0) means no place was given: the window goes over its caller, or stays where
  // the MDI area put it.
  if (place.topLeft().isNull()) {
    place.moveTopLeft(overCaller ? overPlace(caller->second.sub->geometry(), place.size())
                                 : sub->pos());
  }
  sub->place(place);
  if (maximized) sub->showMaximized();
  // Once its layout settled (controls hidden by the first snapshot take no room) the window
  // shrinks into the frame's room when it came out larger.
  QTimer::singleShot(0, sub, [this, sub] { refit(*sub); });
  // The place the window got goes back with its next event, so that a window never moved
  // still saves where it was and how big.
  windows_[id].reported = units_.toUnits(sub->geometry());
  view->setPlace(windows_[id].reported);
  area_->setActiveSubWindow(sub);
  refreshBlocking();
  emit windowShown(id);
}

// Cuts a size to the area, but never below the window's minimum, which is applied last and wins.
// In a room of 1000 by 600, 1200 by 500 becomes 1000 by 500; with a minimum height of 650 it
// becomes 1000 by 650. An area without size yet changes nothing.
QSize QtFrontEnd::fitted(QSize size, const QWidget& sub) const {
  const QSize room = area_->viewport()->size();
  if (room.width() <= 0 || room.height() <= 0) return size;
  return size.boundedTo(room).expandedTo(sub.minimumSizeHint());
}

void QtFrontEnd::refit(MdiWindow& sub) const {
  if (sub.isMaximized()) return;
  // Activating the layout brings the minimum size up to date before fitted() reads it.
  if (QWidget* view = sub.widget(); view && view->layout()) view->layout()->activate();
  const QSize size = fitted(sub.size(), sub);
  // Placed only on a real difference: this runs on every laidOut, and resizing can itself bring
  // about another layout.
  if (size != sub.size()) sub.place(QRect(sub.pos(), size));
}

// Centres the window across its caller and 24 pixels below the caller's top: for a caller at (100,
// 50) that is 600 wide, a window 400 wide goes to (200, 74). It is then pushed back into the area.
QPoint QtFrontEnd::overPlace(const QRect& caller, QSize size) const {
  const QSize room = area_->viewport()->size();
  QPoint at(caller.x() + (caller.width() - size.width()) / 2, caller.y() + 24);
  // The inner max keeps the upper limit at 0 when the window is wider than the room; std::clamp
  // needs limits in order.
  at.setX(std::clamp(at.x(), 0, std::max(0, room.width() - size.width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, room.height() - size.height())));
  return at;
}

void QtFrontEnd::changeWindow(const ui::WindowSnapshot& snapshot) {
  auto it = windows_.find(snapshot.id);
  if (it == windows_.end()) return;
  Shown& shown = it->second;
  // Taken before apply() hands the view the new snapshot, as the comparison below needs the old
  // geometry.
  const ui::Geometry before = shown.view->snapshot().geometry;
  shown.view->apply(snapshot);
  shown.sub->setWindowTitle(QString::fromStdString(snapshot.title));
  if (snapshot.icon != shown.view->snapshot().icon)
    shown.sub->setWindowIcon(iconFor(snapshot.icon));
  // The window moves only if the model changed the geometry to something other than the place last
  // reported. After a drag, a snapshot that still has the old place, or that returns the dragged
  // one, leaves the window where the user put it.
  if (!(snapshot.geometry == before) && !(snapshot.geometry == shown.reported)) {
    QRect place = units_.toPixels(snapshot.geometry);
    if (place.width() <= 0 || place.height() <= 0) place.setSize(shown.sub->size());
    place.setSize(fitted(place.size(), *shown.sub));
    shown.sub->place(place);
    shown.reported = snapshot.geometry;
  } else {
    refit(*shown.sub);
  }
}

void QtFrontEnd::removeWindow(ui::WindowId window) {
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  // Read first, because closeNow() gives up the view for deletion and the erase drops the entry.
  const ui::WindowId parent = it->second.view->snapshot().parent;
  it->second.sub->closeNow();
  windows_.erase(it);
  refreshBlocking();
  // Returns to the caller's window, if it is still open.
  if (auto back = windows_.find(parent); back != windows_.end()) {
    area_->setActiveSubWindow(back->second.sub);
  }
}

// Every question shown passes through here, which starts the sweeping and blocks the windows of
// the asking thread.
void QtFrontEnd::remember(std::shared_ptr<ui::Question> question, QWidget* widget) {
  questions_.push_back({std::move(question), widget});
  sweeper_->start();
  refreshBlocking();
}

void QtFrontEnd::showMessage(std::shared_ptr<ui::MessageQuestion> question) {
  // The answer may have come while this call waited in the queue; then nothing is shown.
  if (question->answered()) return;
  QMessageBox* box = makeMessageBox(question, frame_.get());
  // Queued, so that the sweep runs after the box has finished its own closing.
  connect(box, &QDialog::finished, this, &QtFrontEnd::sweep, Qt::QueuedConnection);
  remember(question, box);
  box->show();
  box->raise();
}

void QtFrontEnd::showPreview(std::shared_ptr<ui::PreviewQuestion> question) {
  if (question->answered()) return;
  auto* view = new PreviewView(question);
  auto* sub = new MdiWindow;
  sub->setWidget(view);
  sub->setWindowTitle(view->windowTitle());
  area_->addSubWindow(sub);
  // The close button counts as the answer Close; the sub-window itself goes away in the sweep that
  // follows.
  connect(sub, &MdiWindow::closeRequested, view,
          [view] { view->finish(ui::PreviewAnswer::Close); });
  connect(view, &PreviewView::done, this, &QtFrontEnd::sweep, Qt::QueuedConnection);
  remember(question, sub);
  sub->show();
  const QSize room = area_->viewport()->size();
  // Fills the area up to a margin of 8 pixels, but is at least 480 by 360: a room of 1000 by 600
  // gives 984 by 584.
  sub->place(QRect(8, 8, std::max(room.width() - 16, 480), std::max(room.height() - 16, 360)));
  area_->setActiveSubWindow(sub);
}

void QtFrontEnd::showFileDialog(std::shared_ptr<ui::FileQuestion> question) {
  if (question->answered()) return;
  QFileDialog* dialog = makeFileDialog(question, frame_.get());
  connect(dialog, &QDialog::finished, this, &QtFrontEnd::sweep, Qt::QueuedConnection);
  remember(question, dialog);
  dialog->show();
}

void QtFrontEnd::sweep() {
  std::vector<QPointer<QWidget>> done;
  // Answered questions leave the list before any widget is closed, so whatever a close sets off
  // already sees the shorter list.
  std::erase_if(questions_, [&](const Asked& a) {
    if (!a.question->answered()) return false;
    done.push_back(a.widget);
    return true;
  });
  for (const QPointer<QWidget>& widget : done) {
    if (auto* sub = qobject_cast<MdiWindow*>(widget.data())) {
      // A plain close() on an MdiWindow would only emit closeRequested. Boxes and dialogs can be
      // closed directly, unless they are already gone and the pointer is null.
      sub->closeNow();
    } else if (widget) {
      widget->close();
    }
  }
  if (questions_.empty()) sweeper_->stop();
  if (!done.empty()) refreshBlocking();
}

// A window takes input only if its thread has no window with a greater id and no open question.
// With windows 3 and 5 on one thread and 4 on another, 3 is disabled while 4 and 5 stay enabled.
// It must run after each change to windows_ or questions_.
void QtFrontEnd::refreshBlocking() {
  for (auto& [id, shown] : windows_) {
    const std::uint64_t thread = shown.view->snapshot().thread;
    bool blocked = false;
    for (const auto& [other, otherShown] : windows_) {
      if (other > id && otherShown.view->snapshot().thread == thread) blocked = true;
    }
    for (const Asked& a : questions_) {
      if (a.question->thread() == thread && !a.question->answered()) blocked = true;
    }
    shown.view->setEnabled(!blocked);
  }
}

bool QtFrontEnd::frameMayClose() {
  // A wait of zero only asks whether the procedures have ended.
  if (mayClose_ || ui::joinAll(Ms(0))) return true;
  // Only the first refused close sets the deadline and tells the windows to close; trying again
  // meanwhile does not extend the time.
  if (!ending_) {
    ending_ = true;
    closingDeadline_ = std::chrono::steady_clock::now() + closingLimit_;
    ui::closeAll();
    closer_->start();
  }
  sweep();
  return false;
}

// Runs every 50 ms after a refused close, until the procedures have ended or the deadline has
// passed; in the latter case the frame closes all the same and a line goes to stderr.
void QtFrontEnd::checkClosing() {
  sweep();
  const bool ended = ui::joinAll(Ms(0));
  if (!ended && std::chrono::steady_clock::now() < closingDeadline_) return;
  if (!ended) std::fprintf(stderr, "desktop front end: procedures still running at close\n");
  closer_->stop();
  ending_ = false;
  // Set only around this close(), which calls closeEvent before it returns. Afterwards a later
  // close is checked afresh.
  mayClose_ = true;
  frame_->close();
  mayClose_ = false;
}

}  // namespace kerv::qt
