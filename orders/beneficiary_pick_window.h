#pragma once
// The windows that list one beneficiary's orders of a kind of payment form and a bank for a
// run on the marked ones: the global authorization and the payment generation for one third
// party. The base owns the beneficiary, kind and bank fields with their checks and lookups
// (1 third parties, 2 banks), the tabs "Por Tercero" and "Por Razon Social " with their
// locators and order, the list statement's joins and the shared queue emptied when the window
// opens and closes; a window states its controls, its own conditions and its run.
#include <cstdint>
#include <string>
#include <vector>

#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "core/sql_statement.h"
#include "orders/commitments_button.h"
#include "orders/global_pick_row.h"
#include "outside/siblings/deferral_lookups.h"
#include "outside/siblings/payment_lookups.h"
#include "outside/zunel/globals.h"
#include "outside/zunel/selected_orders.h"
#include "outside/zunel/tables.h"
#include "platform/types/textfuncs.h"
#include "platform/ui/request.h"

namespace kerv::orders {

// The control names of a window and the variables behind them.
struct BeneficiaryPickFields {
  std::string beneficiaryControl;  // the beneficiary's entry
  std::string commitmentsButton;   // "Consultar Facturas"
  std::string noneHighlighted;     // its text when no order is highlighted; blank: none
  CText<21>* beneficiary = nullptr;
  CText<2>* kind = nullptr;  // FPF.EGRESOBCO
  CText<11>* bank = nullptr;
};

// The fields of a beneficiary pick window besides its beneficiary's entry, which each window
// names. A window holds its fields in a base listed before the pick window, so that they exist
// when the pick window is given their addresses.
struct BeneficiaryPickLocals {
  CText<2> TIPO_PAGO;
  CText<11> BANCO;
  CText<21> IDTERCERO;
  CText<51> RAZONSOCIAL;
  double TOTAL1 = 0;
  std::int32_t REG_QCIG1 = 0;
};

inline constexpr const char* kBeneficiaryPickColumns =
    "CIG.CNSCIG,CIG.IDTERCERO,CIG.N_ORDEN,CIG.VALOR,CIG.FECHA,CIGD.FORMAPAGO,CIGD.BANCO,"
    "CIGD.SUCURSAL,CIGD.CTA_BCO,FPF.DESCRIPCION,PRO.RAZONSOCIAL,FPF.FMTCBTE,FPF.FMTCHQ";

template <class Handed>
class BeneficiaryPickWindow
    : public core::MarkedListWindow<GlobalPickRow, Handed, core::Procedure> {
  using Base = core::MarkedListWindow<GlobalPickRow, Handed, core::Procedure>;

 public:
  BeneficiaryPickWindow(typename Base::Options options, std::string key, std::string title,
                        BeneficiaryPickFields fields, std::string bankLookupButton,
                        std::string beneficiaryLookupButton)
      : Base(std::move(options), std::move(key), std::move(title)),
        fields_(std::move(fields)),
        commitments_(
            *this, fields_.commitmentsButton, [this] { return this->selectedKey(); },
            fields_.noneHighlighted) {
    this->addPart(commitments_);
    this->addLookup(oskel::SLCPRO);
    this->addLookup(oskim::BRWBCO);
    this->addLookupButton(
        std::move(beneficiaryLookupButton), 1, [this] { zunel::PRO.IDTERCERO = beneficiary(); },
        [this] { *fields_.beneficiary = zunel::PRO.IDTERCERO.clip(); });
    this->addLookupButton(
        std::move(bankLookupButton), 2, [this] { zunel::BCO.BANCO = bank(); },
        [this] {
          *fields_.bank = zunel::BCO.BANCO.clip();
          this->LoadList();
        });
  }

 protected:
  // A typed bank: the window's own order of its check and its reload.
  virtual void CheckBank() = 0;
  // Totals and counts shown, after every event.
  virtual void Refresh() = 0;

  void LoadWindow() override {
    EmptySelectedOrders();
    zunel::PRO.clear();
    zunel::BCO.clear();
  }
  void CleanUp() override { EmptySelectedOrders(); }

  ui::Level TakeAccepted() override {
    const ui::Level level = Base::TakeAccepted();
    const std::string control = ui::nameKey(this->event().control);
    if (control == ui::nameKey(fields_.beneficiaryControl)) {
      CheckBeneficiary();
    } else if (control == ui::nameKey("?LOC:TIPO_PAGO")) {
      this->Update();
      this->LoadList();
    } else if (control == ui::nameKey("?LOC:BANCO")) {
      CheckBank();
    }
    return level;
  }

  ui::Level TakeEvent() override {
    const ui::Level level = Base::TakeEvent();
    Refresh();
    return level;
  }

  // "Consultar Facturas", secured, where the window's layout puts it.
  void DeclareCommitmentsButton(const std::string& icon = {}) { commitments_.declare(icon); }

  // The sheet "?CURRENTTAB" with its tabs "Por Tercero" and "Por Razon Social " (named
  // `byNameTab`), each locating and ordering the list by its field; both entries secured.
  void DeclareLocatorTabs(BeneficiaryPickLocals& locals, const std::string& byNameTab) {
    this->window().sheet("?CURRENTTAB");
    this->DeclareLocatorTab(core::thirdPartyTab("?TAB1", 20), locals.IDTERCERO,
                            &GlobalPickRow::IDTERCERO);
    this->DeclareLocatorTab(core::companyNameTab(byNameTab, "@s50", 50, "Por Razon Social "),
                            locals.RAZONSOCIAL, &GlobalPickRow::RAZONSOCIAL);
  }

  // The lines of orders of the company and class whose payment form is of the kind and
  // whose paying bank is the bank; the window adds its own conditions, then Grouped.
  core::SqlStatement ListStatement(std::string_view orderClass) const {
    core::SqlStatement q("SELECT ");
    q.sql(kBeneficiaryPickColumns)
        .sql(
            " FROM CIG,CIGD,FPF,PRO WHERE CIG.CNSCIG = CIGD.CNSCIG AND CIGD.FORMAPAGO = "
            "FPF.FORMAPAGO AND CIG.IDTERCERO = PRO.IDTERCERO AND FPF.EGRESOBCO = ");
    q.value(fields_.kind->view());
    q.sql(" AND ").sql("CIGD.BANCO = ").value(fields_.bank->view());
    q.sql(" AND ").sql("CIG.COMPANIA = ").value(GLO::CIAUSR.view());
    q.sql(" AND ").sql("CIG.CLASE = ").value(orderClass);
    return q;
  }
  // One row per order and combination of payment form, bank, branch and account.
  static void Grouped(core::SqlStatement& q) {
    q.sql(" GROUP BY ").sql(kBeneficiaryPickColumns);
    q.sql(
        " ORDER BY CIG.IDTERCERO,CIG.CNSCIG,CIG.N_ORDEN,CIG.VALOR,CIG.FECHA,CIGD.FORMAPAGO,"
        "CIGD.BANCO,CIGD.SUCURSAL,CIGD.CTA_BCO");
  }

  std::string beneficiary() const { return fields_.beneficiary->clip(); }
  std::string bank() const { return fields_.bank->clip(); }
  std::string kind() const { return fields_.kind->clip(); }

  // The bank's row, else lookup 2 with the typed code; false when the user cancelled it (the
  // focus is back on the field).
  bool BankFound() {
    if (bank().empty()) return true;
    zunel::BCO.clear();
    zunel::BCO.BANCO = bank();
    if (zunel::BCO.get(zunel::BCO.BCOLLAVE) == 0) return true;
    if (this->runLookupButton(
            2, [this] { zunel::BCO.BANCO = bank(); },
            [this] { *fields_.bank = zunel::BCO.BANCO.clip(); }) == ui::RequestCompleted) {
      return true;
    }
    this->window().setFocus("?LOC:BANCO");
    return false;
  }

 private:
  static void EmptySelectedOrders() {
    zunel::SelectedOrdersHandOver empty(std::vector<GLO::QGCIG_Record>{});
  }

  // A typed beneficiary that has no row opens lookup 1; the list is not reloaded.
  void CheckBeneficiary() {
    this->window().update(fields_.beneficiaryControl);
    if (beneficiary().empty()) return;
    zunel::PRO.clear();
    zunel::PRO.IDTERCERO = beneficiary();
    if (zunel::PRO.get(zunel::PRO.PROLLAVE) == 0) return;
    if (this->runLookupButton(
            1, [this] { zunel::PRO.IDTERCERO = beneficiary(); },
            [this] { *fields_.beneficiary = zunel::PRO.IDTERCERO.clip(); }) !=
        ui::RequestCompleted) {
      this->window().setFocus(fields_.beneficiaryControl);
    }
  }

  BeneficiaryPickFields fields_;
  CommitmentsButton commitments_;
};

}  // namespace kerv::orders
