// The pictures: any typed text under any picture reads back without harm, and a value shown
// under a well-formed picture reads back to a value that shows the same.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/types/picture.h"

namespace {

using kerv::fuzz::require;
using kerv::fuzz::shown;

// Adds the parts in a fixed order from left to right. Currency "$" in front, negative 1, fill '*',
// width 10, separator '.', a backquote with 2 decimals and a closing parenthesis give
// @n~$~(*10.`2).
std::string numberPicture(FuzzedDataProvider& in) {
  static const char* const currencies[] = {"", "", "$", "US$", "\xe2\x82\xac", "COP "};
  std::string p = "@n";
  const std::string currency = currencies[in.ConsumeIntegralInRange(0, 5)];
  const bool before = in.ConsumeBool();
  if (before && !currency.empty()) p += "~" + currency + "~";
  const int negative = in.ConsumeIntegralInRange(0, 2);  // leading, parentheses, trailing
  if (negative == 0 && in.ConsumeBool()) p += '-';
  if (negative == 1) p += '(';
  // Indices 0 to 2 pick a NUL, which is popped again below, so half the choices add no fill. The
  // literal is split in two because "\00" would read as one octal escape, and index 5 would then
  // hit the terminator.
  p += "\0\0\0"
       "0*_"[in.ConsumeIntegralInRange(0, 5)];
  if (p.back() == '\0') p.pop_back();
  if (const int width = in.ConsumeIntegralInRange(0, 30); width > 0) p += std::to_string(width);
  p += "\0\0_."[in.ConsumeIntegralInRange(0, 3)];
  if (p.back() == '\0') p.pop_back();
  if (const int decimals = in.ConsumeIntegralInRange(0, 6); decimals > 0)
    p += std::string(1, ".`v"[in.ConsumeIntegralInRange(0, 2)]) + std::to_string(decimals);
  if (negative == 1 && in.ConsumeBool()) p += ')';
  if (negative == 2) p += '-';
  if (!before && !currency.empty()) p += "~" + currency + "~";
  if (in.ConsumeBool()) p += 'b';
  return p;
}

// A date picture with the leading zero, number 6, separator '-' and the final b comes out as
// @d06-b. The first two separators are NULs, popped again to mean none.
std::string datePicture(FuzzedDataProvider& in, bool time) {
  std::string p = time ? "@t" : "@d";
  if (!time && in.ConsumeBool()) p += '0';
  p += std::to_string(in.ConsumeIntegralInRange(1, time ? 6 : 18));
  p += "\0\0.-/_`"[in.ConsumeIntegralInRange(0, 6)];
  if (p.back() == '\0') p.pop_back();
  if (in.ConsumeBool()) p += 'b';
  return p;
}

std::string patternPicture(FuzzedDataProvider& in) {
  std::string pattern;
  const std::size_t n = in.ConsumeIntegralInRange(1, 20);
  // Repeated symbols are drawn more often: '#' has three of the sixteen places, '<' two. There is
  // a capital P but no small one, so a pattern can't contain its own closing delimiter.
  for (std::size_t i = 0; i < n; ++i)
    pattern += "###<<.-/ :Pagina"[in.ConsumeIntegralInRange(0, 15)];
  return "@p" + pattern + "p";
}

// A picture as a program writes one: widths and counts of a few digits at most.
bool plausible(std::string_view picture) {
  std::size_t run = 0;
  for (const char c : picture) {
    run = std::isdigit(static_cast<unsigned char>(c)) ? run + 1 : 0;
    // The count restarts at a non-digit: @n12.345 has runs of 2 and 3 and passes, @n12345 has one
    // of 5 and is refused.
    if (run > 4) return false;
  }
  return true;
}

// What a value shows reads back to a value that shows the same.
void showsItsReading(std::string_view firstShown, std::string_view picture, bool asText) {
  // An empty text is skipped here as well, since it has no character other than '#' either.
  if (firstShown.find_first_not_of('#') == std::string_view::npos) return;  // did not fit
  const std::string read = asText ? kerv::deformatText(firstShown, picture) : std::string();
  const std::string again = asText ? kerv::format(read, picture)
                                   : kerv::format(kerv::deformat(firstShown, picture), picture);
  // Compares the two texts, not the values, so precision that the picture doesn't show may be lost
  // on the way.
  require(again == firstShown, "a picture reads back its own output",
          "picture " + shown(picture) + " shows " + shown(firstShown) + " then " + shown(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  switch (in.ConsumeIntegralInRange(0, 5)) {
    case 0: {
      const std::string picture = numberPicture(in);
      // Either a finite double of whatever size or a number of hundredths: 12345 becomes 123.45.
      const double value = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                            : in.ConsumeIntegral<std::int64_t>() / 100.0;
      showsItsReading(kerv::format(value, picture), picture, false);
      // Typed text need not fit the picture, so the result is dropped; what counts is that both
      // calls return.
      kerv::format(kerv::deformat(in.ConsumeRemainingBytesAsString(), picture), picture);
      break;
    }
    case 1:
    case 2: {
      const bool time = in.ConsumeBool();
      const std::string picture = datePicture(in, time);
      // Days from 1801-01-01 to 9999-12-31 (or none); times up to midnight.
      const double value = in.ConsumeIntegralInRange<std::int32_t>(0, time ? 8640000 : 2994626);
      // 0 stays in as no date, while 1 to 3 are left out; times keep these small values.
      if (!time && value > 0 && value < 4) return 0;  // 1801-01-01 is the first day
      showsItsReading(kerv::format(value, picture), picture, false);
      kerv::format(kerv::deformat(in.ConsumeRemainingBytesAsString(), picture), picture);
      break;
    }
    case 3: {
      const std::string picture = "@s" + std::to_string(in.ConsumeIntegralInRange(1, 40));
      showsItsReading(kerv::format(in.ConsumeRemainingBytesAsString(), picture), picture, true);
      break;
    }
    case 4: {
      const std::string picture = patternPicture(in);
      std::string text = in.ConsumeRandomLengthString(30);
      showsItsReading(kerv::format(text, picture), picture, true);
      kerv::deformat(in.ConsumeRemainingBytesAsString(), picture);
      break;
    }
    default: {
      // Any picture a program could write, any text a user could type.
      const std::string picture = in.ConsumeRandomLengthString(24);
      if (!plausible(picture)) return 0;
      const std::string text = in.ConsumeRemainingBytesAsString();
      // The picture may be malformed here, so the three ways through the library are run without
      // comparing their results.
      kerv::format(text, picture);
      kerv::format(kerv::deformat(text, picture), picture);
      kerv::format(kerv::deformatText(text, picture), picture);
      break;
    }
  }
  return 0;
}
