#pragma once
// An entry of a form whose value must be a row of a looked-up table: accepted with a value
// (or required), the row is read; when it is missing the lookup opens with the select request
// and the picked value is taken. A lookup not completed refuses the accept: the focus goes
// back to the entry and the typed value stays.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "core/procedure.h"
#include "platform/ui/window.h"

namespace kerv::deferred {

struct EntryLookup {
  std::function<bool()> found;       // reads the row of the entry's value
  std::function<int()> lookup;       // opens the lookup (select request); its response
  std::function<void()> takePicked;  // the picked row's value into the record
};

// True when the value is a row (or blank and not required) or was picked.
bool CheckEntryLookup(kerv::ui::Window& window, std::string_view entry, bool required,
                      const EntryLookup& lookup);

// The lookup of an entry through the form's lookup `number`: primed, then opened with the
// select request.
EntryLookup LookupThrough(kerv::core::Procedure& form, int number, std::function<bool()> found,
                          std::function<void()> prime, std::function<void()> takePicked);

// One row of a form's table of looked-up entries.
struct LookupEntry {
  const char* entry;
  const char* button;  // the entry's lookup button
  bool (*found)();     // the entry's row read into its buffer
  void (*prime)();     // the lookup's buffer given the entry's value
  void (*take)();      // the picked row's value into the record
  void (*open)();      // the lookup procedure
};

// The rows' entries and their buttons shown, or hidden, together; a shown entry is required
// (checked by the form at completion), a hidden one is not.
void ShowLookupRows(kerv::ui::Window& window, std::span<const LookupEntry> rows, bool shown,
                    const std::function<void(std::string_view, bool)>& setRequired);

// A form's looked-up entries, row i of the table through the form's lookup i + 1 (the form
// adds the rows' lookup procedures in table order). Added to the form as a part, it runs the
// lookup of a row whose button is pressed (the form's lookup button routine).
class FormLookups : public kerv::core::ProcedurePart {
 public:
  FormLookups(kerv::core::Procedure& form, std::span<const LookupEntry> rows);
  // The lookup of the entry named `control` (letter case aside); null for another control.
  const EntryLookup* find(std::string_view control) const;
  // Every entry of the table the window shows checked (CheckEntryLookup, `required` telling
  // whether the entry must be filled); false at the first that fails.
  bool CheckShown(kerv::ui::Window& window,
                  const std::function<bool(std::string_view)>& required) const;
  kerv::ui::Level accepted() override;

 private:
  kerv::core::Procedure& form_;
  std::span<const LookupEntry> rows_;
  std::vector<EntryLookup> lookups_;
};

}  // namespace kerv::deferred
