#pragma once
// A posting run cancelled while it writes: the output dialog accepted and, once the run has
// committed its first voucher (read by another connection), Cancel clicked on its progress
// window, both as a desktop sends clicks to a busy window, without waiting for its thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/progress_window.h"
#include "frontends/headless/scripted_user.h"

namespace kerv::test {

inline constexpr const char* kPostingProgress = "Generando Reporte ...";

inline void cancelOnceWritten(headless::ScriptedUser& user, const std::function<long()>& written) {
  user.waitWindow("Salida del Reporte");
  ASSERT_TRUE(user.clickWhileBusy("Salida del Reporte", "?Aceptar"));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (written() < 1 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_GE(written(), 1) << "the run wrote nothing";
  ASSERT_TRUE(user.clickWhileBusy(kPostingProgress, std::string(core::kProgressCancel)))
      << "the run ended before the cancel";
}

}  // namespace kerv::test
