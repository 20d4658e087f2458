#pragma once
// O_LETRAS: a whole amount in Spanish words, in upper case, as a cheque or a voucher writes it
// ("DOS MILLONES QUINIENTOS MIL"). The fraction of the amount is dropped (toward zero).
#include <string>

namespace plimo {

std::string O_LETRAS(double amount);

}  // namespace plimo
