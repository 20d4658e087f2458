#pragma once
// Draws a page's display list on a cairo context whose user space is in thousandths of an
// inch from the page's top left (the preview image and the PDF share it).
#include <cairo.h>

#include "platform/report/page.h"

namespace kerv::report {

void drawPage(cairo_t* cr, const Page& page);

}  // namespace kerv::report
