/*
 * Carries a procedure thread's questions to the registered front end and brings the answers back.
 * preview() and pickFile() build a shared question, publish the thread's windows, pass the
 * question through Runtime::ask and then read its result. An answer is stored under the runtime
 * mutex before settled() wakes the asking thread, and later answers are turned away. A preview's
 * pages have a mutex of their own, because they belong to the caller and are given up once the
 * wait is over.
 */
#include "platform/ui/front_end.h"

#include <mutex>

#include <atomic>
#include <stdexcept>

#include "platform/ui/runtime.h"
#include "platform/ui/window.h"

namespace kerv::ui {
namespace {

std::atomic<FrontEnd*> frontEndInUse{nullptr};

}  // namespace

FrontEnd* currentFrontEnd() { return frontEndInUse.load(); }
void setFrontEnd(FrontEnd* frontEnd) { frontEndInUse.store(frontEnd); }

WindowId currentWindowId() {
  Runtime& rt = Runtime::get();
  std::lock_guard lock(rt.mutex);
  ThreadRecord& me = rt.current();
  return me.windows.empty() ? 0 : me.windows.back()->id();
}

void publishThreadWindows() {
  std::vector<Window*> windows;
  {
    Runtime& rt = Runtime::get();
    std::lock_guard lock(rt.mutex);
    // The list is copied under the lock and published after its release, so this function does not
    // hold the runtime mutex while publish() runs.
    windows = rt.current().windows;
  }
  for (Window* w : windows) w->publish();
}

std::unique_lock<std::mutex> Question::lock() { return std::unique_lock(Runtime::get().mutex); }

bool Question::answered() const {
  auto l = lock();
  return answered_;
}

void Question::settled() {
  answered_ = true;
  Runtime::get().wake(this);
}

bool MessageQuestion::answer(Button b) {
  // Yes | No is 6, so Cancel (8) is refused and the question stays open; NoButton (0) is refused
  // whatever the mask.
  if ((message_.buttons & b) == 0) return false;
  auto l = lock();
  if (answeredLocked()) return false;
  result_ = b;
  settled();
  return true;
}

void MessageQuestion::settleClosing() {
  result_ = message_.closingAnswer();
  settled();
}

int PreviewQuestion::pageCount() {
  std::lock_guard l(pagesMutex_);
  if (!pages_) throw std::logic_error("the preview is over");
  return pages_->pageCount();
}

report::Page PreviewQuestion::page(int index) {
  std::lock_guard l(pagesMutex_);
  if (!pages_) throw std::logic_error("the preview is over");
  if (index < 0 || index >= pages_->pageCount()) throw std::out_of_range("no such page");
  return pages_->page(index);
}

bool PreviewQuestion::answer(PreviewAnswer a) {
  auto l = lock();
  if (answeredLocked()) return false;
  result_ = a;
  settled();
  return true;
}

// Waits for a page read in progress, since page() holds the same mutex throughout; later reads
// throw instead of touching the caller's pages.
void PreviewQuestion::finish() {
  std::lock_guard l(pagesMutex_);
  pages_ = nullptr;
}

void PreviewQuestion::settleClosing() {
  result_ = PreviewAnswer::Close;
  settled();
}

bool FileQuestion::answer(std::optional<std::string> path) {
  auto l = lock();
  if (answeredLocked()) return false;
  result_ = std::move(path);
  settled();
  return true;
}

void FileQuestion::settleClosing() {
  result_.reset();
  settled();
}

PreviewAnswer preview(report::PageSource& pages, std::string_view title) {
  auto q = std::make_shared<PreviewQuestion>(currentWindowId(), std::string(title), pages);
  publishThreadWindows();
  Runtime::get().ask(q, [&](FrontEnd& fe) { fe.preview(q); });
  q->finish();
  return q->result();
}

std::optional<std::string> pickFile(FileDialog dialog) {
  auto q = std::make_shared<FileQuestion>(currentWindowId(), std::move(dialog));
  publishThreadWindows();
  Runtime::get().ask(q, [&](FrontEnd& fe) { fe.pickFile(q); });
  return q->result();
}

int openWithProgram(const std::string& path) {
  constexpr int kNoAssociation = 31;
  // Read once, so the test and the call use the same pointer even if setFrontEnd() runs in
  // between.
  FrontEnd* fe = currentFrontEnd();
  return fe ? fe->openWithProgram(path) : kNoAssociation;
}

namespace {
std::mutex clipboardMutex;
std::string clipboard;
}  // namespace

void copyToClipboard(std::string_view text) {
  {
    std::lock_guard lock(clipboardMutex);
    clipboard = text;
  }
  // Called after the clipboard mutex is released, so a front end can call clipboardText() from
  // here without deadlock.
  if (FrontEnd* fe = currentFrontEnd()) fe->clipboardChanged(std::string(text));
}

std::string clipboardText() {
  std::lock_guard lock(clipboardMutex);
  return clipboard;
}

}  // namespace kerv::ui
