#pragma once
// IHome: what the home answers: the bonuses its decorations give the buddies. Until the home is
// built no buddy has a bonus.

#include <map>

#include "hub/Hub.h"

namespace hub {

class IHome {
 public:
  static constexpr const char* kProvider = "Home";
  static constexpr const char* kAnsweredBy = "home";
  virtual ~IHome() = default;

  // The decorations' bonus to one property (a cfg::PropType code) of a buddy; 0 for none.
  virtual int GetBuddyGainProp(int /*buddyCfgId*/, int /*propType*/) { return 0; }
  // Every bonus of the decorations to a buddy, property type to value; empty for none.
  virtual std::map<int, int> GetBuddyGainAllProp(int /*buddyCfgId*/) { return {}; }
};

// The installed provider, or the defaults above.
inline IHome& Home() {
  return Hub::Get<IHome>();
}

}  // namespace hub
