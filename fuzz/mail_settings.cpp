// The mail settings reader: any settings file reads without harm, and a password in a file
// that others may read is never taken.
#include "outside/vekora/mail_settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  for (const char* variable : {"KERV_SMTP_URL", "KERV_SMTP_USER", "KERV_SMTP_PASSWORD",
                               "KERV_MAIL_FROM", "KERV_MAIL_TO", "KERV_MAIL_OUTBOX"})
    unsetenv(variable);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool shared = data[0] & 1;  // the file readable by others
  const std::string file = kerv::fuzz::scratchFolder() + "/mail.conf";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  chmod(file.c_str(), shared ? 0644 : 0600);
  setenv("KERV_MAIL_SETTINGS", file.c_str(), 1);
  const vekora::LoadedMailSettings loaded = vekora::loadMailSettings();
  if (shared)
    kerv::fuzz::require(loaded.settings.password.empty(),
                        "no password is taken from a file others may read");
  kerv::fuzz::require(!loaded.settings.outbox.empty(), "mail always has an outbox");
  return 0;
}
