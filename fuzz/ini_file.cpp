// The INI reader: any file reads without harm; a value stored under a section and key reads
// back as stored, and storing it changes no other value the file held.
#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>

#include "fuzz/fuzz_support.h"
#include "platform/ui/ini_manager.h"
#include "platform/ui/window.h"

namespace {

using kerv::fuzz::require;
using kerv::fuzz::shown;

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Names and values as a program stores them: one line each, a key without '=' that does not
// look like a section.
bool storable(std::string_view section, std::string_view key, std::string_view value) {
  return !hasLineBreak(section) && !hasLineBreak(key) && !hasLineBreak(value) &&
         key.find('=') == std::string_view::npos && (key.empty() || key.front() != '[');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(40);
  const std::string key = in.ConsumeRandomLengthString(20);
  const std::string value = in.ConsumeRandomLengthString(40);
  const std::string otherSection = in.ConsumeRandomLengthString(40);
  const std::string otherKey = in.ConsumeRandomLengthString(20);
  kerv::ui::Geometry place{in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(),
                           in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>()};
  const std::string file = kerv::fuzz::scratchFolder() + "/Kerv.INI";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << in.ConsumeRemainingBytesAsString();
  }
  kerv::ui::IniManager ini(file);
  kerv::ui::Window window("ini");
  ini.Fetch(section, window);
  const std::string before = ini.Fetch(otherSection, otherKey, "<none>");
  if (!storable(section, key, value)) return 0;

  ini.Update(section, key, value);
  const std::string detail =
      "section " + shown(section) + " key " + shown(key) + " value " + shown(value);
  require(ini.Fetch(section, key, "<none>") == value, "a stored value reads back", detail);
  const bool same = ini.Fetch(otherSection, otherKey, "<none>") == before;
  const bool overwritten = kerv::ui::nameKey(otherSection) == kerv::ui::nameKey(section) &&
                           kerv::ui::nameKey(otherKey) == kerv::ui::nameKey(key);
  require(same || overwritten, "storing a value keeps the others",
          detail + " changed " + shown(otherSection) + " " + shown(otherKey));

  window.setGeometry(place);
  ini.Update(section, window);
  kerv::ui::Window restored("ini");
  ini.Fetch(section, restored);
  require(restored.geometry() == place, "a window's place reads back", detail);
  return 0;
}
