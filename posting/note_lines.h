#pragma once
// The voucher lines of financial notes, built in memory: every pending line of a note (item
// number above 0) is expanded through the policy of its imputation, and each ledger entry,
// its nature exchanged when the line asks for it, becomes a voucher line of the note or is
// netted into an equal one (same account, period, invoice and used dimensions). Nothing is
// written here: the note posting (note_posting.h) writes a note's voucher in one unit.
//
//   posting::NoteLines notes;
//   if (!notes.BuildNoteLines(entry)) ...the note failed: its lines are gone, the log says why...
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/keyed_reads.h"
#include "outside/zunel/records.h"
#include "platform/types/text.h"
#include "posting/voucher_lines.h"

namespace kerv::posting {

// Parameters of a note posting run (the note posting window's DTO group).
struct NoteRunParams {
  CText<41> NDCCNS_D;  // first note of a range; not read by the posting
  CText<41> NDCCNS_H;  // last note of a range; not read by the posting
  Text<1> TIPO_CNT;    // 'C' posts; any other value pre-posts
  std::uint8_t SLCNDC = 0;
};

// One note to process (LQNDC).
struct LQNDC_Record {
  CText<41> NDCCNS;
  CText<17> N_NOTA;
  CText<2> CLASENOTA;
  CText<21> IDTERCERO;
};

// What the posting of a note needs besides its lines.
struct BuiltNote {
  zunel::NDC_Record note;         // the note row (cleared when it was missing)
  std::int64_t pendingLines = 0;  // its lines not posted yet, whatever their item number
  std::string firstImputation;    // the imputation of the line that made the first line
  std::unordered_map<std::string, std::string> imputationOf;  // by line key (NROASIENTO)
};

class NoteLines {
 public:
  // `cycle` is called once per note line read (an event-loop cycle of the caller).
  explicit NoteLines(std::function<void()> cycle = {}, VoucherLines::Clock clock = {});

  // Reads the rows of the notes of the keys (each note and its lines) in a few statements; the
  // notes built until clear() take them from there, a note the read did not cover is read by
  // itself.
  void readNotes(const std::vector<std::string>& keys);

  // Builds the lines of the note of the entry. False when the note failed: every failure was
  // logged, and the note's lines were removed from the run.
  bool BuildNoteLines(const LQNDC_Record& entry);

  VoucherLines& voucher() { return lines_; }
  const VoucherLines& voucher() const { return lines_; }
  // The note built under the key, or null.
  const BuiltNote* note(std::string_view key) const;
  // Forgets the notes built and their lines (they were written); later notes are built anew.
  void clear();

 private:
  void expandLine(const LQNDC_Record& entry, const zunel::NDCH_Record& line, BuiltNote& built,
                  std::uint8_t& errorFlag);

  std::function<void()> cycle_;
  VoucherLines lines_;
  std::unordered_map<std::string, BuiltNote> notes_;
  core::KeyedRows<zunel::NDC_Record> notesRead_;
  core::KeyedRows<zunel::NDCH_Record> linesRead_;
};

}  // namespace kerv::posting
