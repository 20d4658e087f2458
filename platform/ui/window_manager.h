#pragma once
// The window manager every procedure derives its own from. Run() is the procedure's life:
//
//   Init()      fatal: no window, Run returns the cancelled response
//   Open()      when Init did not open the window itself
//   Ask()       the event loop: each event goes through TakeEvent()
//   Kill()
//
// TakeEvent sends field events to TakeFieldEvent (Accepted -> TakeAccepted, NewSelection and
// TabChanged -> TakeNewSelection, Selected -> TakeSelected, Rejected -> TakeRejected) and
// window events to TakeWindowEvent (CloseWindow and CloseDown -> TakeCloseEvent, User ->
// TakeNotify). Handlers return Level::Notify to say they consumed the event.
//
// A derived class that overrides one Run() overload hides the other: add
// `using WindowManager::Run;` to it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/request.h"
#include "platform/ui/window.h"

namespace kerv::ui {

class ErrorManager;
class Translator;

// Takes part in a window manager's life: browses and processes reset with the window and
// may consume its events.
class WindowComponent {
 public:
  virtual ~WindowComponent() = default;
  virtual void Reset(bool force) = 0;
  virtual Level TakeEvent() { return Level::Benign; }
};

class WindowManager {
 public:
  explicit WindowManager(Window& window);
  virtual ~WindowManager() = default;
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // The request the procedure was called with (procedures copy it from their request global
  // in Init), the response Run() returns, and whether tables and window were opened.
  int Request = 0;
  int Response = 0;
  bool FilesOpened = false;
  bool Opened = false;
  ErrorManager* Errors = nullptr;

  virtual Level Ask();
  virtual Level Init();
  virtual Level Kill();
  virtual Level Open();
  virtual Level PrimeFields();
  virtual void Reset(bool force = false);
  virtual int Run();
  // A lookup: the window's numbered lookup procedure called with a request; without lookups,
  // the cancelled response.
  virtual int Run(int number, int request);
  virtual void SetAlerts();
  // Ends the window with the response, as soon as the current event is done.
  virtual void SetResponse(int response);
  virtual Level TakeAccepted();
  virtual Level TakeCompleted();
  virtual Level TakeCloseEvent();
  virtual Level TakeEvent();
  virtual Level TakeFieldEvent();
  virtual Level TakeNewSelection();
  virtual Level TakeNotify(int code, long long param);
  virtual Level TakeRejected();
  virtual Level TakeSelected();
  virtual Level TakeWindowEvent();
  // Copies what the user changed in the window into its variables.
  virtual void Update();

  // Accepting the control ends the window with the response (a close or cancel button with
  // RequestCancelled, an OK button with RequestCompleted, which goes through TakeCompleted).
  void AddItem(std::string_view control, int response);
  void AddItem(Translator& translator);
  void AddItem(WindowComponent& component);

  Window& window() { return window_; }
  const Event& event() const { return window_.event(); }
  // True once the window is to close (a response was set, or the application is ending).
  bool closing() const { return closing_; }
  // Takes every event already waiting without blocking: long runs call it between rows so
  // the window repaints and its buttons are heard. Returns closing().
  bool ProcessPending();

 private:
  Window& window_;
  std::vector<std::pair<std::string, int>> items_;  // upper-cased control, response
  std::vector<WindowComponent*> components_;
  Translator* translator_ = nullptr;
  bool closing_ = false;
  bool dead_ = false;
};

}  // namespace kerv::ui
