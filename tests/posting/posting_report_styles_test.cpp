// The titles of the posting reports by mode.
#include "posting/posting_report_styles.h"

#include <gtest/gtest.h>

namespace kerv::posting {
namespace {

TEST(PostingReportStyle, TitlesByMode) {
  // The styles are held by reference, so the rows read the shared report objects themselves. An
  // unlisted mode is each style's own matter: the order report has no title for X, while the
  // commitment report falls back to its posting title for 0.
  const struct {
    const PostingReportStyle& style;
    char mode;
    const char* title;
  } cases[] = {
      {kOrderPostingReport, 'P', "PreContabilización de Comprobantes"},
      {kOrderPostingReport, 'C', "Contabilización de Comprobantes"},
      {kOrderPostingReport, 'X', ""},
      {kCommitmentPostingReport, 'P', "PreContabilización de Compromisos"},
      {kCommitmentPostingReport, 'C', "Contabilización de Compromisos"},
      {kCommitmentPostingReport, 0, "Contabilización de Compromisos"},
      {kNotePostingReport, 'C', "Contabilización de Notas"},
      {kNotePostingReport, 'P', "PreContabilización de Notas"},
  };
  // The key and mode are printed on failure to tell the rows apart.
  for (const auto& c : cases) EXPECT_EQ(c.style.title(c.mode), c.title) << c.style.key << c.mode;
  EXPECT_EQ(kNotePostingReport.options().cancelText, "Cancel");
}

}  // namespace
}  // namespace kerv::posting
