#pragma once
// A posting window reduced to its parameters: the class list, the class name, the period
// lookup and posting buttons. It runs SetClass when it opens and when the class list is
// accepted, and ValidatePostingPeriod when the posting button is accepted.
#include <atomic>

#include "core/posting_period.h"
#include "outside/zunel/globals.h"
#include "platform/ui/window.h"
#include "platform/ui/window_manager.h"

namespace kerv::test {

struct PostingWindow : ui::WindowManager {
  ui::Window w{"Contabilizacion"};
  CText<7> className;
  core::PostingClass classOptions{
      "Contabilizacion de Compromisos", "Contabilizacion de Compromisos por Pagar",
      "Contabilizacion de Compromisos por Cobrar", &zunel::VCF_Record::COMPROBANTE,
      [this](std::string_view name) { className = name; }};
  core::PostingPeriodCheck check;
  std::atomic<int> posts{0};
  std::atomic<int> code{-1};
  std::atomic<bool> ended{false};

  PostingWindow() : WindowManager(w) {
    w.choice("?GLO:CLASE", GLO::CLASE, "Pagar|Cobrar");
    w.string("?LOC:CLASE", className);
    w.button("?CALLLOOKUP:2", "...");
    w.button("?OKBUTTON", "Realizar Contabilizacion");
    w.button("?Close", "Salir");
  }
  ui::Level Init() override {
    WindowManager::Init();
    AddItem("?Close", ui::RequestCancelled);
    setClass();
    return ui::Level::Benign;
  }
  ui::Level TakeAccepted() override {
    const std::string control = ui::nameKey(event().control);
    if (control == "?GLO:CLASE") {
      Update();
      setClass();
    } else if (control == "?OKBUTTON") {
      Update();
      code = core::ValidatePostingPeriod(w, check, [this] { ++posts; });
    }
    return WindowManager::TakeAccepted();
  }
  void setClass() {
    core::SetClass(w, classOptions, [this] {
      ended = true;
      SetResponse(ui::RequestCancelled);
    });
  }
};

}  // namespace kerv::test
