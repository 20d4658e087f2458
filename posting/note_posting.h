#pragma once
// The pre-posting and posting of financial notes.
//
// The engine: every listed note (in key order) has its lines built (note_lines.h); a note that
// fails leaves the list. The notes go through in pages of a few hundred, built and then
// posted, so only one page's lines are in memory. In the posting mode each note's voucher is
// one unit of work: it is numbered, its header and lines are added, the account balances
// updated, the note takes its period and posting state and every pending line of the note
// the voucher key, all in one transaction, or nothing; the note's lines are marked only while
// they are still pending, so a note is never posted twice. A voucher whose debits and credits
// differ by more than half a centavo is not written.
//
//   posting::NoteQueue notes;                      // the notes the window hands over
//   posting::NotePostingListener quiet;            // or the report that prints them
//   posting::RunNotePosting("C", notes, quiet);    // 'C' posts, anything else pre-posts
//   // notes now holds, in key order, the notes that went through
//
// Before the call the caller sets GLO::CLASE, GLO::COMPROBANTE, GLO::ANO, GLO::MES and
// GLO::ANOCNT. Failures go to the process error log, emptied before the run and opened for
// the user after it when it holds lines.
//
// The report KERV:RPTPRECONTABLENDC prints the lines of each note that went through, grouped
// by note with the note's totals.
#include <cstdint>
#include <string_view>

#include "platform/queue/queue.h"
#include "posting/note_lines.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {

using NoteQueue = Queue<LQNDC_Record>;

// What a note run tells whoever shows it. The defaults do nothing.
class NotePostingListener {
 public:
  virtual ~NotePostingListener() = default;
  // A main loop over `total` rows starts.
  virtual void restart(std::int64_t /*total*/) {}
  // One row of a main loop, with its text.
  virtual void row(std::string_view /*text*/) {}
  // A step of the row at hand, with its text; the count of rows stays.
  virtual void step(std::string_view /*text*/) {}
  // One cycle of an inner loop.
  virtual void cycle() {}
  // One line that went through (in the posting mode: once its voucher committed), with its
  // note and "third party  name"; the CUE record buffer holds its account (cleared when the
  // account is missing).
  virtual void lineShown(const zunel::NDC_Record& /*note*/, std::string_view /*thirdParty*/,
                         const QMCH_Record& /*line*/) {}
};

PostingOutcome RunNotePosting(std::string_view mode, NoteQueue& notes,
                              NotePostingListener& listener, VoucherLines::Clock clock = {});

}  // namespace kerv::posting

// Exported as "KERV:RPTPRECONTABLENDC"; procedure key "Kerv:RptPreContableNDC". TIPO_CNT 'C'
// posts, any other value pre-posts. On return `notes` holds, in key order, the notes that went
// through, and GLOBALRESPONSE is the completed response when the report ended normally.
void KERV_RPTPRECONTABLENDC(kerv::posting::NoteRunParams& params, kerv::posting::NoteQueue& notes);
