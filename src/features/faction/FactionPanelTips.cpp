// The faction panel's spoken prompt. Until the titles and page positions are built, the prompt
// is the selected entry's spoken text alone.

#include "features/faction/FactionPanel.h"

namespace faction {

bool FactionPanel::TipPrefix(std::string& prefix) {
  prefix.clear();
  mFirstTime2 = false;
  return true;
}

void FactionPanel::tips() {
  std::string prefix;
  const bool speaks = TipPrefix(prefix);
  mFirstTime = false;
  if (!speaks) return;
  const int index = SelectedIndex();
  std::string entry;
  if (index >= 0 && index < static_cast<int>(mListMenuTTS.size()))
    entry = mListMenuTTS[static_cast<std::size_t>(index)];
  SpeakTip(prefix + entry);
}

}  // namespace faction
