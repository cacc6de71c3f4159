/*
 * Keeps an event's listeners in joining order, whatever their signature, and logs their failures.
 */
#include "engine/Event.h"

#include "engine/Log.h"

namespace engine::detail {

void LogListenerFailure(const std::string& event, const char* what) {
  Log::Exception("[Event.Raise] " + event + ": a listener failed: " + what);
}

ListenerList::Token ListenerList::AddBox(void* box, void (*destroy)(void*)) {
  std::shared_ptr<Entry> entry;
  try {
    entry = std::make_shared<Entry>(mNext + 1, box, destroy);
  } catch (...) {
    // No entry owns the box yet; later the entry's destructor frees it, even if push_back throws.
    destroy(box);
    throw;
  }
  mEntries.push_back(std::move(entry));
  return ++mNext;
}

void ListenerList::Remove(Token token) {
  for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
    if ((*it)->token == token) {
      (*it)->live = false;
      mEntries.erase(it);
      return;
    }
  }
}

void ListenerList::Clear() {
  // A raise under way walks its own snapshot, so only this flag makes it skip them.
  for (auto& e : mEntries) e->live = false;
  mEntries.clear();
}

}  // namespace engine::detail
