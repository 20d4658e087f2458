#pragma once
// The desktop front end: every window of the window layer as a sub-window of one MDI frame,
// message boxes, report previews and file dialogs, all on the GUI thread.
//
//   QApplication app(argc, argv);
//   kerv::qt::QtFrontEnd frontEnd;            // becomes the process's front end
//   QMenu* menu = frontEnd.frame()->menuBar()->addMenu("Tesorería");
//   QObject::connect(menu->addAction("Contabilizar"), &QAction::triggered,
//                    [] { kerv::ui::start([] { KERV_WINCONTCIG(); }); });
//   frontEnd.frame()->show();
//   return app.exec();
//
// Procedure threads call the FrontEnd methods; each is handed to the GUI thread through the
// event queue and returns at once, so no procedure thread ever waits for the GUI (questions
// are answered later, from the GUI thread). Procedures never run on the GUI thread.
// Windows opened over another window of the same thread, and windows whose thread waits on a
// question, are disabled until the newer window or the question is done. Closing the frame
// asks every procedure to close (ui::closeAll) and closes the frame when their threads ended.
#include <QMainWindow>
#include <QPointer>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "frontends/qt/dialog_units.h"
#include "platform/ui/front_end.h"

class QMdiArea;
class QTimer;

namespace kerv::qt {

class MdiWindow;
class PreviewView;
class WindowView;

class QtFrontEnd : public QObject, public ui::FrontEnd {
  Q_OBJECT
 public:
  // Made on the GUI thread after the QApplication; it is the process's front end while it lives.
  explicit QtFrontEnd(QObject* parent = nullptr);
  ~QtFrontEnd() override;  // closes every procedure and joins their threads

  QMainWindow* frame() const;
  QMdiArea* area() const { return area_; }
  // How long closing the frame waits for procedures before it closes anyway.
  void setClosingLimit(std::chrono::milliseconds limit) { closingLimit_ = limit; }

  // What is shown now (GUI thread).
  WindowView* view(ui::WindowId window) const;
  MdiWindow* subWindow(ui::WindowId window) const;
  std::vector<ui::WindowId> windows() const;  // in opening order
  std::vector<PreviewView*> previews() const;

  // ui::FrontEnd, called on procedure threads.
  void windowOpened(const ui::WindowSnapshot& window) override;
  void windowChanged(const ui::WindowSnapshot& window) override;
  void windowClosed(ui::WindowId window) override;
  void ask(std::shared_ptr<ui::MessageQuestion> question) override;
  void preview(std::shared_ptr<ui::PreviewQuestion> question) override;
  void pickFile(std::shared_ptr<ui::FileQuestion> question) override;
  int openWithProgram(const std::string& path) override;
  void applicationHalted() override;

 signals:
  void windowShown(quint64 window);
  void halted();  // the user ended the application from a halt message; the frame closes
  void closed();  // the frame closed, its procedures ended (or the closing limit ran out)

 private:
  class Frame;
  struct Shown {
    MdiWindow* sub = nullptr;
    WindowView* view = nullptr;
    ui::Geometry reported;  // the place last reported to the model
  };
  struct Asked {
    std::shared_ptr<ui::Question> question;
    QPointer<QWidget> widget;
  };

  void showWindow(const ui::WindowSnapshot& snapshot);
  void changeWindow(const ui::WindowSnapshot& snapshot);
  // A window's size within the frame's room (a list gives up rows before anything is cut),
  // never below what its controls need.
  QSize fitted(QSize size, const QWidget& sub) const;
  void refit(MdiWindow& sub) const;  // the window's size made fitted, where it is
  // Where a window of `size` opens over its caller's place: centred across it, a little
  // below its title, inside the area.
  QPoint overPlace(const QRect& caller, QSize size) const;
  void removeWindow(ui::WindowId window);
  void showMessage(std::shared_ptr<ui::MessageQuestion> question);
  void showPreview(std::shared_ptr<ui::PreviewQuestion> question);
  void showFileDialog(std::shared_ptr<ui::FileQuestion> question);
  void remember(std::shared_ptr<ui::Question> question, QWidget* widget);
  void sweep();            // drops the dialogs of questions answered (here or elsewhere)
  void refreshBlocking();  // disables windows covered by a newer window or a question
  bool frameMayClose();    // the frame's close: first asks the procedures to end
  void checkClosing();

  std::unique_ptr<Frame> frame_;
  QMdiArea* area_ = nullptr;
  DialogUnits units_;
  std::map<ui::WindowId, Shown> windows_;
  std::vector<Asked> questions_;
  QTimer* sweeper_ = nullptr;
  QTimer* closer_ = nullptr;
  bool ending_ = false;    // closing: waiting for the procedures
  bool mayClose_ = false;  // the procedures ended: the frame may close
  std::chrono::milliseconds closingLimit_{10000};
  std::chrono::steady_clock::time_point closingDeadline_;
};

}  // namespace kerv::qt
