/*
 * Holds one title function for the whole process, with a mutex around its replacement and its
 * copying.
 */
#include "outside/vekora/procedure_titles.h"

#include <mutex>

namespace vekora {
namespace {

std::mutex guard;

ProcedureTitleSource& source() {
  static ProcedureTitleSource titles;
  return titles;
}

}  // namespace

void setProcedureTitleSource(ProcedureTitleSource titles) {
  std::lock_guard lock(guard);
  source() = std::move(titles);
}

std::string procedureTitle(std::string_view key) {
  ProcedureTitleSource titles;
  {
    std::lock_guard lock(guard);
    // The copy is called after the lock is released, so a source may itself call procedureTitle.
    titles = source();
  }
  std::string title = titles ? titles(key) : std::string();
  return title.empty() ? std::string(key) : title;
}

}  // namespace vekora
