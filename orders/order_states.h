#pragma once
// The states of orders (CIG.ESTADO), order lines (CIGD.ESTADO) and global orders
// (CIGT.ESTADO), and the source tables the order lines and bank movements name. A blank
// column means the step has not happened yet.
#include <string_view>

namespace kerv::orders {

// CIG.ESTADO, and CIGH.ESTADO, which follows it.
inline constexpr std::string_view kOrderLive = " ";
inline constexpr std::string_view kOrderAnnulled = "A";
inline constexpr std::string_view kOrderReversed = "R";

// CIGD.ESTADO.
inline constexpr std::string_view kLinePending = " ";
inline constexpr std::string_view kLineAuthorized = "1";
inline constexpr std::string_view kLinePaid = "2";
inline constexpr std::string_view kLineAnnulled = "A";
inline constexpr std::string_view kLineReversed = "R";

// CIGT.ESTADO.
inline constexpr std::string_view kGlobalGenerated = "G";
inline constexpr std::string_view kGlobalReversed = "R";
inline constexpr std::string_view kGlobalAnnulled = "A";

// CIG.CLASE and GLO::CLASE_NOM.
inline constexpr std::string_view kPaymentClass = "P";
inline constexpr std::string_view kCollectionClass = "C";

// The origin of orders made from financial commitments, the only ones the lifecycle lists.
inline constexpr std::string_view kCommitmentOrigin = "CF";

// CIGD.TABLA of a line whose bank movement is made; MBC.TABLA of a single order's movement.
inline constexpr std::string_view kBankMovementTable = "MBC";
inline constexpr std::string_view kOrderLinesTable = "CIGD";

}  // namespace kerv::orders
