/*
 * Decides whether what was typed in a form entry is acceptable, and opens a lookup when it is not.
 * CheckEntryLookup makes that decision from three callables, which LookupThrough binds to a form.
 * FormLookups builds one such set per table row and finds it again by control name, for a single
 * entry or for the shown entries at completion.
 */
#include "deferred/entry_lookup.h"

#include <utility>

#include "platform/types/text.h"
#include "platform/ui/request.h"

namespace kerv::deferred {

bool CheckEntryLookup(kerv::ui::Window& window, std::string_view entry, bool required,
                      const EntryLookup& lookup) {
  window.update(entry);
  const bool blank = kerv::clipView(window.control(entry).text()).empty();
  // A blank optional entry passes without found() being run, so no row is read for it; a blank
  // required one is searched for and then goes to the lookup.
  if ((blank && !required) || lookup.found()) {
    window.display();  // what the row read shows beside the entry
    return true;
  }
  if (lookup.lookup() == kerv::ui::RequestCompleted) {
    lookup.takePicked();
    window.display();
    return true;
  }
  window.setFocus(entry);
  window.display();
  return false;
}

EntryLookup LookupThrough(kerv::core::Procedure& form, int number, std::function<bool()> found,
                          std::function<void()> prime, std::function<void()> takePicked) {
  // The form is captured by reference, so the result must not outlive it.
  return {std::move(found),
          [&form, number, prime = std::move(prime)] {
            prime();
            return form.Run(number, kerv::ui::SelectRequest);
          },
          std::move(takePicked)};
}

void ShowLookupRows(kerv::ui::Window& window, std::span<const LookupEntry> rows, bool shown,
                    const std::function<void(std::string_view, bool)>& setRequired) {
  for (const LookupEntry& row : rows) {
    window.control(row.entry).hide(!shown);
    window.control(row.button).hide(!shown);
    setRequired(row.entry, shown);
  }
  window.display();
}

FormLookups::FormLookups(kerv::core::Procedure& form, std::span<const LookupEntry> rows)
    : form_(form), rows_(rows) {
  // lookups_[i] stays paired with rows_[i], while form lookups count from 1: rows[0] uses lookup
  // 1. The span does not own the table, which must outlive this object.
  for (std::size_t i = 0; i < rows.size(); ++i)
    lookups_.push_back(
        LookupThrough(form, static_cast<int>(i + 1), rows[i].found, rows[i].prime, rows[i].take));
}

const EntryLookup* FormLookups::find(std::string_view control) const {
  const std::string key = kerv::ui::nameKey(control);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (key == kerv::ui::nameKey(rows_[i].entry)) return &lookups_[i];
  }
  return nullptr;
}

bool FormLookups::CheckShown(kerv::ui::Window& window,
                             const std::function<bool(std::string_view)>& required) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const char* entry = rows_[i].entry;
    // Hidden entries are skipped whatever they hold.
    if (!window.control(entry).hidden() &&
        !CheckEntryLookup(window, entry, required(entry), lookups_[i]))
      return false;
  }
  return true;
}

kerv::ui::Level FormLookups::accepted() {
  const std::string key = kerv::ui::nameKey(form_.event().control);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (key == kerv::ui::nameKey(rows_[i].button))
      form_.runLookupButton(static_cast<int>(i + 1), rows_[i].prime, rows_[i].take);
  }
  return kerv::ui::Level::Benign;
}

}  // namespace kerv::deferred
