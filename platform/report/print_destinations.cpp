#include "platform/report/print_destinations.h"

#include <cups/cups.h>

#include <mutex>

namespace kerv::report {
namespace {

std::mutex guard;

std::function<std::vector<std::string>()>& source() {
  static std::function<std::vector<std::string>()> names;
  return names;
}

std::vector<std::string> cupsDestinations() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests(&dests);
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    std::string name = dests[i].name;
    if (dests[i].instance) name += std::string("/") + dests[i].instance;
    if (dests[i].is_default) {
      names.insert(names.begin(), std::move(name));
    } else {
      names.push_back(std::move(name));
    }
  }
  cupsFreeDests(count, dests);
  return names;
}

}  // namespace

std::vector<std::string> printDestinations() {
  std::function<std::vector<std::string>()> names;
  {
    std::lock_guard lock(guard);
    names = source();
  }
  return names ? names() : cupsDestinations();
}

void setPrintDestinationSource(std::function<std::vector<std::string>()> names) {
  std::lock_guard lock(guard);
  source() = std::move(names);
}

}  // namespace kerv::report
