/*
 * Pins the text of a period key, with its two-digit month, and the fixed field width of an item
 * queue row.
 */
#include "deferred/records.h"

#include <gtest/gtest.h>

namespace {

namespace deferred = kerv::deferred;

TEST(DeferredRecordsTest, PeriodKeyIsTheChargeYearAndMonth) {
  EXPECT_EQ(deferred::PeriodKey("0101202403051234", 2024, 3),
            "01012024030512342024"
            "03");
  EXPECT_EQ(deferred::PeriodKey("ABC   ", 2024, 12), "ABC202412");  // trailing blanks dropped
}

TEST(DeferredRecordsTest, ItemQueueRowsCarryTheItemLayout) {
  deferred::QDFRI_Queue QDFRI;
  // The queue's buffer is cleared before filling so that add stores only the fields set here.
  QDFRI.clear();
  QDFRI.PROYECTO = "PROYECTO-DE-VEINTIUNO";  // 21 characters into a fixed text of 20
  QDFRI.N_CUOTA = 3;
  QDFRI.add();
  EXPECT_EQ(QDFRI.row(1).PROYECTO.clip(), "PROYECTO-DE-VEINTIUN");
  EXPECT_EQ(QDFRI.row(1).N_CUOTA, 3);
}

}  // namespace
