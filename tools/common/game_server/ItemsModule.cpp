// ItemsModule: the role's bag, formulas, equipment and gems (item.msg and equipment.msg).
//   the role's login         SItems, SFormula, SEquipments, SGems: the role's whole state (none
//                            for a role holding nothing in a world without item tables)
//   CUseItem                 SItemChanged (the count less useNum), then SUseItem with what the
//                            uses gave; refused (logged, nothing sent) for an item the table
//                            does not have or that may not be used, a level below its useLevel,
//                            a use count below 1 or above the count held
//   CWearEquipment           SWearEquipment: the slot of the piece's type takes it (its star and
//                            gems stay) or is made at star 0; refused for a piece not held, worn
//                            already, of a config the table lacks or above the role's level
//   CAutoChangeEquipment     for each slot (by type) the best unworn piece of the role's school
//                            (or of any school) that the role's level allows and whose quality
//                            is above the worn one's: SWearEquipment for each, then
//                            SAutoChangeEquipment with their ids
//   CSellEquipment           SSellEquipment with the sale's copper; the piece is gone; refused
//                            for a piece not held or worn
//   CSellAllEquipmentInBag   SSellAllEquipmentInBag: every unworn piece whose slot holds a worn
//                            piece of at least its quality, one drop each
//   CEmbedGem                a level-1 gem into the worn piece of the gem's slot: into a free
//                            place of the gem's kind (normal or advanced, as many as the piece's
//                            embedNum / advancedEmbedNum), else, for the lowest gem of that
//                            kind's upgradeNeedNum of them, raising that gem to the next level
//                            of the same kind and slot: SGemChanged (the count left),
//                            SUpdateCombat, then SEmbedGem with the kind's whole new list; refused
//                            for a gem the table lacks or not of level 1, not held (or too few to
//                            raise), nothing worn in its slot, no place of its kind, or a lowest
//                            gem at its highest level
//   CCompose                 SItemChanged for each ingredient taken and for the product, then
//                            SCompose Success; refused for a formula the role does not know, of
//                            another school, or whose ingredients for selectnum compositions are
//                            not all held
// The module keeps the core's bags (GameItems): another module adds items to a role's bag (a
// battle's reward) or takes them (what a vein's level costs), which sends SItemChanged for each.
// A count never passes INT32_MAX: items that would take one past it are refused whole (a gift,
// a purchase, a composition's products), never clamped.
//
// What things are comes from the client's tables (tables/ItemCfg.json, EquipmentCfg.json,
// FormulaCfg.json, GemCfg.json); the server's own rules, which no client table carries, are
// "items.json" beside world.json: a new role's bag, formulas, pieces (instance ids, config ids,
// qualities), worn slots and gems, what one use of each usable item gives (copper and
// experience), the copper a piece sells for (base + perQuality x its quality), and what the worn
// slots add to the combat power (combatPerQuality x each worn piece's quality, combatPerGemLevel
// x each embedded gem's level). The combat power told (SUpdateCombat, after a wear, a change or
// an embedding, and at a login whose slots differ from a new role's) is the role module's value
// plus what the slots add beyond a new role's. The copper and experience told in a drop (a use, a
// sale) are credited after it through the core's purses and levels (the role module's values).
// A refused request is logged and answered by nothing (the client checks the same rules before it
// sends). Its section of the stored role: "items".
#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/game_server/ContentFiles.h"
#include "common/game_server/DeclaredJson.h"
#include "common/game_server/FeatureModule.h"
#include "common/game_server/GameCore.h"
#include "config/ItemTables.h"
#include "engine/Fields.h"
#include "engine/FileSystem.h"
#include "features/bag/EquipmentMsg.h"
#include "features/bag/ItemMsg.h"
#include "net/RoleMsg.h"

namespace tools {

namespace {

namespace fs = std::filesystem;
using equipment::msg::EquipedEquipmentInfo;
using equipment::msg::EquipmentInfo;
using Log = std::function<void(const std::string&)>;

// cfg.MenPai Whichever: a piece or formula of any school.
constexpr std::int32_t kAnySchool = 6;

// What one use of an item gives.
struct RuleUse {
  std::int32_t copper = 0;
  std::int32_t exp = 0;
  static constexpr auto fields = engine::FieldList<&RuleUse::copper, &RuleUse::exp>{};
};

struct RuleSellCopper {
  std::int32_t base = 0;
  std::int32_t perQuality = 0;
  static constexpr auto fields =
      engine::FieldList<&RuleSellCopper::base, &RuleSellCopper::perQuality>{};
};

struct ItemRules {
  std::map<std::int32_t, std::int32_t> items;  // a new role's bag: item config id -> count
  std::vector<std::int32_t> formulas;          // the formulas a new role knows
  std::vector<EquipmentInfo> equipments;       // a new role's pieces
  std::vector<EquipedEquipmentInfo> worn;      // its worn slots (the piece, star and gems)
  std::map<std::int32_t, std::int32_t> gems;   // gem config id -> count
  std::map<std::int32_t, RuleUse> uses;        // item config id -> what one use gives
  RuleSellCopper sellCopper;
  // The combat power a worn piece adds per point of its quality, and an embedded gem per level
  // of it; the role's combat power is the role module's value plus what the worn slots add
  // beyond a new role's.
  std::int32_t combatPerQuality = 0;
  std::int32_t combatPerGemLevel = 0;
  static constexpr auto fields =
      engine::FieldList<&ItemRules::items, &ItemRules::formulas, &ItemRules::equipments,
                        &ItemRules::worn, &ItemRules::gems, &ItemRules::uses,
                        &ItemRules::sellCopper, &ItemRules::combatPerQuality,
                        &ItemRules::combatPerGemLevel>{};
};

// The role's section.
struct ItemsState {
  std::map<std::int32_t, std::int32_t> items;
  std::vector<std::int32_t> formulas;
  std::map<std::int32_t, EquipmentInfo> equipments;  // by instance id
  std::vector<EquipedEquipmentInfo> worn;            // at most one per equipment type
  std::map<std::int32_t, std::int32_t> gems;
  static constexpr auto fields =
      engine::FieldList<&ItemsState::items, &ItemsState::formulas, &ItemsState::equipments,
                        &ItemsState::worn, &ItemsState::gems>{};
};

class ItemsModule final : public FeatureModule, public GameItems {
 public:
  ItemsModule() : FeatureModule("ItemsModule") {}

  void Install(GameCore& core) override {
    core_ = &core;
    core.KeepsItems(*this);
    core.Speaks(item::msg::Register);
    core.Speaks(equipment::msg::Register);
    Load();
    state_ = core.Accounts().AddSection<ItemsState>("items", [this] { return NewRole(); });
    core.OnRoleLogin([this](GameConnection& c, const GameRole& role) { LoginRole(c, role); });
    core.On<item::msg::CUseItem>(
        [this](GameConnection& c, const item::msg::CUseItem& m) { Use(c, m); });
    core.On<item::msg::CCompose>(
        [this](GameConnection& c, const item::msg::CCompose& m) { Compose(c, m); });
    core.On<equipment::msg::CWearEquipment>(
        [this](GameConnection& c, const equipment::msg::CWearEquipment& m) {
          WearOne(c, m.instanceId);
        });
    core.On<equipment::msg::CAutoChangeEquipment>(
        [this](GameConnection& c, const equipment::msg::CAutoChangeEquipment&) { AutoChange(c); });
    core.On<equipment::msg::CSellEquipment>(
        [this](GameConnection& c, const equipment::msg::CSellEquipment& m) {
          SellOne(c, m.instanceId);
        });
    core.On<equipment::msg::CSellAllEquipmentInBag>(
        [this](GameConnection& c, const equipment::msg::CSellAllEquipmentInBag&) { SellAll(c); });
    core.On<equipment::msg::CEmbedGem>(
        [this](GameConnection& c, const equipment::msg::CEmbedGem& m) { Embed(c, m.gemCfgId); });
  }

  // GameItems: items another module gives (a battle's reward).
  bool Give(GameConnection& c, GameRole& role, const std::map<std::int32_t, std::int32_t>& items,
            std::string* why) override {
    if (!CanGive(role, items, why)) return false;
    ItemsState& state = state_.Of(role);
    for (const auto& [id, num] : items) SetItem(c, state, id, Sum(state.items[id], num));
    core_->Changed(GameCore::Write::Now);
    core_->Log(Head(c, "Give") + "role " + std::to_string(role.roleId) + " is given " +
               std::to_string(items.size()) + " kinds of items");
    return true;
  }

  bool CanGive(const GameRole& role, const std::map<std::int32_t, std::int32_t>& items,
               std::string* why) const override {
    for (const auto& [id, num] : items) {
      if (itemCfgs_.count(id) == 0 || num < 1) {
        *why = "item " + std::to_string(id) + " x " + std::to_string(num) +
               " is not in the table or not a count";
        return false;
      }
    }
    const ItemsState& state = state_.Of(role);
    // A count the bag cannot hold gives nothing at all, rather than a part of it.
    for (const auto& [id, num] : items) {
      auto held = state.items.find(id);
      if (held != state.items.end() && !Fits(held->second, num)) {
        *why = "item " + std::to_string(id) + ": " + std::to_string(held->second) + " held, " +
               std::to_string(num) + " more do not fit in the bag";
        return false;
      }
    }
    return true;
  }

  // GameItems: a piece another module makes (a forge); its instance id follows the highest held.
  std::optional<std::int32_t> GiveEquipment(GameConnection& c, GameRole& role,
                                            std::int32_t equipmentCfgId, std::int32_t quality,
                                            std::string* why) override {
    if (equipmentCfgs_.count(equipmentCfgId) == 0) {
      *why = "piece " + std::to_string(equipmentCfgId) + " is not in the table";
      return std::nullopt;
    }
    ItemsState& state = state_.Of(role);
    if (!state.equipments.empty() &&
        state.equipments.rbegin()->first == std::numeric_limits<std::int32_t>::max()) {
      *why = "no instance id is left";
      return std::nullopt;
    }
    const std::int32_t instanceId =
        state.equipments.empty() ? 1 : state.equipments.rbegin()->first + 1;
    EquipmentInfo piece{instanceId, equipmentCfgId, quality};
    state.equipments[instanceId] = piece;
    core_->Changed(GameCore::Write::Now);
    equipment::msg::SAddEquipment added;
    added.equipmentInfo = piece;
    core_->Send(c, added);
    core_->Log(Head(c, "GiveEquipment") + "role " + std::to_string(role.roleId) +
               " is given piece " + std::to_string(instanceId) + " of " +
               std::to_string(equipmentCfgId));
    return instanceId;
  }

  // GameItems: items another module takes (what an upgrade costs): all of them or none.
  std::optional<std::int32_t> SlotStar(const GameRole& role, std::int32_t type) override {
    const ItemsState& s = state_.Of(role);
    for (const EquipedEquipmentInfo& slot : s.worn)
      if (const cfg::EquipmentCfg* cfg = CfgOf(s, slot.instanceId); cfg && cfg->type == type)
        return slot.star;
    return std::nullopt;
  }
  bool SetSlotStar(GameRole& role, std::int32_t type, std::int32_t star,
                   std::string* why) override {
    EquipedEquipmentInfo* slot = Worn(state_.Of(role), type);
    if (slot == nullptr) {
      *why = "nothing is worn in slot " + std::to_string(type);
      return false;
    }
    slot->star = star;
    core_->Changed(GameCore::Write::Now);
    return true;
  }

  bool CanTake(const GameRole& role, const std::map<std::int32_t, std::int32_t>& items,
               std::string* why) const override {
    const ItemsState& state = state_.Of(role);
    for (const auto& [id, num] : items) {
      auto it = state.items.find(id);
      const std::int32_t held = it != state.items.end() ? it->second : 0;
      if (num < 1 || held < num) {
        *why = "item " + std::to_string(id) + " x " + std::to_string(num) + ": " +
               std::to_string(held) + " held";
        return false;
      }
    }
    return true;
  }

  bool Take(GameConnection& c, GameRole& role, const std::map<std::int32_t, std::int32_t>& items,
            std::string* why) override {
    if (!CanTake(role, items, why)) return false;
    ItemsState& state = state_.Of(role);
    for (const auto& [id, num] : items) SetItem(c, state, id, state.items[id] - num);
    core_->Changed(GameCore::Write::Now);
    core_->Log(Head(c, "Take") + "role " + std::to_string(role.roleId) + " gives up " +
               std::to_string(items.size()) + " kinds of items");
    return true;
  }

 private:
  void Load() {
    const fs::path dir = core_->ServerOptions().worldDir;
    const Log log = [this](const std::string& line) { core_->Log(line); };
    itemCfgs_ =
        content::ReadTable<cfg::ItemCfg>(dir / "tables" / "ItemCfg.json", "ItemsModule.Load", log);
    equipmentCfgs_ = content::ReadTable<cfg::EquipmentCfg>(dir / "tables" / "EquipmentCfg.json",
                                                           "ItemsModule.Load", log);
    formulaCfgs_ = content::ReadTable<cfg::FormulaCfg>(dir / "tables" / "FormulaCfg.json",
                                                       "ItemsModule.Load", log);
    gemCfgs_ =
        content::ReadTable<cfg::GemCfg>(dir / "tables" / "GemCfg.json", "ItemsModule.Load", log);
    if (auto json = content::ReadJson(dir / "items.json", "ItemsModule.Load", log)) {
      try {
        declared::ReadFields(*json, rules_, "items.json");
      } catch (const std::exception& e) {
        rules_ = {};
        log(std::string("[ItemsModule.Load] ") + e.what() + "; a new role holds nothing");
      }
    }
  }

  // A new role's state from the rules: the pieces whose config the table has, and the worn slots
  // of those pieces (one per type, the first kept).
  ItemsState NewRole() const {
    ItemsState s;
    s.items = rules_.items;
    s.formulas = rules_.formulas;
    s.gems = rules_.gems;
    for (const EquipmentInfo& e : rules_.equipments)
      if (equipmentCfgs_.count(e.equipmentCfgId) != 0) s.equipments[e.instanceId] = e;
    for (const EquipedEquipmentInfo& slot : rules_.worn) {
      const std::int32_t type = TypeOf(s, slot.instanceId);
      if (type != 0 && Worn(s, type) == nullptr) s.worn.push_back(slot);
    }
    return s;
  }

  // Whether `more` of an item fit beside the `held` ones (a count is at most INT32_MAX).
  static bool Fits(std::int64_t held, std::int64_t more) {
    return held + more <= std::numeric_limits<std::int32_t>::max();
  }
  static std::int32_t Sum(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(a + b, 0, std::numeric_limits<std::int32_t>::max()));
  }

  // The equipment type of a held piece; 0 when it is not held.
  std::int32_t TypeOf(const ItemsState& s, std::int32_t instanceId) const {
    auto piece = s.equipments.find(instanceId);
    if (piece == s.equipments.end()) return 0;
    auto row = equipmentCfgs_.find(piece->second.equipmentCfgId);
    return row == equipmentCfgs_.end() ? 0 : row->second.type;
  }
  // The role logged in on the connection with its section; none, with a line, without one.
  ItemsState* StateOf(GameConnection& c, const char* method, const std::string& what,
                      GameRole** roleOut = nullptr) {
    GameRole* role = core_->RoleOf(c);
    if (role == nullptr) {
      core_->Log(Head(c, method) + what + " asked with no role logged in; ignored");
      return nullptr;
    }
    if (roleOut != nullptr) *roleOut = role;
    return &state_.Of(*role);
  }

  void SetItem(GameConnection& c, ItemsState& s, std::int32_t id, std::int32_t num) {
    s.items[id] = num;
    item::msg::SItemChanged changed;
    changed.itemId = id;
    changed.num = num;
    core_->Send(c, changed);
  }

  void LoginRole(GameConnection& c, const GameRole& role) {
    const ItemsState& s = state_.Of(role);
    // A role holding nothing in a world without items has nothing to tell.
    if (s.items.empty() && s.formulas.empty() && s.equipments.empty() && s.gems.empty() &&
        itemCfgs_.empty() && equipmentCfgs_.empty())
      return;
    item::msg::SItems items;
    items.items = s.items;
    core_->Send(c, items);
    item::msg::SFormula formulas;
    for (std::int32_t id : s.formulas) formulas.formulaSet.push_back({id, 0, 0});
    core_->Send(c, formulas);
    equipment::msg::SEquipments equipments;
    for (const auto& [id, piece] : s.equipments) equipments.setEquipmentInfos.push_back(piece);
    equipments.setEquipedEquipmentInfos = s.worn;
    core_->Send(c, equipments);
    equipment::msg::SGems gems;
    gems.gems = s.gems;
    core_->Send(c, gems);
    if (WornCombat(s) != NewRoleWornCombat()) SendCombat(c, role, s);
    core_->Log(Head(c, "LoginRole") + "role " + std::to_string(role.roleId) + " holds " +
               std::to_string(s.items.size()) + " kinds of items, " +
               std::to_string(s.equipments.size()) + " pieces (" + std::to_string(s.worn.size()) +
               " worn), " + std::to_string(s.gems.size()) + " kinds of gems, " +
               std::to_string(s.formulas.size()) + " formulas");
  }

  void Use(GameConnection& c, const item::msg::CUseItem& m) {
    const std::string what =
        "use of item " + std::to_string(m.itemId) + " x " + std::to_string(m.useNum);
    GameRole* role = nullptr;
    ItemsState* s = StateOf(c, "Use", what, &role);
    if (s == nullptr) return;
    auto row = itemCfgs_.find(m.itemId);
    const std::int32_t held = s->items.count(m.itemId) != 0 ? s->items[m.itemId] : 0;
    std::string why;
    if (row == itemCfgs_.end())
      why = "the item is not in the table";
    else if (!row->second.ifCanUse)
      why = "the item cannot be used";
    else if (core_->RoleInfos().InfoOf(*role).level < row->second.useLevel)
      why = "the role's level is below the item's";
    else if (m.useNum < 1)
      why = "the count is below 1";
    else if (held < m.useNum)
      why = "the role holds " + std::to_string(held);
    if (!why.empty()) {
      core_->Log(Head(c, "Use") + what + " refused: " + why);
      return;
    }
    SetItem(c, *s, m.itemId, held - m.useNum);
    core_->Changed(GameCore::Write::Now);
    item::msg::SUseItem reply;
    reply.itemId = m.itemId;
    reply.useNum = m.useNum;
    if (auto use = rules_.uses.find(m.itemId); use != rules_.uses.end()) {
      reply.dropInfo.copper = Sum(0, std::int64_t{use->second.copper} * m.useNum);
      reply.dropInfo.exp = Sum(0, std::int64_t{use->second.exp} * m.useNum);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "Use") + what + ": gave copper " + std::to_string(reply.dropInfo.copper) +
               ", exp " + std::to_string(reply.dropInfo.exp));
    core_->CreditDrop(c, *role, reply.dropInfo, Head(c, "Use"));
  }

  void Compose(GameConnection& c, const item::msg::CCompose& m) {
    const std::string what =
        "formula " + std::to_string(m.formulaId) + " x " + std::to_string(m.selectnum);
    GameRole* role = nullptr;
    ItemsState* s = StateOf(c, "Compose", what, &role);
    if (s == nullptr) return;
    auto row = formulaCfgs_.find(m.formulaId);
    const std::int32_t school = core_->RoleInfos().InfoOf(*role).menPai;
    std::string why;
    if (row == formulaCfgs_.end())
      why = "the formula is not in the table";
    else if (std::find(s->formulas.begin(), s->formulas.end(), m.formulaId) == s->formulas.end())
      why = "the role does not know the formula";
    else if (row->second.specificMempai != kAnySchool && row->second.specificMempai != school)
      why = "the formula is of school " + std::to_string(row->second.specificMempai);
    else if (m.selectnum < 1)
      why = "the count is below 1";
    else if (row->second.targetGemId < 1 && itemCfgs_.count(row->second.targetItemId) == 0)
      why = "the product is not in the item table";
    if (why.empty()) {
      for (const cfg::ItemCfgIdNum& need : row->second.listItemCfgIdNum) {
        const std::int64_t want = std::int64_t{need.num} * m.selectnum;
        const std::int32_t held = s->items.count(need.id) != 0 ? s->items[need.id] : 0;
        if (held < want) {
          why = "item " + std::to_string(need.id) + ": " + std::to_string(held) + " held of " +
                std::to_string(want);
          break;
        }
      }
    }
    if (why.empty()) {
      // The products must fit beside those held, or the ingredients would buy nothing.
      const bool gem = row->second.targetGemId >= 1;
      const std::int32_t product = gem ? row->second.targetGemId : row->second.targetItemId;
      const auto& held = gem ? s->gems : s->items;
      auto it = held.find(product);
      if (it != held.end() && !Fits(it->second, m.selectnum))
        why = std::string(gem ? "gem " : "item ") + std::to_string(product) + ": " +
              std::to_string(it->second) + " held, " + std::to_string(m.selectnum) +
              " more do not fit in the bag";
    }
    if (!why.empty()) {
      core_->Log(Head(c, "Compose") + what + " refused: " + why);
      return;
    }
    for (const cfg::ItemCfgIdNum& need : row->second.listItemCfgIdNum)
      SetItem(c, *s, need.id, Sum(s->items[need.id], -std::int64_t{need.num} * m.selectnum));
    if (row->second.targetGemId >= 1) {
      const std::int32_t gem = row->second.targetGemId;
      s->gems[gem] = Sum(s->gems[gem], m.selectnum);
      equipment::msg::SGemChanged changed;
      changed.gemId = gem;
      changed.num = s->gems[gem];
      core_->Send(c, changed);
    } else {
      const std::int32_t product = row->second.targetItemId;
      SetItem(c, *s, product, Sum(s->items[product], m.selectnum));
    }
    core_->Changed(GameCore::Write::Now);
    item::msg::SCompose reply;
    reply.result = item::msg::SCompose::Success;
    reply.formulaId = m.formulaId;
    core_->Send(c, reply);
    core_->Log(Head(c, "Compose") + what + ": composed");
  }

  // --- Equipment ---------------------------------------------------------------------------------

  const cfg::EquipmentCfg* CfgOf(const ItemsState& s, std::int32_t instanceId) const {
    auto piece = s.equipments.find(instanceId);
    if (piece == s.equipments.end()) return nullptr;
    auto row = equipmentCfgs_.find(piece->second.equipmentCfgId);
    return row == equipmentCfgs_.end() ? nullptr : &row->second;
  }
  // The worn slot of an equipment type, or null.
  EquipedEquipmentInfo* Worn(ItemsState& s, std::int32_t type) const {
    for (EquipedEquipmentInfo& slot : s.worn)
      if (const cfg::EquipmentCfg* cfg = CfgOf(s, slot.instanceId); cfg && cfg->type == type)
        return &slot;
    return nullptr;
  }
  bool IsWorn(const ItemsState& s, std::int32_t instanceId) const {
    return std::any_of(s.worn.begin(), s.worn.end(), [&](const EquipedEquipmentInfo& slot) {
      return slot.instanceId == instanceId;
    });
  }
  // A gem's level; 0 for one the table lacks.
  std::int32_t GemLevel(std::int32_t gemCfgId) const {
    auto row = gemCfgs_.find(gemCfgId);
    return row == gemCfgs_.end() ? 0 : row->second.level;
  }
  // What the worn slots add to the combat power: combatPerQuality x the qualities of their
  // pieces, combatPerGemLevel x the levels of their gems.
  std::int64_t WornCombat(const std::vector<EquipedEquipmentInfo>& worn,
                          const std::map<std::int32_t, std::int32_t>& qualities) const {
    std::int64_t sum = 0;
    for (const EquipedEquipmentInfo& slot : worn) {
      auto it = qualities.find(slot.instanceId);
      if (it == qualities.end()) continue;
      sum += std::int64_t{rules_.combatPerQuality} * it->second;
      for (const auto* list : {&slot.listNormalGemCfgId, &slot.listAdvancedGemCfgId})
        for (std::int32_t gem : *list)
          sum += std::int64_t{rules_.combatPerGemLevel} * GemLevel(gem);
    }
    return sum;
  }
  std::int64_t WornCombat(const ItemsState& s) const {
    std::map<std::int32_t, std::int32_t> qualities;
    for (const auto& [id, piece] : s.equipments) qualities[id] = piece.quality;
    return WornCombat(s.worn, qualities);
  }
  std::int64_t NewRoleWornCombat() const {
    std::map<std::int32_t, std::int32_t> qualities;
    for (const EquipmentInfo& piece : rules_.equipments)
      qualities[piece.instanceId] = piece.quality;
    return WornCombat(rules_.worn, qualities);
  }
  // Tells the role's combat power after a change of what it wears.
  void SendCombat(GameConnection& c, const GameRole& role, const ItemsState& s) {
    const std::int64_t combat =
        std::int64_t{core_->RoleInfos().InfoOf(role).combat} + WornCombat(s) - NewRoleWornCombat();
    role::msg::SUpdateCombat update;
    update.combat = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(combat, 0, std::numeric_limits<std::int32_t>::max()));
    core_->Send(c, update);
  }

  // The quality of the piece worn in the type's slot; none without one.
  std::optional<std::int32_t> WornQuality(ItemsState& s, std::int32_t type) const {
    EquipedEquipmentInfo* slot = Worn(s, type);
    if (slot == nullptr) return std::nullopt;
    return s.equipments.at(slot->instanceId).quality;
  }

  // Puts the piece on (its checks made) and tells the client.
  void Wear(GameConnection& c, ItemsState& s, std::int32_t instanceId,
            const cfg::EquipmentCfg& cfg) {
    if (EquipedEquipmentInfo* slot = Worn(s, cfg.type)) {
      slot->instanceId = instanceId;
    } else {
      EquipedEquipmentInfo made;
      made.instanceId = instanceId;
      s.worn.push_back(made);
    }
    equipment::msg::SWearEquipment reply;
    reply.instanceId = instanceId;
    core_->Send(c, reply);
  }

  void WearOne(GameConnection& c, std::int32_t instanceId) {
    const std::string what = "wear of piece " + std::to_string(instanceId);
    GameRole* role = nullptr;
    ItemsState* s = StateOf(c, "Wear", what, &role);
    if (s == nullptr) return;
    const cfg::EquipmentCfg* cfg = CfgOf(*s, instanceId);
    std::string why;
    if (s->equipments.count(instanceId) == 0)
      why = "the role does not hold it";
    else if (cfg == nullptr)
      why = "its config is not in the table";
    else if (IsWorn(*s, instanceId))
      why = "it is worn already";
    else if (core_->RoleInfos().InfoOf(*role).level < cfg->level)
      why = "the role's level is below the piece's";
    if (!why.empty()) {
      core_->Log(Head(c, "Wear") + what + " refused: " + why);
      return;
    }
    Wear(c, *s, instanceId, *cfg);
    SendCombat(c, *role, *s);
    core_->Changed(GameCore::Write::Now);
    core_->Log(Head(c, "Wear") + what + ": worn");
  }

  void AutoChange(GameConnection& c) {
    GameRole* role = nullptr;
    ItemsState* s = StateOf(c, "AutoChange", "a change to better equipment", &role);
    if (s == nullptr) return;
    const role::msg::RoleInfo info = core_->RoleInfos().InfoOf(*role);
    // The best candidate of each type: the highest quality above the worn one's (the lower id of
    // two equal ones).
    std::map<std::int32_t, std::int32_t> best;  // type -> instance id
    for (const auto& [id, piece] : s->equipments) {
      const cfg::EquipmentCfg* cfg = CfgOf(*s, id);
      if (cfg == nullptr || IsWorn(*s, id) || cfg->level > info.level ||
          (cfg->belong2MenPai != kAnySchool && cfg->belong2MenPai != info.menPai))
        continue;
      const std::optional<std::int32_t> worn = WornQuality(*s, cfg->type);
      if (worn && piece.quality <= *worn) continue;
      auto it = best.find(cfg->type);
      if (it == best.end() || s->equipments.at(it->second).quality < piece.quality)
        best[cfg->type] = id;
    }
    equipment::msg::SAutoChangeEquipment reply;
    for (const auto& [type, id] : best) {
      Wear(c, *s, id, *CfgOf(*s, id));
      reply.setInstanceId.push_back(id);
    }
    if (!best.empty()) {
      SendCombat(c, *role, *s);
      core_->Changed(GameCore::Write::Now);
    }
    core_->Send(c, reply);
    core_->Log(Head(c, "AutoChange") + "role " + std::to_string(role->roleId) + " put on " +
               std::to_string(best.size()) + " pieces");
  }

  drop::msg::DropInfo SaleOf(const EquipmentInfo& piece) const {
    drop::msg::DropInfo drop;
    drop.copper =
        Sum(std::max(rules_.sellCopper.base, 0),
            std::int64_t{std::max(rules_.sellCopper.perQuality, 0)} * std::max(piece.quality, 0));
    return drop;
  }

  void SellOne(GameConnection& c, std::int32_t instanceId) {
    const std::string what = "sale of piece " + std::to_string(instanceId);
    ItemsState* s = StateOf(c, "Sell", what);
    if (s == nullptr) return;
    auto piece = s->equipments.find(instanceId);
    std::string why;
    if (piece == s->equipments.end())
      why = "the role does not hold it";
    else if (IsWorn(*s, instanceId))
      why = "it is worn";
    if (!why.empty()) {
      core_->Log(Head(c, "Sell") + what + " refused: " + why);
      return;
    }
    equipment::msg::SSellEquipment reply;
    reply.instanceId = instanceId;
    reply.dropInfo = SaleOf(piece->second);
    s->equipments.erase(piece);
    core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "Sell") + what + ": copper " + std::to_string(reply.dropInfo.copper));
    if (GameRole* role = core_->RoleOf(c))
      core_->CreditDrop(c, *role, reply.dropInfo, Head(c, "Sell"));
  }

  void SellAll(GameConnection& c) {
    ItemsState* s = StateOf(c, "SellAll", "a sale of the worse equipment");
    if (s == nullptr) return;
    equipment::msg::SSellAllEquipmentInBag reply;
    for (auto it = s->equipments.begin(); it != s->equipments.end();) {
      const cfg::EquipmentCfg* cfg = CfgOf(*s, it->first);
      const std::optional<std::int32_t> worn =
          cfg != nullptr && !IsWorn(*s, it->first) ? WornQuality(*s, cfg->type) : std::nullopt;
      if (!worn || *worn < it->second.quality) {
        ++it;
        continue;
      }
      reply.soldIds.push_back(it->first);
      reply.dropInfoList.push_back(SaleOf(it->second));
      it = s->equipments.erase(it);
    }
    if (!reply.soldIds.empty()) core_->Changed(GameCore::Write::Now);
    core_->Send(c, reply);
    core_->Log(Head(c, "SellAll") + "sold " + std::to_string(reply.soldIds.size()) + " pieces");
    if (GameRole* role = core_->RoleOf(c))
      for (const drop::msg::DropInfo& sale : reply.dropInfoList)
        core_->CreditDrop(c, *role, sale, Head(c, "SellAll"));
  }

  // --- Gems --------------------------------------------------------------------------------------

  // The gem one level above, of the same kind and slot (the lowest id of several); none at the
  // highest level.
  const cfg::GemCfg* NextLevel(const cfg::GemCfg& gem) const {
    if (!cfg::GemCfg::CanRaise(gem)) return nullptr;
    for (const auto& [id, row] : gemCfgs_)
      if (row.type == gem.type && row.embedEquipmentType == gem.embedEquipmentType &&
          row.level == gem.level + 1)
        return &row;
    return nullptr;
  }

  // The place of the lowest gem of a full list (the lower id of two of a level, the first place
  // of two equal ones), as the client chooses it; the list is not empty.
  std::size_t LowestPlace(const std::vector<std::int32_t>& list) const {
    std::size_t lowest = 0;
    for (std::size_t i = 1; i < list.size(); ++i) {
      const auto key = [this](std::int32_t id) { return std::pair{GemLevel(id), id}; };
      if (key(list[i]) < key(list[lowest])) lowest = i;
    }
    return lowest;
  }

  void Embed(GameConnection& c, std::int32_t gemCfgId) {
    const std::string what = "embedding of gem " + std::to_string(gemCfgId);
    GameRole* role = nullptr;
    ItemsState* s = StateOf(c, "Embed", what, &role);
    if (s == nullptr) return;
    auto refuse = [&](const std::string& why) {
      core_->Log(Head(c, "Embed") + what + " refused: " + why);
    };
    auto gemRow = gemCfgs_.find(gemCfgId);
    if (gemRow == gemCfgs_.end()) return refuse("the gem is not in the table");
    const cfg::GemCfg& gem = gemRow->second;
    const std::int32_t held = s->gems.count(gemCfgId) != 0 ? s->gems[gemCfgId] : 0;
    if (gem.level != 1) return refuse("the gem is of level " + std::to_string(gem.level));
    if (held < 1) return refuse("the role holds none");
    EquipedEquipmentInfo* slot = Worn(*s, gem.embedEquipmentType);
    if (slot == nullptr)
      return refuse("nothing is worn in slot " + std::to_string(gem.embedEquipmentType));
    const bool normal = gem.type == 0;
    const cfg::EquipmentCfg& piece = *CfgOf(*s, slot->instanceId);
    const std::int32_t places = normal ? piece.embedNum : piece.advancedEmbedNum;
    std::vector<std::int32_t>& list =
        normal ? slot->listNormalGemCfgId : slot->listAdvancedGemCfgId;
    if (places < 1) return refuse("the worn piece has no place of the gem's kind");

    const bool intoEmpty = static_cast<std::int32_t>(list.size()) < places;
    std::int32_t spent = 1;
    if (intoEmpty) {
      list.push_back(gemCfgId);
    } else {
      const std::size_t lowest = LowestPlace(list);
      auto lowestRow = gemCfgs_.find(list[lowest]);
      if (lowestRow == gemCfgs_.end())
        return refuse("every place is taken and its lowest gem " + std::to_string(list[lowest]) +
                      " is not in the table");
      const cfg::GemCfg* next = NextLevel(lowestRow->second);
      if (next == nullptr || lowestRow->second.upgradeNeedNum < 1)
        return refuse("every place is taken and its lowest gem " + std::to_string(list[lowest]) +
                      " is at its highest level");
      spent = lowestRow->second.upgradeNeedNum;
      if (held < spent)
        return refuse("the role holds " + std::to_string(held) + " of the " +
                      std::to_string(spent) + " that raise gem " + std::to_string(list[lowest]));
      list[lowest] = next->id;
    }
    s->gems[gemCfgId] = held - spent;
    core_->Changed(GameCore::Write::Now);
    equipment::msg::SGemChanged changed;
    changed.gemId = gemCfgId;
    changed.num = s->gems[gemCfgId];
    core_->Send(c, changed);
    SendCombat(c, *role, *s);
    equipment::msg::SEmbedGem reply;
    reply.gemCfgId = gemCfgId;
    reply.isEmbededInEmptySlot = intoEmpty;
    reply.listGemCfgId = list;
    core_->Send(c, reply);
    core_->Log(Head(c, "Embed") + what + (intoEmpty ? ": into a free place" : ": raised a gem") +
               ", " + std::to_string(changed.num) + " left");
  }

  RoleSection<ItemsState> state_;
  ItemRules rules_;
  std::map<std::int32_t, cfg::ItemCfg> itemCfgs_;
  std::map<std::int32_t, cfg::EquipmentCfg> equipmentCfgs_;
  std::map<std::int32_t, cfg::FormulaCfg> formulaCfgs_;
  std::map<std::int32_t, cfg::GemCfg> gemCfgs_;
};

}  // namespace

std::unique_ptr<GameModule> MakeItemsModule() {
  return std::make_unique<ItemsModule>();
}

}  // namespace tools
