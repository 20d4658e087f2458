/*
 * Hands the addresses of the posting subsystem's exported procedures to core::keepLinked, so that
 * the program refers to each of them and the linker keeps the object files defining them; a
 * procedure left out loses that reference.
 */
#include "posting/link_all.h"

#include "core/exports.h"
#include "posting/commitment_report.h"
#include "posting/note_posting.h"
#include "posting/order_posting_report.h"
#include "posting/slc_cig_cont.h"
#include "posting/slc_cigt_cont.h"
#include "posting/slc_fct_cont.h"
#include "posting/slc_ndc_cont.h"
#include "posting/win_cont_cig.h"
#include "posting/win_cont_fct.h"
#include "posting/win_cont_ndc.h"

namespace kerv::posting {

void linkAll() {
  core::keepLinked(&KERV_SLCCIGCONT, &KERV_SLCCIGTCONT, &KERV_SLCFCTCONT, &KERV_SLCNDCCONT,
                   &KERV_RPTPRECONTABLECIG, &KERV_WINCONTCIG);
  core::keepLinked(&KERV_RPTPRECONTABLEFCT, &KERV_RPTPRECONTABLENDC, &KERV_WINCONTFCT,
                   &KERV_WINCONTNDC);
}

}  // namespace kerv::posting
