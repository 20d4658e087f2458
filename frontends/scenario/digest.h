#pragma once
// SHA-256 digests of files' bytes, for scenarios that check a file too large to write out.
#include <string>
#include <string_view>

namespace kerv::scenario {

// The digest in lower-case hexadecimal.
std::string sha256Hex(std::string_view bytes);

}  // namespace kerv::scenario
