#pragma once
// The rows of the module table for the activities: the calendar (ActivityManager: the activity
// names and summaries, the activities provider in the hub, the day of the week, the activity.msg
// family, the calendar panel, the panel of the activities not open today and the festival menu),
// recall (RecallMgr), the hot spring (SpringMgr), the treasure hunt and the invite campaign, each
// with its message family.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace activities {

void InstallActivities();
void RegisterMessages(Net::MessageRegistry& registry);
void RegisterViews(ui::ViewRegistry& registry);
void ActivityManagerInit();
void TreasureHuntMgrInit();
void InvitePanelManagerInit();

void RegisterRecallMessages(Net::MessageRegistry& registry);
void RegisterRecallViews(ui::ViewRegistry& registry);
void RecallMgrInit();
void ClearRecallState();

void RegisterSpringMessages(Net::MessageRegistry& registry);
void RegisterSpringViews(ui::ViewRegistry& registry);
void SpringMgrInit();
void ClearSpringState();

}  // namespace activities
