#pragma once
// What `kerv play` lends a scenario: the process's database (on the main thread's
// connection), the suite's globals by name and the exported procedures, started the way the
// host starts them for any user.
#include "frontends/scenario/runner.h"

namespace kerv::host {

class ScenarioHostForPlay : public scenario::ScenarioHost {
 public:
  std::string checkProcedure(std::string_view exportedName) const override;
  std::string checkGlobal(std::string_view name, const scenario::Value& value,
                          bool setting) const override;
  std::string checkTable(std::string_view table) const override;

  std::function<int()> procedure(std::string_view exportedName, int request) override;

  std::string setGlobal(std::string_view name, const scenario::Value& value) override;
  std::string expectGlobal(std::string_view name, const scenario::Value& value) const override;

  std::string exec(const std::string& sql) override;
  std::string query(const std::string& sql, scenario::Rows& rows) override;
  std::string load(std::string_view table, const std::vector<std::string>& columns,
                   const scenario::Rows& rows) override;
};

}  // namespace kerv::host
