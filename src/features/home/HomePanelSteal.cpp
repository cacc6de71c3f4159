// The home panel's stealing: the steal menu (the neighbours, the introduction, the records), the
// neighbours' ripe rooms in pages and the confirmation that enters one of them, the answers of
// the server to both, and the steal records in their shown and spoken form.

#include <string>

#include "config/HomeTables.h"
#include "features/home/HomePanelCommon.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"

namespace home {

using namespace panel;

namespace {

using M = HomePanel::Menu;

}  // namespace

// Handles the confirming tap in the stealing menus. True means the tap belonged to one of them,
// even when nothing could be done with it; false means the current menu has no case here. Choosing
// a neighbour takes two taps: the first opens the confirmation, the second sends the request,
// whose answer comes back in OnEnterRoomForSteal.
bool HomePanel::StealDoubleTap() {
  const int at = ListAt();
  auto within = [at](const auto& list) { return at >= 0 && at < static_cast<int>(list.size()); };
  switch (mMenu) {
    case M::StealRes:
      if (!mStealRes.Valid()) return true;
      if (mStealRes.Selected() == StealResMenu::Neighbor) {
        Mgr().GetCanStealPlayers();
        Wait(M::GetNeighborIng, true, M::StealRes, 0);
      } else if (mStealRes.Selected() == StealResMenu::Record) {
        // The records are read straight from the manager, so no waiting state is needed, unlike
        // the neighbours above. An empty list is only announced and the menu stays where it is.
        mHomeStealRecordInfoList = Mgr().GetHomeStealRecordInfos();
        if (mHomeStealRecordInfoList.empty())
          SayTip(T(TTS_NO_HAVE_RECORD));
        else
          EnterList(M::HomeStealRecord);
      }
      return true;
    case M::Neighbor:
      if (within(mCanstealPlayers)) EnterGrid(M::NeighborType);
      return true;
    case M::NeighborType: {
      if (!mConfirms.Valid()) return true;
      if (mConfirms.Selected() == ConfirmTypeMenu::Return) {
        EnterList(M::Neighbor);
        return true;
      }
      // By now the confirmation is the current menu, so the neighbour is found through
      // mCanStealIndex, the position in the neighbour list, and not through `at`. The bounds are
      // tested again before the list is indexed.
      const int pick = ListIndex(mCanStealIndex);
      if (pick < 0 || pick >= static_cast<int>(mCanstealPlayers.size())) return true;
      Mgr().EnterRoomForSteal(mCanstealPlayers[pick].roleId, mCanstealPlayers[pick].roomCfgId);
      Wait(M::EnterRoomForStealIng, true, M::Neighbor, 0);
      return true;
    }
    default:
      return false;
  }
}

void HomePanel::OnGetCanStealPlayers(const msg::SGetCanStealPlayers& m) {
  // The answer has come, so the delay started for the wait is dropped before any menu changes.
  CancelDelay(mWaitId);
  if (!m.canstealPlayers.empty()) {
    mCanstealPlayers = m.canstealPlayers;
    EnterList(M::Neighbor);
    return;
  }
  // With nobody to steal from, the old list is left as it was and the steal menu comes back only
  // after the message has been handed to speech.
  SayThen(T(TTS_NO_RES_STEAL), [this] { EnterGrid(M::StealRes); });
}

void HomePanel::OnEnterRoomForSteal(const msg::SEnterRoomForSteal& m) {
  if (m.result == msg::SEnterRoomForSteal::Success) {
    CancelDelay(mWaitId);
    ProjectUtils::CloseAllPanel(this, true, false);
  } else if (const int refusal = EnterRefusal(m.result)) {
    // Refused: said, and the neighbours are offered again.
    SayThen(T(refusal), [this] { EnterList(M::Neighbor); });
  } else {
    // A result that is neither success nor a refusal with a text of its own (EnterRefusal gives 0)
    // just ends the wait.
    EndWait();
  }
}

// --- Their tips ---------------------------------------------------------------------------------

std::string HomePanel::StealRecordText(const msg::HomeStealRecordInfo& r, bool tts) const {
  const RecordWords w{tts};
  const cfg::RoomCfg* room = cfg::RoomCfg::Get(r.roomCfgId);
  // roleId1 is the one who stole. When that is the player, the text names the victim and uses
  // getNumber; otherwise it names the thief and the player's room and uses stealNumber.
  if (r.roleId1 == hub::Role().RoleId()) {
    const std::string neighbour = w.Name(r.roleId2Name, r.roleId2Pinyin);
    return r.isSucceed ? w.Text(TTS_SELF_STEAL_SUCCEED,
                                {w.Date(r.time), neighbour, w.Res(room), w.Num(r.getNumber)})
                       : w.Text(TTS_SELF_STEAL_DEFEAT, {w.Date(r.time), neighbour});
  }
  const std::string thief = w.Name(r.roleId1Name, r.roleId1Pinyin);
  std::string said = r.isSucceed ? w.Text(TTS_OTHER_STEAL_SUCCEED,
                                          {w.Of(room), thief, w.Res(room), w.Num(r.stealNumber)})
                                 : w.Text(TTS_OTHER_STEAL_DEFEAT, {thief, w.Of(room)});
  // Added whether the theft succeeded or not, and only to records of others stealing from the
  // player.
  if (r.isTraped) said += w.Text(TTS_XIANJIN, {});
  return said;
}

std::string HomePanel::StealTip() {
  const int at = ListAt();
  auto within = [at](const auto& list) { return at >= 0 && at < static_cast<int>(list.size()); };
  switch (mMenu) {
    case M::NeighborType:
      return Label(mConfirms);
    case M::Neighbor: {
      // Built before the index is tested, so the heading is still spoken when no neighbour is
      // selected.
      std::string text = PagedHead(T(TTS_CAN_STEAL_LIST));
      if (!within(mCanstealPlayers)) return text;
      const msg::CanStealPlayerInfo& p = mCanstealPlayers[at];
      // A room id without a table row leaves the two type names empty; the player's name and the
      // amount are still spoken.
      const cfg::RoomCfg* c = cfg::RoomCfg::Get(p.roomCfgId);
      return text + T(TTS_CHENGSHOU_LIST,
                      {Chosen(p.name, p.pinyin), c ? GetRoomTypeName(c->roomType, true) : "",
                       c ? GetResTypeName(c->produceResType, true) : "", N(p.canStealNumber)});
    }
    case M::HomeStealRecord:
      return PagedHead(Label(mStealRes)) +
             (within(mHomeStealRecordInfoList) ? StealRecordText(mHomeStealRecordInfoList[at], true)
                                               : std::string());
    default:
      return {};
  }
}

}  // namespace home
