// The home panel's defenders and robbing: the rob menu (choosing a rival, the defenders, the
// introduction, the battle reports), the rivals offered and the one chosen, the rival's rooms
// with what each keeps, the buddy sent and the warning of a full store, the defenders posted to
// the rooms from the buddies that guard none, the server's answers to all of these, and the rob
// records in their shown and spoken form.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "app/Utils.h"
#include "config/BuddyTables.h"
#include "config/HomeTables.h"
#include "features/home/HomePanelCommon.h"
#include "hub/IBuddies.h"
#include "hub/IRole.h"

namespace home {

using namespace panel;

namespace {

using M = HomePanel::Menu;

// A rival's resources: each kind's name and amount.
std::string ResList(const std::map<int, std::int64_t>& amounts) {
  // The map keeps the kinds in ascending order, so they are spoken in a fixed order; an empty map
  // gives empty text.
  std::string text;
  for (const auto& [type, amount] : amounts) text += GetResTypeName(type, true) + N(amount);
  return text;
}

// The share of a room's store that one robbery takes, by the room's kind and level.
std::int64_t RobGain(const msg::RobTargetRoomInfo& room) {
  // The level row is found by the room's kind and level. Without a room row or a level row the
  // gain counts as 0.
  const cfg::RoomCfg* c = cfg::RoomCfg::Get(room.roomCfgId);
  const cfg::RoomUpgradeCfg* row =
      c ? cfg::RoomUpgradeCfg::Find(c->roomType, room.roomLevel) : nullptr;
  return row ? row->StoreShare(row->robbedCurRatioEachTime) : 0;
}

}  // namespace

// Fills three parallel tables, the kind, the shown text and the spoken text, all by grid position.
// With no rival held (a role id below 1) the offered players come first, so their grid positions
// are also their positions in mSelectRivalList, which RobDoubleTap relies on when it sends the
// choice.
void HomePanel::BuildRivals() {
  mRivalKinds.clear();
  mSelectRivalMenuTXT.clear();
  mSelectRivalMenuTTS.clear();
  const HomeMgr::RobTargetStruct& target = Mgr().MyRobTarget();
  auto add = [this](SelectRivalMenu kind, std::string shown, std::string spoken) {
    // The size before the push is the new entry's position, so the kind must be stored first. With
    // two rivals offered, Player1 gets 0, Player2 gets 1 and Update gets 2.
    mRivalKinds[static_cast<int>(mSelectRivalMenuTXT.size())] = kind;
    mSelectRivalMenuTXT.push_back(std::move(shown));
    mSelectRivalMenuTTS.push_back(std::move(spoken));
  };
  if (target.roleId < 1) {
    // At most three rivals are offered, then a fresh choice.
    const SelectRivalMenu players[] = {SelectRivalMenu::Player1, SelectRivalMenu::Player2,
                                       SelectRivalMenu::Player3};
    for (std::size_t k = 0; k < 3 && k < mSelectRivalList.size(); ++k)
      add(players[k], mSelectRivalList[k].name,
          Chosen(mSelectRivalList[k].name, mSelectRivalList[k].pinyin));
    add(SelectRivalMenu::Update, Utils::GetString(TTS_UPDATE_PLAYER), T(TTS_UPDATE_PLAYER));
  } else {
    add(SelectRivalMenu::Player, target.name, Chosen(target.name, target.pinyin));
    add(SelectRivalMenu::Waive, Utils::GetString(TTS_CHANGE_PLAYER), T(TTS_CHANGE_PLAYER));
  }
}

// Returns true for the states handled here even when the tap changes nothing, and false for the
// rest. After a request Wait is given a waiting state, and the matching On method carries on when
// the answer comes.
bool HomePanel::RobDoubleTap() {
  const int at = ListAt();
  auto within = [at](const auto& list) { return at >= 0 && at < static_cast<int>(list.size()); };
  switch (mMenu) {
    case M::GrabRes:
      if (!mGrabRes.Valid()) return true;
      switch (mGrabRes.Selected()) {
        case GrabResType::SelectRival:
          if (Mgr().MyRobTarget().roleId > 0) {
            EnterGrid(M::YetHaveRival);
          } else {
            Mgr().GetCanRobPlayers();
            Wait(M::GetCanRobIng, true, M::GrabRes, 0);
          }
          return true;
        case GrabResType::Garrison:
          mGarrisonList = Mgr().GetRoomList();
          if (mGarrisonList.empty())
            SayTip(T(TTS_NO_ROOM));
          else
            EnterList(M::Garrison);
          return true;
        case GrabResType::BattleReport:
          mHomeRobRecordInfoList = Mgr().GetHomeRobRecordInfos();
          if (mHomeRobRecordInfoList.empty())
            SayTip(T(TTS_NO_BATTLE));
          else
            EnterList(M::BattleReport);
          return true;
        case GrabResType::PlayExplain:
          return true;
      }
      return true;
    case M::Garrison:
      if (!within(mGarrisonList)) return true;
      BackToGarrisonType();
      return true;
    case M::GarrisonType:
      // Only the replacement entry reacts to the tap; the other one just tells of the posted buddy
      // through RobTip.
      if (!mGarrisonTypes.Valid() || mGarrisonTypes.Selected() != GarrisonType::ReplaceList)
        return true;
      mBuddyList = Mgr().GetBuddyList();
      if (mBuddyList.empty())
        SayTip(T(TTS_NO_BUDDY));
      else
        EnterList(M::BuddyList);
      return true;
    case M::BuddyList:
    case M::RobBuddyList:
      if (within(mBuddyList)) EnterGrid(mMenu == M::BuddyList ? M::BuddyType : M::RobBuddyType);
      return true;
    case M::BuddyType: {
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        mBuddyList = Mgr().GetBuddyList();
        if (mBuddyList.empty())
          SayThen(T(TTS_NO_BUDDY), [this] { BackToGarrisonType(); });
        else
          EnterList(M::BuddyList);
        return true;
      }
      // ListAt would give -1 here, because mMenu is now the confirm grid and has no bar. The buddy
      // list's index and page still point at the pick. A pick outside the list gives 0, which the
      // next test turns away.
      const int pick = ListIndex(mBuddyIndex);
      const int buddy =
          pick >= 0 && pick < static_cast<int>(mBuddyList.size()) ? mBuddyList[pick] : 0;
      if (buddy < 1 || mRoomInfo.roomCfgId < 1) return true;
      // A defender can be posted only to a room whose design is fitted, so without one nothing is
      // sent.
      if (!mRoomInfo.roomDesignInfo.isEquiped) {
        SayTip(T(TTS_NO_DESIGN));
        return true;
      }
      Wait(M::SetBuddyIng,
           Mgr().SetSetDefendBuddy(buddy, hub::Role().RoleId(), mRoomInfo.roomCfgId),
           M::GarrisonType, TTS_SET_BUDDY_ALREADY_SET);
      return true;
    }
    case M::RobRival:
      // The count is tested first because operator[] on the map would insert an entry for an
      // unknown index.
      if (mRivalKinds.count(mSelectRivalIndex) == 0) return true;
      if (mRivalKinds[mSelectRivalIndex] == SelectRivalMenu::Update) {
        Mgr().GetCanRobPlayers();
        Wait(M::GetCanRobIng, true, M::GrabRes, 0);
      } else {
        EnterGrid(M::RobType);
      }
      return true;
    case M::RobType:
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        EnterGrid(M::RobRival);
      } else if (mSelectRivalIndex < static_cast<int>(mSelectRivalList.size())) {
        // The grid index left by RobRival serves directly as the index into the offers, and the
        // rival is sent by role id.
        Mgr().SetRobTarget(mSelectRivalList[mSelectRivalIndex].roleId);
        Wait(M::SetRobIng, true, M::RobRival, 0);
      }
      return true;
    case M::YetHaveRival:
      if (mRivalKinds.count(mSelectRivalIndex) == 0) return true;
      if (mRivalKinds[mSelectRivalIndex] == SelectRivalMenu::Waive) {
        Mgr().GiveUpRobTarget();
        Wait(M::WaiveRob, true, M::YetHaveRival, 0);
        return true;
      }
      mRobTargetRoomList = TargetRooms();
      if (mRobTargetRoomList.empty())
        SayTip(T(TTS_NO_ROOM_CAN_ROB));
      else
        EnterList(M::RivalRoomList);
      return true;
    case M::RivalRoomList:
      if (!within(mRobTargetRoomList)) return true;
      // A room with a negative defend type cannot be chosen: the tip is spoken and no buddy list
      // opens.
      if (mRobTargetRoomList[at].defendType < 0) {
        SayTip(T(TTS_TARGET_NO_SHEJITU));
        return true;
      }
      // The room is kept as a copy, because the store warning and the sending both read it after
      // the buddy list has taken over, even if the room list is fetched again meanwhile.
      mRobTargetRoomInfo = mRobTargetRoomList[at];
      mBuddyList = hub::Buddies().GetBuddiesCfgIdList();
      if (mBuddyList.empty())
        SayTip(T(TTS_NO_BUDDY));
      else
        EnterList(M::RobBuddyList);
      return true;
    case M::RobBuddyType:
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        mBuddyList = hub::Buddies().GetBuddiesCfgIdList();
        EnterList(M::RobBuddyList);
      } else {
        RobConfirmed();
      }
      return true;
    case M::BaoCang:
      SendRob();
      return true;
    default:
      return false;
  }
}

void HomePanel::RobConfirmed() {
  // A store that cannot take the loot is warned of first; the robs left are counted after.
  if (Mgr().AddSomeResIsExceedMax(mRobTargetRoomInfo.resType, RobGain(mRobTargetRoomInfo))) {
    // The warning is neither grid nor list, so the state is set by hand and both are hidden.
    // Nothing has been sent yet: a double tap in this state calls SendRob.
    mMenu = M::BaoCang;
    mFristTime = true;
    HideBoth();
    tips();
    return;
  }
  SendRob();
}

// Reached straight from the confirmation or through the full-store warning, so the robs left are
// tested here, where both paths meet.
void HomePanel::SendRob() {
  if (Mgr().MyRobTarget().leftRobTimes <= 0) {
    SayTip(T(TTS_NO_ROB_TIME));
    return;
  }
  // The pick is found through the kept index, as mMenu is RobBuddyType or BaoCang by now and
  // neither has a bar for ListAt.
  const int pick = ListIndex(mBuddyIndex);
  const int buddy = pick >= 0 && pick < static_cast<int>(mBuddyList.size()) ? mBuddyList[pick] : 0;
  Wait(M::RobIng, Mgr().RobTarget(mRobTargetRoomInfo.roomCfgId, buddy), M::RobBuddyType,
       TTS_TARGET_NO_SHEJITU);
}

void HomePanel::OnSetDefendBuddy(const msg::SSetDefendBuddy& m) {
  using R = msg::SSetDefendBuddy;
  // 0 marks a result without a text of its own, for which the wait just ends. The three known
  // results are spoken and lead back to the garrison menu, which reads the room again and so picks
  // up the buddy the manager now holds.
  const int text = m.result == R::Success        ? TTS_SET_BUDDY_SUCCEED
                   : m.result == R::AlreadySet   ? TTS_SET_BUDDY_ALREADY_SET
                   : m.result == R::BuddyIsTaken ? TTS_SET_BUDDY_BUDDY_IS_TAKEN
                                                 : 0;
  if (text == 0) {
    EndWait();
    return;
  }
  SayThen(T(text), [this] { BackToGarrisonType(); });
}

void HomePanel::OnCanRobPlayers() {
  // The wait's delay is cancelled first, so that it cannot act on the grid about to open. The
  // offers are stored before EnterGrid, because FillGrid builds the entries from them.
  CancelDelay(mWaitId);
  mSelectRivalList = Mgr().CanRobPlayers();
  if (!mSelectRivalList.empty()) {
    EnterGrid(M::RobRival);
    return;
  }
  SayThen(T(TTS_NO_WANJJIA), [this] { EnterGrid(M::GrabRes); });
}

void HomePanel::OnSetRobTarget(const msg::SSetRobTarget& m) {
  if (m.result == msg::SSetRobTarget::ResNotEnough) {
    // The rival index is untouched, so the confirmation opens again for the same rival.
    SayThen(T(TTS_NO_RES), [this] { EnterGrid(M::RobType); });
  } else if (m.result == msg::SSetRobTarget::Success) {
    // The target's rooms are asked for; their answer lists them.
    Mgr().GetRobTargetRoomInfo();
    // The state stays SetRobIng, which OnRobTargetRoomInfo requires before it opens the room list.
    Wait(M::SetRobIng, true, M::GrabRes, 0);
  } else {
    EndWait();
  }
}

void HomePanel::OnRobTargetRoomInfo() {
  // Rooms that arrive in any other state are ignored here, so they cannot pull the player out of
  // another menu.
  if (mMenu != M::SetRobIng) return;
  mRobTargetRoomList = TargetRooms();
  if (mRobTargetRoomList.empty()) {
    SayThen(T(TTS_NO_ROOM_CAN_ROB), [this] { EnterGrid(M::GrabRes); });
    return;
  }
  CancelDelay(mWaitId);
  EnterList(M::RivalRoomList);
}

void HomePanel::OnRobTarget(const msg::SRobTarget& m) {
  using R = msg::SRobTarget;
  switch (m.result) {
    case R::ResLess:
      SayThen(T(TTS_TERGET_NO_RES), [this] { EnterGrid(M::RobBuddyType); });
      return;
    case R::SuccessAndGetRes:
      SayThen(T(TTS_ROB_SUCCEED, {GetResTypeName(m.resType, true), N(m.resNumber)}),
              [this] { EnterGrid(M::GrabRes); });
      return;
    case R::Success:
      // A battle follows; its result is told by the home itself.
      CancelDelay(mWaitId);
      return;
    default:
      EndWait();
      return;
  }
}

void HomePanel::OnGiveUpRobTarget() {
  // A role id below 1 means no rival is held any more, so new offers are asked for at once. If the
  // rival is still held, the grid with that rival opens again.
  if (Mgr().MyRobTarget().roleId < 1) {
    Mgr().GetCanRobPlayers();
    Wait(M::GetCanRobIng, true, M::GrabRes, 0);
  } else {
    CancelDelay(mWaitId);
    EnterGrid(M::YetHaveRival);
  }
}

// --- Their tips ---------------------------------------------------------------------------------

std::string HomePanel::BuddyDescription(int buddyCfgId) const {
  // The text is empty when there is no data for the buddy or its table row is missing.
  const std::optional<hub::IBuddies::BuddyInfo> info = hub::Buddies().GetBuddyInfo(buddyCfgId);
  if (!info) return {};
  const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(info->buddyCfgId);
  if (row == nullptr) return {};
  const double power =
      hub::Buddies().GetBuddyCombat(info->buddyCfgId, info->star, info->level, info->steplevel);
  // Combat is rounded to a whole number: 1234.6 plus 0.5, cut to an integer, gives 1235, and
  // 1234.4 gives 1234.
  return T(TTS_BUDDY_INFO, {Utils::GetTTSText(row->name, row->pinyin),
                            GetRoomDesignBuddyDefendName(row->homeDefendType, true), N(info->level),
                            N(static_cast<std::int64_t>(power + 0.5))});
}

std::string HomePanel::RobRecordText(const msg::HomeRobRecordInfo& r, bool tts) const {
  const RecordWords w{tts};
  const cfg::RoomCfg* room = cfg::RoomCfg::Get(r.roomCfgId);
  // The first role is the robber. If that is the player, the record tells of the rival and, on a
  // win, of what was gained; otherwise it tells of the robber, the buddy used and, on the robber's
  // win, the amount taken. Missing room or buddy rows leave their words empty.
  if (r.roleId1 == hub::Role().RoleId()) {
    const std::string rival = w.Name(r.roleId2Name, r.roleId2Pinyin);
    return r.isWin ? w.Text(TTS_SELF_ROB_SUCCEED,
                            {w.Date(r.time), rival, w.Res(room), w.Num(r.getNumber)})
                   : w.Text(TTS_SELF_ROB_DEFEAT, {w.Date(r.time), rival});
  }
  const std::string robber = w.Name(r.roleId1Name, r.roleId1Pinyin);
  const std::string buddy = w.Of(cfg::BuddyCfg::Get(r.attackbuddyCfgId));
  // The room is the first argument when the robber won and the last when the robber lost; each
  // list must keep the order its text expects.
  return r.isWin ? w.Text(TTS_OTHER_ROB_SUCCEED,
                          {w.Of(room), robber, buddy, w.Res(room), w.Num(r.robNumber)})
                 : w.Text(TTS_OTHER_ROB_DEFEAT, {robber, buddy, w.Of(room)});
}

std::string HomePanel::RobTip() {
  // Both helpers give the heading only while mFristTime is set; once it is cleared, only the entry
  // is spoken.
  auto plain = [this](int id) { return mFristTime ? T(id) : std::string(); };
  auto colon = [this](int id) { return mFristTime ? T(id) + ":" : std::string(); };
  const int at = ListAt();
  auto within = [at](const auto& list) { return at >= 0 && at < static_cast<int>(list.size()); };
  switch (mMenu) {
    case M::BuddyType:
      return plain(TTS_CAOZUO_MENU) + Label(mConfirms);
    case M::RobType:
    case M::RobBuddyType:
      return Label(mConfirms);
    case M::BaoCang:
      return T(TTS_BAOCANG_TISHI);
    case M::RobRival:
    case M::YetHaveRival: {
      const int i = mSelectRivalIndex;
      std::string text = colon(TTS_SELECT_RIVAL);
      if (i >= 0 && i < static_cast<int>(mSelectRivalMenuTTS.size()))
        text += mSelectRivalMenuTTS[i];
      // The refresh entry after the offered rivals says its name alone.
      const auto kind = mRivalKinds.find(i);
      const bool rival = kind != mRivalKinds.end() && kind->second != SelectRivalMenu::Update;
      if (mMenu == M::RobRival && rival && i < static_cast<int>(mSelectRivalList.size())) {
        const msg::CanRobPlayerInfo& c = mSelectRivalList[i];
        // The amounts are copied into the map type that ResList takes. The cost goes by the
        // rival's total room level; if the table has no row for that level, the text ends before
        // the costs.
        text += T(TTS_YOUXIAO_LEVEL, {N(c.totalRoomLevel)}) + T(TTS_CAN_ROB_RES_NUM) +
                ResList({c.resType2Number.begin(), c.resType2Number.end()}) + T(TTS_PALYER_MENU_2);
        if (const cfg::HomeRobCostResNumber* cost =
                cfg::HomeRobCostResNumber::Get(c.totalRoomLevel))
          for (const cfg::HomeResAmount& a : cost->listRobCostResAmount)
            text += GetResTypeName(a.resType, true) + N(a.amount);
      } else if (mMenu == M::YetHaveRival && i == 0) {
        const HomeMgr::RobTargetStruct& t = Mgr().MyRobTarget();
        text += T(TTS_PALYER_MENU, {N(t.mainLevel)}) + ResList(t.resType2Number) +
                T(TTS_PALYER_MENU_3, {N(t.leftRobTimes)});
      }
      return text;
    }
    case M::RivalRoomList: {
      std::string text = PagedHead(T(TTS_ROOM_LIST));
      if (!within(mRobTargetRoomList)) return text;
      const msg::RobTargetRoomInfo& t = mRobTargetRoomList[at];
      const cfg::RoomCfg* c = cfg::RoomCfg::Get(t.roomCfgId);
      const cfg::RoomUpgradeCfg* row =
          c ? cfg::RoomUpgradeCfg::Find(c->roomType, t.roomLevel) : nullptr;
      // The amount the store protects comes from the row for the room's kind and level, as the
      // gain does in RobGain, and is spoken as 0 without a row.
      const std::int64_t kept = row ? row->StoreShare(row->storeProtectAmount) : 0;
      if (c) text += Utils::GetTTSText(c->name, c->pinyin);
      return text +
             T(TTS_ROB_ROOM_LIST, {GetRoomDesignBuddyDefendName(t.defendType, true), N(t.roomLevel),
                                   GetResTypeName(t.resType, true), N(t.resNumber), N(kept)});
    }
    case M::RobBuddyList: {
      std::string text = PagedHead(T(TTS_BUDDY_LIST));
      if (!within(mBuddyList)) return text;
      const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(mBuddyList[at]);
      if (row == nullptr) return text;
      const std::optional<hub::IBuddies::BuddyInfo> info = hub::Buddies().GetBuddyInfo(row->id);
      // A buddy without data is still spoken, from a default entry that carries just the table id.
      const hub::IBuddies::BuddyInfo b = info.value_or(hub::IBuddies::BuddyInfo{row->id});
      const double power =
          hub::Buddies().GetBuddyCombat(b.buddyCfgId, b.star, b.level, b.steplevel);
      return text + Utils::GetTTSText(row->name, row->pinyin) +
             T(TTS_ROB_BUDDY_MENU, {GetRoomDesignBuddyDefendName(row->homeDefendType, true),
                                    N(b.level), Utils::GetNumberTTSText(Decimal(power), false)});
    }
    case M::Garrison: {
      std::string text = PagedHead(T(TTS_ROOM_LIST));
      if (!within(mGarrisonList)) return text;
      const cfg::RoomCfg* c = cfg::RoomCfg::Get(mGarrisonList[at]);
      const msg::RoomInfo* room = Mgr().GetRoomInfo(mGarrisonList[at]);
      if (c) text += Utils::GetTTSText(c->name, c->pinyin);
      if (room == nullptr) return text;
      return text +
             T(TTS_ROB_ROOM_MENU,
               {GetRoomDesignBuddyDefendName(room->roomDesignInfo.defendType, true), N(room->level),
                GetResTypeName(room->roomStoreInfo.resType, true), N(room->roomStoreInfo.cur)});
    }
    case M::GarrisonType: {
      std::string text = plain(TTS_CAOZUO_MENU);
      if (!mGarrisonTypes.Valid()) return text;
      text += T(mGarrisonTypes.texts[mGarrisonTypes.index]);
      // The test matches the one for the label in FillGrid, so the description follows only the
      // label for a posted buddy.
      if (mGarrisonTypes.Selected() == GarrisonType::HaveOrNotHave &&
          mRoomInfo.homeBuddyInfo.buddyCfgId >= 1)
        text += BuddyDescription(mRoomInfo.homeBuddyInfo.buddyCfgId);
      return text;
    }
    case M::BuddyList:
      return PagedHead(T(TTS_BUDDY_LIST)) +
             (within(mBuddyList) ? BuddyDescription(mBuddyList[at]) : std::string());
    case M::BattleReport:
      return PagedHead(T(TTS_BATTLE_REPORT)) +
             (within(mHomeRobRecordInfoList) ? RobRecordText(mHomeRobRecordInfoList[at], true)
                                             : std::string());
    default:
      return {};
  }
}

}  // namespace home
