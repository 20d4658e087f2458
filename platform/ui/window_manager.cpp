/*
 * Runs a procedure's window from Init() to Kill() and turns each event into a call on an
 * overridable handler. Run() opens the window, Ask() loops until closing_ is set or the window is
 * no longer open, and the handlers end the loop through SetResponse(). Response 0 stands for no
 * answer yet and becomes RequestCancelled by the time Run() returns. Components and the translator
 * are kept as plain pointers, so they have to outlive their use here.
 */
#include "platform/ui/window_manager.h"

#include "platform/ui/translator.h"

namespace kerv::ui {

WindowManager::WindowManager(Window& window) : window_(window) {}

// Resets the state of an earlier run, so the same manager can be run again and Kill() works once
// more.
Level WindowManager::Init() {
  Response = 0;
  closing_ = false;
  dead_ = false;
  return Level::Benign;
}

Level WindowManager::Open() {
  // Translated before opening, so the first snapshot already carries the translated texts.
  if (translator_) translator_->translate(window_);
  window_.open();
  Opened = true;
  return Level::Benign;
}

Level WindowManager::Ask() {
  if (!window_.isOpen()) Open();
  window_.display();
  while (!closing_ && window_.accept()) TakeEvent();
  return Level::Benign;
}

Level WindowManager::Kill() {
  // A repeated call answers Notify and does nothing, which lets a derived Kill() clean up only
  // once.
  if (dead_) return Level::Notify;
  dead_ = true;
  window_.close();
  return Level::Benign;
}

Level WindowManager::PrimeFields() { return Level::Benign; }

void WindowManager::Reset(bool force) {
  // Components go first, so values they put into variables are shown by the display() that
  // follows.
  for (WindowComponent* c : components_) c->Reset(force);
  window_.display();
}

int WindowManager::Run() {
  if (Init() != Level::Benign) {
    Response = RequestCancelled;
    return Response;
  }
  if (!window_.isOpen() && !closing_) Open();
  if (!closing_) Ask();
  Kill();
  if (Response == 0) Response = RequestCancelled;
  return Response;
}

int WindowManager::Run(int, int) { return RequestCancelled; }

void WindowManager::SetAlerts() {}

void WindowManager::SetResponse(int response) {
  Response = response;
  closing_ = true;
}

Level WindowManager::TakeEvent() {
  // The first component to answer Notify consumes the event: later components and the window's own
  // handlers do not see it.
  for (WindowComponent* c : components_) {
    if (c->TakeEvent() == Level::Notify) return Level::Notify;
  }
  return event().fieldEvent() ? TakeFieldEvent() : TakeWindowEvent();
}

Level WindowManager::TakeFieldEvent() {
  switch (event().kind) {
    case EventKind::Accepted:
      return TakeAccepted();
    case EventKind::NewSelection:
    case EventKind::TabChanged:
      return TakeNewSelection();
    case EventKind::Selected:
      return TakeSelected();
    case EventKind::Rejected:
      return TakeRejected();
    default:
      return Level::Benign;
  }
}

Level WindowManager::TakeWindowEvent() {
  switch (event().kind) {
    case EventKind::CloseWindow:
      return TakeCloseEvent();
    case EventKind::CloseDown: {
      const Level level = TakeCloseEvent();
      // Covers a derived TakeCloseEvent() that sets no response.
      if (Response == 0) Response = RequestCancelled;
      closing_ = true;  // the application is ending: the window closes whatever was answered
      return level;
    }
    case EventKind::User:
      return TakeNotify(event().code, event().param);
    default:
      return Level::Benign;
  }
}

Level WindowManager::TakeAccepted() {
  const std::string key = nameKey(event().control);
  for (const auto& [control, response] : items_) {
    if (control != key) continue;
    // Completion goes through TakeCompleted(), where a derived class can do its work or refuse
    // before the response is set.
    if (response == RequestCompleted) return TakeCompleted();
    SetResponse(response);
    return Level::Benign;
  }
  return Level::Benign;
}

Level WindowManager::TakeCompleted() {
  SetResponse(RequestCompleted);
  return Level::Benign;
}

Level WindowManager::TakeCloseEvent() {
  // Keeps a response that was set earlier; only 0 turns into cancelled.
  SetResponse(Response == 0 ? RequestCancelled : Response);
  return Level::Benign;
}

Level WindowManager::TakeNewSelection() { return Level::Benign; }
Level WindowManager::TakeNotify(int, long long) { return Level::Benign; }
Level WindowManager::TakeRejected() { return Level::Benign; }
Level WindowManager::TakeSelected() { return Level::Benign; }

void WindowManager::Update() { window_.update(); }

void WindowManager::AddItem(std::string_view control, int response) {
  items_.emplace_back(nameKey(control), response);
}

void WindowManager::AddItem(Translator& translator) { translator_ = &translator; }

void WindowManager::AddItem(WindowComponent& component) { components_.push_back(&component); }

// Stops taking events once one of them closes the window. poll() does not publish, so the changes
// are sent here.
bool WindowManager::ProcessPending() {
  while (!closing_ && window_.poll()) TakeEvent();
  window_.publish();
  return closing_;
}

}  // namespace kerv::ui
