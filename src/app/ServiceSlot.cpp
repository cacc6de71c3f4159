#include "app/ServiceSlot.h"

#include "engine/Log.h"

namespace app {

void NotAvailable(const char* what) {
  engine::Log::NotAvailable(what);
}

}  // namespace app
