#include "features/battle/BalanceWorkflow.h"

#include <string>

#include "engine/Log.h"
#include "features/battle/FighterRoster.h"

namespace battle {

namespace {

template <class M>
std::shared_ptr<M> As(const std::shared_ptr<Net::Message>& m) {
  return m && m->getType() == M::TYPE ? std::static_pointer_cast<M>(m) : nullptr;
}

msg::FighterInfo* InfoOf(FighterRoster& roster, std::int64_t fighterId) {
  msg::FighterInfo* info = roster.GetFighterInfo(fighterId);
  if (info == nullptr)
    engine::Log::Error("[BalanceWorkflow.ApplyResults]unknown fighter " +
                       std::to_string(fighterId));
  return info;
}

}  // namespace

bool BalanceWorkflow::IsBalanceMessage(const Net::Message& message) {
  switch (message.getType()) {
    case msg::SHpChanged::TYPE:
    case msg::SPhysicalAtkChanged::TYPE:
    case msg::SMagicAtkChanged::TYPE:
    case msg::SPhysicalDefChanged::TYPE:
    case msg::SMagicDefChanged::TYPE:
    case msg::SAddBuff::TYPE:
    case msg::SRemoveBuff::TYPE:
    case msg::SDie::TYPE:
      return true;
    default:
      return false;
  }
}

bool BalanceWorkflow::Add(std::shared_ptr<Net::Message> message) {
  if (!message || !IsBalanceMessage(*message)) {
    engine::Log::Error("[BalanceWorkflow.Add]not a balance result, type=" +
                       std::to_string(message ? message->getType() : 0));
    return false;
  }
  listMessage.push_back(std::move(message));
  return true;
}

BalanceWorkflow::Results BalanceWorkflow::ApplyResults(FighterRoster& roster) const {
  Results out;
  for (const std::shared_ptr<Net::Message>& m : listMessage) {
    if (auto hp = As<msg::SHpChanged>(m)) {
      out.hpChanges.push_back(hp);
    } else if (auto pa = As<msg::SPhysicalAtkChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(roster, pa->fighterId)) info->atkP = pa->physicalAtk;
    } else if (auto ma = As<msg::SMagicAtkChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(roster, ma->fighterId)) info->atkM = ma->magicAtk;
    } else if (auto pd = As<msg::SPhysicalDefChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(roster, pd->fighterId)) info->defP = pd->physicalDef;
    } else if (auto md = As<msg::SMagicDefChanged>(m)) {
      if (msg::FighterInfo* info = InfoOf(roster, md->fighterId)) info->defM = md->magicDef;
    } else if (auto die = As<msg::SDie>(m)) {
      out.deaths.push_back(die);
    } else if (auto add = As<msg::SAddBuff>(m)) {
      out.addBuff.push_back(add->fighterId);
    } else if (auto remove = As<msg::SRemoveBuff>(m)) {
      out.removeBuff.push_back(remove->fighterId);
    }
  }
  return out;
}

}  // namespace battle
