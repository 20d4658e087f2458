#pragma once
// The posting window of deferred-charge periods: for the month the user picks, the live
// periods of the company not posted yet that have items, marked by the user and handed to the
// period posting to preview ('P') or post ('C') one voucher per period. After a posting run
// the list is read again: the periods posted have left it, those that failed are listed still.

// Exported as "KERV:WINCONTDFRC"; procedure key "Kerv:WinContDFRc".
void KERV_WINCONTDFRC();
