#pragma once
// A child browse limited to the rows of its parent's highlighted row: its column equal to the
// parent row's key, quoted (no rows while the parent has none highlighted).
//
//   core::RelateToParent(items_, notes_, "A.NDCCNS", &NDC_Record::NDCCNS);
#include <string>
#include <string_view>

#include "core/sql_statement.h"
#include "platform/ui/browse.h"

namespace kerv::core {

template <class R, class Key>
void RelateToParent(ui::BrowseBase& child, ui::BrowseClass<R>& parent, std::string_view column,
                    Key R::*key) {
  child.SetParent(parent, [&parent, column = std::string(column), key] {
    const R* current = parent.current();
    if (!current) return std::string();
    SqlStatement relation(column + " = ");
    relation.value(current->*key);
    return relation.text();
  });
}

}  // namespace kerv::core
