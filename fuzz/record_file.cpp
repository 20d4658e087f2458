// The fixed-record file driver: whatever the records hold, the committed file is exactly the
// records, each cut or filled with blanks to the record width, with CR LF when asked.
#include "platform/data/record_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  kerv::data::RecordFile::Options options;
  // Width 0 stands for records kept at their own length: the expected text below is then neither
  // cut nor filled.
  options.recordWidth = in.ConsumeIntegralInRange<std::size_t>(0, 300);
  options.lineEnds = in.ConsumeBool();
  options.privateFile = in.ConsumeBool();
  const bool append = in.ConsumeBool();
  std::vector<std::string> records;
  while (in.remaining_bytes() > 0 && records.size() < 50)
    records.push_back(in.ConsumeRandomLengthString(400));

  const std::string path = kerv::fuzz::scratchFolder() + "/Ach.txt";
  std::string expected;
  if (append) {
    // The unnamed stream is destroyed at the end of this statement, which writes HEADER out before
    // the driver opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "HEADER";
    expected = "HEADER";
  }
  kerv::data::RecordFile file;
  const int opened = append ? file.open(path, options) : file.create(path, options);
  kerv::fuzz::require(opened == 0, "the file opens");
  for (std::string r : records) {
    kerv::fuzz::require(file.add(r) == 0, "a record is added");
    // With width 5, "AB" gets three blanks and "ABCDEFG" becomes "ABCDE"; CR LF comes on top of
    // the width, so such a record takes 7 bytes. The loop's copy is changed, not the stored
    // record.
    if (options.recordWidth) r.resize(options.recordWidth, ' ');
    expected += r;
    if (options.lineEnds) expected += "\r\n";
  }
  kerv::fuzz::require(file.commitFile() == 0, "the file is completed");
  std::ifstream back(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(back)), std::istreambuf_iterator<char>());
  kerv::fuzz::require(bytes == expected, "the file is its records",
                      kerv::fuzz::shown(bytes) + " instead of " + kerv::fuzz::shown(expected));
  return 0;
}
