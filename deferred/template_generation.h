#pragma once
// The items of a charge rebuilt from its deferral template (TRD, TRDI): its amount spread over
// its months on its calendar, one item per template line and month by the line's rule ('P' a
// percentage of the month, 'V' the line's value over the charge's days, 'N' the month), to
// tenths, numbered over the whole charge without periods; each line's last month takes what is
// left of the line's amount (deferred/instalment_settlement.h). The items whose line has no
// default dimensions are completed in the item form; with "Dfr:GenQDFRI" 1 the user splits the
// first line by rates instead, and every line is split the same way, each split of a line
// adding up to its rate's share of the line.
//
// Everything is built in memory and written in one unit at the end, the old items replaced
// and the charge's amounts set to the sum of the new, to the cent: a missing template, a charge
// without days, a posted item, a cancelled form or a failed write keeps the old items, with a
// message.
namespace kerv::deferred {

// The charge of GLO::CNSDFR (left by the header form); a missing charge is left alone. True
// when the new items were written.
bool RegenerateFromTemplate();

}  // namespace kerv::deferred
