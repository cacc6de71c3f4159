/*
 * Runs a set of children side by side. Play starts them, and each Update starts any added since,
 * counts the finished ones and compares that with the number needed. RemoveAction feeds the same
 * count when a finished child leaves.
 */
#include "features/battle/ActionParallel.h"

#include <algorithm>
#include <vector>

void ActionParallel::Add(std::shared_ptr<Oskaro::Action> action) {
  if (!action) return;
  // Adding reopens a finished parallel; a child already in the set is not added twice.
  m_bFinished = false;
  action->SetParent(shared_from_this());
  if (std::find(m_setAction.begin(), m_setAction.end(), action) == m_setAction.end())
    m_setAction.push_back(std::move(action));
}

void ActionParallel::Play() {
  m_bPlaying = true;
  // Walks a copy, because a child's Start may add to or remove from the set.
  std::vector<std::shared_ptr<Oskaro::Action>> children = m_setAction;
  for (const std::shared_ptr<Oskaro::Action>& child : children)
    if (!child->IsPlaying() && !child->IsFinished()) child->Start();
}

void ActionParallel::Update() {
  if (!m_bPlaying || m_bFinished) return;
  std::vector<std::shared_ptr<Oskaro::Action>> children = m_setAction;
  // Without wait-all a child that finished and was removed already counts: it was the one.
  std::size_t needed =
      m_bWaitAll ? children.size() : (children.empty() && mFinishedGone == 0 ? 0 : 1);
  std::size_t count = m_bWaitAll ? 0 : mFinishedGone;
  for (const std::shared_ptr<Oskaro::Action>& child : children) {
    if (child->IsFinished()) {
      ++count;
    } else if (!child->IsPlaying()) {
      child->Start();
      if (child->IsFinished()) ++count;
    }
  }
  if (count >= needed && IsFinishFillData()) Finish();
}

void ActionParallel::RemoveAction(Oskaro::Action* action) {
  for (auto it = m_setAction.begin(); it != m_setAction.end(); ++it) {
    if (it->get() != action) continue;
    // Holds the child through the erase, which may drop the last other reference before Clear.
    std::shared_ptr<Oskaro::Action> child = *it;
    if (child->IsFinished()) ++mFinishedGone;
    m_setAction.erase(it);
    child->Clear();
    return;
  }
}

void ActionParallel::Clear() {
  std::vector<std::shared_ptr<Oskaro::Action>> children;
  children.swap(m_setAction);
  for (const std::shared_ptr<Oskaro::Action>& child : children) child->Clear();
}
