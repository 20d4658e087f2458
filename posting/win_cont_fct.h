#pragma once
// The commitment posting window: the company's financial commitments of the host's class
// whose items wait for posting (with GLO::TP_APLICACION '1': the period's commitments not
// completely posted), marked by the user and handed to the commitment posting to preview
// ('P') or post ('C'). After a posting run the list is loaded again.

// Exported as "KERV:WINCONTFCT"; procedure key "Kerv:WinContFCT".
void KERV_WINCONTFCT();
