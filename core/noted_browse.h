#pragma once
// A browse of a view (ui::ViewBrowse) that keeps, for each row it reads, a note: what the
// window shows beside the list while that row is highlighted (a name read from another table,
// a description). The note is taken while the row is in the table's record buffer, so the
// reads it makes are done once per row, not each time the highlight moves; a page read after
// the last row adds its notes to those of the rows before it.
//
//   class OrderCommitments : public core::NotedBrowse<OrderCommitmentsView, std::string> {
//     std::string note() override { core::readThirdParty(FCT.IDTERCERO); return ...; }
//   };
//   zunel::PRO.RAZONSOCIAL = commitments_.highlightedNote();
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/ui/list_view.h"

namespace kerv::core {

template <class View, class Note>
class NotedBrowse : public ui::ViewBrowse<View> {
 public:
  using ui::ViewBrowse<View>::ViewBrowse;

  // The note of the highlighted row; an empty note when none is highlighted.
  Note highlightedNote() {
    const std::size_t row = this->highlighted();
    return row == 0 || row > notes_.size() ? Note{} : notes_[row - 1];
  }

  void SetQueueRecord() override { notes_.push_back(note()); }

 protected:
  // The note of the row in the table's record buffer.
  virtual Note note() = 0;

  int load(std::string_view where, data::KeyRef key, std::size_t limit) override {
    if (!this->continuing()) notes_.clear();
    return ui::ViewBrowse<View>::load(where, key, limit);
  }

 private:
  std::vector<Note> notes_;  // one per row read
};

}  // namespace kerv::core
