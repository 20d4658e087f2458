#pragma once
// Controls of a window hidden, or shown (`on` false), together.
#include <initializer_list>
#include <string_view>

#include "platform/ui/window.h"

namespace kerv::ui {

inline void hideTogether(Window& window, std::initializer_list<std::string_view> names,
                         bool on = true) {
  for (std::string_view name : names) window.control(name).hide(on);
}

}  // namespace kerv::ui
