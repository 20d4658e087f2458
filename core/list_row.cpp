#include "core/list_row.h"

#include <string>
#include <string_view>

namespace kerv::core {

std::string selectList(std::string list, std::string_view table) {
  constexpr std::string_view kTable = "{T}";
  for (std::size_t at = list.find(kTable); at != std::string::npos;
       at = list.find(kTable, at + table.size())) {
    list.replace(at, kTable.size(), table);
  }
  return list;
}

}  // namespace kerv::core
