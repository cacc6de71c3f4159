/*
 * Gives the shared knockout lobby this tournament's texts, requests and replies. A menu cell sends
 * a request through AllServerFightMgr or opens a list; the answer returns as an event joined in
 * onShow and is either spoken or opened as a list. The last bracket received stays in mRecord,
 * from which pairings and bets are read, and the running battles stay in a list so that a chosen
 * entry can be turned into a battle id. Both belong to one session, so onShow drops them first
 * when the session has changed.
 */
#include "features/tournament/AllServerFightPanel.h"

#include "app/Utils.h"
#include "config/RankTables.h"
#include "features/tournament/AllServerFightMgr.h"
#include "features/tournament/TournamentBracket.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"

using namespace allserverfight::msg;
using shell::SpokenName;
using Events = tournament::AllServerFightEvent;
using tournament::AllServerFightMgr;

namespace {

std::string Spelled(std::int64_t n) {
  return Utils::GetNumberTTSText(n);
}

constexpr int kCells = 7;
// Indexed by cell. OnMenuCell casts the same index to MenuType, so the order here has to follow
// that enum, or a cell would announce one action and do another.
constexpr int kMenuText[kCells] = {8401, 8402, 8403, 8404, AllServerFightPanel::TTS_MENUTYPE_GUARD,
                                   AllServerFightPanel::TTS_MENUTYPE_LASTRANK,
                                   AllServerFightPanel::TTS_MENUTYPE_ACTIVITYREWARD};

}  // namespace

// --- Tables of texts -------------------------------------------------------------------------

int AllServerFightPanel::ApplyText(int result) {
  switch (result) {
    case SApplyFight::Success:
      return TTS_APPLYSUCCESS;
    case SApplyFight::NoTeam:
      return TTS_NOTEAM;
    case SApplyFight::TeamisNotThree:
      return TTS_TEAMISNOTTHREE;
    case SApplyFight::TimeisWrong:
      return TTS_TIMEISWRONG;
    case SApplyFight::LevelisLow:
      return TTS_LEVELISLOW;
    case SApplyFight::RoleIsApplied:
      return TTS_HASROLEISAPPIED;
    default:
      // 0 stands for "no text": Answer stays silent on a code this table does not know.
      return 0;
  }
}

// The venue reply numbers its codes differently from the application's, so the two tables cannot
// be swapped: 3 is success here but a wrong time in ApplyText, and 0 is a wrong number here but
// success there.
int AllServerFightPanel::GoText(int result) {
  switch (result) {
    case SGoToFOP::NumberIsWrong:
      return TTS_FOPMEMBERISWRONG;
    case SGoToFOP::TimeIsOut:
      return TTS_FOPTIMEISWRONG;
    case SGoToFOP::NoTeam:
      return TTS_NOTEAM;
    case SGoToFOP::Success:
      return TTS_FOPSUCCESS;
    case SGoToFOP::Others:
      return TTS_OTHERS;
    default:
      return 0;
  }
}

int AllServerFightPanel::GuardText(int result) {
  if (result == SGuard::Success) return TTS_START_GUARD;
  return result == SGuard::End ? TTS_BATTLE_END : 0;
}

// Names a stage by the teams that enter it. Any other number gives 0, for which BattleLine builds
// an empty line.
int AllServerFightPanel::GroupText(int group) {
  switch (group) {
    case 2:
      return TTS_GUARD_TWO;
    case 4:
      return TTS_GUARD_FOUR;
    case 8:
      return TTS_GUARD_EIGHT;
    case 16:
      return TTS_GUARD_SIXTEEN;
    default:
      return 0;
  }
}

// --- The lobby's hooks -----------------------------------------------------------------------

int AllServerFightPanel::MenuCells() const {
  return kCells;
}

int AllServerFightPanel::MenuText(int cell) const {
  return cell >= 0 && cell < kCells ? kMenuText[cell] : 0;
}

std::vector<shell::BracketTeam> AllServerFightPanel::PairingTeams(int k) const {
  const auto* list = mRecord.Pairing(k);
  // A pairing the record does not have gives an empty list of teams, so the caller needs no null
  // check.
  return list ? tournament::TeamsOf(*list) : std::vector<shell::BracketTeam>{};
}

int AllServerFightPanel::MyBets(int stage, int k) const {
  // Read from the last bracket received, so a bet placed since then counts only once a newer
  // bracket has arrived.
  return shell::BetSetsHolding(mRecord.Bets(stage, k), hub::Role().RoleId(), &Betroles::betrole);
}

std::optional<shell::KnockoutLobbyPanel::BetTerms> AllServerFightPanel::Terms(int stage) const {
  // The terms come from the first row of the tournament's configuration; the stage selects within
  // it.
  return TermsOf(cfg::AllServerFightCfg::First(), stage);
}

void AllServerFightPanel::AskBracket(int stage) {
  AllServerFightMgr::Instance().CheckFight(stage);
}

bool AllServerFightPanel::SendBet(int stage, std::int64_t leader) {
  // False means the bet was held back for the secondary password and no reply will follow.
  return AllServerFightMgr::Instance().Bet(stage, leader);
}

// A reply's result is said without moving the tip's repeat.
void AllServerFightPanel::Answer(int textId) {
  if (textId) Say(Utils::GetTTSText(textId));
}

void AllServerFightPanel::OnMenuCell(int cell) {
  AllServerFightMgr& mgr = AllServerFightMgr::Instance();
  switch (static_cast<MenuType>(cell)) {
    case MenuType::ApplyFight:
      mgr.ApplyFight();
      return;
    case MenuType::CheckTeam:
      mgr.CheckAppiedTeams();
      return;
    case MenuType::GoFOP:
      mgr.GoToFOP();
      return;
    case MenuType::CheckFight:
      // Sends nothing itself: a bracket is requested for one stage, through AskBracket.
      OpenStages();
      return;
    case MenuType::Guard:
      // A player in a team watches nothing: nothing is sent.
      if (hub::Team().GetTeamState() != hub::ITeam::NoTeam) {
        SpeakTip(Utils::GetTTSText(TTS_TEAM_NO_GUARD));
        return;
      }
      mgr.PreGuard();
      tips();
      return;
    case MenuType::LastRank:
      mgr.CheckRank();
      return;
    case MenuType::Reward:
      OpenRewards();
      return;
  }
}

// The entry is a position in the battle list, not a battle id: entry 0 is the battle read out as
// number 1, and its battleid is what goes to the server.
void AllServerFightPanel::OnOwnListDoubleTap(int entry) {
  // A battle outside the shown list is not asked for.
  if (entry >= 0 && entry < static_cast<int>(mGuardBattleInfolist.size()))
    AllServerFightMgr::Instance().Guard(
        mGuardBattleInfolist[static_cast<std::size_t>(entry)].battleid);
}

// --- Showing ---------------------------------------------------------------------------------

void AllServerFightPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // Runs before the joins and before the lobby is shown, so that neither starts from another
  // role's bracket, bet or battles.
  ForgetOtherRole();
  Join(Events::OnApplyAllServerFight, [this](int r) { Answer(ApplyText(r)); });
  Join(Events::OnGoToFOP, [this](int r) { AnswerVenue(GoText(r), r == SGoToFOP::Success); });
  Join(Events::OnCheckRank, [this](const SCheckRank& m) { OnCheckrank(m); });
  Join(Events::OnCheckfight, [this](const SCheckBattleRecord& m) { OnCheckFight(m); });
  Join(Events::OnCheckAppliedTeams, [this](const SCheckHasAppliedTeams& m) {
    // A result of 0 means there is no list, so the applied teams open empty whatever the message
    // carries.
    OpenAppliedTeams(m.checkapplyteamresult == 0 ? std::vector<applyinfo>{} : m.listteaminfo);
  });
  Join(Events::OnBet, [this](int r) { AnswerBet(r); });
  Join(Events::OnBetRole, [this](std::int64_t role) { mbetrole = role; });
  Join(Events::OnPreGuard, [this](const SPreGuard& m) { OnSPreGuard(m); });
  Join(Events::OnGuard, [this](int r) { Answer(GuardText(r)); });
  ForgetPageTurn();
  ShowLobby(cfg::AllServerFightRewardCfg::GetAllList());
}

void AllServerFightPanel::ForgetOtherRole() {
  const int session = AllServerFightMgr::Instance().Session();
  // In the same session everything heard is kept between showings. After a logout the manager's
  // count has moved on, say from 0 to 1, and the data below is cleared once for the new number.
  if (session == mHeardIn) return;
  mHeardIn = session;
  ForgetHeard();
  mGuardBattleInfolist.clear();
  mRecord = SCheckBattleRecord{};
  mbetrole = 0;
}

// --- Replies ---------------------------------------------------------------------------------

void AllServerFightPanel::OnCheckFight(const SCheckBattleRecord& msg) {
  // A reply without a bracket leaves the earlier record in place; the lobby is still told that
  // none came. The message is copied because it is valid only during the event.
  if (msg.HasBracket()) mRecord = msg;
  OpenBracket(msg.HasBracket());
}

void AllServerFightPanel::OnCheckrank(const SCheckRank& msg) {
  std::vector<std::vector<Member>> teams;
  // Teams keep the order in which the server sent them; r.rank is not used. Each member is a name
  // paired with its pinyin.
  for (const FightRank& r : msg.listrank)
    teams.push_back({{r.rolename1, r.rolenamepinyin1},
                     {r.rolename2, r.rolenamepinyin2},
                     {r.rolename3, r.rolenamepinyin3}});
  OpenRanking(teams);
}

std::string AllServerFightPanel::BattleLine(std::size_t e, bool tts) const {
  const GuardBattleInfo& b = mGuardBattleInfolist[e];
  const int group = GroupText(b.group);
  if (group == 0) return {};
  // Battles are counted from 1 for the player, while e counts from 0.
  const int number = static_cast<int>(e) + 1;
  if (!tts)
    return Utils::GetString(TTS_BATTLE_INFO,
                            {Utils::GetString(group), number, b.times, b.rolename1, b.rolename2,
                             b.rolename3, b.rolename4, b.rolename5, b.rolename6});
  // Fills the same text as the shown line, so the nine arguments must keep the same order: stage,
  // number, games, then the two teams of three. Here numbers are spelled out and each name goes
  // with its pinyin.
  return Utils::GetTTSText(
      TTS_BATTLE_INFO,
      {Utils::GetTTSText(group), Spelled(number), Spelled(b.times),
       SpokenName(b.rolename1, b.rolenamepinyin1), SpokenName(b.rolename2, b.rolenamepinyin2),
       SpokenName(b.rolename3, b.rolenamepinyin3), SpokenName(b.rolename4, b.rolenamepinyin4),
       SpokenName(b.rolename5, b.rolenamepinyin5), SpokenName(b.rolename6, b.rolenamepinyin6)});
}

void AllServerFightPanel::OnSPreGuard(const SPreGuard& msg) {
  // With no battle running, the player hears so, no list opens and the battles held before are
  // left as they were.
  if (msg.battleIdInfos.empty()) {
    Say(Utils::GetTTSText(TTS_NO_BATTLE));
    return;
  }
  // Has to be stored before the loop, since BattleLine reads the battles from this member and not
  // from the message.
  mGuardBattleInfolist = msg.battleIdInfos;
  std::vector<std::string> shown, spoken;
  for (std::size_t e = 0; e < mGuardBattleInfolist.size(); ++e) {
    // A battle of an unknown stage adds an empty line rather than being skipped, so line e and
    // battle e stay the same one for OnOwnListDoubleTap.
    shown.push_back(BattleLine(e, false));
    spoken.push_back(BattleLine(e, true));
  }
  OpenList(static_cast<int>(Menu::Guard), std::move(shown), std::move(spoken));
}
