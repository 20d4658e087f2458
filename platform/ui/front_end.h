#pragma once
// The one interface every front end implements (the desktop one, the scripted user of tests
// and batch runs). The ui layer calls it on procedure threads; a front end answers events
// and questions from whatever thread it likes:
//   - windows: windowOpened/Changed/Closed receive snapshots (copies); events go back through
//     postEvent() (window.h);
//   - questions (message boxes, report previews, file dialogs): the procedure thread waits
//     until the front end calls answer() on the question, from any thread, now or later;
//   - opening a file with its associated program returns at once with the shell's code.
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/report/page.h"
#include "platform/ui/message.h"
#include "platform/ui/snapshot.h"

namespace kerv::ui {

// Something a procedure thread waits for. The first answer counts; later ones are ignored.
// Without a front end, and while the application closes, questions get their closing answer
// at once: a message box Cancel when offered, else its default; a preview Close; a file
// dialog no file.
class Question {
 public:
  virtual ~Question() = default;
  WindowId owner() const { return owner_; }
  std::uint64_t thread() const { return thread_; }
  bool answered() const;

 protected:
  explicit Question(WindowId owner) : owner_(owner) {}
  // Derived questions store their answer under this lock, then call settled().
  static std::unique_lock<std::mutex> lock();
  bool answeredLocked() const { return answered_; }
  void settled();                    // wakes the asking thread; lock held
  virtual void settleClosing() = 0;  // the closing answer; lock held

 private:
  friend struct Runtime;
  WindowId owner_;
  std::uint64_t thread_ = 0;
  bool answered_ = false;
};

class MessageQuestion : public Question {
 public:
  explicit MessageQuestion(Message m) : Question(m.owner), message_(std::move(m)) {}
  const Message& message() const { return message_; }
  // false when the question was answered already or the button was not offered
  bool answer(Button b);
  Button result() const { return result_; }

 private:
  void settleClosing() override;
  Message message_;
  Button result_ = NoButton;
};

enum class PreviewAnswer { Print, Close };

// A report preview. Pages are read on demand and copied; they can be read until answered.
class PreviewQuestion : public Question {
 public:
  PreviewQuestion(WindowId owner, std::string title, report::PageSource& pages)
      : Question(owner), title_(std::move(title)), pages_(&pages) {}
  const std::string& title() const { return title_; }
  int pageCount();
  report::Page page(int index);  // 0-based; std::out_of_range outside, logic_error when over
  bool answer(PreviewAnswer a);
  PreviewAnswer result() const { return result_; }
  void finish();  // the asking thread takes its pages back

 private:
  void settleClosing() override;
  std::string title_;
  std::mutex pagesMutex_;
  report::PageSource* pages_;
  PreviewAnswer result_ = PreviewAnswer::Close;
};

struct FileDialog {
  enum class Mode { Open, Save };
  std::string title;
  Mode mode = Mode::Open;
  std::string path;  // proposed file or folder
  // Pairs of description and patterns: {"Texto", "*.txt"}, {"Todos", "*.*"}
  std::vector<std::pair<std::string, std::string>> filters;
};

class FileQuestion : public Question {
 public:
  FileQuestion(WindowId owner, FileDialog d) : Question(owner), dialog_(std::move(d)) {}
  const FileDialog& dialog() const { return dialog_; }
  bool answer(std::optional<std::string> path);  // nullopt: cancelled
  const std::optional<std::string>& result() const { return result_; }

 private:
  void settleClosing() override;
  FileDialog dialog_;
  std::optional<std::string> result_;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  virtual void windowOpened(const WindowSnapshot& window) = 0;
  virtual void windowChanged(const WindowSnapshot& window) = 0;
  virtual void windowClosed(WindowId window) = 0;
  virtual void ask(std::shared_ptr<MessageQuestion> question) = 0;
  virtual void preview(std::shared_ptr<PreviewQuestion> question) = 0;
  virtual void pickFile(std::shared_ptr<FileQuestion> question) = 0;
  // Opens a file with the program associated with its type, without waiting for it. Returns
  // the shell's code: above 32 success; 0, 2, 3, 5, 8, 31 ... the shell's failures.
  virtual int openWithProgram(const std::string& path) = 0;
  // The user ended the application from a halt message; the host should close.
  virtual void applicationHalted() {}
  // A procedure copied a text to the clipboard (the desktop's clipboard takes it).
  virtual void clipboardChanged(const std::string& /*text*/) {}
};

// The process's front end, set by the host or a test; null when none.
FrontEnd* currentFrontEnd();
void setFrontEnd(FrontEnd* frontEnd);

// Shows a report preview and waits for the user to print or close it. Without a front end,
// and while the application closes, the answer is Close.
PreviewAnswer preview(report::PageSource& pages, std::string_view title);
// Asks for a file name; nullopt when cancelled or when there is no front end.
std::optional<std::string> pickFile(FileDialog dialog);
// Opens a file with its associated program; without a front end, 31 (no program associated).
int openWithProgram(const std::string& path);
// The clipboard: the text copied last is kept here, process-wide, and handed to the front end.
void copyToClipboard(std::string_view text);
std::string clipboardText();

}  // namespace kerv::ui
