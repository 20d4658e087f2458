#pragma once
// SQL literals for the statements the data layer writes itself.
#include <string>
#include <string_view>

namespace kerv::data {

// The text as an SQL string literal: trailing blanks dropped, quotes doubled, wrapped in
// single quotes. No value quoted so can change what a statement does.
std::string quote(std::string_view text);

// An identifier as the database folds unquoted names (PostgreSQL lowercases them),
// in double quotes, so reserved words work as table and column names.
std::string quoteIdentifier(std::string_view name, bool lowercase);

}  // namespace kerv::data
