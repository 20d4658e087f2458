#pragma once
// A posting run cancelled while it writes: the confirmation answered, the output dialog
// accepted and, once the run has committed its first voucher (read by another connection),
// Cancel clicked on its progress window, both as a desktop sends clicks to a busy window,
// without waiting for its thread. The user is told how many documents were posted, and no
// preview follows.
//
//   user.press("?OKBUTTON");
//   const long posted = cancelPostingRun(user, [] { return count("SELECT COUNT(*) FROM MCP"); });
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/progress_window.h"
#include "frontends/headless/scripted_user.h"

namespace kerv::test {

inline constexpr const char* kPostingProgress = "Generando Reporte ...";
// The vouchers whose debits and credits differ: none, whatever the moment of the cancel.
inline constexpr const char* kUnbalancedVouchers =
    "SELECT COUNT(*) FROM (SELECT MCPCNS FROM MCH GROUP BY MCPCNS HAVING "
    "ABS(SUM(CASE WHEN UPPER(TIPO) = 'DB' THEN VALOR ELSE -VALOR END)) > 0.005) T";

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

// The vouchers written, as the message the run ends with tells them (0 on a failure).
inline long cancelPostingRun(headless::ScriptedUser& user, const std::function<long()>& vouchers) {
  EXPECT_EQ(user.expectMessage().text, "Ok para Continuar ?");
  user.answer(ui::OK);
  cancelOnceWritten(user, vouchers);
  if (::testing::Test::HasFatalFailure()) return 0;
  const ui::Message m = user.expectMessage(headless::Ms(60000));
  const long posted = vouchers();
  EXPECT_EQ(m.text,
            "Cancelado en Generacion - Documentos contabilizados: " + std::to_string(posted));
  user.answer(ui::OK);
  EXPECT_FALSE(user.previewPending());
  return posted;
}

}  // namespace kerv::test
