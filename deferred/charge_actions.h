#pragma once
// What the period browse does through its forms with the charge in the DFR buffer, by the
// request; each answers the response.
//
// - The header action opens the header form; an insert or a change it completed has the
//   charge's items built again: in period mode by its first month, else from its template,
//   and a charge that kept its items outside period mode then keeps the amounts they add up
//   to (a charge without items stays as saved).
// - The item actions delete the highlighted item (the DFRI buffer) once the user confirms, or
//   open the item form: in period mode an insert opens it again after every completed item,
//   `readItems` reading the items again after each. Outside period mode a completed insert or
//   change sets the charge's amounts from its items. The response is left in GLOBALRESPONSE.
#include <functional>

namespace kerv::deferred {

int RunHeaderAction(int request);
int RunItemAction(int request, const std::function<void()>& readItems);

}  // namespace kerv::deferred
