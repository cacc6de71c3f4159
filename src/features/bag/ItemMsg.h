// item.msg (module 0x06): the bag and the formulas. The server sends the whole bag (SItems) and
// then absolute counts (SItemChanged); the client asks to use an item and to compose a formula,
// and the server answers each. The known formulas come as a full set (SFormula) and one at a
// time (SFormulaAddOrDelete).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x600000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/DropMsg.h"
#include "net/ItemInfo.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace item::msg {

// A known formula (a cfg::FormulaCfg id) and its time window as the server gives it.
struct MsgFormula {
  std::int32_t formulaId = 0;
  std::int32_t startTime = 0;
  std::int32_t endTime = 0;
  static constexpr auto fields =
      engine::FieldList<&MsgFormula::formulaId, &MsgFormula::startTime, &MsgFormula::endTime>{};
};

// The whole bag: item config id -> count (a repeated id fails the whole message).
struct SItems : Net::MessageOf<SItems, 0x600000> {
  std::map<std::int32_t, std::int32_t> items;
  static constexpr auto fields = engine::FieldList<&SItems::items>{};
};

// One item's new count (absolute; 0 stays in the bag as 0).
struct SItemChanged : Net::MessageOf<SItemChanged, 0x600001> {
  std::int32_t itemId = 0;
  std::int32_t num = 0;
  static constexpr auto fields = engine::FieldList<&SItemChanged::itemId, &SItemChanged::num>{};
};

struct CUseItem : Net::MessageOf<CUseItem, 0x600002> {
  std::int32_t itemId = 0;
  std::int32_t useNum = 0;
  static constexpr auto fields = engine::FieldList<&CUseItem::itemId, &CUseItem::useNum>{};
};

// What using gave, and the random task the use accepted.
struct SUseItem : Net::MessageOf<SUseItem, 0x600003> {
  std::int32_t itemId = 0;
  std::int32_t useNum = 0;
  drop::msg::DropInfo dropInfo;
  std::int32_t acceptedTaskCfgId = 0;
  static constexpr auto fields =
      engine::FieldList<&SUseItem::itemId, &SUseItem::useNum, &SUseItem::dropInfo,
                        &SUseItem::acceptedTaskCfgId>{};
};

// selectnum: how many compositions the player chose.
struct CCompose : Net::MessageOf<CCompose, 0x600004> {
  std::int32_t formulaId = 0;
  std::int32_t selectnum = 0;
  static constexpr auto fields = engine::FieldList<&CCompose::formulaId, &CCompose::selectnum>{};
};

struct SCompose : Net::MessageOf<SCompose, 0x600005> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t TimeOut = 1;
  std::int32_t result = 0;
  std::int32_t formulaId = 0;
  static constexpr auto fields = engine::FieldList<&SCompose::result, &SCompose::formulaId>{};
};

// Every formula the role knows (a set on the wire: a count, then the records).
struct SFormula : Net::MessageOf<SFormula, 0x600006> {
  std::vector<MsgFormula> formulaSet;
  static constexpr auto fields = engine::FieldList<&SFormula::formulaSet>{};
};

struct SFormulaAddOrDelete : Net::MessageOf<SFormulaAddOrDelete, 0x600007> {
  bool isAdd = false;
  MsgFormula oneFormula;
  static constexpr auto fields =
      engine::FieldList<&SFormulaAddOrDelete::isAdd, &SFormulaAddOrDelete::oneFormula>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace item::msg
