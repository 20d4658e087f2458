#pragma once
// The list window of payment orders that the payment generation and the reprints share: the
// payment list's options, the sheet "?CURRENTTAB" with the tabs "Por Tercero", "Por Razon
// Social" and the order's number, each locating and ordering the list by its field (the
// highlighted row's kept field found again after the order); the mark, print and close
// buttons; "Consultar Facturas" with the highlighted order's key, enabled while the list has
// rows; the count of the listed rows. The row is a KERV_PAYMENT_LIST_ROW.
#include <cstdint>
#include <string>
#include <utility>

#include "core/locator_tabs.h"
#include "core/marked_list_window.h"
#include "core/procedure.h"
#include "core/tagged_list.h"
#include "orders/commitments_button.h"
#include "outside/zunel/queues.h"
#include "payments/payment_lists.h"
#include "platform/queue/queue.h"
#include "platform/types/text.h"

namespace kerv::payments {

template <class Row>
class PaymentListWindow
    : public core::MarkedListWindow<Row, Queue<GLO::QGCIG_Record>, core::Procedure> {
  using Base = core::MarkedListWindow<Row, Queue<GLO::QGCIG_Record>, core::Procedure>;

 public:
  using KeptField = decltype(Row::N_CBTE) Row::*;

  PaymentListWindow(std::string noneMarked, KeptField kept, std::string key, std::string title)
      : Base(PaymentListOptions<Row>(std::move(noneMarked)), std::move(key), std::move(title)),
        kept_(kept) {
    this->addPart(commitments_);
  }

 protected:
  // The tabs ?TAB1 by third party, `nameTab` by company name, and the number's.
  void DeclarePaymentTabs(std::string nameTab, core::LocatorTab numberTab) {
    this->window().sheet("?CURRENTTAB");
    this->DeclareLocatorTab(core::thirdPartyTab("?TAB1", kWidth), listed_.IDTERCERO,
                            &Row::IDTERCERO, &Row::IDTERCERO, &Row::N_CBTE);
    this->DeclareLocatorTab(core::companyNameTab(std::move(nameTab), "@s50", kWidth),
                            listed_.RAZONSOCIAL, &Row::RAZONSOCIAL, &Row::RAZONSOCIAL,
                            &Row::IDTERCERO, &Row::N_CBTE);
    numberTab.width = kWidth;
    this->DeclareLocatorTab(numberTab, listed_.COMPROBANTE, &Row::N_CBTE, &Row::N_CBTE,
                            &Row::IDTERCERO, &Row::RAZONSOCIAL);
  }
  void DeclareCommitmentsButton() { commitments_.declare("Consultar.ico"); }
  // "Desmarcar", "Invertir Marcas", the run's "Imprimir" and "Salir".
  void DeclareMarkAndPrintButtons() {
    ui::Window& w = this->window();
    w.button("?Button9", "Desmarcar", "Borrar.ico").secure();
    w.button("?Button10", "Invertir Marcas", "Insertar.ico").secure();
    w.button("?OkButton", "Imprimir").secure();
    w.button("?Close", "Salir", "Exits.ico").secure();
  }

  ui::Level TakeEvent() override {
    const ui::Level level = Base::TakeEvent();
    listed_.REG_QCIG1 = static_cast<std::int32_t>(this->LIST.records());
    core::enableWhileRows(this->window(), {kCommitments}, this->LIST.records());
    this->window().display();
    return level;
  }

  void SortByTab() override {
    const std::string kept = this->selectedField(kept_);
    Base::SortByTab();
    if (!kept.empty()) this->LocateRow(kept_, kept, kWidth);
  }

  // The tabs' entries and the row count.
  struct ListedLocals {
    CText<21> IDTERCERO;
    CText<51> RAZONSOCIAL;
    CText<21> COMPROBANTE;
    std::int32_t REG_QCIG1 = 0;
  } listed_;

 private:
  static constexpr const char* kCommitments = "?Button8";
  static constexpr std::size_t kWidth = 20;
  KeptField kept_;
  orders::CommitmentsButton commitments_{*this, kCommitments,
                                         [this] { return this->selectedKey(); }};
};

}  // namespace kerv::payments
