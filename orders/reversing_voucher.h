#pragma once
// The reversing voucher of an annulment: every voucher line that posted a document (its MCH
// rows of the user's company whose TABLA is the document's table and CNSTABLA its key) copied
// into a new voucher of the annulment's period (GLO::ANO, GLO::MES) and voucher type
// (GLO::COMPROBANTE), with "DB" turned into "CR" and any other nature into "DB". The voucher
// goes through the voucher unit with the document's own guarded marks, so the copies, the
// balances, the number and the document's annulled state commit together or not at all.
//
//   orders::ReversalStyle style{.table = "NDC", .program = "Kerv:RptContableNDCAnula", ...};
//   std::vector<zunel::MCH_Record> posted;
//   if (orders::ReadPostedLines(style.table, key, posted) != 0) ...
//   plimo::VoucherWork work = orders::ReversingVoucher(posted, style);
//   work.marks = [&](plimo::VoucherUnit& unit) { unit.mark("UPDATE NDC SET ESTADO ...", 1, ...); };
//   plimo::PostVoucher(work, listener);
#include <string>
#include <string_view>
#include <vector>

#include "orders/annulment.h"
#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/records.h"
#include "platform/types/date.h"

namespace kerv::orders {

// What the reversing voucher of one kind of document writes.
struct ReversalStyle {
  std::string table;            // TABLA of the posting lines: "CIG", "NDC"
  std::string program;          // PROGRAMA of the lines, cut to its column
  std::string lineDetail;       // DETALLE of the lines
  std::string headerDetail;     // DETALLE of the header
  std::string batch;            // LOTE of the header
  std::string reference1;       // REFERENCIA1 of the header; empty: the first line's REFERENCIA1
  std::string reference2;       // REFERENCIA2 of the header; empty: the first line's REFERENCIA1
  Date accountingDate = 0;      // FECHACTABLE and DIA of the header and the lines
  bool roundToUnits = false;    // line values to whole units ("CIG:RoundCIG" 1)
  bool resetAgreement = false;  // the copies: MNJ_CONVENIO 'N', no agreement
  std::string kind, document;   // how the unit's log lines name the document: "ORDEN", "12"
  // The log lines of a voucher type the company does not have and of a number not drawn.
  std::string noVoucherTypeLine, noNumberLine;
};

// The posting lines of the document, in key order; the platform's error code of the read.
int ReadPostedLines(std::string_view table, std::string_view key,
                    std::vector<zunel::MCH_Record>& lines);

// The latest period the lines are posted in, as year x 100 + month; 0 without lines.
int PostedPeriod(const std::vector<zunel::MCH_Record>& lines);

// The period GLO::ANO, GLO::MES as year x 100 + month; 0 when either is not a number.
int SelectedPeriod();

// The posting lines of the document when it may be annulled in the period GLO::ANO, GLO::MES;
// false, after the message (information icon, the caption given), when it has no posting line
// ("Periodo Contable de la <word> <number> No Encontrado") or the period is before the
// posting's ("El Periodo Seleccionado es Menor Al Periodo Contabilizacion de la <word>").
bool PostedBeforeSelectedPeriod(std::string_view table, std::string_view key, std::string_view word,
                                std::string_view number, std::string_view caption,
                                std::vector<zunel::MCH_Record>& lines);

// What the voucher unit's result means for the annulment.
AnnulmentResult resultOf(plimo::VoucherResult result);

// The name of the company's account (the CUE buffer keeps its row); blank when missing.
std::string AccountName(std::string_view account);

// The reversing voucher, ready for the voucher unit: a new key (company, site, day, clock and
// counter) for the header and for each line, the lines' totals and count (and their control
// copies) in the header, and the numbering hook: the voucher type of the company (CBT), its
// number from OGENCBT in the period GLO::ANO (and GLO::MES for a type numbered per month),
// left in GLO::NRODOCTO, with GLO::ANOCNT set to GLO::ANO; either failure logs the style's
// line. The tables, the prepare hook and
// the marks are the engine's.
plimo::VoucherWork ReversingVoucher(const std::vector<zunel::MCH_Record>& posted,
                                    const ReversalStyle& style);

}  // namespace kerv::orders
