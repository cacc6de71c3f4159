// activitynotice.msg (module 0x47): the activities that run today or are coming, by their
// cfg.ActivityNoticeCfg ids.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4700000 plus the message's place in the family.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace activitynotice::msg {

// activitytype: 0 today's activities, 1 the coming ones.
struct CCheckActivity : Net::MessageOf<CCheckActivity, 0x4700000> {
  static constexpr std::int32_t Today = 0;
  static constexpr std::int32_t Coming = 1;
  std::int32_t activitytype = 0;
  static constexpr auto fields = engine::FieldList<&CCheckActivity::activitytype>{};
};

// The ids as the server wrote them (a set on its side: the manager keeps each id once, in the
// order of its first appearance).
struct SCheckActivity : Net::MessageOf<SCheckActivity, 0x4700001> {
  std::vector<std::int32_t> activityList;
  static constexpr auto fields = engine::FieldList<&SCheckActivity::activityList>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace activitynotice::msg
