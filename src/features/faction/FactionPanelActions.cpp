// The faction panel's double tap and its fourth level. Until the actions are built, the double
// tap opens the levels that need nothing of the server, asks the server for the lists and the
// faction's information (their replies open the next level), and says of every other action that
// it is not available yet, giving the menu back.

#include "features/faction/FactionManager.h"
#include "features/faction/FactionPanel.h"
#include "hub/IRole.h"
#include "shell/ProjectUtils.h"

namespace faction {

namespace {

using First = FactionPanel::FactionFirstAMenu;
using Outside = FactionPanel::FactionFirstBMenu;

FactionManager& Mgr() {
  return FactionManager::Instance();
}

}  // namespace

void FactionPanel::OnDoubleTap() {
  if (!mCanDouble) return;
  ProjectUtils::PlayAudioDoubleTap();
  if (!mJoinFaction) {
    if (menuStage == FactionMenu::FirstMenu &&
        mFirstMenuIndex == static_cast<int>(Outside::Apply)) {
      Lock();
      Sent(Mgr().getFactionList());
    } else if (menuStage == FactionMenu::FirstMenu &&
               mFirstMenuIndex == static_cast<int>(Outside::Explain)) {
      // The explanation is spoken by its prompt; nothing to confirm.
    } else {
      NotBuilt("OnDoubleTap");
    }
    return;
  }
  First first = First::Explain;
  if (!SelectedFirst(first)) return;
  if (menuStage == FactionMenu::FirstMenu) {
    switch (first) {
      case First::Info:
        Lock();
        Sent(Mgr().GetMyFactionInfo());
        return;
      case First::Member:
        Lock();
        Sent(Mgr().getFactionMembers());
        return;
      case First::Event:
        Lock();
        Sent(Mgr().getFactionEvent());
        return;
      case First::Log:
        Lock();
        Sent(Mgr().getFactionLog());
        return;
      case First::FactionList:
        Lock();
        Sent(Mgr().getFactionList());
        return;
      case First::Manage:
      case First::Exit:
      case First::Welfare:
        enterSecondMenu(false);
        return;
      case First::Station:
        GoToStation();
        return;
      case First::Notice:
      case First::Explain:
        return;
    }
  }
  if (menuStage == FactionMenu::SecondMenu && first == First::Member) {
    const std::int64_t member = SelectedMember();
    if (member == 0) return;
    if (member == hub::Role().RoleId()) {
      Refuse(TTS_TIP_NOT_OPERATION_MYSELF);
      return;
    }
    mCurrentRoleId = member;
    enterThirdMenu();
    return;
  }
  if (menuStage == FactionMenu::SecondMenu && first == First::Manage) {
    FactionManage entry = FactionManage::ChangeName;
    if (!SelectedManage(entry)) return;
    if (entry == FactionManage::Impeach || entry == FactionManage::Mail ||
        entry == FactionManage::SendNotice) {
      enterThirdMenu();
      return;
    }
    if (entry == FactionManage::Apply && !Mgr().Applications().empty()) {
      FillApplyList();
      enterThirdMenu();
      return;
    }
  }
  if (first == First::Event || first == First::Log || first == First::FactionList ||
      first == First::Welfare || first == First::Info)
    return;
  NotBuilt("OnDoubleTap");
}

void FactionPanel::enterFourthMenu() {
  NotBuilt("enterFourthMenu");
}

void FactionPanel::Refuse(int textId) {
  Notice(textId);
}

void FactionPanel::Refuse(const std::string& shown, const std::string& spoken) {
  Notice(shown, spoken);
}

void FactionPanel::OpenCombatPanel(std::int64_t) {
  NotBuilt("OpenCombatPanel");
}

std::int64_t FactionPanel::SelectedMember() const {
  const int at = mCurrentPage * kPageSize + mSecondMenuIndex;
  if (at < 0 || at >= static_cast<int>(mMemberList.size())) return 0;
  return mMemberList[static_cast<std::size_t>(at)];
}

std::int64_t FactionPanel::SelectedApplicant() const {
  const int at = mCurrentPage * kPageSize + mThirdMenuIndex;
  if (at < 0 || at >= static_cast<int>(mApplyList.size())) return 0;
  return mApplyList[static_cast<std::size_t>(at)];
}

const FactionPanel::FactionInfoTo* FactionPanel::SelectedFaction() const {
  const auto& factions = Mgr().FactionList();
  const int at = mCurrentPage * kPageSize + mSecondMenuIndex;
  if (at < 0 || at >= static_cast<int>(factions.size())) return nullptr;
  return &factions[static_cast<std::size_t>(at)];
}

}  // namespace faction
