#pragma once
// The posting parameters of the posting windows: the working class with the window's title
// and voucher type (SetClass), and the check of the period, the accounting date and the
// closing date before a posting runs (ValidatePostingPeriod).
//
// Both work on the process-wide globals the posting procedures read: GLO::CLASE, TIPOFCT,
// COMPROBANTE, ANO, MES, F_I, FCIERRE, NRODOCTO, with the company GLO::CIAUSR. Each window
// states where it departs from the standard form through the options; the defaults are the
// standard form.
//
//   core::PostingClass cls{"Contabilizacion de Compromisos", "... por Pagar", "... por Cobrar",
//                          &zunel::VCF_Record::COMPROBANTE, [this](auto n) { LOC.CLASE = n; }};
//   core::SetClass(window(), cls, [this] { EndProcedure(); });
//   core::ValidatePostingPeriod(window(), core::PostingPeriodCheck{}, [this] { Post(); });
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "outside/zunel/records_ledger.h"
#include "platform/types/date.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"

namespace kerv::core {

// A message of these routines: text, caption and icon (always with the OK button).
struct PostingMessage {
  std::string text;
  std::string caption;
  ui::Icon icon = ui::Warning;
};

// What SetClass needs of a window.
struct PostingClass {
  std::string baseTitle;        // "Contabilizacion de Compromisos"; the title gets a blank after it
  std::string payableTitle;     // class 'P': "Contabilizacion de Compromisos por Pagar"
  std::string receivableTitle;  // class 'C': "Contabilizacion de Compromisos por Cobrar"
  // The VCF column with the window's voucher type (orders: VCF_Record::CBTE_CIG).
  CText<21> zunel::VCF_Record::*voucherTypeColumn = &zunel::VCF_Record::COMPROBANTE;
  // Receives the class name shown beside the class list, "Pagar" or "Cobrar" (LOC:CLASE).
  std::function<void(std::string_view)> showClassName;
  std::string classControl = "?GLO:CLASE";
  // The VCF class whose voucher type the window uses; empty: GLO::CLASE.
  std::string voucherClass = {};
  PostingMessage noVoucherType{"Indique Comprobante en Parametros", "Revise", ui::Stop};
};

// The company's voucher type (CBT) that the VCF row of `voucherClass` names in `column`;
// blank when the VCF row, its voucher type or the CBT row is missing. The VCF and CBT record
// buffers keep the rows read (cleared when missing).
std::string ReadClassVoucherType(
    std::string_view voucherClass,
    CText<21> zunel::VCF_Record::*column = &zunel::VCF_Record::COMPROBANTE);

// The title and class of the window from GLO::CLASE ('P' or 'C'; another class keeps the base
// title and leaves the class list, the class name and GLO::TIPOFCT as they are), then the
// voucher type: GLO::COMPROBANTE := ReadClassVoucherType of the options' class (GLO::CLASE when
// they name none). With a voucher type the window is redisplayed; without one the message is
// shown and `endProcedure` runs: it must end the procedure at once (the window procedure's
// EndProcedure()).
void SetClass(ui::Window& window, const PostingClass& options,
              const std::function<void()>& endProcedure);

// The closing date of a company without one: before every period, so that the period check
// refuses every run until the company has a closing date.
inline constexpr Date kNoClosingDate = 1;

// GLO::FCIERRE := the company's closing date (VCT); without one, the message and
// `whenMissing`.
void ReadClosingDate(const PostingMessage& missing = {"Indique parametros Contables", "",
                                                      ui::Warning},
                     Date whenMissing = kNoClosingDate);

// The codes of the period check.
inline constexpr std::uint8_t kPeriodAccepted = 0;
inline constexpr std::uint8_t kPeriodFieldBlank = 1;
inline constexpr std::uint8_t kDateOutsidePeriod = 2;
inline constexpr std::uint8_t kClosingBeforePeriod = 3;
inline constexpr std::uint8_t kPeriodNotFound = 4;
inline constexpr std::uint8_t kPeriodClosed = 5;

// The fields whose blankness gives code 1 (an accounting date: not positive).
enum RequiredField : unsigned {
  kNoRequiredField = 0,
  kRequireVoucherType = 1,      // GLO::COMPROBANTE
  kRequireAccountingDate = 2,   // GLO::F_I
  kRequireYear = 4,             // GLO::ANO
  kRequireMonth = 8,            // GLO::MES
  kRequireDocumentNumber = 16,  // GLO::NRODOCTO
  kStandardRequiredFields = 15,
};

// The order of the checks that follow the period's read; each later code replaces an earlier.
enum class PeriodCheckOrder {
  DateClosingClosed,  // date (2), closing date (3), closed (5)
  DateClosedClosing,  // date (2), closed (5), closing date (3)
};

struct PostingPeriodCheck {
  unsigned requiredFields = kStandardRequiredFields;
  // A missing period gives code 4 and ends the checks; otherwise the CPC buffer is left
  // cleared and the checks run on its blank values.
  bool missingPeriodIsCode4 = true;
  PeriodCheckOrder order = PeriodCheckOrder::DateClosingClosed;
  // A passing check rewrites GLO::ANO right-aligned in four characters and GLO::MES in two
  // digits with a leading zero.
  bool rewritePeriod = true;
  // A period other than the current month asks before posting.
  bool askWhenNotCurrentMonth = true;
  std::string refusalFocus = "?GLO:CLASE";  // after a refusal message
  std::string declinedFocus = "?OKBUTTON";  // after No to the question
  // The message of each code (index 1 to 5; index 0 is not used).
  std::array<PostingMessage, 6> messages{{
      {},
      {"Diligencie Campos solicitados ", " Verifique"},
      {"Fecha no Esta en Periodo ", " Verifique"},
      {"Revise parametros de Contabilizacion ", " Verifique Fecha Cierre"},
      {"Periodo No Encontrado", " Verifique"},
      {"Periodo Ya Cerrado", " Verifique"},
  }};
  // Asked with Yes and No, default No.
  PostingMessage question{"Periodo Seleccionado Diferente al Periodo Actual, Desea Contabilizar ?",
                          "Revise", ui::Icon::Question};
};

// Checks the posting parameters, after the window has copied its controls into their
// variables (Update()); the final code (0 to 5). A refused check shows the message
// of its code and puts the focus on refusalFocus; the globals are not changed. A passing check
// rewrites the period (when the options say so), asks when the period is not the current
// month (when they say so) and runs `post` when the user agrees or was not asked; a No puts
// the focus on declinedFocus. The CPC record buffer holds the period read (cleared when
// missing).
std::uint8_t ValidatePostingPeriod(ui::Window& window, const PostingPeriodCheck& options,
                                   const std::function<void()>& post);

}  // namespace kerv::core
