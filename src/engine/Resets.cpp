/*
 * Collects named reset functions through Add, and sorts a copy of them whenever they are run or
 * listed.
 */
#include "engine/Resets.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Log.h"

namespace engine {

namespace {

struct ResetEntry {
  std::string name;
  int level = 0;
  std::function<void()> reset;
};

std::vector<ResetEntry>& List() {
  static std::vector<ResetEntry> list;
  return list;
}

// Highest level first, by name within a level.
std::vector<ResetEntry> Ordered() {
  std::vector<ResetEntry> out = List();
  // Add keeps names unique, so level and name together give one fixed order even though std::sort
  // is not stable.
  std::sort(out.begin(), out.end(), [](const ResetEntry& a, const ResetEntry& b) {
    if (a.level != b.level) return a.level > b.level;
    return a.name < b.name;
  });
  return out;
}

}  // namespace

void Resets::Add(std::string name, int level, std::function<void()> reset) {
  auto& list = List();
  auto it =
      std::find_if(list.begin(), list.end(), [&](const ResetEntry& e) { return e.name == name; });
  if (it != list.end()) {
    it->level = level;
    it->reset = std::move(reset);
    return;
  }
  list.push_back(ResetEntry{std::move(name), level, std::move(reset)});
}

void Resets::ResetAll() {
  // The loop walks a copy, so a reset that calls Add cannot invalidate it; the change counts from
  // the next ResetAll.
  for (const ResetEntry& e : Ordered()) {
    // Calling an empty std::function would throw, so such an entry is skipped, though Names still
    // lists it.
    if (!e.reset) continue;
    try {
      e.reset();
    } catch (const std::exception& ex) {
      Log::Error("[Resets.ResetAll] " + e.name + ": " + ex.what());
    } catch (...) {
      Log::Error("[Resets.ResetAll] " + e.name + ": unknown error");
    }
  }
}

std::vector<std::string> Resets::Names() {
  std::vector<std::string> out;
  for (const ResetEntry& e : Ordered()) out.push_back(e.name);
  return out;
}

}  // namespace engine
