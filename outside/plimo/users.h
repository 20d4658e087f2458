#pragma once
// What the accounting functions know of a user.
#include <cstdint>
#include <string_view>

namespace plimo {

// Non-zero when the user may see only the documents he created (the user's SOLOPROPIOS in
// the users table VKUSR); 0 for an unknown user.
std::uint8_t OEXISTUSR(std::string_view user);

}  // namespace plimo
