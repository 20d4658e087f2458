#pragma once
// The report of posted deferred charges (KERV_RPTDFRMCP) run on a selection, handed to it
// through the suite's globals right before the call: the company's posted charges not
// annulled, by commitment from `from` to `to`, or by document (`byDocument`: all of them, with
// the document range from `from` to `to`), in the order of commitment and start date.
#include <string_view>

namespace kerv::deferred_posting {

void RunPostedChargesReport(bool byDocument, std::string_view from, std::string_view to);

}  // namespace kerv::deferred_posting
