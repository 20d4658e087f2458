#include "platform/types/compact_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/types/text.h"

namespace kerv {
namespace {

// The bytes held, their size and their terminating zero, as a std::string would hold them.
void expectHolds(const CompactString& s, const std::string& bytes) {
  EXPECT_EQ(s.view(), bytes);
  EXPECT_EQ(s.size(), bytes.size());
  EXPECT_EQ(std::strlen(s.data()), bytes.size()) << "zero-terminated right after its bytes";
}

TEST(CompactStrings, HoldEveryLengthInPlaceOrOnTheHeapAndAnyChangeBetween) {
  EXPECT_EQ(sizeof(CompactString), 16u);
  // Around the fifteen bytes held in place, and texts of a key and of a description.
  const std::vector<std::size_t> lengths{0, 1, 14, 15, 16, 40, 400};
  for (std::size_t from : lengths) {
    for (std::size_t to : lengths) {
      SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
      const std::string first(from, 'a'), second(to, 'b');
      CompactString s;
      s.assign(first);
      expectHolds(s, first);
      s.assign(second);
      expectHolds(s, second);

      CompactString copy(s);
      expectHolds(copy, second);
      copy = CompactString();
      expectHolds(copy, "");
      copy = s;
      expectHolds(copy, second);
      expectHolds(s, second);

      CompactString moved(std::move(copy));
      expectHolds(moved, second);
      expectHolds(copy, "");  // NOLINT(bugprone-use-after-move): emptied by the move
      CompactString target;
      target.assign(first);
      target = std::move(moved);
      expectHolds(target, second);
      target.assign(std::string_view());  // a view of no bytes at all
      expectHolds(target, "");
    }
  }
}

TEST(CompactStrings, TakeTheirOwnBytes) {
  for (const std::string& text : {std::string("abcdefghij"), std::string(30, 'x') + "yz"}) {
    SCOPED_TRACE(text);
    CompactString s;
    s.assign(text);
    s.assign(s.view().substr(2));  // shorter, from its own bytes
    expectHolds(s, text.substr(2));
    s.assign(s.view());
    expectHolds(s, text.substr(2));
    CompactString& same = s;
    s = same;
    expectHolds(s, text.substr(2));
  }
}

TEST(CompactStrings, CTextsInThemKeepTheirCharactersWhole) {
  CText<41> key = std::string(40, 'K') + "cut";
  EXPECT_EQ(key.str(), std::string(40, 'K'));
  CText<5> accents = "ÑañoÜz";  // four characters of eight bytes, on the heap
  EXPECT_EQ(accents.str(), "Ñaño");
  EXPECT_EQ(accents.size(), 6u);
  accents = "ab";
  EXPECT_EQ(accents.str(), "ab");
  EXPECT_EQ(accents[1], 'b');
  EXPECT_EQ(accents[2], '\0');
  EXPECT_STREQ(accents.c_str(), "ab");
}

}  // namespace
}  // namespace kerv
