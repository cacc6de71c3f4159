#pragma once
// What is said around the use of a bag item, for every panel that uses one: why it cannot be
// used now, and what a use brought. Main thread only.

#include <string>

namespace item::msg {
struct SUseItem;
}

namespace bag {

// Why the item cannot be used now, as spoken, by the first check that fails: no such item, not
// usable, the role's level, a random task of its kind already held, a team that may not take
// the task or a member who is not its leader, none held. Empty when it can be used.
std::string ItemUseRefusal(int itemCfgId);

// What a use brought, as spoken: the item used, the reward when there is one, a task handed out.
std::string ItemUseText(const item::msg::SUseItem& msg);

}  // namespace bag
