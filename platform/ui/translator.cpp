/*
 * Keeps a table of texts and their translations behind a mutex and applies it to a window's title
 * and controls. A text must match an entry exactly; others come back unchanged.
 */
#include "platform/ui/translator.h"

#include "platform/ui/window.h"

namespace kerv::ui {

void Translator::add(std::string_view text, std::string_view translation) {
  std::lock_guard lock(mutex_);
  table_[std::string(text)] = std::string(translation);
}

std::string Translator::translate(std::string_view text) const {
  std::lock_guard lock(mutex_);
  auto it = table_.find(std::string(text));
  return it == table_.end() ? std::string(text) : it->second;
}

void Translator::translate(Window& window) const {
  {
    // This lock ends with its block, because translate(text) takes the same non-recursive mutex
    // for each text.
    std::lock_guard lock(mutex_);
    if (table_.empty()) return;
  }
  window.setTitle(translate(window.title()));
  for (const auto& c : window.controls()) {
    switch (c->kind()) {
      case ControlKind::Entry:
      case ControlKind::String:
      case ControlKind::Text:
        break;  // values, not texts of the window
      default:
        c->setText(translate(c->text()));
    }
    if (!c->state().prompt.empty()) c->prompt(translate(c->state().prompt));
  }
}

}  // namespace kerv::ui
