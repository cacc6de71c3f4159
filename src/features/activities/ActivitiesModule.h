#pragma once
// The rows of the module table for the activities: the activity names and summaries
// (ActivityManager, the activities provider in the hub) and the hot spring (SpringMgr, its
// message family).

namespace Net {
class MessageRegistry;
}

namespace activities {

void InstallActivities();

void RegisterSpringMessages(Net::MessageRegistry& registry);
void SpringMgrInit();
void ClearSpringState();

}  // namespace activities
