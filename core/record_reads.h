#pragma once
// The reads that show a list row's third party and imputation: the record buffer holds the
// row's record, or is cleared when there is none.
#include <string_view>

namespace kerv::core {

// The third party of a row into the PRO record buffer, cleared when there is none; whether
// there is one.
bool readThirdParty(std::string_view idTercero);
// The company's imputation of a row into the IPF record buffer, cleared when there is none;
// whether there is one.
bool readImputation(std::string_view imputacion);

}  // namespace kerv::core
