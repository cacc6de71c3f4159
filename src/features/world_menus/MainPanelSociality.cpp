// The main menu's sociality category: chat, friends and the faction.
#include "features/world_menus/MainPanel.h"
#include "features/world_menus/MainPanelParts.h"
#include "hub/IGuide.h"

using namespace main_panel;

// The texts of the level in the text map.
void MainPanel::initSocialityTTS() {
  // Entry -1 names the category itself; the entries are keyed by their own codes. All three get a
  // text, even while their function is closed.
  auto put = [this](Category c, int entry, int text) {
    mDicTTS[getMenuKey(Code(c), entry)] = text;
  };
  put(Category::Sociality, -1, 133);
  put(Category::Sociality, Code(MenuSociality::Chat), 138);
  put(Category::Sociality, Code(MenuSociality::Friend), 129);
  put(Category::Sociality, Code(MenuSociality::Faction), 141);
}

void MainPanel::initMenuSociality() {
  hub::IGuide& guide = hub::Guide();
  mListMenuSociality.clear();
  // Any one of the four functions lists the chat. With only the faction open, both Chat and
  // Faction appear.
  if (guide.IsFunctionOpen(FN_FACTION) || guide.IsFunctionOpen(FN_WORLD_CHANNEL) ||
      guide.IsFunctionOpen(FN_FRIEND_CHANNEL) || guide.IsFunctionOpen(FN_TEAM_CHANNEL))
    mListMenuSociality.push_back(MenuSociality::Chat);
  // Nothing is listed unconditionally in this category, so the list can be empty.
  if (guide.IsFunctionOpen(FN_FRIEND)) mListMenuSociality.push_back(MenuSociality::Friend);
  if (guide.IsFunctionOpen(FN_FACTION)) mListMenuSociality.push_back(MenuSociality::Faction);
}

void MainPanel::fillMenuSociality() {
  FillLevel(Code(Category::Sociality), mListMenuSociality, mMenuSocialityIdx, 1);
}

void MainPanel::SocialityDoubleTap() {
  MenuSociality e;
  // With an empty list or an index outside it the tap does nothing, and e is not read.
  if (!Selected(mListMenuSociality, mMenuSocialityIdx, e)) return;
  switch (e) {
    case MenuSociality::Chat:
      OpenChild("ChatPanel");
      return;
    case MenuSociality::Friend:
      OpenChild("FriendPanel", 0);
      return;
    case MenuSociality::Faction:
      OpenChild("FactionPanel", 0);
      return;
  }
}
