#pragma once
// The one walk that applies a workflow's gathered effect messages (a trick's, a hit back's or a
// round balance's): changes of attack and defence take effect in the fighters' records at
// once and raise their events, buff messages raise theirs, and the health changes and deaths
// are played as actions of the workflow serial: one HpChanged action holding every health
// change, then one Die action holding every death, in arrival order, whatever their
// interleaving. A message for a fighter without a record is logged and passed over; other
// messages are passed over.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "net/Message.h"

namespace battle {

// `who` names the workflow in the log lines ("[<who>.ApplyResults]unknown fighter <id>").
void ApplyWorkflowResults(const std::vector<std::shared_ptr<Net::Message>>& listMessage,
                          int parentActionId, const std::string& who);

}  // namespace battle
