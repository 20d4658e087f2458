#pragma once
// The pages of a report as a PDF document: one PDF page per page, of the page's size and
// orientation.
#include <string>

#include "platform/report/output_result.h"
#include "platform/report/page.h"

namespace kerv::report {

OutputResult renderPdf(PageSource& pages, const std::string& path);

}  // namespace kerv::report
