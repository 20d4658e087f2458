#pragma once
// The order posting window: for the accounting period the user picks, the company's orders
// and global orders whose order lines wait for posting (authorized collection orders, paid
// payment orders), marked by the user and handed to the order posting to preview ('P') or
// post ('C') their vouchers. The posted orders leave the list.

// Exported as "KERV:WINCONTCIG"; procedure key "Kerv:WinContCIG".
void KERV_WINCONTCIG();
