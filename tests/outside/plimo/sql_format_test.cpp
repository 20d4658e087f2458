#include "outside/plimo/sql_format.h"

#include <gtest/gtest.h>

namespace {

TEST(Fnsqlfmt, QuotesEveryValueSoNoneChangesTheStatement) {
  const struct {
    const char* value;
    const char* literal;
  } cases[] = {
      {"", "''"},
      {"     ", "''"},            // a blank is still a literal, equal to an empty column
      {"ABC   ", "'ABC'"},        // trailing blanks dropped
      {"  ABC", "'  ABC'"},       // leading ones kept
      {"O'Brien", "'O''Brien'"},  // quotes doubled
      {"x' OR '1'='1", "'x'' OR ''1''=''1'"},
      {"''", "''''''"},
      {"a\\b", "'a\\b'"},  // backslashes are plain characters
  };
  for (const auto& c : cases) EXPECT_EQ(plimo::FNSQLFMT(c.value), c.literal) << c.value;
}

}  // namespace
