#pragma once
// Page numbering of a finished report's pages.
#include <cstdint>

#include "platform/report/page.h"

namespace vekora {

// The placeholder a page header prints where the page numbering goes.
inline constexpr const char* kPagePlaceholder = "xxxxx de xxxxx";

// Numbers one page of a report of `pageCount` pages: every text of the page that shows the
// placeholder shows "<pageNumber> de <pageCount>" in its place ("Pagina xxxxx de xxxxx"
// becomes "Pagina 2 de 7"). A page without the placeholder is left as it is.
void CONTEOPAGINAS(kerv::report::Page& page, std::int32_t pageCount, std::int32_t pageNumber);

}  // namespace vekora
