/*
 * Runs the grab panel as a small state machine held in mGrabMenu: touches, swipes, double taps and
 * GrabEvent callbacks read that mode to decide what to do, and tips() reads it to decide what to
 * say. onShow picks the first mode from the role's current map. Two flags cover waiting: mEntering
 * from a sent map entry until the map is entered, mPrepareing from a spot request until its
 * outcome. The config and team checks run here before a request goes out through GrabMgr, and its
 * answers come back as events. A path that leaves mPrepareing set blocks further spot taps.
 */
#include "features/challenges/GrabPanel.h"

#include <algorithm>
#include <cstdint>

#include "app/Utils.h"
#include "config/ChallengeTables.h"
#include "config/Consts.h"
#include "engine/SceneObject.h"
#include "engine/Text.h"
#include "features/challenges/GrabEvent.h"
#include "features/challenges/GrabMgr.h"
#include "hub/IActivities.h"
#include "hub/IGuide.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "hub/IWorld.h"
#include "hub/MapEvent.h"
#include "shell/ProjectUtils.h"
#include "ui/TouchMenu.h"
#include "ui/ViewManager.h"

using grab::msg::GrabFightInfo;
using grab::msg::GrabSpotInfo;
using grab::msg::SFightGrabSpot;

namespace {

using P = GrabPanel;

// The map menu's cells: text id and the grab row (a cfg.Consts value; 0 for the explanation).
struct Cell {
  // One id serves both forms: GetString gives the label, GetTTSText the spoken text.
  int text;
  P::MenuType type;
  // Held as a pointer, so the row id is read when a cell is spoken or entered, not when this table
  // is built. nullptr marks a cell that cannot be entered.
  const std::int32_t* grab;
};
// The position in this table is the index the touch menu works with: labels are filled in this
// order and mMenuIndex selects from it, so reordering rows reorders the menu.
const Cell kCells[] = {
    {P::TTS_INTO, P::MenuType::Into, &cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE},
    {P::TTS_INTO_SHENCHU, P::MenuType::Into2, &cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_TWO},
    {P::TTS_INTO_GAOCHU, P::MenuType::Into3, &cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_THREE},
    {P::TTS_INTO_HELL, P::MenuType::Into4, &cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_FOUR},
    {P::TTS_INTO_AMANO, P::MenuType::Into5, &cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_FIVE},
    {P::TTS_INTO_MARSH, P::MenuType::Into6, &cfg::Consts::GRAB_CFG_ID_BAMBOO_GROVE_SIX},
    {P::TTS_INFO, P::MenuType::Info, nullptr},
};
constexpr int kCellCount = static_cast<int>(std::size(kCells));

std::string Number(long long value) {
  return Utils::GetNumberTTSText(value);
}

// Used for the names of team members and battle leaders. Markers are neutralised after name and
// pinyin are combined, so one in either part cannot act as a sound marker inside the sentence.
std::string SpokenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

// With a total of 10 and 3 used this gives 7. The difference is not clamped; OnTriggerGrabSpot
// counts any value below 1 as none left.
int RewardTimesLeft() {
  return GrabMgr::GetGrabTotalRewardTimes() - GrabMgr::Instance().GetRewardTimes();
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void GrabPanel::OnCreated() {
  View::OnCreated();
  // The two container objects are tested for null wherever they are switched on or off, so a
  // layout without them still leaves the speech working.
  m_grab_residue = Owner().Find("m_grab_residue");
  txt_monster_info = Owner().Find("m_grab_residue/txt_monster_info");
  m_grab_check = Owner().Find("m_grab_check");
  txt_check = Owner().Find("m_grab_check/txt_check");
  BindMenuAndList(kName, MenuParts::Grid);
  ViewManager::GetInstance().addView(this);
}

void GrabPanel::onInit() {
  InitMenuAndList();
}

void GrabPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  // State of an earlier show must not leak in: a stale mPrepareing would make OnTriggerGrabSpot
  // ignore taps, and a stale mEntering would block the menu's double tap. mMenuIndex is kept, so
  // the menu opens again at the last chosen cell.
  mGrabCfgId = 0;
  mSpotCfgId = 0;
  mPrepareing = false;
  mEntering = false;
  if (m_grab_check != nullptr) m_grab_check->SetActive(false);
  JoinMenu([this](int index) { OnTouchSelect(index); });
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinDoubleTap([this] { OnDoubleTap(); });
  Join(GrabEvent::OnOpenGrab, [this](int) {
    refuse(Utils::GetTTSText(TTS_GRAB_OPEN, {hub::Activities().ActivityTTSName(kActivityType)}));
  });
  Join(GrabEvent::OnCloseGrab, [this](int) {
    refuse(Utils::GetTTSText(TTS_GRAB_CLOSE, {hub::Activities().ActivityTTSName(kActivityType)}));
    // Replaces the whole text, including the line with the reward times.
    mResidueText = Utils::GetString(TTS_GRAB_NO_MONSTER);
    SetLabelText(txt_monster_info, mResidueText);
  });
  Join(GrabEvent::OnGetGrab, [this](int grab) {
    toInGrab();
    setRewardMenu(grab);
    mGrabCfgId = grab;
  });
  Join(GrabEvent::OnGrabSpotInBattle, [this](const SFightGrabSpot& m) { OnGrabSpotInBattle(m); });
  Join(GrabEvent::OnGrabSpotNotActive, [this](int, int) {
    refuse(Utils::GetTTSText(TTS_GRAB_ASKFORGRAB_NOTACTIVE));
    mPrepareing = false;
  });
  Join(GrabEvent::OnGrabSpotNotInBattle, [this](int, int spot) {
    refuse(Utils::GetTTSText(TTS_GRAB_ASKFORGRAB_NOTBATTLE));
    mGrabMenu = GrabMenu::NotBattle;
    // Remembered because the double tap in NotBattle mode fights mSpotCfgId.
    mSpotCfgId = spot;
    mPrepareing = false;
  });
  Join(GrabEvent::OnGetGrabSpotFightInfo,
       [this](int grab, int spot) { OnGetGrabSpotFightInfo(grab, spot); });
  Join(GrabEvent::OnTriggerGrabSpot, [this](int spot) { OnTriggerGrabSpot(spot); });
  Join(GrabEvent::OnGrabRewardTimesChanged, [this](int grab, int) {
    setRewardMenu(grab);
    mGrabCfgId = grab;
    // Heard only in Menu and ContinueBattle; tips() returns without speaking in the on-map modes.
    tips();
  });
  Join(GrabEvent::OnRemoveGrabSpot, [this](int grab, int) {
    setRewardMenu(grab);
    mGrabCfgId = grab;
  });
  Join(GrabEvent::OnEnterGrabMap, [this] { OnEnterGrabMap(); });
  Join(GrabEvent::OnLeaveGrabMap, [this] { Hide(); });
  Join(MapEvent::OnEnterMapFinished, [this](int map) { OnEnterMapFinished(map); });

  // A result below 1 means the role's map belongs to no grab, which selects the menu; otherwise
  // the panel opens directly in its on-map form.
  mGrabCfgId = GrabMgr::GetGrabCfgIdByMapCfgId(hub::Role().MapCfgId());
  if (mGrabCfgId < 1) {
    mGrabMenu = GrabMenu::Menu;
    HoldRoleControl();
    ShowGrid();
    if (m_grab_residue != nullptr) m_grab_residue->SetActive(false);
    initMenus();
    fillMenus();
  } else {
    toInGrab();
    setRewardMenu(mGrabCfgId);
  }
  tips();
}

void GrabPanel::onHide(ui::ViewType) {
  LeaveAll();
}

// --- Faces and labels --------------------------------------------------------------------------

void GrabPanel::toInGrab() {
  // Can be called from any mode, as it sets the mode, the role control and all visible parts
  // itself. It leaves mPrepareing and mEntering alone; a caller that ends a request clears them.
  mGrabMenu = GrabMenu::InGrab;
  ReleaseRoleControl();
  HideBoth();
  if (m_grab_residue != nullptr) m_grab_residue->SetActive(true);
  if (m_grab_check != nullptr) m_grab_check->SetActive(false);
}

void GrabPanel::initMenus() {
  // This runs again on each show away from the grab maps, so without the clear the seven cells
  // would be appended a second time.
  mMenuList.clear();
  mDicIde2MenuType.clear();
  for (int i = 0; i < kCellCount; ++i) {
    mMenuList.push_back(kCells[i].text);
    mDicIde2MenuType[i] = kCells[i].type;
  }
}

void GrabPanel::fillMenus() {
  if (mTouchMenu == nullptr) return;
  // Keeps the remembered index inside the table before the menu starts on it: 9 becomes 6, -1
  // becomes 0.
  mMenuIndex = std::clamp(mMenuIndex, 0, kCellCount - 1);
  mTouchMenu->Init(static_cast<int>(mMenuList.size()), mMenuIndex, TTS_MENU_LEVEL);
  for (std::size_t i = 0; i < mMenuList.size(); ++i)
    mTouchMenu->SetLabel(static_cast<int>(i), Utils::GetString(mMenuList[i]));
}

void GrabPanel::setRewardMenu(int grabCfgId) {
  std::string text;
  if (const GrabMgr::Grab* grab = GrabMgr::Instance().GetGrab(grabCfgId)) {
    std::map<int, int> counts;
    // Turns single spots into a count per place: spots at places 5, 5 and 7 give 5 -> 2 and 7 ->
    // 1.
    for (const auto& [spot, info] : grab->dicSpotCfgId2GrabSpot) ++counts[info.grabPlaceCfgId];
    std::vector<int> places;
    for (const auto& [place, count] : counts) places.push_back(place);
    // The map hands the places over in ascending id order, and the stable sort keeps that order
    // between places GrabComparer treats as equal.
    std::stable_sort(places.begin(), places.end(), &GrabMgr::GrabComparer);
    for (int place : places) {
      // A place without a config row still gets its line, with an empty name before the count.
      const cfg::GrabPlaceCfg* row = cfg::GrabPlaceCfg::Get(place);
      text += (row ? row->name : std::string()) + "  " + std::to_string(counts[place]) + "\n";
    }
  } else {
    text += Utils::GetString(TTS_GRAB_NO_MONSTER) + "\n";
  }
  // Added in both cases, so the times left are shown even when there is no grab data.
  text += Utils::GetString(TTS_GRAB_RESIDUE_TIMES) + "       " + std::to_string(RewardTimesLeft()) +
          "\n";
  mResidueText = text;
  SetLabelText(txt_monster_info, text);
}

std::string GrabPanel::ResidueText() const {
  return mResidueText;
}

std::string GrabPanel::CheckText() const {
  return mCheckText;
}

bool GrabPanel::CheckShown() const {
  return m_grab_check != nullptr && m_grab_check->ActiveSelf();
}

bool GrabPanel::ResidueShown() const {
  return m_grab_residue != nullptr && m_grab_residue->ActiveSelf();
}

// --- Speech ------------------------------------------------------------------------------------

bool GrabPanel::TipRepeats() const {
  // While an entry is under way the menu line would be misleading, so the repeat pauses until
  // mEntering is cleared.
  return !mEntering && (mGrabMenu == GrabMenu::Menu || mGrabMenu == GrabMenu::ContinueBattle);
}

void GrabPanel::RepeatTip() {
  // Makes the menu line start with the activity's name again; OnTouchSelect clears the flag so
  // that browsing the cells stays short. Only the Menu branch of tips() reads it.
  mFristTimeInGrab = true;
  tips();
}

void GrabPanel::tips() {
  std::string text;
  switch (mGrabMenu) {
    case GrabMenu::InGrab:
    case GrabMenu::NotBattle:
      return;
    case GrabMenu::ContinueBattle:
      text = Utils::GetTTSText(TTS_GRAB_CONTINUE_BATTLE);
      break;
    case GrabMenu::Menu: {
      if (mMenuIndex < 0 || mMenuIndex >= kCellCount) return;
      const Cell& cell = kCells[mMenuIndex];
      if (mFristTimeInGrab) text += hub::Activities().ActivityTTSName(kActivityType);
      text += Utils::GetTTSText(cell.text);
      if (cell.grab == nullptr) {
        text += hub::Guide().GetIntro(kExplainType);
      } else {
        const cfg::GrabCfg* row = cfg::GrabCfg::Get(*cell.grab);
        // Separates the cell's name from the level sentence for every map except the first.
        if (cell.type != MenuType::Into) text += ",";
        text += Utils::GetTTSText(TTS_INTO_LEVEL, {Number(row ? row->minLevel : 0)}) +
                Utils::GetTTSText(TTS_JINRU);
      }
      break;
    }
  }
  SpeakTip(text);
}

void GrabPanel::refuse(const std::string& text) {
  SpeakTip(text);
}

// --- Gestures ----------------------------------------------------------------------------------

void GrabPanel::OnTouchSelect(int index) {
  // The index counts only in Menu mode. In ContinueBattle a touch simply speaks the question
  // again.
  if (mGrabMenu == GrabMenu::Menu) mMenuIndex = std::clamp(index, 0, kCellCount - 1);
  mFristTimeInGrab = false;
  tips();
}

// A swipe of any direction ends the notice that no battle came.
void GrabPanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (mGrabMenu != GrabMenu::NotBattle) {
    StandardSwipe(gesture);
  } else if (!SlowSwipe(gesture)) {
    // Only the mode changes: nothing is spoken, and the next swipe goes through StandardSwipe
    // again. If SlowSwipe returns true, the notice stays.
    mGrabMenu = GrabMenu::InGrab;
  }
}

// Closing from the menu also closes the always-shown panels. On the grab map this panel stays
// up: the others close, and that is said. The continue question stays until it is answered.
void GrabPanel::OnSwipeDown() {
  if (mGrabMenu == GrabMenu::Menu)
    ProjectUtils::CloseAllPanel(this, true, true);
  else if (mGrabMenu == GrabMenu::InGrab)
    SpokenPanel::OnSwipeDown();
}

void GrabPanel::OnStepBack() {
  switch (mGrabMenu) {
    case GrabMenu::Menu:
      Hide();
      return;
    case GrabMenu::InGrab:
    case GrabMenu::NotBattle:
      return;
    case GrabMenu::ContinueBattle:
      // Undoes the hold taken when the question was raised in OnTriggerGrabSpot, then silences the
      // question. The panel itself stays open, because the role is still on the grab map.
      ReleaseRoleControl();
      mGrabMenu = GrabMenu::InGrab;
      StopTips();
      return;
  }
}

bool GrabPanel::entryLevelsPass(int grabCfgId) {
  const cfg::GrabCfg* row = cfg::GrabCfg::Get(grabCfgId);
  if (row == nullptr) {
    refuse(Utils::GetTTSText(TTS_NOT_LEVEL));
    return false;
  }
  hub::ITeam& team = hub::Team();
  const auto members = team.Members();
  auto levelText = [&](int level) {
    // Yields the text id of the refusal, or 0 when the level fits. Both limits are inclusive: for
    // 30 to 50, level 29 gives TTS_NOT_LEVEL, 30 and 50 give 0, 51 gives TTS_MAX_LEVEL.
    return level < row->minLevel ? TTS_NOT_LEVEL : level > row->maxLevel ? TTS_MAX_LEVEL : 0;
  };
  // A role without a team may enter a map and is judged by its own level. An empty member list is
  // handled the same way, which also keeps members.front() below valid.
  if (team.GetTeamState() == hub::ITeam::NoTeam || members.empty()) {
    if (const int text = levelText(hub::Role().Level())) {
      refuse(Utils::GetTTSText(text));
      return false;
    }
    return true;
  }
  if (team.GetTeamState() != hub::ITeam::TeamLeader) {
    refuse(Utils::GetTTSText(TTS_CHAPTER_NO_LEADER));
    return false;
  }
  // The leader (first on the list) is told alone; every member after by name.
  if (const int text = levelText(members.front().level)) {
    refuse(Utils::GetTTSText(text));
    return false;
  }
  // The leader is visited again but has already passed the same test, so a refusal here names
  // another member. The first one out of range ends the check.
  for (const auto& m : members) {
    if (const int text = levelText(m.level)) {
      refuse(Utils::GetTTSText(TTS_TEAM_MEMBER_NOT_LEVEL, {SpokenName(m.name, m.namePinyin)}) +
             Utils::GetTTSText(text));
      return false;
    }
  }
  return true;
}

bool GrabPanel::spotChecksPass(int spotCfgId) {
  // Stricter than the map entry: a lone role passes entryLevelsPass but is refused here, since a
  // spot needs a team leader with at least two on the member list.
  hub::ITeam& team = hub::Team();
  if (team.GetTeamState() != hub::ITeam::TeamLeader) {
    refuse(Utils::GetTTSText(TTS_GRAB_NO_LEADER));
    return false;
  }
  const auto members = team.Members();
  if (members.empty()) {
    refuse(Utils::GetTTSText(TTS_NO_TEAM));
    return false;
  }
  if (members.size() < 2) {
    refuse(Utils::GetTTSText(TTS_GARB_NO_MEMBER));
    return false;
  }
  // The limits come from the grab GrabMgr holds as current, not from mGrabCfgId.
  const GrabMgr& mgr = GrabMgr::Instance();
  const GrabMgr::Grab* grab = mgr.GetGrab(mgr.CurGrabCfgId());
  const cfg::GrabCfg* row = cfg::GrabCfg::Get(mgr.CurGrabCfgId());
  // Stays null when the spot is not in the grab's data; then only the map's limits apply. It
  // points into GrabMgr's map and is not kept beyond this call.
  const GrabSpotInfo* spot = nullptr;
  if (grab != nullptr) {
    auto it = grab->dicSpotCfgId2GrabSpot.find(spotCfgId);
    if (it != grab->dicSpotCfgId2GrabSpot.end()) spot = &it->second;
  }
  for (const auto& m : members) {
    int text = 0;
    // The map's range is tested before the spot's. With a map for 30 to 60 and a spot for 40 to
    // 50, level 25 is told the map's minimum, level 35 the spot's minimum and level 55 the spot's
    // maximum.
    if (row != nullptr && m.level < row->minLevel) {
      text = TTS_GRAB_LESS_GRABCFG_LEVEL;
    } else if (row != nullptr && m.level > row->maxLevel) {
      text = TTS_GRAB_GREATER_GRABCFG_LEVEL;
    } else if (spot != nullptr && m.level < spot->minLevel) {
      text = TTS_GRAB_LESS_INFO_LEVEL;
    } else if (spot != nullptr && m.level > spot->maxLevel) {
      text = TTS_GRAB_GREATER_INFO_LEVEL;
    }
    if (text != 0) {
      refuse(Utils::GetTTSText(text));
      return false;
    }
  }
  return true;
}

void GrabPanel::fight(int spotCfgId) {
  // Set before the call, so that a handler clearing the flag during it is not overwritten
  // afterwards. A false return means no answer is to be expected, so the flag is taken back at
  // once.
  mPrepareing = true;
  if (GrabMgr::Instance().FightGrabSpot(spotCfgId)) return;
  mPrepareing = false;
  refuse(Utils::GetTTSText(TTS_GRAB_ASKFORGRAB_NOTACTIVE));
}

void GrabPanel::ask(int spotCfgId) {
  // Same pattern as fight(). The answers "not active" and "not in battle" clear the flag
  // immediately; fight info keeps it until its speech has ended.
  mPrepareing = true;
  if (GrabMgr::Instance().AskForGrabFightInfo(spotCfgId)) return;
  mPrepareing = false;
  refuse(Utils::GetTTSText(TTS_GRAB_ASKFORGRAB_NOTACTIVE));
}

void GrabPanel::OnDoubleTap() {
  switch (mGrabMenu) {
    case GrabMenu::Menu: {
      // mEntering stops a second double tap from sending another entry before the first is
      // settled.
      if (mEntering || mMenuIndex < 0 || mMenuIndex >= kCellCount) return;
      const Cell& cell = kCells[mMenuIndex];
      if (cell.grab == nullptr) return;
      const int grab = *cell.grab;
      if (!entryLevelsPass(grab)) return;
      // Stored before sending because OnEnterGrabMap carries no id and fills the spot counts from
      // this field.
      mGrabCfgId = grab;
      if (!GrabMgr::Instance().EnterGrabMap(grab)) {
        refuse(Utils::GetTTSText(TTS_NOT_LEVEL));
        return;
      }
      // The on-map face comes with the server's acceptance.
      mEntering = true;
      StopTips();
      return;
    }
    case GrabMenu::InGrab:
      return;
    case GrabMenu::NotBattle:
      // The checks run again at the double tap, as the team may have changed since the spot was
      // tapped.
      if (spotChecksPass(mSpotCfgId)) fight(mSpotCfgId);
      return;
    case GrabMenu::ContinueBattle: {
      // The question may have stood for a while, so the grab, the spot and its battle are looked
      // up afresh. A spot that has gone ends the question; one now in battle is asked about
      // instead of fought.
      const GrabMgr& mgr = GrabMgr::Instance();
      const GrabMgr::Grab* grab = mgr.GetGrab(mgr.CurGrabCfgId());
      if (grab == nullptr || !grab->dicSpotCfgId2GrabSpot.contains(mSpotCfgId)) {
        toInGrab();
        StopTips();
        return;
      }
      if (mgr.IsGrabSpotInBattle(mSpotCfgId)) {
        ask(mSpotCfgId);
        return;
      }
      // A failed check leaves the question open, so it can be answered again once the team fits.
      if (!spotChecksPass(mSpotCfgId)) return;
      ReleaseRoleControl();
      fight(mSpotCfgId);
      return;
    }
  }
}

// --- Events ------------------------------------------------------------------------------------

void GrabPanel::OnTriggerGrabSpot(int spotCfgId) {
  if (mPrepareing) return;
  // Comes before the team checks, so anyone can hear a running battle, even without a team.
  if (GrabMgr::Instance().IsGrabSpotInBattle(spotCfgId)) {
    ask(spotCfgId);
    return;
  }
  if (!spotChecksPass(spotCfgId)) return;
  // Asked only after the team checks, so a team that could not fight is refused rather than
  // questioned.
  if (RewardTimesLeft() < 1) {
    // The answer arrives later as a double tap without a spot id, so the spot is remembered here.
    mSpotCfgId = spotCfgId;
    mGrabMenu = GrabMenu::ContinueBattle;
    HoldRoleControl();
    tips();
    return;
  }
  fight(spotCfgId);
}

void GrabPanel::OnGrabSpotInBattle(const SFightGrabSpot& msg) {
  // NeedMoreMember has its own text; every other result is spoken as "in battle".
  const int text =
      msg.result == SFightGrabSpot::NeedMoreMember ? TTS_GARB_NEED_MEMBER : TTS_GRAB_IN_BATTLE;
  WhenSpoken(SpeakTip(Utils::GetTTSText(text)), [this] {
    // Cleared only when the speech is over, so spot taps made meanwhile do not cut into it with a
    // new request.
    mPrepareing = false;
    if (mGrabMenu != GrabMenu::InGrab) toInGrab();
  });
}

void GrabPanel::OnGetGrabSpotFightInfo(int grabCfgId, int spotCfgId) {
  mGrabCfgId = grabCfgId;
  mSpotCfgId = spotCfgId;
  // Paired with the resume in the callback at the end; an early return added between the two would
  // leave the spot paused.
  hub::World().PauseSpot(spotCfgId, true);
  if (m_grab_residue != nullptr) m_grab_residue->SetActive(false);
  if (m_grab_check != nullptr) m_grab_check->SetActive(true);
  // If the grab or its fight info is not found, the default values are shown and spoken, and the
  // flow still reaches the resume.
  GrabFightInfo info;
  std::string placeName, placePinyin;
  if (const GrabMgr::Grab* grab = GrabMgr::Instance().GetGrab(grabCfgId)) {
    auto fi = grab->dicSpotCfgId2GrabFightInfo.find(spotCfgId);
    if (fi != grab->dicSpotCfgId2GrabFightInfo.end()) info = fi->second;
    auto si = grab->dicSpotCfgId2GrabSpot.find(spotCfgId);
    if (si != grab->dicSpotCfgId2GrabSpot.end())
      if (const cfg::GrabPlaceCfg* row = cfg::GrabPlaceCfg::Get(si->second.grabPlaceCfgId)) {
        placeName = row->name;
        placePinyin = row->namePinYin;
      }
  }
  // Worked out once, so the label and the speech give the same figure.
  const int percent = info.LeftHpPercent();
  mCheckText = Utils::GetString(TTS_GRAB_BATTLE_ROLE) + ":" + info.leaderName + "\n" +
               Utils::GetString(TTS_GRAB_BATTLE_MONSTER) + ":" + placeName + "\n" +
               Utils::GetString(TTS_GRAB_HUIHE, {std::to_string(info.curRound)}) + "\n" +
               Utils::GetString(TTS_GRAB_XUELIANG, {std::to_string(percent)}) + "\n";
  SetLabelText(txt_check, mCheckText);
  // Says the same facts as the label, but with pinyin for the names and numbers in their spoken
  // form.
  const std::string spoken =
      Utils::GetTTSText(TTS_GRAB_BEING_BATTLE) + Utils::GetTTSText(TTS_GRAB_BATTLE_ROLE) +
      SpokenName(info.leaderName, info.leaderNamePinyin) +
      Utils::GetTTSText(TTS_GRAB_BATTLE_MONSTER) + Utils::GetTTSText(placeName, placePinyin) +
      Utils::GetTTSText(TTS_GRAB_HUIHE, {Number(info.curRound)}) +
      Utils::GetTTSText(TTS_GRAB_XUELIANG, {Number(percent)});
  // A refused or empty speech ends at once: the spot is resumed all the same.
  WhenSpoken(Say(spoken), [this, spotCfgId] {
    // Uses the captured id rather than mSpotCfgId, which may have changed by now, so the spot
    // resumed is the one that was paused.
    hub::World().PauseSpot(spotCfgId, false);
    mPrepareing = false;
    if (m_grab_residue != nullptr) m_grab_residue->SetActive(true);
    if (m_grab_check != nullptr) m_grab_check->SetActive(false);
  });
}

void GrabPanel::OnEnterGrabMap() {
  ProjectUtils::CloseAllPanel(this, false, false);
  mEntering = false;
  mPrepareing = false;
  toInGrab();
  // mGrabCfgId was set by the double tap that asked for the entry.
  setRewardMenu(mGrabCfgId);
}

void GrabPanel::OnEnterMapFinished(int mapCfgId) {
  // A request made on the previous map no longer matters after a map change, so spot taps are
  // accepted again.
  mPrepareing = false;
  const int grab = GrabMgr::GetGrabCfgIdByMapCfgId(mapCfgId);
  if (grab > 0) setRewardMenu(grab);
}
