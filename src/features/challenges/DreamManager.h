#pragma once
// DreamManager, its cards and masters: the mirror of the role's dream cards (card id to its
// branches' levels and set level) and dream masters (master id to level) as the server sends
// them, the level-up requests of a card branch and of a master, and the level rows the panels
// read. A branch takes the level an answer carries whatever the result; a master only on
// success. DreamEvent reports each answer after the level is stored. Forgotten at a logout.
//
// Main thread only.

#include <functional>
#include <map>
#include <vector>

#include "features/challenges/DreamModeMsg.h"

class DreamManager {
 public:
  static DreamManager& Instance();
  // Adds the handlers of the cards' and masters' four server messages.
  void Init();
  static void Reset();
  void ClearRoleState();

  // Card id to its record, in id order.
  const std::map<int, dream::msg::CardInfo>& Cards() const { return mCards; }
  const dream::msg::CardInfo* GetCardInfo(int cardId) const;
  // Master id to level, in id order.
  const std::map<int, int>& Zhougongs() const { return mZhougongs; }
  // The id of the first level row of (card, branch, level), of (master, level); 0 when none.
  static int GetCardLevelCfg(int cardId, int branchId, int level);
  static int GetZhougongLevelCfgId(int zhougongId, int level);

  // Requests, each awaiting its answer.
  void CardLevel(int cardId, int branchId);
  void ZhougongUpLevel(int zhougongId);

  void OnSCards(dream::msg::SCards& msg);
  void OnSCardLevel(dream::msg::SCardLevel& msg);
  void OnSZhouGongs(dream::msg::SZhouGongs& msg);
  void OnSZhougongUpLevel(dream::msg::SZhougongUpLevel& msg);

 private:
  DreamManager() = default;
  void removeHandlers();

  std::map<int, dream::msg::CardInfo> mCards;
  std::map<int, int> mZhougongs;
  std::vector<std::function<void()>> leaveHandlers_;
};
