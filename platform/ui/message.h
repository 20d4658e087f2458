#pragma once
// Message boxes: a question the procedure thread asks the user and waits for. The answer is
// the button pressed. In the text a "|" breaks the line.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/events.h"

namespace kerv::ui {

enum class Icon { None, Information, Question, Exclamation, Hand };
inline constexpr Icon Warning = Icon::Exclamation;
inline constexpr Icon Stop = Icon::Hand;

// Buttons, combinable: Yes | No.
enum Button : unsigned {
  NoButton = 0,
  OK = 1,
  Yes = 2,
  No = 4,
  Cancel = 8,
  Abort = 16,
  Retry = 32,
  Ignore = 64,
};
using Buttons = unsigned;

const char* buttonName(Button b);
const char* iconName(Icon icon);

struct Message {
  std::string text;  // "|" breaks lines
  std::string caption;
  Icon icon = Icon::None;
  Buttons buttons = OK;
  Button defaultButton = OK;
  bool halt = false;   // the halt message: Abort ends the application, Ignore goes on
  WindowId owner = 0;  // the window the message stands over (0 none)

  std::vector<std::string> lines() const;  // the text split at "|"
  // The answer when nobody can be asked (the application is closing): Cancel when offered,
  // else the default button.
  Button closingAnswer() const;
};

// Shows a message box and returns the button pressed. Without a default, the first button
// offered (in the order OK, Yes, No, Cancel, Abort, Retry, Ignore) is the default.
Button message(std::string_view text, std::string_view caption = "", Icon icon = Icon::None,
               Buttons buttons = OK, Button defaultButton = NoButton);

// Thrown on the procedure thread when the user chose to end the application in the halt
// message; the thread's procedures unwind and the application closes.
class Halt : public std::exception {
 public:
  const char* what() const noexcept override { return "the user ended the application"; }
};

// The halt message: the user may end the application (Halt is thrown) or go on (it returns).
void stop(std::string_view text);

}  // namespace kerv::ui
