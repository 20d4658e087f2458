#pragma once
// The controls a form declares inside one tab or group of its window, in window order, each
// placed inside that page once: its entries with their prompt, and its entries and buttons
// secured (the rights rules address them); its strings, checks, choices and groups are not.
//
//   ui::PageControls page(window(), "?Tab:1");
//   page.entry("?DFR:IDTERCERO", DFR.IDTERCERO, "@s20", "Tercero :");
//   page.entry("?DFR:MONEDA", DFR.MONEDA, "@s3", "Moneda :", "?CALLLOOKUP:3");  // its button
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/window.h"

namespace kerv::ui {

class PageControls {
 public:
  PageControls(Window& window, std::string page) : window_(window), page_(std::move(page)) {}

  Control& entry(std::string name, VarRef var, std::string picture, std::string prompt) {
    return in(window_.entry(std::move(name), std::move(var), std::move(picture)))
        .prompt(std::move(prompt))
        .secure();
  }
  // The entry with its button (a lookup's or the calendar's) right after it.
  Control& entry(std::string name, VarRef var, std::string picture, std::string prompt,
                 std::string button) {
    Control& declared =
        entry(std::move(name), std::move(var), std::move(picture), std::move(prompt));
    this->button(std::move(button));
    return declared;
  }
  Control& button(std::string name, std::string text = "...") {
    return in(window_.button(std::move(name), std::move(text))).secure();
  }
  Control& string(std::string name, VarRef var, std::string picture) {
    return in(window_.string(std::move(name), std::move(var), std::move(picture)));
  }
  Control& choice(std::string name, VarRef var, std::string_view entries, std::string prompt) {
    return in(window_.choice(std::move(name), std::move(var), entries)).prompt(std::move(prompt));
  }
  Control& check(std::string name, std::string text, VarRef var) {
    return in(window_.check(std::move(name), std::move(text), std::move(var)));
  }
  Control& group(std::string name, std::string text) {
    return in(window_.group(std::move(name), std::move(text)));
  }
  Control& prompt(std::string name, std::string text) {
    return in(window_.prompt(std::move(name), std::move(text)));
  }

 private:
  Control& in(Control& control) { return control.inside(page_); }

  Window& window_;
  std::string page_;
};

}  // namespace kerv::ui
