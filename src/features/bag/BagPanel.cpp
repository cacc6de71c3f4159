#include "features/bag/BagPanel.h"

namespace bag {

std::string BagPanel::Headline() const { return {}; }
std::string BagPanel::Info() const { return {}; }
void BagPanel::OnCreated() { View::OnCreated(); }
void BagPanel::onInit() {}
void BagPanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {}
void BagPanel::onHide(ui::ViewType) {}
void BagPanel::RepeatTip() {}
bool BagPanel::TipRepeats() const { return false; }
void BagPanel::initMenus() {}
void BagPanel::fillMenus() {}
void BagPanel::initEquipMenus() {}
void BagPanel::fillEquipMenus() {}
void BagPanel::initGemMenus() {}
void BagPanel::fillGemMenus() {}
void BagPanel::initCaoZuoMenus() {}
void BagPanel::fillCaoZuoMenus() {}
void BagPanel::fillItemList() {}
void BagPanel::fillInit(int) {}
bool BagPanel::getItemCfgListTTS() { return true; }
BagPanel::Menu BagPanel::ListMenuOf(MenuType) { return Menu::Menu; }
int BagPanel::ItemTypeOf(MenuType) { return -1; }
bool BagPanel::IsItemList(Menu) { return false; }
std::string BagPanel::CategoryName(int, bool) const { return {}; }
int BagPanel::SelectedId(int) const { return 0; }
void BagPanel::ShowGrid(bool) {}
void BagPanel::ShowList(bool) {}
void BagPanel::ShowInfo(bool) {}
void BagPanel::OpenCategoryMenu() {}
void BagPanel::OpenEquipMenu() {}
void BagPanel::OpenEquipList() {}
void BagPanel::OpenGemMenu() {}
void BagPanel::OpenGemList() {}
void BagPanel::ReopenList() {}
void BagPanel::OpenCaoZuo() {}
void BagPanel::OpenFormulaPanel() {}
void BagPanel::OnSwipeEnd(const engine::Gesture&) {}
void BagPanel::OnDoubleTap() {}
void BagPanel::OnTouchSelect(int) {}
bool BagPanel::OnSwipeLeft2Fingers() { return false; }
bool BagPanel::OnSwipeRight2Fingers(bool) { return false; }
void BagPanel::OnEnterMarket() {}

}  // namespace bag
