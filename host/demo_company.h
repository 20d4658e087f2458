#pragma once
// The demo company and the calendar of its documents, shared by the files that hold the demo
// rows of each area.
#include <string>
#include <vector>

#include "host/demo_rows.h"
#include "host/sign_in.h"
#include "platform/types/date.h"

namespace kerv::host::demo {

inline constexpr const char* kCompany = "01";
inline constexpr const char* kCompanyName = "Comercializadora Andina S.A.S.";
inline constexpr const char* kCompanyNit = "900123456";
inline constexpr const char* kCompanyDv = "8";
inline constexpr const char* kSite = "001";
inline constexpr const char* kUser = "DEMO";

// The current year and month, taken from the day the demo is loaded.
class DemoCalendar {
 public:
  explicit DemoCalendar(kerv::Date today);

  int yearNumber() const { return year_; }
  std::string year() const;   // "2025"
  std::string month() const;  // "03"
  // A day of the current month ("YYYY-MM-DD"), moved back to today when it would come later.
  std::string date(int day) const;
  std::string dayOfMonth(int day) const;  // that day as two digits ("05")
  std::string monthEnd() const;           // the last day of the month ("YYYY-MM-DD")
  // Key of a demo document: company, site, its date (YYYYMMDD) and a serial of six digits.
  std::string key(int day, int serial) const;

 private:
  int clampDay(int day) const;

  int year_;
  int month_;
  int today_;
};

std::vector<DemoTable> ledgerTables(const DemoCalendar& calendar);
std::vector<DemoTable> bankTables();
std::vector<DemoTable> policyTables();
std::vector<DemoTable> systemTables();
// The demo user kUser: an administrator of the demo company (every right on every procedure).
UserRow demoUser();
std::vector<DemoTable> documentTables(const DemoCalendar& calendar);
// Authorized transfer orders of the accounts whose banks have files of their own.
std::vector<DemoTable> bankFileTables(const DemoCalendar& calendar);
std::vector<DemoTable> deferredTables(const DemoCalendar& calendar);
// Opening balances of the adjustable accounts and their adjustment accounts.
std::vector<DemoTable> adjustmentTables(const DemoCalendar& calendar);
// The print policies that merge Word templates, and their merge items.
std::vector<DemoTable> printTables();
// Writes the policies' Word templates into the folder (made when missing), keeping a file of
// the same name already there; false with the reason.
bool writeTemplates(const std::string& folder, std::string& why);
// The demo's print policies name `folder` for their templates, inside the caller's
// transaction: a relative folder below the working folder (".\plantillas\"), an absolute one
// as it is. The platform's code of the first failure.
int nameTemplateFolder(const std::string& folder);

}  // namespace kerv::host::demo
