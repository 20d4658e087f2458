#pragma once
// O_RELACIONBSC: the value of a field named by strings, for the merge items of a print policy.
//
// The table and the field must be declared in the schema (any case); a name that is not is
// never put into a statement, and gives the not-found text. The row read:
//   - "CIG": the order in the calling thread's CIG record buffer, whatever the third text;
//   - another table, third text given: the row whose (one-field) primary key is that text;
//   - another table, third text blank: the row in the thread's record buffer of that table,
//     for the rows a print leaves there (PRO, CIGD, BCO, BCU, FPF, PLT).
// A missing row gives a text that holds " No encontrado en la Base de Datos". The debug flag
// is accepted and shows nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace plimo {

inline constexpr std::string_view kNotFoundInDatabase = " No encontrado en la Base de Datos";

std::string O_RELACIONBSC(std::string_view table, std::string_view field, std::string_view key,
                          std::uint8_t debug);

}  // namespace plimo
