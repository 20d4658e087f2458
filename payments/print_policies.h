#pragma once
// Printing an order document by its print policy (table PLT): through the policy's own format
// library, or by merging the policy's Word template with its merge items (table PLX). Each
// procedure run holds one PolicyPrint: the merge settings of the policy loaded last, the
// word-processor automation object and the result of its last format library call.
//
// One order (the payment generation, the reprint, the Word interface):
//
//   payments::PolicyPrint print({.values = payments::MergeValues::ByMarker});
//   // the order in CIG, its third party in PRO, its line in CIGD, its bank in BCO
//   print.LoadPolicySettings(FPF.FMTCBTE.clip());
//   if (print.settings().error == 0) print.PrintVoucher();
//
// A run of queued orders (GLO::QGCIG filled under its hand-over):
//
//   print.PrintWithFormat(format, [&] { ...each queued order as above... });
//
// Names that select code or files are bare names inside their folder: a format or policy
// library through outside/formats; a template file name (PLT.PLANTILLA) that holds a folder
// separator or ".." is refused like a missing template.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "outside/word/msword.h"
#include "platform/types/text.h"

namespace kerv::payments {

// How merge items get their values: by the marker's name (payment generation and reprint) or
// by the item's kind (the Word interface).
enum class MergeValues { ByMarker, ByKind };

struct PrintOptions {
  MergeValues values = MergeValues::ByMarker;
  // The Word interface tells a missing policy ("Politica no Definida ").
  bool tellMissingPolicy = false;
  // The payment generation's whole-run message has a blank between the result and the file.
  bool blankAfterResult = false;
  // What the stop of a failed item statement starts with ("PLX " but in the Word interface).
  std::string itemsStatementName = "PLX ";
};

// The settings of the policy loaded last; cleared by every LoadPolicySettings.
struct MergeSettings {
  CText<13> mode;            // "Vupt:WordOLE", or "OLE" when the policy's AMBIENTE holds OLE
  std::string templatePath;  // as this system opens it (a leading point and drive mapped)
  std::string documentPath;  // the template path and "bak"
  CText<4> printSwitch;      // "Vupt:CertImprime": "T" prints, closes and quits
  std::uint8_t debug = 0;    // "Vupt:Debugcertificad", handed to the field lookups
  std::uint8_t error = 0;    // 1: the order is not to be printed
  bool oleMode() const;      // the mode, clipped and upper-cased, is "OLE"
};

class PolicyPrint {
 public:
  explicit PolicyPrint(PrintOptions options);
  ~PolicyPrint();
  PolicyPrint(const PolicyPrint&) = delete;
  PolicyPrint& operator=(const PolicyPrint&) = delete;

  MergeSettings& settings() { return settings_; }

  // The policy's row left in the PLT buffer and its settings filled; the error flag set when
  // they are unusable ("Vupt:WordOLE" blank, no template). A missing policy leaves the
  // settings cleared without the flag.
  void LoadPolicySettings(std::string_view policy);
  // Prints the order now in the record buffers by the policy now in the PLT buffer.
  void PrintVoucher();
  // The run-level choice for the queued orders: the per-order frame when the format's
  // policy prints every order by itself (POR_ORDEN 1), else one format library call.
  void PrintWithFormat(std::string_view format, const std::function<void()>& perOrderFrame);
  // One call of the format library for the whole run; its page files removed after it ran.
  void CallFormatLibrary(std::string_view format);

  // The steps, for the procedures that need them one by one.
  void MergeWordTemplate();
  void MergePolicyItems();
  void ReplaceMarker(std::string_view value);
  std::string ItemValueByMarker() const;
  void ItemValueByKind();
  void RemovePrintFiles();

 private:
  void EvaluateLookupFunction();

  PrintOptions options_;
  MergeSettings settings_;
  std::string policy_;  // the code LoadPolicySettings was given
  std::unique_ptr<word::MSWORD> msword_;
  int lastResult_ = 0;  // of the last format library call of the run
  CText<256> itemValue_;
};

// The merge function's arguments: up to ten texts of 20 characters between its parentheses,
// split at its commas (ParseFunctionArguments).
struct FunctionArguments {
  std::string argument[11];  // argument[1] to argument[10]
  int count = 0;
};
FunctionArguments ParseFunctionArguments(std::string_view function);

}  // namespace kerv::payments
