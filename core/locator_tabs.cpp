/*
 * Turns typed text into a row selection by scanning the rows in list order.
 */
#include "core/locator_tabs.h"

#include "platform/types/textfuncs.h"

namespace kerv::core {

void selectLocatedRow(ui::WindowManager& manager, std::string_view list, std::size_t rows,
                      const std::function<std::string_view(std::size_t)>& fieldAt,
                      std::string_view text, std::size_t width) {
  const std::string typed = upper(utf8Prefix(clip(text), width));
  // The first pass wants a prefix, the second accepts any position: for B, the rows ABC and BCD
  // select row 2, while ABC alone selects row 1. Blank text is a prefix of every field, so it
  // selects row 1 if there are rows.
  for (bool prefix : {true, false}) {
    for (std::size_t i = 1; i <= rows; ++i) {
      const std::string field = upper(utf8Prefix(clip(fieldAt(i)), width));
      if (prefix ? !field.starts_with(typed) : field.find(typed) == std::string::npos) continue;
      manager.window().control(list).select(static_cast<int>(i));
      manager.window().post(ui::Event::newSelection(std::string(list), static_cast<int>(i)));
      manager.Reset(true);
      return;
    }
  }
  manager.Reset(true);
}

}  // namespace kerv::core
