#pragma once
// The library's own application frame "Sistema de Contabilidad": its menu "&Procesos" starts
// the deferred-charges browse and the inflation adjustment window on threads of their own.

// Exported as "KERV:FRAME"; procedure key "Kerv:Frame". Returns when the frame is closed.
void KERV_FRAME();
