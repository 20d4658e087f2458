#pragma once
// The duplication of an accounting policy of the user's company: its header, type rows,
// matrix rows and entry rows copied, in one unit, under the code and description the user
// types. The host starts it with the code of the policy to copy and leaves that policy in the
// CUPC record buffer; when the window closes the buffer holds the source policy again.
#include <string_view>

// Exported as "KERV:WINPOLCONTABLE"; procedure key "Kerv:WinPolContable".
void KERV_WINPOLCONTABLE(std::string_view policyCode);
