// The role panel's two attribute pages: the basic page (spoken as the prompt of Basuc and
// shown on the information page) and the detail page, whose properties come from the kongfu
// souls, the scripture suit skill, the sworn soul and the ridden mount, grouped by property
// type.

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/Utils.h"
#include "config/KongfuTables.h"
#include "config/RoleTables.h"
#include "config/SkillTables.h"
#include "config/TextTables.h"
#include "engine/Log.h"
#include "features/growth/RolePanel.h"
#include "hub/IGuide.h"
#include "hub/IMounts.h"
#include "hub/IPlatform.h"
#include "hub/IRelations.h"
#include "hub/IRole.h"
#include "hub/ISkills.h"

namespace growth {

namespace {

// Spoken form of a number; the shown page uses std::to_string instead.
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

// The school title row, when the role has one.
const cfg::MenPaiLevelCfg* SchoolTitle() {
  // An id of 0 or below means the role has no title and returns null quietly. A positive id
  // without a row is logged, since that points at the table, and also returns null, so callers
  // test one thing for both cases.
  const int id = hub::Guide().MenPaiLevelCfgId();
  if (id <= 0) return nullptr;
  const cfg::MenPaiLevelCfg* row = cfg::MenPaiLevelCfg::Get(id);
  if (row == nullptr)
    engine::Log::Error("[RolePanel.fillRoleInfo] no school title " + std::to_string(id));
  return row;
}

// Null when the table has no row for the platform's channel; both basic pages then put an empty
// text in the channel line instead of dropping it.
const cfg::ChannelCfg* Channel() {
  return cfg::ChannelCfg::Get(hub::Platform().Channel());
}

// The basic page's property lines: text and property type, in order.
constexpr std::pair<int, int> kProps[] = {{RolePanel::TTS_ROLE_HP, RolePanel::PROP_HP},
                                          {RolePanel::TTS_ROLE_PHY_ATK, RolePanel::PROP_PATK},
                                          {RolePanel::TTS_ROLE_MAG_ATK, RolePanel::PROP_MATK},
                                          {RolePanel::TTS_ROLE_PHY_DEF, RolePanel::PROP_PDEF},
                                          {RolePanel::TTS_ROLE_MAG_DEF, RolePanel::PROP_MDEF},
                                          {RolePanel::TTS_XUAN_ATK, RolePanel::PROP_XUAN_ATK},
                                          {RolePanel::TTS_XUAN_DEF, RolePanel::PROP_XUAN_DEF}};

// The souls' property is counted on top of a base of 200, so a property of 30 reads 230. Both
// basic pages call this, which keeps the spoken and the shown figure the same.
int FirstCast() {
  return hub::Skills().GetEquipKongfuSoulProperty(RolePanel::PROP_FIRST_CAST) + 200;
}

// One entry of the detail page: its name (and pinyin) and its summed value.
struct DetailEntry {
  // The property type decides both which sources are summed into this entry and, in DetailValue,
  // whether the value reads as a percentage.
  int type = 0;
  std::string name;
  std::string pinyin;
  std::int64_t value = 0;
};

// The detail entries in the page's order: the soul entries by property type ascending, the
// scripture entry, then the other entries in the order their types were first met.
std::vector<DetailEntry> DetailEntries() {
  std::map<int, DetailEntry> soul;  // by property type: ascending, as the page lists them
  // The souls report values by random-property row, not by property type, and several rows can
  // share a type. Rows of one type with values 30 and 20 become a single entry of 50.
  for (const auto& [rowId, value] : hub::Skills().GetEquipDetailProperty()) {
    const cfg::KongfuSoulRandomPropertyCfg* row = cfg::KongfuSoulRandomPropertyCfg::Get(rowId);
    if (row == nullptr) {
      engine::Log::Error("[RolePanel.GetDetailInfo] no soul property row " + std::to_string(rowId));
      // Only this row is left out; the other souls' values still count.
      continue;
    }
    // try_emplace leaves an existing entry as it is and returns its position either way, so `it`
    // is usable whether or not the type is new.
    auto [it, added] = soul.try_emplace(row->propertyType);
    if (added) {
      // The first row met for a type names it.
      it->second.type = row->propertyType;
      it->second.name = row->propertyDesc;
      it->second.pinyin = row->propertyDescPinyin;
    }
    // Runs for the first row too: a new entry starts at 0 and gets its value here, not in the
    // branch above.
    it->second.value += value;
  }

  // Kept apart from the map because its place on the page is after all soul entries, whatever its
  // type number.
  std::optional<DetailEntry> scripture;
  // The pair holds the skill's row id and its value; an empty result means no scripture entry.
  if (auto skill = hub::Skills().GetScriptureSkillPropValue()) {
    const cfg::ScriptureSkillCfg* row = cfg::ScriptureSkillCfg::Get(skill->first);
    if (row == nullptr) {
      engine::Log::Error("[RolePanel.GetDetailInfo] no scripture skill row " +
                         std::to_string(skill->first));
    } else if (row->PropType != 0) {
      // A type the souls already list takes the scripture value into its own line, so no type
      // appears twice.
      if (auto it = soul.find(row->PropType); it != soul.end()) {
        it->second.value += skill->second;
      } else {
        scripture = DetailEntry{row->PropType, row->PropTypeForclient, row->PropTypeForclientpinyin,
                                skill->second};
      }
    }
  }

  // The sworn soul's and the mount's properties, same types summed, in first-met order.
  std::vector<std::pair<int, std::int64_t>> merged;
  // A vector searched from the front keeps the order in which types were first met; a map would
  // sort them by type. The sums are 64-bit although the sources give int.
  auto merge = [&merged](const std::vector<std::pair<int, int>>& from) {
    for (const auto& [type, value] : from) {
      auto it = std::find_if(merged.begin(), merged.end(),
                             [type = type](const auto& e) { return e.first == type; });
      if (it == merged.end())
        merged.emplace_back(type, value);
      else
        it->second += value;
    }
  };
  // The order of these three calls sets the order of the page's last group: a type met first in
  // the sworn soul stands before one that only a mount brings.
  merge(hub::Relations().GetSwornSoulDetailProperty());
  merge(hub::Mounts().GetMountDetailProperty());
  merge(hub::Mounts().GetMountEquipPropSpecial());

  std::vector<DetailEntry> others;
  for (const auto& [type, value] : merged) {
    // Each merged type goes to the first place that already lists it: a soul entry, then the
    // scripture entry, else a line of its own. With soul type 3 at 100, scripture type 7 at 40 and
    // merged values 7:10, 3:5 and 9:2, the page lists 3 with 105, 7 with 50 and 9 with 2.
    if (auto it = soul.find(type); it != soul.end()) {
      it->second.value += value;
    } else if (scripture && scripture->type == type) {
      scripture->value += value;
    } else {
      // A type without a row is logged but still listed, with an empty name, so its value stays on
      // the page as a plain number.
      const cfg::PropTypeCfg* row = cfg::PropTypeCfg::Get(type);
      if (row == nullptr)
        engine::Log::Error("[RolePanel.GetDetailInfo] no property type row " +
                           std::to_string(type));
      others.push_back(DetailEntry{type, row ? row->name : std::string(),
                                   row ? row->pinyin : std::string(), value});
    }
  }

  std::vector<DetailEntry> out;
  // The entries are moved out, so the soul map, the scripture entry and the others must not be
  // read after this.
  for (auto& [type, entry] : soul) out.push_back(std::move(entry));
  if (scripture) out.push_back(std::move(*scripture));
  for (DetailEntry& e : others) out.push_back(std::move(e));
  return out;
}

std::string DetailValue(const DetailEntry& e, bool tts) {
  const cfg::PropTypeCfg* row = cfg::PropTypeCfg::Get(e.type);
  // Percent properties are stored in ten-thousandths: 1250 becomes 0.125 before formatting. The
  // divisor is a double, so the fraction is not cut off. A type without a row falls through to the
  // plain number.
  if (row != nullptr && row->isPercent) return Utils::GetPercent(e.value / 10000.0, tts);
  return tts ? N(e.value) : std::to_string(e.value);
}

}  // namespace

// Builds the spoken page as one text of comma-ended pieces. fillRoleInfo writes the same facts in
// the same order for the eye, so a line added to one belongs in the other too.
std::string RolePanel::GetBasicInfo() const {
  hub::IRole& role = hub::Role();
  auto T = [](int id, const Utils::TextArgs& args = {}) { return Utils::GetTTSText(id, args); };
  const cfg::ChannelCfg* channel = Channel();
  std::string text = T(TTS_ROLE_ATTRIBUTE_MENU) + ",";
  text += Utils::GetTTSText(role.Name(), role.NamePinyin()) + ",";
  text += T(TTS_QUDAO, {channel ? Utils::GetTTSText(channel->name, channel->pinyin) : ""}) + ",";
  // The id passes true as a second argument, which is why it does not go through N like the other
  // numbers.
  text += T(TTS_ROLE_ID) + Utils::GetNumberTTSText(role.RoleId(), true) + ",";
  text += T(TTS_ROLE_LEVEL) + N(role.Level()) + ",";
  text += T(TTS_COMBAT) + N(role.Combat()) + ",";
  text += T(TTS_FIRST_CAST) + N(FirstCast()) + ",";
  text += T(TTS_MENUPAI) + role.GetMenPai(role.MenPai(), true);
  if (const cfg::MenPaiLevelCfg* title = SchoolTitle())
    text += Utils::GetTTSText(title->menpaiTitle, title->menpaiTitlePinyin);
  // Stands outside the title check, so the school piece is closed with or without a title.
  text += ",";
  text += T(TTS_ROLE_EXP) + N(role.Exp()) + ",";
  for (const auto& [id, prop] : kProps) text += T(id) + N(role.GetProp(prop)) + ",";
  if (hub::Guide().IsFunctionOpen(FUNCTION_MOUNT)) text += T(TTS_MOUNTSHIP_LEVEL, {N(1)});
  return text;
}

// Shown counterpart of GetBasicInfo: one line per fact, plain digits, and names without their
// pinyin. The page's title goes to txt_Label instead of opening the text.
void RolePanel::fillRoleInfo() {
  hub::IRole& role = hub::Role();
  auto S = [](int id, const Utils::TextArgs& args = {}) { return Utils::GetString(id, args); };
  const cfg::ChannelCfg* channel = Channel();
  std::string info;
  info += S(TTS_ROLE_NAME) + ":" + role.Name() + "\n";
  info += S(TTS_QUDAO, {channel ? channel->name : ""}) + "\n";
  info += S(TTS_ROLE_ID) + ":" + std::to_string(role.RoleId()) + "\n";
  info += S(TTS_ROLE_LEVEL) + ":" + std::to_string(role.Level()) + "\n";
  info += S(TTS_COMBAT) + ":" + std::to_string(role.Combat()) + "\n";
  info += S(TTS_FIRST_CAST) + ":" + std::to_string(FirstCast()) + "\n";
  info += S(TTS_MENUPAI) + ":" + role.GetMenPai(role.MenPai(), false);
  if (const cfg::MenPaiLevelCfg* title = SchoolTitle()) info += "," + title->menpaiTitle;
  // Ends the school line for roles without a title as well.
  info += "\n";
  info += S(TTS_ROLE_EXP) + ":" + std::to_string(role.Exp()) + "\n";
  for (const auto& [id, prop] : kProps)
    info += S(id) + ":" + std::to_string(role.GetProp(prop)) + "\n";
  if (hub::Guide().IsFunctionOpen(FUNCTION_MOUNT)) info += S(TTS_MOUNTSHIP_LEVEL, {1}) + "\n";
  SetLabelText(txt_Label, Utils::GetString(TTS_BASUC_ATTRIBUTE));
  SetLabelText(txt_info, info);
}

// Gathers the entries anew on each call, so the text follows the current souls and mounts; with no
// entries it is empty.
std::string RolePanel::GetDetailInfo(bool tts) const {
  std::string text;
  for (const DetailEntry& e : DetailEntries()) {
    if (tts)
      text += Utils::GetTTSText(e.name, e.pinyin) + "," + DetailValue(e, true);
    else
      text += e.name + ":" + DetailValue(e, false) + "\n";
  }
  return text;
}

// Writes to the same two labels as fillRoleInfo, so the panel shows one page at a time.
void RolePanel::fillAttributeDetailInfo() {
  SetLabelText(txt_Label, Utils::GetString(TTS_DETAIL_ATTRIBUTE));
  SetLabelText(txt_info, GetDetailInfo(false));
}

}  // namespace growth
