#pragma once
// The note posting window: the company's financial notes of the host's class with lines
// waiting for posting, marked by the user and handed to the note posting to preview ('P') or
// post ('C'). The posted notes leave the list.

// Exported as "KERV:WINCONTNDC"; procedure key "Kerv:WinContNDC".
void KERV_WINCONTNDC();
