#pragma once
// The rows of the module table for the activities. Built so far: the activity names and
// summaries (the activities provider in the hub), the calendar (ActivityManager: the day of the
// week, the activity.msg family), the calendar panel, the panel of the activities not open today
// and the festival menu.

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

}  // namespace activities
