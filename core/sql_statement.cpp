#include "core/sql_statement.h"

#include "outside/plimo/sql_format.h"
#include "platform/data/errors.h"
#include "platform/types/text.h"

namespace kerv::core {

SqlStatement& SqlStatement::sql(std::string_view literal) { return append(literal); }

SqlStatement& SqlStatement::value(std::string_view text) { return append(plimo::FNSQLFMT(text)); }

SqlStatement& SqlStatement::like(std::string_view text) { return value("%" + clip(text) + "%"); }

void SqlStatement::clear() {
  text_.clear();
  overlong_ = false;
}

SqlStatement& SqlStatement::append(std::string_view fragment) {
  if (overlong_ || text_.size() + fragment.size() > kSqlMaxLength) {
    overlong_ = true;
    return *this;
  }
  text_ += fragment;
  return *this;
}

std::string SqlStatement::shown() const {
  constexpr std::size_t kShownOfOverlong = 200;
  if (!overlong_) return text_;
  return text_.substr(0, kShownOfOverlong) + " ...";
}

int refuseOverlong() {
  return data::setError(
      data::kDriverError, "",
      "statement longer than " + std::to_string(kSqlMaxLength) + " characters: not sent");
}

}  // namespace kerv::core
