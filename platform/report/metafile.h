#pragma once
// A page as a Windows metafile (.wmf): the placeable header, the standard header and the
// drawing records, texts in Windows-1252. Page files of reports are in this format so that
// the page list and the mail hand them on to programs that read metafiles.
#include <string>

#include "platform/report/output_result.h"
#include "platform/report/page.h"

namespace kerv::report {

// The metafile's bytes; one logical unit is a thousandth of an inch.
std::string metafileBytes(const Page& page);
OutputResult writeMetafile(const Page& page, const std::string& path);

}  // namespace kerv::report
