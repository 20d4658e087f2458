/*
 * Puts the page number and the page count into the texts of a finished page.
 */
#include "outside/vekora/page_count.h"

#include <string>
#include <string_view>
#include <variant>

namespace vekora {

void CONTEOPAGINAS(kerv::report::Page& page, std::int32_t pageCount, std::int32_t pageNumber) {
  const std::string_view placeholder = kPagePlaceholder;
  const std::string numbering = std::to_string(pageNumber) + " de " + std::to_string(pageCount);
  for (kerv::report::Item& item : page.items) {
    auto* text = std::get_if<kerv::report::TextItem>(&item);
    if (!text) continue;
    // The search resumes after the numbering just written, so a text with several placeholders has
    // them all replaced.
    for (std::size_t at = text->text.find(placeholder); at != std::string::npos;
         at = text->text.find(placeholder, at + numbering.size())) {
      text->text.replace(at, placeholder.size(), numbering);
    }
  }
}

}  // namespace vekora
