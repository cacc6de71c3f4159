#pragma once
// IBag: what the items and equipment answer: how many of an item the bag holds, the bag's
// notices that other menus repeat, and the recycling of items and room designs.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace jewelry::msg {
struct JewelryInfo;
}  // namespace jewelry::msg
namespace item::msg {
struct SUseItem;
}  // namespace item::msg

namespace hub {

// One formula the role knows, as the server sends it (item.msg.MsgFormula): its
// cfg::FormulaCfg id and its time window in seconds (a start of 0 or less: no window).
struct KnownFormula {
  int formulaId = 0;
  std::int64_t startTime = 0;
  std::int64_t endTime = 0;
};

class IBag {
 public:
  static constexpr const char* kProvider = "Bag";
  static constexpr const char* kAnsweredBy = "ItemMgr";
  virtual ~IBag();  // defined in Hub.cpp, with the vtable and the defaults

  virtual std::int64_t GetItemNum(int /*itemCfgId*/) {
    engine::NotAvailable("ItemMgr.GetItemNum");
    return 0;
  }
  // The items held (count above 0) of a cfg::ItemType, in the bag's order, and the gems held
  // in the bag (cfg::GemCfg ids); none until the bag answers.
  virtual std::vector<int> GetItemCfgIdList(int /*itemType*/) { return {}; }
  // Why the player cannot use the item now, as spoken; empty when it can be used.
  virtual std::string UseRefusal(int /*itemCfgId*/) { return {}; }
  // Sends the use of `num` of an item, answered on ItemEvent::OnUseItem; false when nothing was
  // sent (no answer will come).
  virtual bool UseItem(int /*itemCfgId*/, int /*num*/) {
    engine::NotAvailable("ItemMgr.UseItem");
    return false;
  }
  // What an answered use brought, as spoken: the item, the reward, a task handed out.
  virtual std::string UseText(const item::msg::SUseItem& /*answer*/) { return {}; }
  virtual std::vector<int> GetGemCfgIdListInBag() { return {}; }
  // The items held that give a mount experience (ItemMgr.GetCanUpLevelMount), in the bag's
  // order; none until the bag answers.
  virtual std::vector<int> GetCanUpLevelMount() { return {}; }
  // How many gems of that cfg::GemCfg id the role holds (EquipmentMgr.GetGemNum).
  virtual std::int64_t GetGemNum(int /*gemCfgId*/) {
    engine::NotAvailable("EquipmentMgr.GetGemNum");
    return 0;
  }
  // The role owns the jewelry piece of that instance id (JewelryMgr.GetJewelryInfo finds it);
  // none until the jewelry answers.
  virtual bool HasJewelry(int /*instanceId*/) { return false; }
  // The jewelry is finished as the server last told (JewelryMgr.IsJewelryFinish): the later
  // jewelry kinds are offered only then; false until the jewelry answers.
  virtual bool IsJewelryFinish() { return false; }
  // What the trading house shows of a jewelry piece (JewelryMgr): the shown or spoken name of
  // the property a jewelry type adds, a piece's property value for trading, and the trades left
  // to a piece of that star after `dealTimes` trades (999 when its star sets no limit); empty
  // and 0 until the jewelry answers.
  virtual std::string GetJewelryPropertyType(int /*jewelryType*/, bool /*isTTS*/) { return {}; }
  virtual int GetDealJewelryProperty(const jewelry::msg::JewelryInfo& /*jewelryInfo*/) { return 0; }
  // What the trading house may sell from the bag (ItemMgr, JewelryMgr): the items held that
  // the deal table trades (not room decorations), and copies of the jewelry pieces not worn in
  // their type's slot; none until the bag answers.
  virtual std::vector<int> GetCanDealItemInBag() { return {}; }
  virtual std::vector<std::shared_ptr<const jewelry::msg::JewelryInfo>> GetCanDealJewelryInBag() {
    return {};
  }
  virtual int GetJewelryLeftDealTimes(int /*star*/, int /*dealTimes*/) { return 0; }
  // A piece of equipment in the bag is better than the one worn.
  virtual bool HasBetterEquipmentInBag() { return false; }
  // A formula that expires (appear location 1) is held.
  virtual bool HasExpiryFormula() { return false; }
  // The equipment's share of a school transfer the server accepted: the begin (the equipment is
  // indexed by config id), one re-keying per row of cfg::TranMenpaiCfg (the old school's id, the
  // new one's), and the end (the index is dropped).
  virtual void BeginTranMenpai() {}
  virtual void TranMenpai(int /*src*/, int /*dst*/) {
    engine::NotAvailable("EquipmentMgr.TranMenpai");
  }
  virtual void EndTranMenpai() {}
  // How many pieces of equipment the role wears.
  virtual int EquipedEquipmentNum() { return 0; }
  // The equipment's names (EquipmentMgr): of an equipment type 1 to 6, of the property an
  // equipment type gives (weapon and bracers: the physical or the magic attack), of a property
  // type (7, both attacks, names one of them); empty until the bag answers.
  virtual std::string GetEquipmentType(int /*type*/, bool /*isTTS*/) { return {}; }
  virtual std::string GetEquipmentPropertyType(int /*equipmentType*/, bool /*isTTS*/,
                                               bool /*ATKIsPhysics*/) {
    return {};
  }
  virtual std::string GetGemType(int /*type*/, bool /*isTTS*/, bool /*ATKIsPhysics*/) { return {}; }
  // The base property of a cfg::EquipmentCfg row at its best quality and `star`, and that of
  // the piece worn in an equipment type's slot (0 when none); 0 until the bag answers.
  virtual int GetEquipmentBaseProperty(int /*equipmentCfgId*/, int /*star*/) { return 0; }
  virtual int GetWornBaseProperty(int /*equipmentType*/) { return 0; }
  // What the gems of the worn equipment give of one property (a cfg::PropType code); 0 until
  // the bag answers.
  virtual int GetGemProp(int /*propType*/) { return 0; }
  // The known formulas offered at a place (a cfg::FormulaAppearLocation code), ascending by id.
  virtual std::vector<KnownFormula> GetFormulaListWithLocation(int /*location*/) { return {}; }
  // Asks the server to compose a formula `selectnum` times; false when refused here (nothing
  // sent, so no answer will come).
  virtual bool Compose(int /*formulaId*/, int /*selectnum*/) {
    engine::NotAvailable("ItemMgr.Compose");
    return false;
  }

  // One recycling record (recycle.msg.RecycleRecord): when (Unix seconds), what (an item id
  // above 60, a room design id else), how many, and the goods returned (item id, count).
  struct RecycleRecord {
    std::int64_t recycletime = 0;
    int useitem = 0;
    int usenum = 0;
    std::vector<std::pair<int, int>> returnlist;
  };
  // The owned items that may be recycled, in the bag's order (the room designs are the home's,
  // hub::IHome).
  virtual std::vector<int> RecycleItemCfgIds() { return {}; }
  // Sends the recycling of num of an item or room design (RecycleEvent answers); false when
  // nothing was sent.
  virtual bool RecycleItem(int /*id*/, int /*num*/) {
    engine::NotAvailable("RecycleMgr.RecycleItem");
    return false;
  }
  // The role's recycling records, newest first.
  virtual std::vector<RecycleRecord> RecycleRecords() { return {}; }
};

// The installed provider, or the defaults above.
IBag& Bag();

}  // namespace hub
