#include "platform/report/page.h"

#include <algorithm>

namespace kerv::report {

bool isEmpty(const Page& page) {
  return std::all_of(page.items.begin(), page.items.end(), [](const Item& item) {
    const auto* text = std::get_if<TextItem>(&item);
    return text && text->text.find_first_not_of(' ') == std::string::npos;
  });
}

}  // namespace kerv::report
