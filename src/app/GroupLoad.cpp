/*
 * Runs a set of tasks through LoadMgr and derives progress and completion from the tasks' own
 * fields, so the group keeps no counter. Sub-groups share their task objects with the enclosing
 * groups, which therefore finish no earlier than their sub-groups' tasks. CheckSubGroupLoad walks
 * the tree depth first, reports finished sub-groups and then releases them.
 */
#include "app/GroupLoad.h"

#include <algorithm>

#include "app/LoadMgr.h"
#include "app/Utils.h"

void GroupLoad::Add(std::shared_ptr<LoadTask> loadTask) {
  if (!loadTask) return;
  if (auto parent = mParentGroupLoad.lock()) parent->Add(loadTask);
  mListLoadTask.push_back(std::move(loadTask));
}

void GroupLoad::Start() {
  float sum = 0;
  for (const auto& t : mListLoadTask) sum += t->percent;
  // Weights that add up to 0 give every task an equal share.
  for (auto& t : mListLoadTask)
    t->percent = sum != 0 ? t->percent / sum : 1.0f / static_cast<float>(mListLoadTask.size());
  // Weights 1 and 3 have become 0.25 and 0.75 here. The copy keeps the loop valid if a Load
  // changes mListLoadTask.
  std::vector<std::shared_ptr<LoadTask>> tasks = mListLoadTask;
  for (auto& t : tasks) LoadMgr::Instance().Load(t);
}

engine::RoutineHandle GroupLoad::Wait() {
  // The group travels as a parameter, not a capture, so the coroutine frame keeps it alive after
  // the temporary lambda is gone.
  return Utils::StartConroutine([](std::shared_ptr<GroupLoad> g) -> engine::Routine {
    while (!g->IsFinished()) co_await engine::EndOfFrame();
  }(shared_from_this()));
}

float GroupLoad::GetProgress() const {
  float p = 0;
  for (const auto& t : mListLoadTask) p += t->progress * t->percent;
  return p;
}

bool GroupLoad::IsFinished() const {
  // An empty group counts as finished.
  for (const auto& t : mListLoadTask)
    if (!t->finished) return false;
  return true;
}

std::shared_ptr<GroupLoad> GroupLoad::CreateGroupLoad() {
  auto g = std::make_shared<GroupLoad>();
  g->mParentGroupLoad = weak_from_this();
  mListGroupLoad.push_back(g);
  return g;
}

void GroupLoad::Report() {
  // Moved out and cleared before the call, so it runs once and a callback may install a new one.
  if (auto f = std::move(OnGroupLoadFinished)) {
    OnGroupLoadFinished = nullptr;
    f();
  }
  if (auto f = std::move(OnGroupLoadFinishedWithContext)) {
    OnGroupLoadFinishedWithContext = nullptr;
    f(context);
  }
}

void GroupLoad::CheckSubGroupLoad() {
  std::vector<std::shared_ptr<GroupLoad>> collected;
  // Callbacks may add or drop sub-groups, so the walk uses a copy and erases afterwards by
  // searching the live list.
  std::vector<std::shared_ptr<GroupLoad>> subs = mListGroupLoad;
  for (auto& g : subs) {
    g->CheckSubGroupLoad();
    if (g->IsFinished()) {
      g->Report();
      collected.push_back(g);
    }
  }
  for (auto& g : collected) {
    g->Release();
    auto it = std::find(mListGroupLoad.begin(), mListGroupLoad.end(), g);
    if (it != mListGroupLoad.end()) mListGroupLoad.erase(it);
  }
}

void GroupLoad::Release() {
  for (auto& t : mListLoadTask) {
    t->onLoaded = nullptr;
    t->onError = nullptr;
  }
  mListLoadTask.clear();
  OnGroupLoadFinished = nullptr;
  OnGroupLoadFinishedWithContext = nullptr;
}
