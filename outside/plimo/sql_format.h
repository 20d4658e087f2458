#pragma once
// The one quoting function every statement's values go through.
#include <string>
#include <string_view>

namespace plimo {

// The value as an SQL string literal: without its trailing blanks, single quotes doubled,
// wrapped in single quotes; a blank value gives ''. No value quoted so can change what a
// statement does, and a blank compares equal to an empty column.
std::string FNSQLFMT(std::string_view text);

}  // namespace plimo
