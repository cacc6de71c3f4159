#pragma once
// The rows of the module table for the activities: the activity names and summaries
// (ActivityManager, the activities provider in the hub), recall (RecallMgr) and the hot spring
// (SpringMgr), each with its message family.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace activities {

void InstallActivities();

void RegisterRecallMessages(Net::MessageRegistry& registry);
void RegisterRecallViews(ui::ViewRegistry& registry);
void RecallMgrInit();
void ClearRecallState();

void RegisterSpringMessages(Net::MessageRegistry& registry);
void RegisterSpringViews(ui::ViewRegistry& registry);
void SpringMgrInit();
void ClearSpringState();

}  // namespace activities
