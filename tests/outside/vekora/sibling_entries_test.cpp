/*
 * Checks that calls to the sibling libraries' entry procedures are recorded in the order made,
 * each with the very manager pointers it was given; the record is shared, so it is cleared before
 * and after.
 */
#include <gtest/gtest.h>

#include "outside/siblings/entries.h"
#include "platform/ui/error_manager.h"
#include "platform/ui/ini_manager.h"

namespace {

using kerv::siblings::EntryCall;

TEST(SiblingEntries, RecordTheirCallsWithTheManagersPassed) {
  kerv::siblings::clearEntryCalls();
  kerv::ui::ErrorManager errors;
  zunel::INIT(&errors, nullptr);
  vekora::INIT(nullptr, nullptr);
  jexal::KILL();
  EXPECT_EQ(kerv::siblings::entryCalls(),
            (std::vector<EntryCall>{{"Zunel:INIT", &errors, nullptr},
                                    {"Vekora:INIT", nullptr, nullptr},
                                    {"Jexal:KILL", nullptr, nullptr}}));
  kerv::siblings::clearEntryCalls();
  EXPECT_TRUE(kerv::siblings::entryCalls().empty());
}

}  // namespace
