#pragma once
// RewardContext: what a reward pop-up shows and speaks (a title, an info line, the spoken
// lead-in and the reward itself); SimpleRewardViewContext: the pop-up queue's context of kind
// SimpleReward that carries one to SimpleRewardPanel. The producer fills the record before it
// adds the context to the queue. The task-loop reward pop-up uses the same record.

#include <any>
#include <memory>
#include <string>

#include "net/DropMsg.h"
#include "shell/ViewQueue.h"

struct RewardContext {
  std::string title;
  std::string info;
  std::string tts;
  drop::msg::DropInfo dropInfo;
};

class SimpleRewardViewContext : public ViewContext {
 public:
  Type GetType() const override { return Type::SimpleReward; }
  std::any Param() const override { return rewardContext; }
  std::shared_ptr<RewardContext> rewardContext = std::make_shared<RewardContext>();
};
