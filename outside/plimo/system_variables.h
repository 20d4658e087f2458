#pragma once
// System variables (table VSV), read by identifier.
#include <cstdint>
#include <string>
#include <string_view>

namespace plimo {

// The value (DATO) of the system variable, without trailing blanks.
//
// A variable without a row gives the default, and the row is stored (identifier,
// description, type, and the default as value and as default value) so that an
// administrator finds it and can edit it. Storing joins the caller's transaction when the
// calling thread holds one; should that transaction roll back, the row is simply stored
// again by the next read. A row that another thread stored meanwhile (the duplicate), or a
// store that fails for any other reason, does not fail the read: the default is returned.
//
// The flag selects nothing here: 0 and 1 read the same way. A "Numerica" variable's value is
// converted by the caller (a blank value reads as 0).
std::string LEERVSV(std::string_view identifier, std::uint8_t flag, std::string_view description,
                    std::string_view type, std::string_view defaultValue);

}  // namespace plimo
