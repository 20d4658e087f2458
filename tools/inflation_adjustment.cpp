/*
 * Books the inflation adjustment of one period inside a single unit of work. A run optionally
 * reverses the chosen voucher, checks the period, sums the opening balances, builds two lines per
 * account in memory and posts them as one voucher. Steps report failure through run_.ERROR, which
 * is tested before the next stage writes. The account maps must be loaded beforehand, and the
 * period, voucher type and date must already stand in the GLO globals. Shared record buffers such
 * as MCP, MCH and CPC carry data between calls, so the order of reads matters.
 */
#include "tools/inflation_adjustment.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/clock_key.h"
#include "core/process_log.h"
#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/voucher_mark.h"
#include "core/transaction_frame.h"
#include "outside/oskov/account_balances.h"
#include "outside/plimo/voucher_numbering.h"
#include "outside/plimo/voucher_unit.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/data/database.h"
#include "platform/data/errors.h"
#include "platform/types/date.h"
#include "platform/types/textfuncs.h"
#include "posting/voucher_lines.h"
#include "posting/voucher_number.h"
#include "posting/voucher_writing.h"

namespace kerv::tools {
namespace {

using namespace zunel;

// One adjustable account of the period: its summed opening balance (QSAC).
struct AccountBalance {
  std::string CUENTA, NOMCUENTA;
  double SALDOINICIAL = 0;
};

int percentOf(std::size_t done, std::size_t total) {
  // Multiplies before dividing, as integer division would otherwise give 0 until the end: 1 of 3
  // gives 33. An empty total gives 0 instead of dividing by zero.
  return total == 0 ? 0 : static_cast<int>(done * 100 / total);
}

// Pads to the two characters used for months and days: 3 gives "03", 12 stays "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// One object serves one run. Company, period and clock are copied at construction, so the lines
// and header share one FECHA_MDF; GLO::COMPROBANTE and GLO::F_I are read again for each line and
// must not change meanwhile.
class Adjustment {
 public:
  Adjustment(const AdjustmentAccounts& accounts, AdjustmentRun& run)
      : accounts_(accounts),
        run_(run),
        company_(GLO::CIAUSR.clip()),
        year_(GLO::ANO.clip()),
        month_(GLO::MES.clip()),
        day_(today()),
        time_(clockTime()) {}

  bool run() {
    core::ResetProcessLog();
    core::UnitOfWork unit(run_.ERROR);
    if (!unit.start({"MCP", "MCH", "SAC", "CBT", "CBTN", "CPC"})) {
      run_.ERROR = 1;
      return false;
    }
    if (run_.regenerate) ReverseAdjustmentVoucher();
    if (!failed()) GenerateAdjustment();
    // Reached after a failure too, so the unit is closed on every path past a successful start.
    return unit.finish();
  }

 private:
  // The void steps have no other way to report failure: after calling one, test this before going
  // on.
  bool failed() const { return run_.ERROR != 0; }
  void fail(std::string_view line) { core::writeProcessLog(line, run_.ERROR); }
  void progress(std::string_view status, int percent) {
    // The callback is optional; calling an empty std::function would throw.
    if (run_.progress) run_.progress(status, percent);
  }
  static std::string clockKey() { return core::ClockKey(core::CompanySitePrefix()); }
  // The new voucher's key: a clock consecutive no voucher of the company has. The unit holds
  // MCP, so no other run can take it before the commit.
  bool freshVoucherKey() {
    // The tries are bounded so that a run of taken keys ends in a logged failure, not an endless
    // loop. After that failure newKey still holds the last key tried, so it names a voucher only
    // when the run committed.
    for (int tries = 0; tries < core::kClockKeyTries; ++tries) {
      run_.newKey = clockKey();
      MCP.clear();
      MCP.COMPANIA = company_;
      MCP.MCPCNS = run_.newKey;
      if (MCP.get(MCP.MCPLLAVE) != 0) return true;
    }
    fail("ERROR NO HAY LLAVE LIBRE PARA EL COMPROBANTE DE AJUSTES");
    return false;
  }

  // The voucher to regenerate, of the company, the period and the voucher type, taken out of
  // the balances line by line and deleted with its header.
  void ReverseAdjustmentVoucher() {
    MCP.clear();
    MCP.COMPANIA = company_;
    MCP.MCPCNS = run_.regeneratedKey;
    // The key came from a list read before this unit started, so the voucher is read again and
    // must still match the period and voucher type before its balances are touched.
    if (MCP.get(MCP.MCPLLAVE) != 0 || MCP.ANO.clip() != year_ || MCP.MES.clip() != month_ ||
        MCP.COMPROBANTE.clip() != GLO::COMPROBANTE.clip()) {
      fail("ERROR COMPROBANTE " + run_.regeneratedKey + " A REGENERAR NO ES DEL PERIODO " + year_ +
           " " + month_ + " Y COMPROBANTE " + GLO::COMPROBANTE.clip());
      return;
    }
    // Copied out because MCP is a shared buffer. It is restored from this copy for each line,
    // since CONTROLCUENTAS is passed neither the header nor the line.
    const MCP_Record header = MCP.record();
    core::SqlStatement q(" SELECT * FROM MCH WHERE  MCH.MCPCNS = ");
    q.value(run_.regeneratedKey).sql(" AND MCH.COMPANIA = ").value(company_);
    if (core::execute(MCH, q, core::logLine(), &run_.ERROR) != 0) return;
    // All lines are read before the loop, which reuses the MCH buffer and deletes from the same
    // table.
    std::vector<MCH_Record> lines;
    while (MCH.next() == 0) lines.push_back(MCH.record());
    std::size_t done = 0;
    for (const MCH_Record& line : lines) {
      progress("Reversando " + line.CUENTA.clip(), percentOf(++done, lines.size()));
      MCP = header;
      MCH.clear();
      MCH = line;
      oskov::PCTO_Group group;
      if (oskov::CONTROLCUENTAS(oskov::kLineTakenBack, group) != oskov::kBalanceUpdated) {
        fail("ERROR AL ACTUALIZAR SALDO CUENTA " + line.CUENTA.clip() +
             " AL REVERSAR AJUSTES POR INFLACIÓN");
        return;
      }
      core::SqlStatement del("DELETE FROM MCH WHERE MCH.COMPANIA = ");
      del.value(company_).sql(" AND MCH.MCPCNS = ").value(run_.regeneratedKey);
      del.sql(" AND MCH.NROASIENTO = ").value(line.NROASIENTO.clip());
      // Exactly one row must go for each balance taken back. If two lines shared a NROASIENTO, the
      // delete would remove 2 rows and the run would fail here.
      if (core::send(WDUM, del) != 0 || data::connection().changes() != 1) {
        fail("ERROR AL BORRAR MOVIMIENTO CONTABLE AL REVERSAR AJUSTES POR INFLACIÓN");
        return;
      }
    }
    core::SqlStatement del(" DELETE FROM MCP WHERE  MCP.MCPCNS = ");
    del.value(run_.regeneratedKey).sql(" AND MCP.COMPANIA = ").value(company_);
    if (core::execute(WDUM, del, core::logLine(), &run_.ERROR) != 0) return;
    // A statement that succeeds but deletes no header is a failure as well.
    if (data::connection().changes() != 1)
      fail("ERROR AL BORRAR COMPROBANTE " + run_.regeneratedKey + " AL REVERSAR AJUSTES");
  }

  // Leaves the period found in the CPC buffer, which GenerateAdjustment goes on to read.
  bool periodExists(const std::string& year, const std::string& month) {
    CPC.clear();
    CPC.COMPANIA = company_;
    CPC.ANO = year;
    CPC.MES = month;
    if (CPC.get(CPC.CPCLLAVE) == 0) return true;
    fail("ERROR PERIODO CONTABLE " + year + " " + month + " NO ENCONTRADO");
    return false;
  }

  void GenerateAdjustment() {
    // January looks back to December of the year before: 2024 01 gives 2023 12, while 2024 03
    // gives 2024 02.
    const int month = static_cast<int>(val(month_));
    const std::string previousYear =
        month == 1 ? std::to_string(static_cast<int>(val(year_)) - 1) : year_;
    const std::string previousMonth = month == 1 ? "12" : twoDigits(month - 1);
    // The current period must be looked up last: PAAG and AJUSTADO below are read from the CPC
    // record this leaves behind. The previous period only has to exist.
    if (!periodExists(previousYear, previousMonth) || !periodExists(year_, month_)) return;
    percentage_ = CPC.PAAG;
    // A zero percentage would produce a voucher made of zero lines.
    if (percentage_ == 0) {
      fail("ERROR PAAG DEL PERIODO (" + year_ + " " + twoDigits(month) + ") EN CERO");
      return;
    }
    // A regeneration skips this test because its period normally carries the mark from the earlier
    // run.
    if (!run_.regenerate && CPC.AJUSTADO == 1) {
      fail("ERROR AJUSTES POR INFLACION DEL PERIODO   " + year_ + " " + month_ +
           " YA FUERON REALIZADOS");
      return;
    }
    if (!readBalances()) return;
    BuildAdjustmentLines();
    WriteAdjustmentVoucher();
  }

  // An account may have several SAC rows in a period; they are summed into one balance. C1, C2 and
  // C3 follow the order of the selected columns, so change both together. No rows still returns
  // true; BuildAdjustmentLines reports the empty result.
  bool readBalances() {
    core::SqlStatement q(
        " SELECT  SAC.CUENTA,CUE.NOMCUENTA,SUM(SAC.SALDOINICIAL) FROM SAC,CUE WHERE  SAC.COMPANIA "
        "= CUE.COMPANIA AND  SAC.CUENTA = CUE.CUENTA AND  SAC.COMPANIA = ");
    q.value(company_).sql(" AND  SAC.ANO = ").value(year_);
    q.sql(" AND  SAC.MES = ").value(month_);
    q.sql(" AND  CUE.AJUSTE = 1  GROUP BY SAC.CUENTA,CUE.NOMCUENTA ORDER BY SAC.CUENTA");
    if (core::execute(WQBS, q, core::logLine(), &run_.ERROR) != 0) return false;
    while (WQBS.next() == 0)
      balances_.push_back({WQBS.C1.clip(), WQBS.C2.clip(), val(WQBS.C3.clip())});
    return true;
  }

  void BuildAdjustmentLines() {
    if (balances_.empty()) {
      fail("ERROR NO EXISTEN REGISTROS PARA PROCESAR");
      return;
    }
    // The key comes before the lines because addLine stamps it on each of them.
    if (!freshVoucherKey()) return;
    std::size_t done = 0;
    // A missing mapping is logged and the loop goes on, so one run reports all the accounts that
    // need attention. WriteAdjustmentVoucher then refuses to post.
    for (const AccountBalance& b : balances_) {
      progress(b.CUENTA + " " + b.NOMCUENTA, percentOf(++done, balances_.size()));
      // The sign chooses the natures, and both lines get the same absolute value, so each pair
      // balances. With PAAG 1.5, a balance of 200000 gives 3000 as DB on CUENTADB and CR on
      // CUENTACR; a balance of -200000 gives the same 3000 as CR and DB.
      const double amount = percentage_ / 100 * b.SALDOINICIAL;
      if (auto d = accounts_.debit.find(b.CUENTA); d != accounts_.debit.end()) {
        addLine(b.CUENTA, d->second.CUENTADB.clip(), amount < 0 ? "CR" : "DB", amount, d->second,
                "CUAD", ", CUENTA DEBITO DE AJUSTES ");
      } else {
        fail("ERROR CUENTA DE AJUSTE DEBITO PARA CUENTA " + b.CUENTA + " NO ENCONTRADA");
      }
      if (auto c = accounts_.credit.find(b.CUENTA); c != accounts_.credit.end()) {
        addLine(b.CUENTA, c->second.CUENTACR.clip(), amount < 0 ? "DB" : "CR", amount, c->second,
                "CUAC", ", CUENTA CREDITO DE AJUSTES ");
      } else {
        fail("ERROR CUENTA DE AJUSTE CREDITO PARA CUENTA " + b.CUENTA + " NO ENCONTRADA");
      }
    }
  }

  // A template because CUAD_Record and CUAC_Record are separate types that share the field names
  // copied here.
  template <class Side>
  void addLine(const std::string& account, const std::string& adjustmentAccount, const char* nature,
               double amount, const Side& side, const char* table, const char* sideText) {
    CUE.clear();
    CUE.COMPANIA = company_;
    CUE.CUENTA = adjustmentAccount;
    // The line is still added after this failure; the error flag keeps it from being posted.
    if (CUE.get(CUE.CUELLAVE) != 0)
      fail("REVISE CUENTA " + account + sideText + adjustmentAccount + " NO DEFINIDA");
    MCH_Record line{};
    line.COMPANIA = company_;
    line.ANO = year_;
    line.MES = month_;
    line.MCPCNS = run_.newKey;
    line.COMPROBANTE = GLO::COMPROBANTE.clip();
    // Each line takes its own key, since a later reversal deletes by NROASIENTO and expects one
    // row.
    line.NROASIENTO = clockKey();
    line.FECHACTABLE = GLO::F_I;
    line.DIA = twoDigits(day(GLO::F_I));
    line.CUENTA = adjustmentAccount;
    line.IDTERCERO = side.IDTERCERO;
    line.UBICACION = side.UBICACION;
    line.CCOSTO = side.CCOSTO;
    line.AREA = side.AREA;
    line.DPTO = side.DPTO;
    line.GRUPO = side.GRUPO;
    line.SUBGRUPO = side.SUBGRUPO;
    line.PRODUCTO = side.PRODUCTO;
    line.SECCION = side.SECCION;
    line.SUCURSAL = side.SUCURSAL;
    line.PROYECTO = side.PROYECTO;
    line.DETALLE = "Ajustes por Inflacion";
    // VALOR carries no sign; TIPO does. Rounding is per line, halves away from zero, so 1234.5
    // becomes 1235 on both lines of a pair and they stay equal.
    line.VALOR = run_.round ? std::round(std::fabs(amount)) : std::fabs(amount);
    line.TIPO = nature;
    line.IDMANUAL = "0";
    line.USUARIO = GLO::USUARIO.clip();
    line.FECHA_MDF = posting::DateTimeStamp(day_, time_);
    line.PROGRAMA = kAdjustmentKey;
    line.TABLA = table;
    // Together with TABLA this leads back to the mapping that produced the line.
    line.CNSTABLA = account + "|" + adjustmentAccount;
    lines_.push_back(line);
  }

  void WriteAdjustmentVoucher() {
    if (lines_.empty()) {
      fail("ERROR NO EXISTEN REGISTROS PARA GENERAR");
      return;
    }
    if (failed()) return;  // a missing mapping or account: nothing is written
    plimo::VoucherWork work;
    work.header = header();
    work.lines = lines_;
    // CPC is named here because the marks callback updates it within the voucher's unit.
    work.tables = {"CPC"};
    work.kind = "AJUSTES";
    work.document = year_ + " " + month_;
    // The header leaves DOCUMENTO unset; this callback fills it in during posting.
    work.number = [this](plimo::VoucherUnit& unit, MCP_Record& h) { return number(unit, h); };
    work.marks = [this](plimo::VoucherUnit& unit) { MarkPeriodAdjusted(unit); };
    work.headerFailed = [](const MCP_Record&) {
      return std::string("ERROR AL CREAR COMPROBANTE CONTABLE (MCP)");
    };
    std::size_t done = 0;
    posting::LoggedVoucherListener told(run_.ERROR);
    // Passes failures and waits on to the logging listener and adds the progress display. It holds
    // references to locals, so it must not outlive this call.
    struct Shown : plimo::VoucherListener {
      Shown(posting::LoggedVoucherListener& log, Adjustment& a, std::size_t& d, std::size_t n)
          : log_(log), a_(a), done_(d), total_(n) {}
      void failed(std::string_view line) override { log_.failed(line); }
      void busy() override { log_.busy(); }
      void updatingBalance(const MCH_Record& line) override {
        a_.progress("Actualizando Saldo " + line.CUENTA.clip(), percentOf(++done_, total_));
      }
      posting::LoggedVoucherListener& log_;
      Adjustment& a_;
      std::size_t& done_;
      std::size_t total_;
    } shown(told, *this, done, lines_.size());
    // Logs a general line only when no failure has been logged yet, to avoid reporting one failure
    // twice.
    if (plimo::PostVoucher(work, shown) != plimo::VoucherResult::Committed && !failed())
      fail("ERROR AL CREAR COMPROBANTE CONTABLE (MCP)");
  }

  MCP_Record header() const {
    MCP_Record h{};
    double debits = 0, credits = 0;
    // The conditional yields a reference to one of the two sums, and the line's value is added to
    // that one.
    for (const MCH_Record& l : lines_)
      (oskov::isDebit(l.TIPO.view()) ? debits : credits) += l.VALOR;
    h.COMPANIA = company_;
    h.MCPCNS = run_.newKey;
    h.COMPROBANTE = GLO::COMPROBANTE.clip();
    h.ANO = year_;
    h.MES = month_;
    h.FECHACTABLE = GLO::F_I;
    // The control totals repeat the computed totals, as no separately entered figures exist for a
    // generated voucher.
    h.TOTALDEBITO = h.DEBITOSCTL = run_.round ? std::round(debits) : debits;
    h.TOTALCREDITO = h.CREDITOSCTL = run_.round ? std::round(credits) : credits;
    h.NROASIENTOS = h.ASIENTOSCTL = static_cast<std::int32_t>(lines_.size());
    h.USUARIO = GLO::USUARIO.clip();
    h.FECHA_MDF = posting::DateTimeStamp(day_, time_);
    h.LOTE = "AJUSTES POR INFLACION";
    // Keep "AJUSTES" in this text: LoadPeriodAdjustmentVouchers searches DETALLE for it, and
    // without it the voucher could not be chosen for regeneration.
    h.DETALLE = "AUTOMATICO DE AJUSTES POR INFLACION";
    h.GRUPOUS = GLO::GRUPO.clip();
    h.DIA = twoDigits(day(GLO::F_I));
    return h;
  }

  // The regenerated voucher's number, or the next one of the voucher type.
  bool number(plimo::VoucherUnit& unit, MCP_Record& h) {
    // A regenerated voucher whose document is blank falls through to a new number.
    std::string document = run_.regenerate ? clip(run_.regeneratedDocument) : std::string();
    if (document.empty()) {
      CBT.clear();
      CBT.COMPANIA = company_;
      CBT.COMPROBANTE = GLO::COMPROBANTE.clip();
      // Without a row for the voucher type, the buffer is cleared so that NumberingPeriod sees a
      // blank POR_MES and not leftovers.
      if (CBT.get(CBT.CBTLLAVE) != 0) CBT.clear();
      document = plimo::OGENCBT(GLO::COMPROBANTE.clip(),
                                posting::NumberingPeriod(CBT.POR_MES.view()), "0");
    }
    GLO::NRODOCTO = document;
    // Applies to kept and new numbers alike; zero counts as not generated.
    if (clip(document).empty() || val(document) == 0) {
      unit.fail("ERROR NUMERO DE DOCUMENTO CONTABLE NO GENERADO");
      return false;
    }
    h.DOCUMENTO = document;
    return true;
  }

  // The period adjusted; a first adjustment only while the period is not adjusted yet.
  void MarkPeriodAdjusted(plimo::VoucherUnit& unit) {
    core::SqlStatement q("UPDATE CPC SET AJUSTADO = 1 WHERE CPC.COMPANIA = ");
    q.value(company_).sql(" AND CPC.ANO = ").value(year_).sql(" AND CPC.MES = ").value(month_);
    // Repeats the earlier AJUSTADO test inside the UPDATE, so checking and marking are one step. A
    // regeneration leaves it out, because on a period already marked it would match no row.
    if (!run_.regenerate) q.sql(" AND CPC.AJUSTADO <> 1");
    core::markVoucher(unit, q, 1, "ERROR AL ACTUALIZAR PERIODO CONTABLE AL REALIZAR AJUSTES",
                      "ERROR AJUSTES POR INFLACION DEL PERIODO   " + year_ + " " + month_ +
                          " YA FUERON REALIZADOS");
  }

  const AdjustmentAccounts& accounts_;
  AdjustmentRun& run_;
  std::string company_, year_, month_;
  Date day_;
  Time time_;
  double percentage_ = 0;
  std::vector<AccountBalance> balances_;
  std::vector<MCH_Record> lines_;
};

// The table name is joined in as SQL text, so pass only literals, and the one that belongs to the
// table argument. emplace keeps the first row when a CUENTA repeats.
template <class R>
void loadAccounts(data::Table<R>& table, const char* name, std::map<std::string, R>& into) {
  core::SqlStatement q(std::string("SELECT * FROM ") + name + " WHERE " + name + ".COMPANIA = ");
  q.value(GLO::CIAUSR.clip());
  if (core::execute(table, q, core::statementMessage()) != 0) return;
  while (table.next() == 0) into.emplace(table.CUENTA.clip(), table.record());
}

}  // namespace

void LoadAdjustmentAccounts(AdjustmentAccounts& accounts) {
  // Emptied first, so a reload keeps no accounts from a previous company.
  accounts = {};
  loadAccounts(CUAC, "CUAC", accounts.credit);
  loadAccounts(CUAD, "CUAD", accounts.debit);
}

// Clears only the results; the regeneration choice and rounding stay as the caller set them.
bool RunAdjustment(const AdjustmentAccounts& accounts, AdjustmentRun& run) {
  run.ERROR = 0;
  run.newKey.clear();
  return Adjustment(accounts, run).run();
}

}  // namespace kerv::tools
