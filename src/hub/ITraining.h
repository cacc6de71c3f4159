#pragma once
// ITraining: what the offline training model answers: the training place the role is in, the
// training time left, and the request to leave the training place.

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

class ITraining {
 public:
  static constexpr const char* kProvider = "Training";
  static constexpr const char* kAnsweredBy = "MineMgr";
  virtual ~ITraining();  // defined in Hub.cpp, with the vtable and the defaults

  // The cfg::TrainCfg id of the place the role trains at; 0 or less when it is not training.
  virtual int TrainCfgId() { return 0; }
  // The seconds of training time left, as the server last said.
  virtual int LeftTime() { return 0; }
  // Asks to leave the training place; false when nothing was sent (the function is closed: no
  // answer will come).
  virtual bool TrainGoOut() {
    engine::NotAvailable("MineMgr.TrainGoOut");
    return false;
  }
};

// The installed provider, or the defaults above.
ITraining& Training();

}  // namespace hub
