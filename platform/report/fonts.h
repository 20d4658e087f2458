#pragma once
// Report typefaces on this system: the names reports use (Arial, Times New Roman, Courier
// New, Garamond, Tahoma, ...) map to installed families of the same metrics, so that text
// fits where the layout puts it. Sizes are set in thousandths of an inch, the unit of pages.
#include <cairo.h>

#include <string>
#include <string_view>

#include "platform/report/page.h"

namespace kerv::report {

// The installed family that stands in for the typeface (found through fontconfig).
std::string installedFamily(std::string_view typeface);

// Makes the font the context's current font, for a user space in thousandths of an inch.
void selectFont(cairo_t* cr, const Font& font);

// The advance width of the text in the font, in thousandths of an inch.
double textWidth(const Font& font, std::string_view text);

}  // namespace kerv::report
