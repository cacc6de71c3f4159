// The faction panel's entry texts: a member, the player's own faction, a faction of the faction
// list and an applicant, each as a shown text (lines, the bar's label ending at the first "|")
// and a spoken text (pieces joined by ","). Numbers are digits when shown and spelled when
// spoken; names other players chose are made safe for speech. A post, a faction level or an
// applicant without its row is a data error: logged, and the entry's texts are empty (a listed
// entry is still added, so the entries keep the positions of the list they stand for).

#include <string>

#include "app/Utils.h"
#include "config/SocialTables.h"
#include "engine/Log.h"
#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"
#include "hub/IPvp.h"
#include "hub/IRole.h"

namespace faction {

namespace {

// A text id without arguments, spoken or shown.
std::string Text(int id, bool isTTS) {
  return isTTS ? Utils::GetTTSText(id) : Utils::GetString(id);
}

// A number spelled for speech or as digits.
std::string Number(std::int64_t n, bool isTTS) {
  return isTTS ? Utils::GetNumberTTSText(n) : std::to_string(n);
}

// "label:value".
std::string Labelled(int labelId, const std::string& value, bool isTTS) {
  return Text(labelId, isTTS) + ":" + value;
}

}  // namespace

std::string FactionPanel::getOneMemberInfo(const FactionMemberInfoTo& memberInfo,
                                           bool isTTS) const {
  const cfg::FactionManagerCfg* post = FactionManager::GetFactionManagerCfg(memberInfo.job);
  if (post == nullptr) {
    engine::Log::Error("[FactionPanel.getOneMemberInfo] no post row for job " +
                       std::to_string(memberInfo.job));
    return {};
  }
  const FactionBaseRoleInfo& role = memberInfo.roleInfo;
  // Spoken pieces end with ",", shown lines with "\n"; the bar's label ends after the level.
  const std::string sep = isTTS ? "," : "\n";
  std::string s;
  s += (isTTS ? SpokenName(role.name, role.namePinyin) : role.name) + sep;
  s += (isTTS ? Utils::GetTTSText(post->name, post->namePinyin) : post->name) + sep;
  s += Number(role.level, isTTS) + Text(TTS_LEVEL, isTTS) + (isTTS ? "," : "|\n");
  s += hub::Role().GetMenPai(role.menpai, isTTS) + sep;
  s += Labelled(TTS_TOTAL_COMBAT, Number(role.totalCombat, isTTS), isTTS) + sep;
  s += Labelled(TTS_WEEK_MERIT, Number(memberInfo.meritWeek, isTTS), isTTS) + sep;
  s += Labelled(TTS_ALL_MERIT, Number(memberInfo.meritHistory, isTTS), isTTS) + sep;
  s += Labelled(TTS_PK_TIME, Number(memberInfo.pkTimes, isTTS), isTTS) + sep;
  const std::string fightTime =
      memberInfo.lastFactionFightTime != 0
          ? Utils::GetOneTime(memberInfo.lastFactionFightTime, isTTS, true)
          : Text(TTS_TIP_NULL, isTTS);
  s += Labelled(TTS_JION_LAST_FACTIONFIGHT_TIME, fightTime, isTTS) + sep;
  std::string tier;
  if (memberInfo.bloodyCurRank < 1) {
    tier = Text(TTS_BLOODY_NORANK, isTTS);
  } else {
    const std::string shownTier = hub::Pvp().BloodyDuanWeiName(memberInfo.bloodyCurRank, false);
    tier = isTTS ? Utils::GetTTSText(shownTier,
                                     hub::Pvp().BloodyDuanWeiName(memberInfo.bloodyCurRank, true))
                 : shownTier;
  }
  s += Labelled(TTS_BLOODY_CURRANK, tier, isTTS) + sep;
  if (role.online)
    s += Labelled(TTS_CURRENT_STATE, Text(TTS_ONLINE, isTTS), isTTS);
  else
    s += Labelled(TTS_OFFLINE, Utils::SecondToTime(role.offLineTime, isTTS, true), isTTS);
  return s;
}

std::string FactionPanel::getMyFactionInfo(const FactionInfoTo& factionInfo, bool isTTS) const {
  const cfg::FactionCfg* level = cfg::FactionCfg::Get(factionInfo.level);
  if (level == nullptr) {
    engine::Log::Error("[FactionPanel.getMyFactionInfo] no faction level row for level " +
                       std::to_string(factionInfo.level));
    return {};
  }
  const std::string sep = isTTS ? "," : "\n";
  // The member count is the members held, not the record's count.
  const auto members =
      static_cast<std::int64_t>(FactionManager::Instance().RoleId2MembersInfo().size());
  std::string s;
  s +=
      isTTS ? SpokenName(factionInfo.name, factionInfo.namePinyin) + "," : factionInfo.name + "|\n";
  s += Labelled(TTS_FACTION_LEADER,
                isTTS ? SpokenName(factionInfo.leaderName, factionInfo.leaderNamePinyin)
                      : factionInfo.leaderName,
                isTTS) +
       sep;
  s += Number(factionInfo.level, isTTS) + Text(TTS_LEVEL, isTTS) + sep;
  s += Labelled(TTS_FACTION_PEOPLE, Number(members, isTTS), isTTS) + sep;
  s += Labelled(TTS_FACTION_MAX_PEOPLE, Number(level->maxPeople, isTTS), isTTS) + sep;
  s += Labelled(TTS_FACTION_BOOM, Number(factionInfo.activity, isTTS), isTTS) + sep;
  if (cfg::FactionCfg::IsTopLevel(*level))
    s += Text(TTS_FACTION_LEVEL_FULL, isTTS) + sep;
  else
    s += Labelled(TTS_FACTION_UPGRADE_BOOM, Number(level->levelUpBoom, isTTS), isTTS) + sep;
  s += Labelled(TTS_FACTION_RANK, Number(factionInfo.rank, isTTS), isTTS) + sep;
  s += Labelled(TTS_FACTIONFIGHT_RANK,
                FactionManager::GetLastFactionFightRank(factionInfo.lastFightLevel,
                                                        factionInfo.lastFightRank, isTTS),
                isTTS);
  return s;
}

void FactionPanel::getOneFactionInfo(const FactionInfoTo& info) {
  const cfg::FactionCfg* level = cfg::FactionCfg::Get(info.level);
  if (level == nullptr) {
    engine::Log::Error("[FactionPanel.getOneFactionInfo] no faction level row for level " +
                       std::to_string(info.level));
    AddEntry(std::string(), std::string());
    return;
  }
  // An over-full faction shows its negative free places; the number is not spoken then.
  const int free = level->maxPeople - info.memberNum;
  // The "|" rides in the level's argument: the bar's label ends after the level.
  const std::string shown = Utils::GetString(
      TTS_LIST_FACTIONINFO,
      {info.name, std::to_string(info.level) + "|", info.leaderName, free,
       FactionManager::GetLastFactionFightRank(info.lastFightLevel, info.lastFightRank, false)});
  const std::string spoken = Utils::GetTTSText(
      TTS_LIST_FACTIONINFO,
      {SpokenName(info.name, info.namePinyin), Utils::GetNumberTTSText(info.level),
       SpokenName(info.leaderName, info.leaderNamePinyin), Utils::GetNumberTTSText(free),
       FactionManager::GetLastFactionFightRank(info.lastFightLevel, info.lastFightRank, true)});
  AddEntry(shown, spoken);
}

void FactionPanel::getOneApplyPlayerInfo(int index) {
  if (index < 0 || index >= static_cast<int>(mApplyList.size())) {
    engine::Log::Error("[FactionPanel.getOneApplyPlayerInfo] index " + std::to_string(index) +
                       " is outside the applicants");
    return;
  }
  const std::int64_t id = mApplyList[static_cast<std::size_t>(index)];
  const FactionBaseRoleInfo* role = FactionManager::Instance().Application(id);
  if (role == nullptr) {
    engine::Log::Error("[FactionPanel.getOneApplyPlayerInfo] no application of role " +
                       std::to_string(id));
    AddEntry(std::string(), std::string());
    return;
  }
  AddEntry(role->name + "\n\n" + std::to_string(role->level) + Utils::GetString(TTS_LEVEL) +
               "|\n\n" + hub::Role().GetMenPai(role->menpai, false) + "\n\n",
           SpokenName(role->name, role->namePinyin) + "," + Utils::GetNumberTTSText(role->level) +
               Utils::GetTTSText(TTS_LEVEL) + "," + hub::Role().GetMenPai(role->menpai, true) +
               ",");
}

}  // namespace faction
