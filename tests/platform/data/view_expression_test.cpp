// View filters and orders with the colon form become SQL; literals keep every character.
#include "platform/data/view_expression.h"

#include <gtest/gtest.h>

namespace kerv::data {
namespace {

struct Case {
  const char* view;
  const char* sql;
};

class ViewExpression : public ::testing::TestWithParam<Case> {};

TEST_P(ViewExpression, BecomesSqlWithItsLiteralsUntouched) {
  EXPECT_EQ(viewExpressionToSql(GetParam().view), GetParam().sql);
}

// A colon becomes a dot only where it joins two names outside quotes. The colon in 'A:B' stays,
// and the doubled quote in 'it''s:x' does not end the literal, so its colon stays too. "A : B" is
// unchanged because of the blanks, and an unclosed quote protects everything up to the end.
INSTANTIATE_TEST_SUITE_P(
    , ViewExpression,
    ::testing::Values(Case{"DFR:N_FACTURA,DFR:F_INICIAL", "DFR.N_FACTURA,DFR.F_INICIAL"},
                      Case{"DFR:COMPANIA = '01' AND DFRI:MCPCNS <> ''",
                           "DFR.COMPANIA = '01' AND DFRI.MCPCNS <> ''"},
                      Case{"DFR:N_FACTURA >= 'A:B' AND DFR:N_FACTURA <= 'it''s:x'",
                           "DFR.N_FACTURA >= 'A:B' AND DFR.N_FACTURA <= 'it''s:x'"},
                      Case{" DFR:MCPCNS > '' ", " DFR.MCPCNS > '' "}, Case{"A : B", "A : B"},
                      Case{"'unclosed:x", "'unclosed:x"}));

}  // namespace
}  // namespace kerv::data
