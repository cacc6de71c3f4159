#pragma once
// PrivilegeCardManager: the privilege card's state (privilegecard.msg) and what it gives while
// open: fixed bonuses to the role's properties (registered as the role's PrivilegeCard bonus
// source) and extra rewarded grabs. The card is the cfg.PrivilegeRebateCfg row named by
// PRIVILEGE_CARD_CFG_ID; without that row it gives nothing.
//
// An expiry (SClosePrivilegeCard) closes the card at once, so its bonuses end, and then queues
// the expiry pop-up, which speaks the card's name and the fall of combat power. The state
// belongs to the session: it is cleared at logout and on a change of role.
//
// Main thread only.

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "features/recharge/pay/PrivilegeCardMsg.h"
#include "shell/ViewQueue.h"

namespace cfg {
struct PrivilegeRebateCfg;
}

// PrivilegeCardEvents: a card was newly opened.
class PrivilegeCardEvents {
 public:
  static engine::Event<> OnOpenPrivilegeCard;
  static void Reset();
};

// The expiry pop-up: "<card> has expired" with the change of combat power; the queue ends it
// when the speech ends (at once when the speech is refused).
class PrivilegeCardExpireViewContext : public ViewContext {
 public:
  static constexpr int TTS_CLOSE = 5548;
  Type GetType() const override { return Type::PrivilegeCard; }
  bool Play(ViewQueue& queue) override;
};

class PrivilegeCardManager {
 public:
  static PrivilegeCardManager& Instance();
  // Becomes the only handler of the family's three messages.
  void Init();
  // Back to the state at construction, handlers left (tests).
  static void Reset();
  // A closed card (logout, change of role).
  void ClearRoleState();

  bool mOpenPrivilegeCard() const { return mOpen; }
  int mEndTime() const { return mEnd; }
  bool mSendMail() const { return mMail; }

  // The card's row, or null.
  static const cfg::PrivilegeRebateCfg* Card();
  // The card's bonus to a property type (cfg::PropType code); 0 while closed.
  int getProperty(int propType) const;
  // The card's extra rewarded grabs; 0 while closed.
  int getExtraGrabTimes() const;

  void OnSPrivilegeCard(const privilegecard::msg::SPrivilegeCard& msg);
  void OnSOpenPrivilegeCard(const privilegecard::msg::SOpenPrivilegeCard& msg);
  void OnSClosePrivilegeCard(const privilegecard::msg::SClosePrivilegeCard& msg);

 private:
  void removeHandlers();

  bool mOpen = false;
  int mEnd = 0;
  bool mMail = false;
  std::vector<std::function<void()>> leaveHandlers_;
};
