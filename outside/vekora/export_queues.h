#pragma once
// The queues a window hands to the list export: its columns, its rows and the export's
// parameters. The caller fills them; the export only reads them.
#include <array>
#include <cstdint>

#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace vekora {

// One column of the list, in column order: its number, title, width (the list's width
// halved; 0 for a hidden column, which is exported too) and picture.
struct ExportColumnRecord {
  std::int16_t ID = 0;
  kerv::Text<100> NOMBRE;
  std::int16_t LONGITUD = 0;
  kerv::Text<50> PICT;
};

// clang-format off
#define KERV_QDAT_FIELDS(X) \
  X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) \
  X(11) X(12) X(13) X(14) X(15) X(16) X(17) X(18) X(19) X(20) \
  X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) \
  X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) \
  X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) \
  X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) \
  X(61) X(62) X(63) X(64) X(65) X(66) X(67) X(68) X(69) X(70) \
  X(71) X(72) X(73) X(74) X(75) X(76) X(77) X(78) X(79) X(80) \
  X(81) X(82) X(83) X(84) X(85) X(86) X(87) X(88) X(89) X(90) \
  X(91) X(92) X(93) X(94) X(95) X(96) X(97) X(98) X(99) X(100) \
  X(101) X(102) X(103) X(104) X(105) X(106) X(107) X(108) X(109) X(110) \
  X(111) X(112) X(113) X(114) X(115) X(116) X(117) X(118) X(119) X(120) \
  X(121) X(122) X(123) X(124) X(125) X(126) X(127) X(128) X(129) X(130) \
  X(131) X(132) X(133) X(134) X(135) X(136) X(137) X(138) X(139) X(140)
// clang-format on

// One row of the list: field j of the row, as text, in Cj (dates as day numbers, amounts
// as plain numbers); column(j) reaches the same field by its number.
struct QDAT_Record {
  static constexpr int kFields = 140;
#define KERV_QDAT_MEMBER(n) kerv::CText<256> C##n;
  KERV_QDAT_FIELDS(KERV_QDAT_MEMBER)
#undef KERV_QDAT_MEMBER

  // 1 <= j <= kFields.
  kerv::CText<256>& column(int j) { return this->*fields()[static_cast<std::size_t>(j - 1)]; }
  const kerv::CText<256>& column(int j) const {
    return this->*fields()[static_cast<std::size_t>(j - 1)];
  }

 private:
  using Field = kerv::CText<256> QDAT_Record::*;
  static const std::array<Field, kFields>& fields() {
#define KERV_QDAT_POINTER(n) &QDAT_Record::C##n,
    static const std::array<Field, kFields> all{KERV_QDAT_FIELDS(KERV_QDAT_POINTER)};
#undef KERV_QDAT_POINTER
    return all;
  }
};

// One parameter of the export; the rows, in order:
//   1 the field list: the numbers of the row fields column 1, 2, ... shows, each followed by
//     "," ("1,2,4,5,"); empty: column i shows field i
//   2 the separator of the ASCII format (";" when empty)
//   3 the language of the window ("Spanish"; the only one)
//   5 "1": the written file is opened with its program
//   7 "1" or empty: the column titles are written (as the first row, or the table's
//     heading); "0": they are not
//   8 the formats offered, each followed by "|": HTML, EXCEL, WORD, ASCII, XML, PRT (all when
//     empty); CSV is offered with them always
// Rows 4 and 6 select nothing.
struct ExportParameterRecord {
  kerv::CText<300> FIELDPAR;
};

using ExportColumnQueue = kerv::Queue<ExportColumnRecord>;
using ExportDataQueue = kerv::Queue<QDAT_Record>;
using ExportParameterQueue = kerv::Queue<ExportParameterRecord>;

}  // namespace vekora
