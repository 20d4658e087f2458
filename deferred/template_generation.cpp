/*
 * Rebuilds a charge's items from the template lines of its transaction type. The run makes one
 * item per month and line, settles the months of a line together, then either has the user
 * complete the items without default dimensions (factor switch 0) or split the first item and
 * applies that split to the rest (switch 1). Everything stays in memory until the single write at
 * the end, so a cancelled form costs nothing stored. Settlements address items by their position
 * in a vector, so nothing may be reordered or removed before they have run.
 */
#include "deferred/template_generation.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/sql_reaction.h"
#include "core/sql_statement.h"
#include "core/system_variables.h"
#include "deferred/charge_schedule.h"
#include "deferred/instalment_settlement.h"
#include "deferred/item_limits.h"
#include "deferred/item_values.h"
#include "deferred/regeneration_steps.h"
#include "deferred/settings.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/tables.h"
#include "platform/types/text.h"
#include "platform/ui/message.h"

namespace kerv::deferred {
namespace {

namespace ui = kerv::ui;
using kerv::core::SqlStatement;

constexpr const char* kNoRateMessage =
    "La división no tiene tasa: termina la división por factores";

// One split of the first line: the dimensions and the rate the user gave it, cut to the
// widths the splits keep.
struct Split {
  kerv::CText<21> CCOSTO, PROYECTO;
  kerv::CText<17> UBICACION;
  kerv::CText<21> AREA, DPTO;
  kerv::CText<5> SUCURSAL, SECCION;
  kerv::CText<17> PRODUCTO;
  kerv::CText<13> GRUPO, SUBGRUPO;
  double TASA = 0;
};

// TASA is taken as the user saved it in the form; the loop that calls this has already turned away
// rates of 0 or less.
Split recordSplit(const zunel::DFRI_Record& item) {
  Split s;
  s.CCOSTO = item.CCOSTO.view();
  s.PROYECTO = item.PROYECTO.clip();
  s.UBICACION = item.UBICACION.view();
  s.AREA = item.AREA.view();
  s.DPTO = item.DPTO.view();
  s.SUCURSAL = item.SUCURSAL.view();
  s.SECCION = item.SECCION.view();
  s.PRODUCTO = item.PRODUCTO.view();
  s.GRUPO = item.GRUPO.view();
  s.SUBGRUPO = item.SUBGRUPO.view();
  s.TASA = item.TASA;
  return s;
}

// Rates are compared in hundredths, as they are shown.
bool fullRate(double accumulated) { return std::llround(accumulated * 100) >= 10000; }

struct TemplateItem {
  zunel::DFRI_Record item;
  std::size_t line = 0;   // its template line
  bool defaults = false;  // its line carries default dimensions
};

// An object serves one run: lines, items, settlement and counter build up and are not reset for
// another.
class TemplateGeneration {
 public:
  bool run();

 private:
  bool loadLines();
  void addMonth(const plimo::ChargeMonth& month, double monthValue, int totalDays);
  bool completeItems();
  bool applyFactorSplits();
  zunel::DFRI_Record splitItem(const zunel::DFRI_Record& line) const;

  zunel::DFR_Record charge_{};
  std::vector<zunel::TRDI_Record> lines_;
  std::vector<TemplateItem> items_;
  InstalmentSettlement byLine_;
  int factor_ = 0;
  bool wholeUnits_ = false;
  double previous_ = 0;  // the value of the line before, for a line of no rule of its own
  int counter_ = 0;
};

// Needs the template already read into the TRD buffer. The IDFILA order matters: a line may take
// the value of the line before it, and the first line is the one the user splits. A template
// without lines still returns true; the run finds out from the empty item list.
bool TemplateGeneration::loadLines() {
  SqlStatement q("SELECT * FROM TRDI WHERE TRDI.COMPANIA = ");
  q.value(GLO::CIAUSR.clip()).sql(" AND TRDI.TRANSACCION = ").value(zunel::TRD.TRANSACCION.clip());
  q.sql(" ORDER BY TRDI.IDFILA");
  if (kerv::core::execute(zunel::TRDI, q, kerv::core::driverMessage()) != 0) return false;
  while (zunel::TRDI.next() == 0) lines_.push_back(zunel::TRDI.record());
  return true;
}

// The month's item of every template line (with the factor switch 1, the lines the splits
// start from: no base, whole units under the rounding switch).
void TemplateGeneration::addMonth(const plimo::ChargeMonth& month, double monthValue,
                                  int totalDays) {
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    const zunel::TRDI_Record& line = lines_[l];
    // previous_ is not reset between months, so the first line of a month is handed the value of
    // the last line of the month before.
    previous_ =
        LineValue(line.TP_FACTOR.view(), line.VALOR, monthValue, month.days, totalDays, previous_);
    TemplateItem t;
    zunel::DFRI_Record& item = t.item;
    item.CNSDFR = charge_.CNSDFR;
    item.N_CUOTA = static_cast<std::int16_t>(++counter_);
    item.CPTODFR = line.CONCEPTO;
    item.DB_CR = line.DB_CR;
    item.VR_TOTAL = ToTenths(previous_);
    item.FACTOR = "0";
    item.F_CONTAB = month.date;
    TakeLineDimensions(item, line);
    StampItemDate(item);
    if (factor_ == 1) {
      if (wholeUnits_) item.VR_TOTAL = std::round(item.VR_TOTAL);
    } else {
      item.BASE = charge_.VR_TOTAL;
    }
    t.line = l;
    t.defaults = line.INDICEDEFAULT.clip() == "1";
    // The settlement gets the value before ToTenths, and the item's index before push_back, which
    // is the place its result is written to.
    byLine_.add(l, items_.size(), previous_);
    items_.push_back(std::move(t));
  }
}

// Factor switch 0: the items whose line has no default dimensions, one form each.
bool TemplateGeneration::completeItems() {
  // The first cancelled form ends the whole regeneration, even if earlier items were completed.
  for (TemplateItem& t : items_) {
    if (t.defaults) continue;
    if (!CompleteItemInForm(charge_, t.item)) return false;
  }
  return true;
}

// A split starts from the line's settled value as its base and from no rate, so that a rate has to
// be given to it.
zunel::DFRI_Record TemplateGeneration::splitItem(const zunel::DFRI_Record& line) const {
  zunel::DFRI_Record item = line;
  item.N_CUOTA = static_cast<std::int16_t>(counter_);
  item.BASE = line.VR_TOTAL;
  item.FACTOR = "1";
  item.TASA = 0;
  return item;
}

// Factor switch 1: the user splits the first line by rates until they reach 100; every line
// is then split the same way, each split with its dimensions and its share of the line. Each
// split of a line adds up to its share of the line's amount.
bool TemplateGeneration::applyFactorSplits() {
  std::vector<zunel::DFRI_Record> split;
  std::vector<Split> splits;
  InstalmentSettlement bySplit;
  counter_ = 1;
  // items_ must not be empty here; the run checks that before calling.
  const zunel::DFRI_Record first = items_.front().item;
  double accumulated = 0;
  GLO::PORCENTAJE = 0;
  while (!fullRate(accumulated)) {
    zunel::DFRI_Record item = splitItem(first);
    item.VR_TOTAL = 0;
    if (!CompleteItemInForm(charge_, item)) return false;
    // A split without a rate would never bring the total to 100, so it is dropped and the division
    // ends with the splits already taken. If it was the very first, no items result and the run
    // reports an empty template.
    if (item.TASA <= 0) {
      ui::message(kNoRateMessage, kItemLimitCaption, ui::Icon::Information);
      break;
    }
    bySplit.add(splits.size(), split.size(), 0);
    splits.push_back(recordSplit(item));
    split.push_back(item);
    accumulated += item.TASA;
    GLO::PORCENTAJE = accumulated;
    ++counter_;
  }
  for (std::size_t i = 1; i < items_.size(); ++i) {
    const zunel::DFRI_Record& line = items_[i].item;
    for (std::size_t n = 0; n < splits.size(); ++n) {
      const Split& s = splits[n];
      zunel::DFRI_Record item = splitItem(line);
      item.CCOSTO = s.CCOSTO.view();
      item.PROYECTO = s.PROYECTO.view();
      item.UBICACION = s.UBICACION.view();
      item.AREA = s.AREA.view();
      item.DPTO = s.DPTO.view();
      item.SUCURSAL = s.SUCURSAL.view();
      item.SECCION = s.SECCION.view();
      item.PRODUCTO = s.PRODUCTO.view();
      item.GRUPO = s.GRUPO.view();
      item.SUBGRUPO = s.SUBGRUPO.view();
      item.TASA = s.TASA;
      item.VR_TOTAL = ToCents(line.VR_TOTAL * s.TASA / 100);
      // The value is rounded first and the base worked back from it: base 101 at rate 33 gives
      // 33.33, so value 33 and base 33 / 0.33 = 100. The division holds because kept rates are
      // above 0.
      if (wholeUnits_) {
        item.VR_TOTAL = std::round(item.BASE * s.TASA / 100);
        item.BASE = std::round(item.VR_TOTAL / (s.TASA / 100));
      }
      bySplit.add(items_[i].line * splits.size() + n, split.size(), 0);
      split.push_back(item);
      ++counter_;
    }
  }
  std::vector<double> rates;
  for (const Split& s : splits) rates.push_back(s.TASA);
  for (std::size_t l = 0; l < lines_.size(); ++l) {
    // A line amounting to 1000 with rates 60 and 40 gives its two groups 600 and 400, numbered as
    // when the items were added.
    const std::vector<double> shares = SharesByRate(byLine_.amount(l), rates);
    for (std::size_t n = 0; n < shares.size(); ++n)
      bySplit.fixAmount(l * splits.size() + n, shares[n]);
  }
  bySplit.settle([&](std::size_t place) -> double& { return split[place].VR_TOTAL; });
  items_.clear();
  for (zunel::DFRI_Record& item : split) items_.push_back({.item = item, .defaults = true});
  return true;
}

bool TemplateGeneration::run() {
  zunel::DFR.clear();
  zunel::DFR.CNSDFR = GLO::CNSDFR.clip();
  if (zunel::DFR.get(zunel::DFR.DFRLLAVE0) != 0) return false;
  charge_ = zunel::DFR.record();
  zunel::TRD.clear();
  zunel::TRD.COMPANIA = GLO::CIAUSR;
  zunel::TRD.TRANSACCION = charge_.TRANSACCION;
  // Besides checking that a template exists, this leaves it in the TRD buffer, where loadLines
  // takes the transaction from.
  if (zunel::TRD.get(zunel::TRD.TRDLLAVE) != 0) {
    TellKeptItems(charge_, "La transacción " + charge_.TRANSACCION.clip() +
                               " no tiene plantilla de diferidos; el diferido conserva sus items");
    return false;
  }
  factor_ = static_cast<int>(kerv::core::readNumber(GenQDFRI));
  wholeUnits_ = RoundsToWholeUnits();
  if (RefusePostedCharge(charge_)) return false;
  const ChargeMonthList schedule = BuildChargeMonths(charge_);
  if (schedule.totalDays <= 0) {
    TellKeptItems(charge_, kZeroDaysMessage);
    return false;
  }
  if (!loadLines()) return false;
  // The check above keeps totalDays from being 0 here. With 1200 over 360 days, a month of 30 days
  // is worth 100.
  const double perDay = charge_.V_DIFERIDO / schedule.totalDays;
  for (const plimo::ChargeMonth& month : schedule.months)
    addMonth(month, perDay * month.days, schedule.totalDays);
  ShareAmountsByNature(byLine_, lines_);
  // Settled before any form opens, so the user completes, and the splits divide, values that
  // already add up over the months.
  byLine_.settle([this](std::size_t place) -> double& { return items_[place].item.VR_TOTAL; });
  const auto yieldsNothing = [this] {
    TellKeptItems(charge_, "La plantilla " + charge_.TRANSACCION.clip() +
                               " no genera items; el diferido conserva sus items");
    return false;
  };
  if (items_.empty()) return yieldsNothing();
  bool completed = true;
  // With any other switch value neither branch runs, and the items are written as settled.
  if (factor_ == 0) completed = completeItems();
  if (factor_ == 1) completed = applyFactorSplits();
  if (!completed) {
    TellKeptItems(charge_, kCancelledMessage);
    return false;
  }
  std::vector<zunel::DFRI_Record> items;
  for (const TemplateItem& t : items_) items.push_back(t.item);
  // Checked again because a division ended before its first split leaves no items, and writing
  // then would replace the old items with nothing.
  if (items.empty()) return yieldsNothing();
  // The true has the charge's amounts set to the sum of the new items, since template lines need
  // not add up to the amount the charge had.
  return WriteRegeneratedItems(charge_, items, true);
}

}  // namespace

bool RegenerateFromTemplate() { return TemplateGeneration().run(); }

}  // namespace kerv::deferred
