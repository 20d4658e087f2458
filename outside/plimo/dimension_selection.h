#pragma once
// The user's selection of analytic dimensions: which documents' dimensions he may work with.
#include <cstdint>

namespace plimo {

// 0 when a dimension put into the selection record VEK::SELFSV falls outside the selection of
// the user (GLO::USUARIO) in the record's company, else 1. The selection is kept in PLSEL:
// a dimension with rows there lets only the values listed pass (a blank value only when a
// row with a blank value is listed); a dimension without rows is not restricted, so a user
// without rows passes everything. A failed read passes nothing (0). Both arguments select
// nothing; callers pass 0.
std::uint8_t O_VERSELFSV(std::uint8_t, std::uint8_t);

}  // namespace plimo
