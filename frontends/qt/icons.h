#pragma once
// Icons named by the windows ("BoxOn.ico", "Borrar.ico", ...) as Qt icons: the known names
// map to the style's standard icons or small drawn ones, a name that is a readable image file
// loads it, and anything else gives a null icon (the control then shows its text only).
#include <QIcon>
#include <string_view>

namespace kerv::qt {

QIcon iconFor(std::string_view name);  // GUI thread only

}  // namespace kerv::qt
