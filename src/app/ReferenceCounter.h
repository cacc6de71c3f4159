#pragma once
// ReferenceCounter: attached by the loader (LoadMgr) to every instance it makes from a
// template; counts one reference on the template's full path while the instance lives.
// Main thread only.

#include <string>

#include "engine/Component.h"

class ReferenceCounter : public engine::Component {
 public:
  ~ReferenceCounter() override;
  void SetFullpath(const std::string& fullpath);
  const std::string& Fullpath() const { return mFullpath; }

 protected:
  void OnDestroyed() override;

 private:
  std::string mFullpath;
  bool mSet = false;
};
