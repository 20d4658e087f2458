/*
 * Turns message() and stop() calls into questions the procedure thread waits on. Both fill a
 * Message and hand it to ask(), which settles its buttons and owner, publishes the thread's
 * windows and returns the button chosen. stop() alone turns an answer into an exception, throwing
 * Halt on Abort.
 */
#include "platform/ui/message.h"

#include <array>
#include <memory>

#include "platform/ui/front_end.h"
#include "platform/ui/runtime.h"

namespace kerv::ui {

namespace {

constexpr std::array kButtonOrder = {OK, Yes, No, Cancel, Abort, Retry, Ignore};

Button firstOffered(Buttons buttons) {
  for (Button b : kButtonOrder) {
    if (buttons & b) return b;
  }
  return OK;
}

}  // namespace

const char* buttonName(Button b) {
  switch (b) {
    case OK:
      return "OK";
    case Yes:
      return "Yes";
    case No:
      return "No";
    case Cancel:
      return "Cancel";
    case Abort:
      return "Abort";
    case Retry:
      return "Retry";
    case Ignore:
      return "Ignore";
    case NoButton:
      break;
  }
  return "none";
}

const char* iconName(Icon icon) {
  switch (icon) {
    case Icon::None:
      return "none";
    case Icon::Information:
      return "information";
    case Icon::Question:
      return "question";
    case Icon::Exclamation:
      return "exclamation";
    case Icon::Hand:
      return "hand";
  }
  return "none";
}

// Empty pieces are kept: "A||B" gives "A", "" and "B", and an empty text gives one empty line.
std::vector<std::string> Message::lines() const {
  std::vector<std::string> out;
  std::string_view rest = text;
  for (;;) {
    const std::size_t bar = rest.find('|');
    out.emplace_back(rest.substr(0, bar));
    if (bar == std::string_view::npos) return out;
    rest.remove_prefix(bar + 1);
  }
}

Button Message::closingAnswer() const {
  // Ignore comes first so that a halt message settled by closing returns from stop() instead of
  // throwing Halt.
  if (halt) return Ignore;
  return (buttons & Cancel) ? Cancel : defaultButton;
}

namespace {

Button ask(Message m) {
  if (m.buttons == 0) m.buttons = OK;
  // Runs after the empty mask has become OK, so there is a button to find. Yes | No (6) with
  // NoButton (0) gives 0 here and the default becomes Yes, which is then also its closing answer.
  if ((m.buttons & m.defaultButton) == 0) m.defaultButton = firstOffered(m.buttons);
  m.owner = currentWindowId();
  auto q = std::make_shared<MessageQuestion>(std::move(m));
  publishThreadWindows();
  Runtime::get().ask(q, [&](FrontEnd& fe) { fe.ask(q); });
  return q->result();
}

}  // namespace

Button message(std::string_view text, std::string_view caption, Icon icon, Buttons buttons,
               Button defaultButton) {
  Message m;
  m.text = text;
  m.caption = caption;
  m.icon = icon;
  m.buttons = buttons;
  m.defaultButton = defaultButton;
  return ask(std::move(m));
}

void stop(std::string_view text) {
  Message m;
  m.text = text;
  m.icon = Icon::Hand;
  m.buttons = Abort | Ignore;
  m.defaultButton = Ignore;
  m.halt = true;
  if (ask(std::move(m)) == Abort) throw Halt();
}

}  // namespace kerv::ui
