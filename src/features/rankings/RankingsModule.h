#pragma once
// The row of the module table for the rankings (RankManager): rank.msg with the single ranking's
// messages, the leaderboard panel, the rankings' answers in the hub, the ranking and
// single-ranking managers' handlers and what a closed session leaves behind.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace rankings {

void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void Install();
void Init();
void ClearRoleState();

}  // namespace rankings
