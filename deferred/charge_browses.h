#pragma once
// The browses of deferred charges, their periods and their items. Each row is read with what
// its cells show beside it (`read`, the row in its table's buffer), and a browse may list only
// the rows `kept` holds for.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/procedure.h"
#include "core/sql_statement.h"
#include "outside/zunel/tables.h"
#include "platform/types/text.h"
#include "platform/ui/browse.h"
#include "platform/ui/window_manager.h"

namespace kerv::deferred {

template <class R>
class ChargeTableBrowse : public kerv::ui::BrowseClass<R> {
 public:
  using Base = kerv::ui::BrowseClass<R>;
  using typename Base::Fields;
  using typename Base::RowCheck;

  ChargeTableBrowse(kerv::ui::WindowManager& manager, std::string_view list,
                    kerv::data::Table<R>& table, Fields cells, std::function<void()> read,
                    std::function<bool()> kept = {})
      : Base(manager, list, table, std::move(cells)),
        read_(std::move(read)),
        kept_(std::move(kept)) {}
  RowCheck ValidateRecord() override { return !kept_ || kept_() ? RowCheck::Keep : RowCheck::Skip; }
  void SetQueueRecord() override { read_(); }

 private:
  std::function<void()> read_;
  std::function<bool()> kept_;
};

using ChargeBrowse = ChargeTableBrowse<zunel::DFR_Record>;
using PeriodBrowse = ChargeTableBrowse<zunel::DFRP_Record>;
using ItemBrowse = ChargeTableBrowse<zunel::DFRI_Record>;

// The charge's third party (PRO buffer), for its name.
void ReadListedChargeThirdParty();
// The period's transaction of its company (TRF buffer), cleared when there is none.
void ReadPeriodTransaction();
// Whether the item in the DFRI buffer carries no voucher yet.
bool ItemUnposted();

// The charges listed once under `filter`, then the list's filter set back to `usual` and the
// lists read again.
void ListChargesOnce(kerv::ui::WindowManager& manager, ChargeBrowse& charges,
                     const std::string& filter, const std::string& usual);

// Whether a typed commitment matches the charges whose number begins with it or holds it.
enum class CommitmentMatch { Begins, Holds };

// The entry "?LOC:N_FACTURA" of a browse of charges, a part of the browse: the commitment
// accepted in it lists the charges of `within` that it matches once, then those of `usual`.
template <std::size_t N>
class CommitmentLocator : public kerv::core::ProcedurePart {
 public:
  using Filter = std::function<kerv::core::SqlStatement()>;
  CommitmentLocator(kerv::core::Procedure& browse, ChargeBrowse& charges, Filter within,
                    CommitmentMatch match, Filter usual)
      : browse_(browse),
        charges_(charges),
        within_(std::move(within)),
        match_(match),
        usual_(std::move(usual)) {}

  // The entry, prompted "Compromiso :" and secured, inside `tab`.
  void Declare(kerv::ui::Window& window, std::string tab, std::string picture) {
    window.entry(kEntry, typed_, std::move(picture)).prompt("Compromiso :").inside(tab).secure();
  }
  kerv::ui::Level accepted() override {
    if (kerv::ui::nameKey(browse_.event().control) != kEntry) return kerv::ui::Level::Benign;
    browse_.window().update(kEntry);
    kerv::core::SqlStatement once = within_();
    const std::string typed = typed_.clip();
    once.sql(" AND A.N_FACTURA LIKE ")
        .value(match_ == CommitmentMatch::Holds ? "%" + typed + "%" : typed + "%");
    ListChargesOnce(browse_, charges_, once.text(), usual_().text());
    return kerv::ui::Level::Benign;
  }

 private:
  static constexpr const char* kEntry = "?LOC:N_FACTURA";
  kerv::core::Procedure& browse_;
  ChargeBrowse& charges_;
  Filter within_;
  CommitmentMatch match_;
  Filter usual_;
  kerv::CText<N> typed_;
};

}  // namespace kerv::deferred
