#pragma once
// What `kerv play` lends a scenario: the process's database (on the main thread's
// connection), the suite's globals by name and the exported procedures, started the way the
// host starts them for any user.
#include <map>
#include <memory>
#include <string>

#include "frontends/scenario/runner.h"
#include "platform/data/transaction.h"

namespace kerv::host {

class ScenarioHostForPlay : public scenario::ScenarioHost {
 public:
  using Where = std::vector<std::pair<std::string, std::string>>;

  ScenarioHostForPlay() = default;
  // The run's own user, signed in already, and his password, for a later `sign in` as him.
  ScenarioHostForPlay(const std::string& user, const std::string& password);

  std::string checkProcedure(std::string_view exportedName, std::size_t texts) const override;
  std::string checkGlobal(std::string_view name, const scenario::Value& value,
                          bool setting) const override;
  std::string checkTable(std::string_view table) const override;
  std::string checkColumns(std::string_view table, const Where& where) const override;

  std::function<int()> procedure(std::string_view exportedName, int request,
                                 const std::vector<std::string>& texts, const std::string& table,
                                 const Where& where) override;

  std::string addUser(const std::string& id, const std::string& group, bool administrator) override;
  std::string signIn(const std::string& id) override;

  std::string setGlobal(std::string_view name, const scenario::Value& value) override;
  std::string expectGlobal(std::string_view name, const scenario::Value& value) const override;

  std::string exec(const std::string& sql) override;
  std::string query(const std::string& sql, scenario::Rows& rows) override;
  std::string load(std::string_view table, const std::vector<std::string>& columns,
                   const scenario::Rows& rows, const std::string& file,
                   const std::vector<int>& lines) override;
  std::string literal(std::string_view text) const override;
  std::string holdTables(const std::vector<std::string>& tables) override;
  std::string releaseTables() override;

  std::string documentText(const std::string& path, std::string& text) override;
  std::string pdfPageText(const std::string& path, int page, std::string& text) override;
  std::string environment(const std::string& what, const std::string& drive,
                          const std::string& folder) override;

 private:
  std::map<std::string, std::string> passwords_;        // the run's users by identifier, upper case
  std::unique_ptr<kerv::data::TransactionGuard> held_;  // hold tables, until release tables
};

}  // namespace kerv::host
