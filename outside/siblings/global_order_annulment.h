#pragma once
// The sibling library Jexal's window for the annulment of global orders, started by the order
// review window without parameters. This stand-in lists the generated global orders ('G') of
// the company and class and annuls nothing; it returns when the user closes it.

namespace jexal {
// "Anulación de Ordenes Globales". Rights key "Jexal:WinTagCIGTAnula".
void WINTAGCIGTANULA();
}  // namespace jexal
