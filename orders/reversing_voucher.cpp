/*
 * Reads the lines a document has posted, compares their period with the selected one and turns
 * them into a voucher with debits and credits swapped. ReversingVoucher writes nothing itself: it
 * returns the work, whose number step runs later inside the voucher's unit. Company, period,
 * voucher type and user come from the GLO globals, so these must be set beforehand and stay
 * unchanged until that step has run.
 */
#include "orders/reversing_voucher.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/clock_key.h"
#include "core/sql_statement.h"
#include "outside/oskov/account_balances.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/message.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_number.h"

namespace kerv::orders {
namespace {

using zunel::MCH_Record;

std::string twoDigits(int n) { return fmt::format("{:02d}", n); }

// The limit of four digits also keeps std::stoi within its range.
bool digits(const std::string& text) {
  return !text.empty() && text.size() <= 4 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The period as year x 100 + month, compared as numbers (" 3" and "03" are one month).
int periodOf(std::string_view year, std::string_view month) {
  const std::string y = clip(left(year)), m = clip(left(month));
  // Text that is not a number counts as period 0, below any real one: a posted line with it never
  // raises the latest period, and a selected period with it is refused against readable lines.
  // "2024" and "11" give 202411.
  if (!digits(y) || !digits(m)) return 0;
  return std::stoi(y) * 100 + std::stoi(m);
}

}  // namespace

// Replaces the content of `lines` with the company's MCH rows for this table and key. The
// NROASIENTO order matters later, since ReversingVoucher takes its default references from the
// first line. A nonzero return is the query's code, with `lines` left empty.
int ReadPostedLines(std::string_view table, std::string_view key, std::vector<MCH_Record>& lines) {
  lines.clear();
  core::SqlStatement query("SELECT * FROM MCH WHERE MCH.COMPANIA = ");
  query.value(GLO::CIAUSR.view()).sql(" AND ").sql("MCH.TABLA = ").value(table);
  query.sql(" AND ").sql("MCH.CNSTABLA = ").value(key).sql(" ORDER BY MCH.NROASIENTO");
  if (const int code = core::send(zunel::MCH, query); code != 0) return code;
  while (zunel::MCH.next() == 0) lines.push_back(zunel::MCH.record());
  return 0;
}

int PostedPeriod(const std::vector<MCH_Record>& lines) {
  int latest = 0;
  for (const MCH_Record& line : lines)
    latest = std::max(latest, periodOf(line.ANO.view(), line.MES.view()));
  return latest;
}

int SelectedPeriod() { return periodOf(GLO::ANO.view(), GLO::MES.view()); }

// Equal periods pass: lines posted up to 202403 are accepted with 202403 or 202404 selected and
// refused with 202402. The latest posted line decides. An empty list is refused too, and `lines`
// stays filled for the caller.
bool PostedBeforeSelectedPeriod(std::string_view table, std::string_view key, std::string_view word,
                                std::string_view number, std::string_view caption,
                                std::vector<MCH_Record>& lines) {
  ReadPostedLines(table, key, lines);
  std::string refusal;
  if (lines.empty()) {
    refusal = "Periodo Contable de la " + std::string(word) + " " + clip(number) + " No Encontrado";
  } else if (SelectedPeriod() < PostedPeriod(lines)) {
    refusal =
        "El Periodo Seleccionado es Menor Al Periodo Contabilizacion de la " + std::string(word);
  }
  if (refusal.empty()) return true;
  ui::message(refusal, caption, ui::Icon::Information, ui::OK);
  return false;
}

AnnulmentResult resultOf(plimo::VoucherResult result) {
  // Without a default case the compiler can warn about a result added later; until handled, it
  // would count as Failed.
  switch (result) {
    case plimo::VoucherResult::Committed:
      return AnnulmentResult::Annulled;
    case plimo::VoucherResult::Busy:
      return AnnulmentResult::Busy;
    case plimo::VoucherResult::Moved:
    case plimo::VoucherResult::Failed:
      break;
  }
  return AnnulmentResult::Failed;
}

std::string AccountName(std::string_view account) {
  zunel::CUE.clear();
  zunel::CUE.COMPANIA = GLO::CIAUSR;
  zunel::CUE.CUENTA = account;
  // A missing account clears the buffer, so the name comes out empty.
  if (zunel::CUE.get(zunel::CUE.CUELLAVE) != 0) zunel::CUE.clear();
  return zunel::CUE.NOMCUENTA.clip();
}

plimo::VoucherWork ReversingVoucher(const std::vector<MCH_Record>& posted,
                                    const ReversalStyle& style) {
  plimo::VoucherWork work;
  work.kind = style.kind;
  work.document = style.document;
  // One key ties the header to its lines, while each line draws a fresh key of its own for
  // NROASIENTO.
  const std::string key = core::ClockKey(core::CompanySitePrefix());
  const Date day = today();
  const Text<8> stamp = posting::DateTimeStamp(day, clockTime());
  const std::string dayOfDate = twoDigits(kerv::day(style.accountingDate));
  double debits = 0, credits = 0;
  for (const MCH_Record& source : posted) {
    // Starts from a full copy, so a column not set below keeps its posted value.
    MCH_Record line = source;
    line.MCPCNS = key;
    line.ANO = GLO::ANO;
    line.MES = GLO::MES;
    line.FECHACTABLE = style.accountingDate;
    line.DIA = dayOfDate;
    line.COMPROBANTE = GLO::COMPROBANTE;
    line.DETALLE = style.lineDetail;
    line.PROGRAMA = style.program;
    line.NROASIENTO = core::ClockKey(core::CompanySitePrefix());
    // Each line is rounded before it is summed, so the totals match the lines: 10.4 and 10.4
    // become 10 and 10 with a total of 20, not 21.
    line.VALOR = style.roundToUnits ? std::round(source.VALOR) : source.VALOR;
    line.TIPO = oskov::isDebit(source.TIPO.view()) ? "CR" : "DB";
    line.USUARIO = GLO::USUARIO.clip();
    line.FECHA_MDF = stamp;
    if (style.resetAgreement) {
      line.MNJ_CONVENIO = "N";
      line.CONVENIO.clear();
      line.CPTCONVENIO.clear();
    }
    (oskov::isDebit(line.TIPO.view()) ? debits : credits) += line.VALOR;
    work.lines.push_back(line);
  }

  zunel::MCP_Record& header = work.header;
  header.COMPANIA = GLO::CIAUSR;
  header.MCPCNS = key;
  header.COMPROBANTE = GLO::COMPROBANTE;
  header.ANO = GLO::ANO;
  header.MES = GLO::MES;
  header.FECHACTABLE = style.accountingDate;
  // Stands in for either header reference the style leaves empty; with no posted lines it is empty
  // as well.
  const std::string firstReference =
      posted.empty() ? std::string() : posted.front().REFERENCIA1.clip();
  header.REFERENCIA1 = style.reference1.empty() ? firstReference : style.reference1;
  header.REFERENCIA2 = style.reference2.empty() ? firstReference : style.reference2;
  header.USUARIO = GLO::USUARIO.clip();
  header.FECHA_MDF = stamp;
  header.LOTE = style.batch;
  header.DETALLE = style.headerDetail;
  header.GRUPOUS = GLO::GRUPO.clip();
  header.DIA = dayOfDate;
  header.NROASIENTOS = static_cast<std::int32_t>(work.lines.size());
  header.TOTALDEBITO = style.roundToUnits ? std::round(debits) : debits;
  header.TOTALCREDITO = style.roundToUnits ? std::round(credits) : credits;
  header.DEBITOSCTL = header.TOTALDEBITO;
  header.CREDITOSCTL = header.TOTALCREDITO;
  header.ASIENTOSCTL = header.NROASIENTOS;

  // The two texts are captured by value because the step runs after this function has returned,
  // when `style` may be gone.
  work.number = [noType = style.noVoucherTypeLine, noNumber = style.noNumberLine](
                    plimo::VoucherUnit& unit, zunel::MCP_Record& voucher) {
    const std::string type = GLO::COMPROBANTE.clip();
    GLO::ANOCNT = GLO::ANO.clip();
    // Cleared first so that an earlier voucher's number does not remain when numbering fails.
    GLO::NRODOCTO.clear();
    posting::VoucherNumbering numbering(posting::Numbering::PerVoucher);
    const posting::VoucherNumber number = numbering.NewVoucherNumber(type);
    if (number.status == posting::NumberStatus::NoVoucherType) {
      unit.fail(noType);
      return false;
    }
    // Any status other than Numbered stops the step here, so the voucher gets its type and
    // document number only together.
    if (number.status != posting::NumberStatus::Numbered) {
      unit.fail(noNumber);
      return false;
    }
    GLO::NRODOCTO = number.document;
    voucher.COMPROBANTE = type;
    voucher.DOCUMENTO = number.document;
    return true;
  };
  return work;
}

}  // namespace kerv::orders
