/*
 * Keeps the card's open flag, end time and mail flag as the server's messages set them, and
 * answers bonus queries from that state and the configured card row. Init ties the three messages
 * to the handlers. Opening raises an event for the panels, while closing queues a pop-up that
 * speaks the expiry. Everything the card gives depends on mOpen, so clearing that flag ends all
 * bonuses at once.
 */
#include "features/recharge/pay/PrivilegeCardManager.h"

#include <memory>
#include <string>

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/RechargeTables.h"
#include "config/RoleEnums.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "hub/IRole.h"
#include "net/HandlerJoin.h"
#include "shell/ProjectUtils.h"

using namespace privilegecard::msg;

engine::Event<> PrivilegeCardEvents::OnOpenPrivilegeCard{"PrivilegeCardEvents.OnOpenPrivilegeCard"};

// Drops the subscribers along with the rest of the feature state, so none outlives a reset.
void PrivilegeCardEvents::Reset() {
  OnOpenPrivilegeCard.Clear();
}

namespace {

const engine::Resets::Entry kPrivilegeCardEventsResetEntry{
    "PrivilegeCardEvents", engine::Resets::kFeatures, &PrivilegeCardEvents::Reset};
const engine::Resets::Entry kPrivilegeCardManagerResetEntry{
    "PrivilegeCardManager", engine::Resets::kFeatures, &PrivilegeCardManager::Reset};

}  // namespace

// Without a card row the pop-up speaks only the combat change. The queue is told to wait even when
// there is no speech controller; it then gets a null speech.
bool PrivilegeCardExpireViewContext::Play(ViewQueue& queue) {
  std::string text;
  if (const cfg::PrivilegeRebateCfg* card = PrivilegeCardManager::Card())
    text = Utils::GetTTSText(TTS_CLOSE, {Utils::GetTTSText(card->name, card->namePinYin)});
  text += hub::Role().GetCombatChangeTTSText();
  TTSController* tts = ProjectUtils::GetTTSController();
  queue.EndWhenSpeechEnds(tts != nullptr ? tts->Synthesis(text, TTSController::Normal) : nullptr);
  return true;
}

PrivilegeCardManager& PrivilegeCardManager::Instance() {
  static PrivilegeCardManager ins;
  return ins;
}

// Leaving the old handlers first lets Init run twice without handling a message twice.
void PrivilegeCardManager::Init() {
  removeHandlers();
  leaveHandlers_ = {
      Net::SetHandler(&PrivilegeCardManager::OnSPrivilegeCard),
      Net::SetHandler(&PrivilegeCardManager::OnSOpenPrivilegeCard),
      Net::SetHandler(&PrivilegeCardManager::OnSClosePrivilegeCard),
  };
}

void PrivilegeCardManager::removeHandlers() {
  for (auto& leave : leaveHandlers_) leave();
  leaveHandlers_.clear();
}

void PrivilegeCardManager::Reset() {
  PrivilegeCardManager& ins = Instance();
  // The handlers must be left before the assignment: it replaces leaveHandlers_, and the functions
  // that undo the joins would be lost uncalled.
  ins.removeHandlers();
  ins = PrivilegeCardManager();
}

// Unlike Reset, this keeps the handlers, so the next role's messages still arrive.
void PrivilegeCardManager::ClearRoleState() {
  mOpen = false;
  mEnd = 0;
  mMail = false;
}

const cfg::PrivilegeRebateCfg* PrivilegeCardManager::Card() {
  return cfg::PrivilegeRebateCfg::Get(cfg::Consts::PRIVILEGE_CARD_CFG_ID);
}

int PrivilegeCardManager::getProperty(int propType) const {
  const cfg::PrivilegeRebateCfg* card = mOpen ? Card() : nullptr;
  if (card == nullptr) return 0;
  using P = cfg::PropType;
  // One configured attack bonus serves the physical, magic and combined attack types, while the
  // two defences have separate values. A type not listed here gets 0.
  switch (propType) {
    case P::Health:
      return card->hpAddition;
    case P::PhysicalAttack:
    case P::MagicAttack:
    case P::BothAttack:
      return card->atkAddition;
    case P::PhysicalDefence:
      return card->phyDefAddition;
    case P::MagicDefence:
      return card->magDefAddition;
    default:
      return 0;
  }
}

int PrivilegeCardManager::getExtraGrabTimes() const {
  const cfg::PrivilegeRebateCfg* card = mOpen ? Card() : nullptr;
  return card == nullptr ? 0 : card->extraGrabTimes;
}

void PrivilegeCardManager::OnSPrivilegeCard(const SPrivilegeCard& msg) {
  mOpen = msg.openPrivilegeCard;
  mEnd = msg.endTime;
  mMail = msg.isSendMail;
}

void PrivilegeCardManager::OnSOpenPrivilegeCard(const SOpenPrivilegeCard& msg) {
  // The state is stored before the event is raised, so a listener that asks for the card's state
  // or rebate already sees it open. mMail is left alone because this message does not carry it.
  mOpen = msg.openPrivilegeCard;
  mEnd = msg.endTime;
  if (!PrivilegeCardEvents::OnOpenPrivilegeCard.Empty())
    PrivilegeCardEvents::OnOpenPrivilegeCard.Raise();
}

// The card ends with the message: its bonuses stop before the pop-up speaks the fall.
void PrivilegeCardManager::OnSClosePrivilegeCard(const SClosePrivilegeCard&) {
  // mEnd keeps its old value; readers check mOpen first. The flag falls even when no queue exists
  // to speak the expiry.
  mOpen = false;
  ViewQueue* queue = ViewQueue::Instance();
  if (queue == nullptr) {
    engine::Log::Error("[PrivilegeCardManager.OnSClosePrivilegeCard] no pop-up queue");
    return;
  }
  queue->Add(std::make_shared<PrivilegeCardExpireViewContext>());
}
