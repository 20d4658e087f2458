// FNSQLFMT and the statements composed with it, on SQLite: any two values go into a row and
// come back byte for byte through an equality on the first, and no value changes what
// the statements do.
#include <fuzzer/FuzzedDataProvider.h>

#include <memory>

#include "fuzz/fuzz_support.h"
#include "tests/support/sql_round_trip.h"

namespace {

kerv::data::Driver& database() {
  static const std::unique_ptr<kerv::data::Driver> driver = [] {
    auto d = std::make_unique<kerv::data::SqliteDriver>(":memory:");
    kerv::fuzz::require(d->connected() && kerv::test::createRoundTripTable(*d),
                        "an SQLite database in memory");
    return d;
  }();
  return *driver;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string a = in.ConsumeRandomLengthString(size);
  const std::string b = in.ConsumeRemainingBytesAsString();
  const std::string problem = kerv::test::roundTripProblem(database(), a, b);
  kerv::fuzz::require(
      problem.empty(), "a value comes back as it went in",
      problem + "\n  values " + kerv::fuzz::shown(a) + " and " + kerv::fuzz::shown(b));
  return 0;
}
