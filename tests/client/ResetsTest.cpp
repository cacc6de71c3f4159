/*
 * Checks the list of names that engine::Resets::Names() returns, reading it as plain strings and
 * running no reset. One lambda turns a name into its position and gives the list's size for an
 * absent name, so presence and order are both tested by comparing positions. Two sets are checked:
 * a chain whose order is fixed, and others that need only be present. The list is taken once at
 * the start, so both sets are judged against the same contents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Resets.h"

namespace resets_test {

// The client links every library: each singleton the fixtures used to reset by hand must be on
// the list (a registration in a file the linker drops would leave a test's state to the next).
TEST(ResetsTest, EverySingletonOfTheLibrariesIsOnTheListInTheOrderOfTheChain) {
  const std::vector<std::string> names = engine::Resets::Names();
  // Gives the index of the first match. For an absent name find returns end(), so the result is
  // names.size(), which is why a position below the size means the name is listed.
  auto at = [&](const std::string& name) {
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  const std::vector<std::string> chain = {
      "Engine",  "Main",           "ProjectUtils", "Settings",    "TTSController", "ViewManager",
      "LoadMgr", "cfg.Strings.oc", "cfg::Consts",  "Preferences", "SecretStore",   "Log"};
  for (const auto& name : chain) EXPECT_LT(at(name), names.size()) << name << " is not listed";
  // Comparing neighbours is enough: less-than carries over from pair to pair, so the whole chain
  // is ordered. Other names may stand in between; positions 0, 4 and 9 pass as well as 0, 1 and 2.
  for (std::size_t i = 1; i < chain.size(); ++i)
    EXPECT_LT(at(chain[i - 1]), at(chain[i])) << chain[i - 1] << " before " << chain[i];
  const std::vector<std::string> others = {"client::Modules",
                                           "hub::Hub",
                                           "ui::TouchMenu",
                                           "ui::TouchList",
                                           "ui::View",
                                           "ui::GestureMenu",
                                           "AudioController",
                                           "AudioEvent",
                                           "Pinyin",
                                           "AndroidSDKInterface",
                                           "OutputLog",
                                           "TimeUtil",
                                           "Utils",
                                           "AndroidHost",
                                           "AudioBackend",
                                           "Device",
                                           "Gestures",
                                           "Http",
                                           "MainThreadChanger",
                                           "Microphone",
                                           "Physics",
                                           "PlayerAction",
                                           "SpeechEngine",
                                           "ui::Resources",
                                           "FileSystem",
                                           "MessageBox",
                                           "AlertBox",
                                           "BackKeyPanel",
                                           "ui::SingleButton",
                                           "SpokenLines"};
  for (const auto& name : others) EXPECT_LT(at(name), names.size()) << name << " is not listed";
}

}  // namespace resets_test
