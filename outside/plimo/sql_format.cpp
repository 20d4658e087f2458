#include "outside/plimo/sql_format.h"

#include "platform/data/sql_literal.h"

namespace plimo {

std::string FNSQLFMT(std::string_view text) { return kerv::data::quote(text); }

}  // namespace plimo
