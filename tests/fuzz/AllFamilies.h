#pragma once
// The message list of the decoder fuzz targets (fuzz_messages, fuzz_frames), which their seed
// corpus is written from too: the network layer's own families and every family of the client's
// module table (client::Modules), registered as the client registers them at start-up, so that
// the decoder of every family the client reads is fuzzed.

#include "client/Modules.h"
#include "net/MessageRegistry.h"

namespace fuzzfamilies {

// The list built with every family added (online::AllMsgs; a list built before without them is
// built again).
inline const Net::MessageRegistry& All() {
  for (const client::Module& m : client::Modules())
    if (m.RegisterMessages) online::AllMsgs::AddFamily(m.RegisterMessages);
  online::AllMsgs::Reset();
  return online::AllMsgs::All();
}

}  // namespace fuzzfamilies
