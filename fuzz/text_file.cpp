// The text-file driver: every record added is one line of the file, whatever its bytes, cut
// to the record width (in characters) and without trailing blanks.
#include "platform/data/text_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/types/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::size_t width = in.ConsumeIntegralInRange<std::size_t>(1, 200);
  std::vector<std::string> records;
  // A string draw takes at least one byte while some remain, so the loop ends; after 50 records
  // the rest of the input is ignored.
  while (in.remaining_bytes() > 0 && records.size() < 50)
    records.push_back(in.ConsumeRandomLengthString(300));

  kerv::data::TextFile file(kerv::fuzz::scratchFolder() + "/log.txt", width);
  kerv::fuzz::require(file.create() == 0 && file.open() == 0, "the file opens");
  for (const std::string& r : records) kerv::fuzz::require(file.add(r) == 0, "a record is added");
  file.close();
  const std::vector<std::string> lines = file.lines();
  // Must come before the loop, which uses a line's index on the records too: more lines than
  // records would read past the end.
  kerv::fuzz::require(
      lines.size() == records.size(), "one line per record",
      std::to_string(records.size()) + " records, " + std::to_string(lines.size()) + " lines");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Counts characters, not bytes: at width 1 a line may hold "ñ", which takes two bytes in
    // UTF-8.
    kerv::fuzz::require(kerv::utf8Length(line) <= width,
                        "a line holds at most the record width in characters",
                        kerv::fuzz::shown(line));
    const std::string& record = records[i];
    // A line must match the start of its record, save that a CR or LF may have become a blank:
    // "a\nb" may give "a b". The length test also keeps record[j] in range; what was cut from the
    // end isn't compared.
    bool same = line.size() <= record.size();
    for (std::size_t j = 0; same && j < line.size(); ++j)
      same = line[j] == record[j] || (line[j] == ' ' && (record[j] == '\r' || record[j] == '\n'));
    kerv::fuzz::require(same, "a line is its record",
                        kerv::fuzz::shown(record) + " became " + kerv::fuzz::shown(line));
    // A record that isn't valid UTF-8 is exempt, as its line may carry the same broken bytes.
    kerv::fuzz::require(!kerv::fuzz::validUtf8(record) || kerv::fuzz::validUtf8(line),
                        "a line never cuts a character",
                        kerv::fuzz::shown(record) + " became " + kerv::fuzz::shown(line));
  }
  return 0;
}
