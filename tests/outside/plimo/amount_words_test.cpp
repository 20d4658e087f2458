/*
 * Checks how plimo::O_LETRAS spells an amount in Spanish capitals, with one test from 10^12 up and
 * one below it. Both hand a table of amounts and expected words to one helper, which compares the
 * texts exactly.
 */
#include "outside/plimo/amount_words.h"

#include <gtest/gtest.h>

namespace {

struct WordsCase {
  double amount;
  const char* words;
};

// std::fixed prints a failing amount in full; the default format would show 1e12 and 1e12 + 1
// alike.
void expectWords(const std::initializer_list<WordsCase>& cases) {
  for (const WordsCase& c : cases)
    EXPECT_EQ(plimo::O_LETRAS(c.amount), c.words) << std::fixed << c.amount;
}

// A billón is 10^12 here. Decimals are dropped, not rounded: 1e12 + 0.99 stays UN BILLÓN.
TEST(AmountWords, FromABillonOnTheLongScale) {
  expectWords({
      {1e12, "UN BILLÓN"},
      {2e12, "DOS BILLONES"},
      {1e12 + 1, "UN BILLÓN UNO"},
      {1e12 + 0.99, "UN BILLÓN"},
      {21e12, "VEINTIÚN BILLONES"},
      {1000001000000, "UN BILLÓN UN MILLÓN"},
      {1001000000000, "UN BILLÓN MIL MILLONES"},
      {2000000001000, "DOS BILLONES MIL"},
      {123456789012345,
       "CIENTO VEINTITRÉS BILLONES CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y "
       "NUEVE MILLONES DOCE MIL TRESCIENTOS CUARENTA Y CINCO"},
      {123456789012345.75,
       "CIENTO VEINTITRÉS BILLONES CUATROCIENTOS CINCUENTA Y SEIS MIL SETECIENTOS OCHENTA Y "
       "NUEVE MILLONES DOCE MIL TRESCIENTOS CUARENTA Y CINCO"},
      {1e15 - 1,
       "NOVECIENTOS NOVENTA Y NUEVE BILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS "
       "NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE"},
      {1e15, "MIL BILLONES"},
      {-3e12, "MENOS TRES BILLONES"},
  });
}

// Thousands of millions stand before MILLONES: 1e9 + 1e6 is 1001 millions, MIL UN MILLONES.
// Rounding 999999999999.5 would carry it to a billón.
TEST(AmountWords, BelowABillonKeepsMillionsOfThousands) {
  expectWords({
      {1e6, "UN MILLÓN"},
      {1e9, "MIL MILLONES"},
      {1e9 + 1e6, "MIL UN MILLONES"},
      {21e9, "VEINTIÚN MIL MILLONES"},
      {999999999999.5,
       "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS "
       "NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE"},
      {250000000000.10, "DOSCIENTOS CINCUENTA MIL MILLONES"},
  });
}

}  // namespace
