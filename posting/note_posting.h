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
//   posting::PostingListener quiet;                // or the report that prints them
//   posting::RunNotePosting("C", notes, quiet);    // 'C' posts, anything else pre-posts
//   // notes now holds, in key order, the notes that went through (after a cancel: those
//   // whose voucher committed before it)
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
#include "posting/posting_listener.h"
#include "posting/voucher_writing.h"

namespace kerv::posting {

using NoteQueue = Queue<LQNDC_Record>;

PostingOutcome RunNotePosting(std::string_view mode, NoteQueue& notes, PostingListener& listener,
                              VoucherLines::Clock clock = {});

}  // namespace kerv::posting

// Exported as "KERV:RPTPRECONTABLENDC"; procedure key "Kerv:RptPreContableNDC". TIPO_CNT 'C'
// posts, any other value pre-posts. On return `notes` holds, in key order, the notes that went
// through, and GLOBALRESPONSE is the completed response when the report ended normally.
void KERV_RPTPRECONTABLENDC(kerv::posting::NoteRunParams& params, kerv::posting::NoteQueue& notes);
