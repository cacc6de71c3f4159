#include "features/activities/ActivitiesModule.h"

#include "features/activities/ActivitiesProvider.h"

namespace activities {

void InstallActivities() {
  ActivitiesProvider::Install();
}

}  // namespace activities
