/*
 * Hooks the escape game into the program in three separate steps: the message types, the four
 * panels, and the manager's Init, which joins the handlers for the server's messages.
 */
#include "features/home/HomegameModule.h"

#include "features/home/HomePanel.h"
#include "features/home/HomegameMgr.h"
#include "features/home/HomegameMsg.h"
#include "features/home/HomegamePanel.h"
#include "features/home/JailPanel.h"
#include "net/MessageRegistry.h"
#include "ui/ViewRegistry.h"

namespace home {

void RegisterHomegameMessages(Net::MessageRegistry& registry) {
  homegame::msg::Register(registry);
}

void RegisterHomegameViews(ui::ViewRegistry& registry) {
  registry.AddView<HomePanel>();
  registry.AddView<HomegamePanel>();
  registry.AddView<JailPanel>();
  registry.AddView<JailChatPanel>();
}

void HomegameMgrInit() {
  HomegameMgr::Instance().Init();
}

}  // namespace home
