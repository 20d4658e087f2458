#pragma once
// The authorization window of single orders: the pending orders of the host's class made from
// commitments, one row per order and payment destination, marked by the user and handed to
// the authorization run; after the run the list is loaded again.
//
// Exported twice, with one behaviour and each its own procedure key (rights, control rules,
// security keys, saved position): "KERV:WINTAGCIG" ("Kerv:WinTagCIG") and "KERV:WINTAGCIGXXX"
// ("Kerv:WinTagCIGXXX").
void KERV_WINTAGCIG();
void KERV_WINTAGCIGXXX();
