#pragma once
// Keeps every exported procedure of the posting subsystem in a program that links it.

namespace kerv::posting {

// Called once by the host, so that the posting procedures register under their names.
void linkAll();

}  // namespace kerv::posting
