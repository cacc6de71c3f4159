/*
 * Pairs one AddReference with one SubReference: mSet accepts only the first path and makes a
 * repeated release harmless.
 */
#include "app/ReferenceCounter.h"

#include "app/LoadMgr.h"

void ReferenceCounter::SetFullpath(const std::string& fullpath) {
  if (mSet) return;
  mFullpath = fullpath;
  mSet = true;
  LoadMgr::Instance().AddReference(fullpath);
}

ReferenceCounter::~ReferenceCounter() {
  OnDestroyed();
}

void ReferenceCounter::OnDestroyed() {
  if (!mSet) return;
  mSet = false;
  LoadMgr::Instance().SubReference(mFullpath);
}
