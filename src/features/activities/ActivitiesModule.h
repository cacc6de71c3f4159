#pragma once
// The rows of the module table for the activities. Built so far: the activity names and
// summaries (ActivityManager, the activities provider in the hub).

namespace activities {

void InstallActivities();

}  // namespace activities
