// A procedure started from the desktop's menus that ends with an error tells the user so.
#include "host/desktop/procedure_start.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontends/headless/scripted_user.h"
#include "platform/ui/message.h"

namespace {

namespace ui = kerv::ui;

TEST(ProcedureStart, AProcedureThatFailsIsToldToTheUserAndStillFails) {
  kerv::headless::ScriptedUser user;
  auto run = user.start(kerv::host::desktop::toldWhenItFails(
      "Contabilizacion de Prueba", []() -> int { throw std::runtime_error("disco lleno"); }));
  const ui::Message m = user.expectMessage();
  EXPECT_EQ(m.text,
            "El procedimiento \"Contabilizacion de Prueba\" termino por un error:|disco lleno");
  EXPECT_EQ(m.caption, "Kerv");
  EXPECT_EQ(m.icon, ui::Stop);
  // Once answered, the procedure's thread ends with its error, which reaches the test.
  EXPECT_THROW(user.answer(ui::OK), std::runtime_error);
  EXPECT_THROW(user.waitReturn(run), std::runtime_error);
}

TEST(ProcedureStart, AProcedureThatEndsWellShowsNothing) {
  kerv::headless::ScriptedUser user;
  auto run = user.start(kerv::host::desktop::toldWhenItFails("Prueba", [] { return 1; }));
  EXPECT_EQ(user.waitReturn(run), 1);
}

}  // namespace
