#pragma once
// Exported as "KERV:RPTCONTABLEDFR" (procedure key "Kerv:RptContableDFR"): posts the pending
// deferred charges; "KERV:RPTPRECONTABLEDFR" ("Kerv:RptPreContableDFR") previews them.
// GLOBALRESPONSE is the completed response when the report ended normally.
void KERV_RPTCONTABLEDFR();
void KERV_RPTPRECONTABLEDFR();
