/*
 * Gathers the demo rows of each area into one list and adds them to the database in that order. A
 * single DemoCalendar, built from the day passed in, supplies the dates and document keys, so the
 * areas agree on the current month. addDemoCompany stops at the first table that fails and returns
 * its code; tables added before it are left for the caller's transaction to undo.
 */
#include "host/demo_data.h"

#include <fmt/format.h>

#include <algorithm>

#include "host/demo_company.h"
#include "platform/data/errors.h"

namespace kerv::host {

namespace demo {

// Declared here rather than in demo_company.h; the signatures must match the definitions, or the
// program will not link.
std::vector<DemoTable> postingFailureTables(const DemoCalendar& calendar);
std::vector<DemoTable> commitmentPostingFailureTables(const DemoCalendar& calendar);
std::vector<DemoTable> authorizationTables(const DemoCalendar& calendar);

DemoCalendar::DemoCalendar(kerv::Date today)
    : year_(kerv::year(today)), month_(kerv::month(today)), today_(kerv::day(today)) {}

std::string DemoCalendar::year() const { return fmt::format("{:04}", year_); }

std::string DemoCalendar::month() const { return fmt::format("{:02}", month_); }

// Keeps documents out of the future: on the 3rd, day 8 becomes 3, while on the 20th it stays 8.
// There is no lower bound, so callers pass 1 or more.
int DemoCalendar::clampDay(int day) const { return std::min(day, today_); }

std::string DemoCalendar::date(int day) const {
  return fmt::format("{:04}-{:02}-{:02}", year_, month_, clampDay(day));
}

std::string DemoCalendar::dayOfMonth(int day) const { return fmt::format("{:02}", clampDay(day)); }

std::string DemoCalendar::monthEnd() const {
  return fmt::format("{:04}-{:02}-{:02}", year_, month_, kerv::daysInMonth(month_, year_));
}

// On 20 March 2025, day 8 and serial 211 give "0100120250308000211". Because the day may be
// clamped, two documents need different serials to be sure of different keys.
std::string DemoCalendar::key(int day, int serial) const {
  return fmt::format("{}{}{:04}{:02}{:02}{:06}", kCompany, kSite, year_, month_, clampDay(day),
                     serial);
}

}  // namespace demo

std::vector<DemoTable> demoCompanyTables(kerv::Date today) {
  demo::DemoCalendar calendar(today);
  std::vector<DemoTable> all;
  // Elements of a braced list are const, so each part is taken by value; that copy is what lets
  // its tables be moved out. The sequence of calls is the order of insertion.
  for (auto part :
       {demo::ledgerTables(calendar), demo::bankTables(), demo::policyTables(),
        demo::systemTables(), demo::documentTables(calendar), demo::postingFailureTables(calendar),
        demo::commitmentPostingFailureTables(calendar), demo::authorizationTables(calendar),
        demo::bankFileTables(calendar), demo::deferredTables(calendar),
        demo::adjustmentTables(calendar), demo::printTables()})
    for (DemoTable& t : part) all.push_back(std::move(t));
  return all;
}

int addDemoCompany(kerv::Date today) {
  for (const DemoTable& t : demoCompanyTables(today))
    if (int rc = t.add(t); rc != kerv::data::kNoError) return rc;
  return kerv::data::kNoError;
}

}  // namespace kerv::host
