#pragma once
// The list export's printed form: the list as report pages, the title and the column titles
// heading every page, the page number at its foot.
#include "outside/vekora/export_sheet.h"
#include "platform/report/page_list.h"

namespace vekora {

// Columns share the page's width in proportion to their widths (a hidden column takes the
// width of its title); a list wider than a portrait page prints across a landscape one.
kerv::report::PageList printSheet(const ExportSheet& sheet);

}  // namespace vekora
