#include "features/battle/ActionSerial.h"

#include <vector>

void ActionSerial::Add(std::shared_ptr<Oskaro::Action> action) {
  if (!action) return;
  m_bFinished = false;
  action->SetParent(shared_from_this());
  m_listAction.push_back(std::move(action));
}

void ActionSerial::Play() {
  m_bPlaying = true;
  if (!m_listAction.empty()) {
    // Held here: the child's Play may change the list.
    std::shared_ptr<Oskaro::Action> first = m_listAction.front();
    if (!first->IsPlaying() && !first->IsFinished()) first->Start();
  }
}

void ActionSerial::Update() {
  if (!m_bPlaying || m_bFinished) return;
  // A snapshot: a child's Play may add to or take from the list.
  std::vector<std::shared_ptr<Oskaro::Action>> children(m_listAction.begin(), m_listAction.end());
  for (const std::shared_ptr<Oskaro::Action>& child : children) {
    if (child->IsFinished()) {
      m_listAction.remove(child);
      continue;
    }
    if (child->IsPlaying()) break;
    child->Start();
    if (!child->IsFinished()) break;
    m_listAction.remove(child);
  }
  if (m_listAction.empty() && IsFinishFillData()) Finish();
}

void ActionSerial::RemoveAction(Oskaro::Action* action) {
  for (auto it = m_listAction.begin(); it != m_listAction.end(); ++it) {
    if (it->get() != action) continue;
    std::shared_ptr<Oskaro::Action> child = *it;
    m_listAction.erase(it);
    child->Clear();
    return;
  }
}

void ActionSerial::Clear() {
  // Moved out first: a child's Clear may reach back into this serial.
  std::list<std::shared_ptr<Oskaro::Action>> children;
  children.swap(m_listAction);
  for (const std::shared_ptr<Oskaro::Action>& child : children) child->Clear();
}
