#pragma once
// The row of the module table for the escape game (HomegameMgr): homegame.msg, the escape game's
// and the jail's panels and the home panel, and the manager's start.

namespace Net {
class MessageRegistry;
}
namespace ui {
class ViewRegistry;
}

namespace home {

void RegisterHomegameMessages(Net::MessageRegistry& registry);
void RegisterHomegameViews(ui::ViewRegistry& registry);
void HomegameMgrInit();

}  // namespace home
