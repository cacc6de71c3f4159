/*
 * Fills the shared knockout lobby with the couples tournament: its menu, its texts, its requests
 * and the display of its replies. A chosen cell sends a request through SpouseFightMgr, and the
 * reply comes back later as an event joined in onShow. Result codes are turned into text ids and
 * spoken, while lists are read from the manager when their event fires. The bracket is the
 * exception: its event carries the message, and the panel keeps its own copy in mRecord, which the
 * pairing and bet hooks read.
 */
#include "features/couples_tournament/SpouseFightPanel.h"

#include "app/Utils.h"
#include "config/RankTables.h"
#include "features/couples_tournament/SpouseBracket.h"
#include "features/couples_tournament/SpouseFightMgr.h"
#include "hub/IRole.h"

using namespace spousefight::msg;
using couples::SpouseFightMgr;
using Events = couples::SpouseFightEvent;

// --- Tables of texts -------------------------------------------------------------------------

int SpouseFightPanel::ApplyText(int result) {
  // Codes 0 to 6 lie in the same order as their texts, so the id is a plain sum: NotSpouse (6)
  // gives 8834 + 6 = 8840. Reordering either side breaks the match.
  if (result >= SApplySpouse::Success && result <= SApplySpouse::NotSpouse)
    return TTS_APPLY_SUCCESS + result;
  // HasApplied (7) is outside the run: the sum would give 8841, but its text is 8847. An unknown
  // code gives 0, which Answer turns into an empty tip.
  return result == SApplySpouse::HasApplied ? TTS_HASROLEISAPPIED : 0;
}

int SpouseFightPanel::GoText(int result) {
  // The refusals are 0 to 3 here, so NotSpouse (3) gives 8843 + 3 = 8846.
  if (result >= SGoToSpouse::NumberIsWrong && result <= SGoToSpouse::NotSpouse)
    return TTS_GOSPOUSE_NUMISWRONG + result;
  // Success is the last code (4), but its text, 8842, lies just before the refusals and cannot
  // come from the sum.
  return result == SGoToSpouse::Success ? TTS_GOSPOUSE_SUCCESS : 0;
}

// --- The lobby's hooks -----------------------------------------------------------------------

int SpouseFightPanel::MenuText(int cell) const {
  // The cell number is the offset from the first menu text, so cell 4 (LastRank) speaks 8405. The
  // range check keeps other cells from reaching unrelated texts.
  return cell >= 0 && cell < MenuCells() ? TTS_MENUTYPE_APPLYFIGHT + cell : 0;
}

std::vector<shell::BracketTeam> SpouseFightPanel::PairingTeams(int k) const {
  // A pairing without a list yields no teams rather than a null access.
  const auto* list = mRecord.Pairing(k);
  return list ? couples::TeamsOf(*list) : std::vector<shell::BracketTeam>{};
}

int SpouseFightPanel::MyBets(int stage, int k) const {
  // Counts the bettor sets of pairing k that hold the player's own role id, so it reflects the
  // last kept bracket and not a bet made since.
  return shell::BetSetsHolding(mRecord.Bets(stage, k), hub::Role().RoleId(),
                               &SpouseBetroles::spousebetrole);
}

std::int64_t SpouseFightPanel::StandingBet() const {
  return SpouseFightMgr::Instance().mSpouseBetrole();
}

std::optional<shell::KnockoutLobbyPanel::BetTerms> SpouseFightPanel::Terms(int stage) const {
  return TermsOf(cfg::SpouseFightCfg::First(), stage);
}

void SpouseFightPanel::AskBracket(int stage) {
  SpouseFightMgr::Instance().CheckSpouseBattleRecord(stage);
}

bool SpouseFightPanel::SendBet(int stage, std::int64_t leader) {
  // True means only that the request was handed on; the server's verdict arrives later through
  // OnSpouseBet.
  SpouseFightMgr::Instance().SpouseBet(stage, leader);
  return true;
}

// A reply's result is spoken as the tip.
void SpouseFightPanel::Answer(int textId) {
  SpeakTip(textId ? Utils::GetTTSText(textId) : std::string());
}

void SpouseFightPanel::OnMenuCell(int cell) {
  SpouseFightMgr& mgr = SpouseFightMgr::Instance();
  // The cases follow MenuType, whose order must stay that of the texts in MenuText. A cell outside
  // the enum matches no case and does nothing.
  switch (static_cast<MenuType>(cell)) {
    case MenuType::ApplyFight:
      mgr.ApplySpouse();
      break;
    case MenuType::CheckTeam:
      mgr.CheckSpouseHasAppliedTeams();
      break;
    case MenuType::GoFOP:
      mgr.GoToSpouse();
      break;
    case MenuType::LastRank:
      mgr.CheckSpouseRank();
      break;
    case MenuType::CheckFight:
      // Unlike the four cells above, this one calls no manager request; the stage goes out through
      // AskBracket.
      OpenStages();
      break;
    case MenuType::Reward:
      // A world without reward rows says so rather than opening an empty list.
      if (RewardLines().empty())
        Answer(TTS_NO_REWARD);
      else
        OpenRewards();
      break;
  }
}

// --- Showing ---------------------------------------------------------------------------------

void SpouseFightPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  Join(Events::OnApplySpouseFight, [this](int r) { Answer(ApplyText(r)); });
  Join(Events::OnCheckSpouseBattleRecord,
       [this](const SCheckSpouseBattleRecord& m) { OnCheckSpouseBattleRecord(m); });
  // The flag is true for code 4 alone, so a refusal is spoken without counting as a success.
  Join(Events::OnGoToSpouseFOP,
       [this](int r) { AnswerVenue(GoText(r), r == SGoToSpouse::Success); });
  Join(Events::OnSpouseBet, [this](int r) { AnswerBet(r); });
  // This event has no argument: the handler takes the list from the manager, which must have
  // stored it before raising the event.
  Join(Events::OnSCheckSpouseHasAppliedTeams,
       [this] { OpenAppliedTeams(SpouseFightMgr::Instance().GetListSpouseApplyinfo()); });
  Join(Events::OnSCheckSpouseRank, [this] { OnSCheckSpouseRank(); });
  ShowLobby(cfg::SpouseFightRewardCfg::GetAllList());
}

// --- Replies ---------------------------------------------------------------------------------

void SpouseFightPanel::OnCheckSpouseBattleRecord(const SCheckSpouseBattleRecord& msg) {
  // The message is valid only during the event, hence the copy, and it must precede OpenBracket so
  // that the hooks see the new data. A reply without a bracket leaves the earlier record in place.
  if (msg.HasBracket()) mRecord = msg;
  OpenBracket(msg.HasBracket());
}

void SpouseFightPanel::OnSCheckSpouseRank() {
  std::vector<std::vector<Member>> teams;
  // Teams keep the order of the manager's list; the rank field itself is not passed on. Each name
  // travels with its own pinyin.
  for (const SpouseRank& r : SpouseFightMgr::Instance().GetListSpouseRank())
    teams.push_back({{r.rolename1, r.rolenamepinyin1}, {r.rolename2, r.rolenamepinyin2}});
  OpenRanking(teams);
}
