/*
 * Writes the whole part of an amount in Spanish words, in capitals. The number is split into
 * billones, millones and a rest, each below a million, and those again into thousands and
 * hundreds, down to table lookups. The pieces are put together with join, which skips empty words,
 * so zero groups leave no stray blanks.
 */
#include "outside/plimo/amount_words.h"

#include <cmath>
#include <cstdint>

namespace plimo {
namespace {

// Indexed by the number itself up to 29, because Spanish writes these as one word. Entry 0 is
// empty so that 200 gives just "DOSCIENTOS".
const char* const kUnits[] = {"",
                              "UNO",
                              "DOS",
                              "TRES",
                              "CUATRO",
                              "CINCO",
                              "SEIS",
                              "SIETE",
                              "OCHO",
                              "NUEVE",
                              "DIEZ",
                              "ONCE",
                              "DOCE",
                              "TRECE",
                              "CATORCE",
                              "QUINCE",
                              "DIECISÉIS",
                              "DIECISIETE",
                              "DIECIOCHO",
                              "DIECINUEVE",
                              "VEINTE",
                              "VEINTIUNO",
                              "VEINTIDÓS",
                              "VEINTITRÉS",
                              "VEINTICUATRO",
                              "VEINTICINCO",
                              "VEINTISÉIS",
                              "VEINTISIETE",
                              "VEINTIOCHO",
                              "VEINTINUEVE"};
// The first three entries are not used, since values below 30 come from kUnits.
const char* const kTens[] = {"",          "",        "",        "TREINTA", "CUARENTA",
                             "CINCUENTA", "SESENTA", "SETENTA", "OCHENTA", "NOVENTA"};
const char* const kHundreds[] = {
    "",           "CIENTO",      "DOSCIENTOS",  "TRESCIENTOS", "CUATROCIENTOS",
    "QUINIENTOS", "SEISCIENTOS", "SETECIENTOS", "OCHOCIENTOS", "NOVECIENTOS"};

void join(std::string& text, const std::string& word) {
  if (word.empty()) return;
  if (!text.empty()) text += ' ';
  text += word;
}

// 1 to 999; `apocope` writes "UN" for a final one (before MIL or MILLONES).
std::string belowThousand(int n, bool apocope) {
  std::string text;
  // Exactly 100 is "CIEN", while 101 goes through the table and becomes "CIENTO UNO".
  if (n == 100) return "CIEN";
  join(text, kHundreds[n / 100]);
  const int rest = n % 100;
  if (rest < 30) {
    std::string unit = kUnits[rest];
    if (apocope && rest == 1) unit = "UN";
    if (apocope && rest == 21) unit = "VEINTIÚN";
    join(text, unit);
  } else {
    join(text, kTens[rest / 10]);
    if (rest % 10 != 0) {
      // Tens and units are linked only when there is a unit: 45 is "CUARENTA Y CINCO", 40 just
      // "CUARENTA".
      text += " Y ";
      text += apocope && rest % 10 == 1 ? "UN" : kUnits[rest % 10];
    }
  }
  return text;
}

// 1 to 999,999.
std::string belowMillion(std::int64_t n, bool apocope) {
  std::string text;
  const int thousands = static_cast<int>(n / 1000), rest = static_cast<int>(n % 1000);
  // One thousand is "MIL" without "UN". Larger counts take the short form, so 21,500 is "VEINTIÚN
  // MIL QUINIENTOS".
  if (thousands == 1) join(text, "MIL");
  if (thousands > 1) join(text, belowThousand(thousands, true) + " MIL");
  if (rest > 0) join(text, belowThousand(rest, apocope));
  return text;
}

// One scale word group: "UN MILLÓN" / "DOS MILLONES", "UN BILLÓN" / "DOS BILLONES".
std::string scaled(std::int64_t count, const char* one, const char* many) {
  return count == 1 ? std::string("UN ") + one : belowMillion(count, true) + ' ' + many;
}

// Long scale: a millón is 10^6 and a billón 10^12, so 10^9 stays "MIL MILLONES".
std::string words(std::int64_t n, bool apocope) {
  constexpr std::int64_t kMillion = 1000000, kBillion = kMillion * kMillion;
  // For 2,001,021 this gives 0 billones, 2 millones and a rest of 1,021, which reads "DOS MILLONES
  // MIL VEINTIUNO".
  const std::int64_t billions = n / kBillion, millions = n % kBillion / kMillion,
                     rest = n % kMillion;
  std::string text;
  if (billions > 0) join(text, scaled(billions, "BILLÓN", "BILLONES"));
  if (millions > 0) join(text, scaled(millions, "MILLÓN", "MILLONES"));
  if (rest > 0) join(text, belowMillion(rest, apocope));
  return text;
}

}  // namespace

std::string O_LETRAS(double amount) {
  const double whole = std::trunc(amount);
  // NaN, infinities and magnitudes from 1e18 up give an empty string. The limit keeps the count of
  // billones within the 999,999 that belowMillion handles, and makes the conversion to 64 bits and
  // the negation below free of overflow.
  if (!std::isfinite(whole) || std::fabs(whole) >= 1e18) return {};
  const auto n = static_cast<std::int64_t>(whole);
  // Decimals were cut, not rounded, so 0.99 and -0.5 are both "CERO", the latter without "MENOS".
  if (n == 0) return "CERO";
  return n < 0 ? "MENOS " + words(-n, false) : words(n, false);
}

}  // namespace plimo
