/*
 * Checks the library's global variables at three points: their values right after load, the cut to
 * width on assignment, and the separate copies each thread has of the request pair. The globals
 * outlive a test, so a test that writes one from its own thread resets it before it ends.
 */
#include "outside/zunel/globals.h"

#include <gtest/gtest.h>

#include "platform/ui/request.h"

#include <thread>

#include "outside/zunel/queues.h"

namespace {

TEST(ZunelGlobals, LoadLeavesTheLibraryGlobalsAsTheStartUpRequires) {
  EXPECT_EQ(GLO::OFICINA.view(), "    ");
  EXPECT_TRUE(GLO::CLASE.view().empty());
  EXPECT_TRUE(GLO::COMPROBANTE.view().empty());
  EXPECT_TRUE(GLO::NRODOCTO.view().empty());
  EXPECT_EQ(GLO::MODONUM.view(), std::string(20, ' '));
  EXPECT_EQ(GLO::F_I, 0);
  EXPECT_EQ(GLO::QCUED.records(), 0u);
  EXPECT_EQ(GLO::QGCIG.records(), 0u);
}

TEST(ZunelGlobals, TextGlobalsKeepTheirWidth) {
  GLO::BANCO = "0013";
  EXPECT_EQ(GLO::BANCO.view(), "00");  // a text of up to 2
  GLO::BANCO.clear();
  GLO::FILTRADO = std::string(20000, 'x');
  EXPECT_EQ(GLO::FILTRADO.size(), 10039u);
  GLO::FILTRADO.clear();
}

TEST(ZunelGlobals, RequestGlobalsBelongToTheirThread) {
  GLOBALREQUEST = kerv::ui::SelectRequest;
  // Starts at 99 so that a thread that stored nothing cannot pass for NoRequest.
  std::uint8_t seenByOtherThread = 99;
  std::thread([&] {
    seenByOtherThread = GLOBALREQUEST;
    GLOBALRESPONSE = kerv::ui::RequestCompleted;
  }).join();
  EXPECT_EQ(seenByOtherThread, kerv::ui::NoRequest);
  EXPECT_EQ(GLOBALRESPONSE, kerv::ui::NoResponse);
  GLOBALREQUEST = kerv::ui::NoRequest;
}

}  // namespace
