/*
 * Hashes bytes with libsodium and writes 64 hexadecimal digits. sodium_init may run before each
 * digest: once started it returns 1, and only a negative result throws.
 */
#include "frontends/scenario/digest.h"

#include <sodium.h>

#include <stdexcept>

namespace kerv::scenario {

std::string sha256Hex(std::string_view bytes) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  char hex[2 * crypto_hash_sha256_BYTES + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

}  // namespace kerv::scenario
