// The skill panel's texts: names, levels, scroll items, a skill's detail (time to the next
// level, the tricks that rise with it), the trick lists and the study progress.
#include "config/BattleTables.h"
#include "config/ItemTables.h"
#include "config/SkillEnums.h"
#include "config/SkillTables.h"
#include "engine/Log.h"
#include "features/skills/SkillPanel.h"

namespace skills {

namespace {

SkillMgr& Mgr() {
  return SkillMgr::Instance();
}

std::string Id(int id) {
  return std::to_string(id);
}

}  // namespace

// Puts a comma between the parts and skips empty ones, so "a", "" and "b" give "a,b". Optional
// parts can therefore be passed without a check.
std::string SkillPanel::Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += ",";
    out += part;
  }
  return out;
}

// Returns null after logging when the id has no row, so callers must test the result. The second
// argument is the calling method's name and serves only the log line.
const cfg::SkillCfg* SkillPanel::Row(int skillCfgId, const char* where) {
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  if (row == nullptr)
    engine::Log::Error(std::string("[SkillPanel.") + where +
                       "] skill is not exist, skillCfgId=" + Id(skillCfgId));
  return row;
}

// The spoken form is built from the name together with its pinyin, the shown form from the name
// alone. The other text helpers with a tts flag make the same split.
std::string SkillPanel::Name(const cfg::SkillCfg& row, bool tts) {
  return tts ? Utils::GetTTSText(row.name, row.pinyin) : row.name;
}

std::string SkillPanel::LevelText(int level, bool tts) {
  return tts ? Utils::GetNumberTTSText(level) + Utils::GetTTSText(TTS_LEVEL)
             : std::to_string(level) + Utils::GetString(TTS_LEVEL);
}

// A missing row is logged and gives an empty text, so the caller can still build its entry, only
// without the item's name.
std::string SkillPanel::ItemName(int itemId, bool tts) {
  const cfg::ItemCfg* item = cfg::ItemCfg::Get(itemId);
  if (item == nullptr) {
    engine::Log::Error("[SkillPanel.ItemName] no item row, itemId=" + Id(itemId));
    return {};
  }
  return tts ? Utils::GetTTSText(item->name, item->namePinyin) : item->name;
}

std::string SkillPanel::WayToGet(int itemId, bool tts) {
  const cfg::GetCfg* row = cfg::GetCfg::Get(itemId);
  if (row == nullptr) {
    engine::Log::Error("[SkillPanel.WayToGet] no way-to-get row, itemId=" + Id(itemId));
    return {};
  }
  return tts ? Utils::GetTTSText(row->desc, row->descPinYin) : row->desc;
}

// Seconds of study left until the needed experience. With 1000 needed, 400 held and 1200 per hour
// it is 600 * 3600 / 1200 = 1800. Fractions are cut off. The result is 0 both when the goal is
// reached and when the rate is 0, which also avoids a division by zero.
std::int64_t SkillPanel::StudySeconds(std::int64_t needExp, std::int64_t exp, int perHour) {
  if (perHour == 0 || needExp <= exp) return 0;
  return (needExp - exp) * 3600 / perHour;
}

// Returns a copy of the held record, or a placeholder at the level the caller chooses. Changing
// the result does not touch the manager's data.
SkillPanel::SkillInfo SkillPanel::RecordOf(int skillCfgId, int level) {
  if (const SkillInfo* held = Mgr().GetSkillInfo(skillCfgId)) return *held;
  SkillInfo placeholder;
  placeholder.skillCfgId = skillCfgId;
  placeholder.level = level;
  placeholder.exp = 0;
  const cfg::SkillCfg* row = cfg::SkillCfg::Get(skillCfgId);
  // The placeholder is unlocked only for a normal skill; an advanced skill or one without a table
  // row stays locked.
  placeholder.unlocked = row != nullptr && row->type == cfg::SkillType::Normal;
  return placeholder;
}

// Only advanced skills can be locked. The flag of a normal skill is not looked at, so it may be
// unset without any effect here.
bool SkillPanel::IsLocked(const cfg::SkillCfg& row, const SkillInfo& info) {
  return row.type == cfg::SkillType::Advanced && !info.unlocked;
}

// The upgrade table has its own ids, so skill and level are first turned into an upgrade id by the
// manager. The result is null, after a log line, when that id has no row.
const cfg::SkillUpgradeCfg* SkillPanel::Upgrade(int skillCfgId, int level, const char* where) {
  const cfg::SkillUpgradeCfg* row =
      cfg::SkillUpgradeCfg::Get(Mgr().GetUpgradeCfgId(skillCfgId, level));
  if (row == nullptr)
    engine::Log::Error(std::string("[SkillPanel.") + where +
                       "] no upgrade row, skillCfgId=" + Id(skillCfgId) + " level=" + Id(level));
  return row;
}

// Pairs each trick's row with the level the upgrade row gives it, in the row's order. Tricks
// without a row are logged and left out, so a position in the result need not match one in the
// config list.
std::vector<std::pair<const cfg::TrickCfg*, int>> SkillPanel::Tricks(
    const cfg::SkillUpgradeCfg& row, const char* where) {
  std::vector<std::pair<const cfg::TrickCfg*, int>> out;
  for (const cfg::TrickCfgIdLevel& t : row.listTrickCfgIdLevels) {
    if (const cfg::TrickCfg* trick = cfg::TrickCfg::Get(t.id))
      out.emplace_back(trick, t.level);
    else
      engine::Log::Error(std::string("[SkillPanel.") + where +
                         "] no trick row, trickCfgId=" + Id(t.id));
  }
  return out;
}

std::string SkillPanel::TrickName(const cfg::TrickCfg& trick, bool tts) {
  return tts ? Utils::GetTTSText(trick.name, trick.pinyin) : trick.name;
}

std::string SkillPanel::TrickDesc(const cfg::TrickCfg& trick, bool tts) {
  return tts ? Utils::GetTTSText(trick.desc, trick.descPinyin) : trick.desc;
}

// Gives the time to the next level, followed by tricks. For a locked skill these are all tricks of
// the current row; otherwise only those whose level rises with the next one.
std::string SkillPanel::Detail(const SkillInfo& info, bool locked, bool tts) const {
  auto text = [tts](int id, const Utils::TextArgs& args = {}) {
    return tts ? Utils::GetTTSText(id, args) : Utils::GetString(id, args);
  };
  // Tested before the upgrade rows are read, so a skill at its highest level does not cause a
  // lookup, and an error line, for a level beyond it.
  if (info.level >= Mgr().GetSkillMaxLevel(info.skillCfgId)) return text(TTS_TIP_WUXUE_LEVEL_FULL);
  const cfg::SkillCfg* row = Row(info.skillCfgId, "Detail");
  const cfg::SkillUpgradeCfg* current = Upgrade(info.skillCfgId, info.level, "Detail");
  if (row == nullptr || current == nullptr) return {};
  engine::Log::Info("UpgradeCfg.needExp:" + Id(current->needExp) + ",info.exp:" + Id(info.exp));
  const std::int64_t seconds = StudySeconds(current->needExp, info.exp, row->ziXiuExpPerHour);
  const std::string head =
      Utils::SecondToTime(seconds, tts, false) + text(TTS_TIP_SOMETIME_TO_UPGRADE);
  // The tricks follow the head after a ":", one from the next with ","; none: the head alone.
  std::string tricks;
  auto addTrick = [&](const cfg::TrickCfg& t, int level) {
    const Utils::TextArg lv =
        tts ? Utils::TextArg(Utils::GetNumberTTSText(level)) : Utils::TextArg(level);
    tricks = Joined({tricks, text(TTS_TRICK_LEVEL, {TrickName(t, tts), lv})});
  };
  auto withTricks = [&] { return tricks.empty() ? head : head + ":" + tricks; };
  if (locked) {
    for (const auto& [trick, level] : Tricks(*current, "Detail")) addTrick(*trick, level);
    return withTricks();
  }
  const cfg::SkillUpgradeCfg* next = Upgrade(info.skillCfgId, info.level + 1, "Detail");
  // Without a row for the next level there is nothing to compare, and the time alone is returned.
  if (next == nullptr) return head;
  const auto& now = current->listTrickCfgIdLevels;
  const auto& then = next->listTrickCfgIdLevels;
  // The two rows are compared by position, so a trick must have the same place in both, and the
  // walk ends with the shorter list. Levels 2 and 1 now against 2 and 2 next name only the second
  // trick, with level 2.
  for (std::size_t i = 0; i < now.size() && i < then.size(); ++i) {
    if (then[i].level <= now[i].level) continue;
    if (const cfg::TrickCfg* trick = cfg::TrickCfg::Get(then[i].id))
      addTrick(*trick, then[i].level);
    else
      engine::Log::Error("[SkillPanel.Detail] no trick row, trickCfgId=" + Id(then[i].id));
  }
  return withTricks();
}

// Writes a skill's name, level and progress into the info label. It uses the given record, or with
// null the one of the skill being studied.
void SkillPanel::ShowProgress(const SkillInfo* given) {
  // The label belongs to the study branch. On the first level the index is merely the entry under
  // the selection and no branch has been entered yet, so that level is excluded too.
  if (menuStage == SkillMenu::FirstMenu ||
      static_cast<SkillFirstMenu>(mFirstMenuIndex) != SkillFirstMenu::ChangeStudy)
    return;
  SkillInfo info;
  if (given != nullptr) {
    info = *given;
  } else {
    const int studied = Mgr().GetStudyingSkillInfo().skillCfgId;
    const SkillInfo* held = studied > 0 ? Mgr().GetSkillInfo(studied) : nullptr;
    // No studied skill, or one without a record, leaves the label as it is.
    if (held == nullptr) return;
    info = *held;
  }
  const cfg::SkillCfg* row = Row(info.skillCfgId, "ShowProgress");
  if (row == nullptr) return;
  if (row->type == cfg::SkillType::Normal) info.unlocked = true;
  std::string text = Utils::GetString(TTS_UPGRADING) + "\n" + Name(*row, false) + "\n" +
                     LevelText(info.level, false) + "\n";
  if (info.level >= Mgr().GetSkillMaxLevel(info.skillCfgId)) {
    text += Utils::GetString(TTS_FULL_LEVEL);
  } else if (const cfg::SkillUpgradeCfg* upgrade =
                 Upgrade(info.skillCfgId, info.level, "ShowProgress")) {
    // Progress reads as held over needed experience, such as 400/1000. If the upgrade row is
    // missing, this line is left out and the name and level are still shown.
    text += Utils::GetString(TTS_UPGRADE_PROGRESS) + std::to_string(info.exp) + "/" +
            std::to_string(upgrade->needExp) + "\n";
  }
  SetLabelText(txt_info, text);
}

}  // namespace skills
