#pragma once
// Exported as "KERV:RPTPRECONTABLEDFRI"; procedure key "Kerv:RptPreContableDFRI". Mode 'C'
// posts the instalments of the period GLO::ANO / GLO::MES, any other mode pre-posts them;
// GLOBALRESPONSE is the completed response when the report ended normally.
#include <string_view>

void KERV_RPTPRECONTABLEDFRI(std::string_view mode);
