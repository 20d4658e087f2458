#pragma once
// The titles of procedures by their key ("Kerv:RptPreContableCIG"), for what the system
// library shows or sends about a procedure (help, mail). The library that registers its
// procedures gives the source once; without one, or for an unknown key, the key is the title.
#include <functional>
#include <string>
#include <string_view>

namespace vekora {

using ProcedureTitleSource = std::function<std::string(std::string_view key)>;

void setProcedureTitleSource(ProcedureTitleSource source);
std::string procedureTitle(std::string_view key);

}  // namespace vekora
