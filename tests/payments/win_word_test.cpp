// "Inferface Word": one order's document by the policy of "CIG:PLTWinWord", merged once with
// the order's first line, its items valued by their kind.
#include "payments/win_word.h"

#include <gtest/gtest.h>

#include "outside/word/docx_document.h"
#include "tests/payments/print_books.h"

namespace kerv::test::payments {
namespace {

class WinWordTest : public PrintBooks {
 protected:
  void SetUp() override {
    PrintBooks::SetUp();
    grant("Kerv:WinWord");
    order("O1", "P1", {{"F1", "A-100", 150000}, {"F2", "A-101", 50000}});
    policy("CERT", "OLE", "CERT",
           {{1, "NOMBRE", "Archivo", "", "PRO", "RAZONSOCIAL"},
            {2, "FACTURA", "Archivo", "", "CIGD", "N_FACTURA"},
            {3, "CIUDAD", "Constante", "Barranquilla"}});
  }
  // Starts the window on the order and answers it; the messages shown on the way.
  std::vector<std::string> accept(const char* order, const char* button = "?Button2") {
    auto started = user_.start([order] {
      KERV_WINWORD(order);
      return 0;
    });
    user_.waitWindow("Inferface Word");
    EXPECT_EQ(user_.text("?PROMPT1"), "Realizar Interface con Word ?");
    user_.press(button);
    std::vector<std::string> shown;
    while (user_.messagePending()) {
      shown.push_back(user_.expectMessage().text);
      user_.answer(ui::OK);
    }
    user_.waitReturn(started);
    return shown;
  }
};

TEST_P(WinWordTest, MergesTheOrderOnceWithItsFirstLine) {
  setting("CIG:PLTWinWord", "CERT");
  EXPECT_TRUE(accept("O1").empty());
  word::DocxDocument saved;
  std::string why;
  ASSERT_TRUE(saved.open(templatePath("CERT") + "bak", why)) << why;
  EXPECT_EQ(saved.bodyText(),
            "NOMBRE: Suministros Industriales del Norte S.A.S.\nFACTURA: A-100\n"
            "CIUDAD: Barranquilla\n");
  std::size_t opened = 0;
  for (const std::string& call : calls_.lines()) opened += call.starts_with("AbrirArchivo");
  EXPECT_EQ(opened, 1u);
}

TEST_P(WinWordTest, RefusalsAndCancel) {
  EXPECT_EQ(accept("O1"), (std::vector<std::string>{"Politica no Definida "}));
  EXPECT_TRUE(calls_.lines().empty());
  setting("CIG:PLTWinWord", "CERT");
  EXPECT_TRUE(accept("NOHAY").empty());  // no such order: nothing said, nothing merged
  EXPECT_TRUE(accept("O1", "?Close").empty());
  EXPECT_TRUE(calls_.lines().empty());
  PRO.clear();
  PRO.IDTERCERO = "P1";
  ASSERT_EQ(PRO.get(PRO.PROLLAVE), 0);
  ASSERT_EQ(PRO.del(), 0);
  EXPECT_EQ(accept("O1"), (std::vector<std::string>{"Tercero P1 no Encontrado"}));
}

KERV_DB_TEST_SUITE(WinWordTest);

}  // namespace
}  // namespace kerv::test::payments
