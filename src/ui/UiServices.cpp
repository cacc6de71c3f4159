/*
 * Answers text lookups from the registered source alone when one is set, else from the strings
 * table; reset drops sources and listeners.
 */
#include "ui/UiServices.h"

#include "config/Consts.h"
#include "config/TextTables.h"

namespace ui {

std::string UiServices::GetString(int id) {
  if (getString) return getString(id);
  if (const auto* row = cfg::Strings::Get(id)) return row->content;
  return {};
}

void UiServices::Reset() {
  isGuideSelecting = nullptr;
  getString = nullptr;
  OnGuideSelectionUsed.Clear();
  OnLockCameraRotate.Clear();
}

}  // namespace ui
