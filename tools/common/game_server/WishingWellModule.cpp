// WishingWellModule: the gold and the silver wishing wells (wishingwell.msg).
//   CWishingWellChouQu        SWishingWellChouQu: `count` wishes (1 or 10) paid with `proptype`:
//                             silver (0) or gold (1), count x the well's onecost through the
//                             purses' keeper; the wish item (2), one of the silver well's itemid
//                             through the bags' keeper, NoItem when it cannot be taken. Silver
//                             wishes stop at the rules' daily limits: SilverOneMax for single
//                             wishes, SilverTenMax for ten at a time. A wish paid draws one item of
//                             its pond per wish (WishingWellItemCfg rows of the well's pondtype),
//                             on the module's seeded draw, given through the bags' keeper; the
//                             answer lists them, Success. A payment refused is logged and
//                             answered with no items and result 0
//   CGoldPond, CSilverPond    SGoldPond, SSilverPond: what the pond holds: its start amount of
//                             the rules plus a tenth of every wish paid in its money
//   CGoldWishingWellRecord,   SGoldWishingWellRecord, SSilverWishingWellRecord: the pond's win
//   CSilverWishingWellRecord  records of the rules, in their order
// The wells are the first two rows of tables/WishingWellConstant.json in file order: the silver
// well, then the gold well (as the client reads them). The rest is the server's own:
// "wells.json" beside world.json ("seed" of the draw; "silverOneMax", "silverTenMax": the silver
// wishes of each kind a role may make; "goldPond", "silverPond": the ponds' start amounts;
// "goldRecords", "silverRecords": the win records). The sample world's day never turns, so the
// limits hold for a role's whole life. The ponds and the draw live in memory. Its section of the
// stored role: "wishingWell", the silver wishes made of each kind.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/MinigameTables.h"
#include "engine/Fields.h"
#include "features/minigames/wishingwell/WishingWellMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using namespace wishingwell::msg;

constexpr std::int32_t kSilver = 1, kGold = 2;  // cfg::Currency

struct WellRules {
  std::uint32_t seed = 1;
  std::int32_t silverOneMax = 0;
  std::int32_t silverTenMax = 0;
  std::int64_t goldPond = 0;
  std::int64_t silverPond = 0;
  std::vector<GoldPondRecordinfo> goldRecords;
  std::vector<SilverPondRecordinfo> silverRecords;
  static constexpr auto fields =
      engine::FieldList<&WellRules::seed, &WellRules::silverOneMax, &WellRules::silverTenMax,
                        &WellRules::goldPond, &WellRules::silverPond, &WellRules::goldRecords,
                        &WellRules::silverRecords>{};
};

struct WellState {
  std::int32_t silverOnes = 0;
  std::int32_t silverTens = 0;
  static constexpr auto fields =
      engine::FieldList<&WellState::silverOnes, &WellState::silverTens>{};
};

class WishingWellModule final : public FeatureModule {
 public:
  WishingWellModule() : FeatureModule("WishingWellModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.Speaks(wishingwell::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<WellState>("wishingWell", [] { return WellState{}; });
    Serve<CWishingWellChouQu>(
        "Wish", [this](GameConnection& c, GameRole& role, const CWishingWellChouQu& m) {
          Wish(c, role, m.proptype, m.count);
        });
    core.On<CGoldPond>([this](GameConnection& c, const CGoldPond&) {
      SGoldPond reply;
      reply.goldnum = Amount(goldPond_);
      core_->Send(c, reply);
    });
    core.On<CSilverPond>([this](GameConnection& c, const CSilverPond&) {
      SSilverPond reply;
      reply.silvernum = Amount(silverPond_);
      core_->Send(c, reply);
    });
    core.On<CGoldWishingWellRecord>([this](GameConnection& c, const CGoldWishingWellRecord&) {
      SGoldWishingWellRecord reply;
      reply.goldrecordList = rules_.goldRecords;
      core_->Send(c, reply);
    });
    core.On<CSilverWishingWellRecord>([this](GameConnection& c, const CSilverWishingWellRecord&) {
      SSilverWishingWellRecord reply;
      reply.silverrecordList = rules_.silverRecords;
      core_->Send(c, reply);
    });
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const content::Log log = ContentLog();
    const char* where = "WishingWellModule.Load";
    // The wells by their place in the file, as the client reads them.
    if (auto json = content::ReadJson(dir / "tables" / "WishingWellConstant.json", where, log);
        json && json->is_array()) {
      for (std::size_t i = 0; i < json->size(); ++i) {
        cfg::WishingWellConstant row;
        try {
          declared::ReadFields((*json)[i], row,
                               "WishingWellConstant.json[" + std::to_string(i) + "]");
        } catch (const std::exception& e) {
          log(std::string("[WishingWellModule.Load] ") + e.what() + "; the row is left out");
          continue;
        }
        wells_.push_back(row);
      }
    }
    if (wells_.size() < 2) log("[WishingWellModule.Load] fewer than two wells; no wish is made");
    items_ = content::ReadTable<cfg::WishingWellItemCfg>(dir / "tables" / "WishingWellItemCfg.json",
                                                         where, log);
    rules_ = content::ReadRules<WellRules>(dir / "wells.json", where, log,
                                           "no silver wish is allowed and the ponds are empty");
    draw_.seed(rules_.seed);
    goldPond_ = rules_.goldPond;
    silverPond_ = rules_.silverPond;
  }

  static std::int32_t Amount(std::int64_t pond) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(pond, INT32_MAX));
  }

  // Takes the wishes' price; false (logged) when it cannot be taken.
  bool Pay(GameConnection& c, GameRole& role, const cfg::WishingWellConstant& well,
           std::int32_t proptype, std::int32_t count) {
    std::string why;
    if (proptype == PropType::Item) {
      if (core_->TakeItems(c, role, {{well.itemid, count}}, &why)) return true;
    } else {
      const std::int64_t price = std::int64_t{count} * well.onecost;
      if (core_->TakeMoney(c, role, proptype == PropType::Gold ? kGold : kSilver, price, &why)) {
        (proptype == PropType::Gold ? goldPond_ : silverPond_) += price / 10;
        return true;
      }
    }
    core_->Log(Head(c, "Wish") + "not paid: " + why);
    return false;
  }

  void Wish(GameConnection& c, GameRole& role, std::int32_t proptype, std::int32_t count) {
    SWishingWellChouQu reply;
    if (wells_.size() < 2 || (count != 1 && count != 10) || proptype < PropType::Silver ||
        proptype > PropType::Item) {
      core_->Log(Head(c, "Wish") + "no wish of " + std::to_string(count) + " paid with " +
                 std::to_string(proptype));
      core_->Send(c, reply);
      return;
    }
    const cfg::WishingWellConstant& well = wells_[proptype == PropType::Gold ? 1 : 0];
    WellState& s = state_.Of(role);
    std::int32_t* made = nullptr;  // the silver wishes of the kind made
    if (proptype == PropType::Silver) {
      made = count == 1 ? &s.silverOnes : &s.silverTens;
      if (*made >= (count == 1 ? rules_.silverOneMax : rules_.silverTenMax)) {
        reply.result =
            count == 1 ? SWishingWellChouQu::SilverOneMax : SWishingWellChouQu::SilverTenMax;
        core_->Send(c, reply);
        return;
      }
    }
    std::vector<std::int32_t> pond;
    for (const auto& [id, row] : items_)
      if (row.pondtype == well.pondtype) pond.push_back(row.itemid);
    // Whatever the wishes win must fit in the bag before they are paid: each of the pond's items
    // as many times as there are wishes.
    std::map<std::int32_t, std::int32_t> most;
    for (std::int32_t id : pond) most[id] = count;
    if (std::string why; !most.empty() && !core_->CanGiveItems(role, most, &why)) {
      core_->Log(Head(c, "Wish") + "refused: the bag cannot hold the winnings: " + why);
      core_->Send(c, reply);
      return;
    }
    if (!Pay(c, role, well, proptype, count)) {
      if (proptype == PropType::Item) reply.result = SWishingWellChouQu::NoItem;
      core_->Send(c, reply);
      return;
    }
    if (made != nullptr) {
      ++*made;
      core_->Changed(GameCore::Write::Now);
    }
    reply.result = SWishingWellChouQu::Success;
    std::map<std::int32_t, std::int32_t> won;
    for (std::int32_t i = 0; i < count && !pond.empty(); ++i)
      ++won[pond[std::uniform_int_distribution<std::size_t>(0, pond.size() - 1)(draw_)]];
    for (const auto& [id, num] : won) reply.rewardlist.push_back({id, num});
    if (std::string why; !won.empty() && !core_->GiveItems(c, role, won, &why))
      core_->Log(Head(c, "Wish") + "the items are not given: " + why);
    core_->Send(c, reply);
    core_->Log(Head(c, "Wish") + std::to_string(count) + " wishes paid with " +
               std::to_string(proptype) + ", " + std::to_string(won.size()) + " kinds won");
  }

  RoleSection<WellState> state_;
  WellRules rules_;
  std::vector<cfg::WishingWellConstant> wells_;
  std::map<std::int32_t, cfg::WishingWellItemCfg> items_;
  std::mt19937 draw_;
  std::int64_t goldPond_ = 0;
  std::int64_t silverPond_ = 0;
};

}  // namespace

std::unique_ptr<GameModule> MakeWishingWellModule() {
  return std::make_unique<WishingWellModule>();
}

}  // namespace tools
