/*
 * Keeps the displayed text and the sent text of a statement in step. An append either extends
 * both, with bound values in the order of their question marks, or adds nothing and sets the
 * overlong flag, which refuses further appends until clear().
 */
#include "core/sql_statement.h"

#include <utility>

#include "outside/plimo/sql_format.h"
#include "platform/data/errors.h"
#include "platform/types/text.h"

namespace kerv::core {

SqlStatement& SqlStatement::sql(std::string_view literal) { return append(literal); }

SqlStatement& SqlStatement::value(std::string_view text) {
  return appendValue(plimo::FNSQLFMT(text), clip(text));
}

SqlStatement& SqlStatement::appendValue(std::string_view shown, std::string bound) {
  // The limit is measured on the displayed text with its quoted values, not on the shorter form
  // with question marks.
  if (overlong_ || text_.size() + shown.size() > kSqlMaxLength) {
    overlong_ = true;
    return *this;
  }
  text_ += shown;
  bound_ += '?';
  values_.emplace_back(std::move(bound));
  return *this;
}

SqlStatement& SqlStatement::sql(const SqlStatement& part) {
  if (overlong_ || part.overlong_ || text_.size() + part.text_.size() > kSqlMaxLength) {
    overlong_ = true;
    return *this;
  }
  text_ += part.text_;
  bound_ += part.bound_;
  values_.insert(values_.end(), part.values_.begin(), part.values_.end());
  return *this;
}

// A blank text gives "%%", which matches every value that is not NULL.
SqlStatement& SqlStatement::like(std::string_view text) { return value("%" + clip(text) + "%"); }

void SqlStatement::clear() {
  text_.clear();
  bound_.clear();
  values_.clear();
  overlong_ = false;
}

SqlStatement& SqlStatement::append(std::string_view fragment) {
  if (overlong_ || text_.size() + fragment.size() > kSqlMaxLength) {
    overlong_ = true;
    return *this;
  }
  text_ += fragment;
  bound_ += fragment;
  return *this;
}

std::string SqlStatement::shown() const {
  constexpr std::size_t kShownOfOverlong = 200;
  if (!overlong_) return text_;
  // Holds only what was accepted before the refusal, so the fragment that did not fit is missing.
  return text_.substr(0, kShownOfOverlong) + " ...";
}

int refuseOverlong() {
  return data::setError(
      data::kDriverError, "",
      "statement longer than " + std::to_string(kSqlMaxLength) + " characters: not sent");
}

}  // namespace kerv::core
