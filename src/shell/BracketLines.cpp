/*
 * Builds one bracket line in two parallel forms, shown and spoken; the local lambdas append to
 * both, so the two stay in step. BracketLineOf adds the number, the teams, the advancing team and
 * the bet mark in that order, returning early once nothing more applies.
 */
#include "shell/BracketLines.h"

#include "app/Utils.h"
#include "engine/Text.h"

namespace shell {

int PairingsOf(int stage) {
  switch (stage) {
    case 16:
    case 8:
    case 4:
    case 2:
      return stage / 2;
    default:
      return 0;
  }
}

std::string SpokenName(const std::string& name, const std::string& pinyin) {
  return engine::text::NeutraliseSoundMarkers(Utils::GetTTSText(name, pinyin));
}

BracketLine BracketLineOf(int k, const std::vector<BracketTeam>& L, const BracketBets* bets) {
  BracketLine line;
  if (L.size() > 2) return line;
  line.shown = Utils::GetString(TTS_CHANGCI, {k});
  line.spoken = Utils::GetTTSText(TTS_CHANGCI, {Utils::GetNumberTTSText(k)});
  auto add = [&line](int id) {
    line.shown += Utils::GetString(id);
    line.spoken += Utils::GetTTSText(id);
  };
  auto advance = [&line](const BracketTeam& t) {
    line.shown += Utils::GetString(TTS_PROMOTETEAM, {t.leadername});
    line.spoken +=
        Utils::GetTTSText(TTS_PROMOTETEAM, {SpokenName(t.leadername, t.leadernamepinyin)});
  };
  auto team = [&line](const BracketTeam& t) {
    line.shown += t.shown;
    line.spoken += t.spoken;
  };
  if (L.empty()) {
    add(TTS_COUNTERISNULL);
    return line;
  }
  team(L[0]);
  if (L.size() == 1) {
    add(TTS_OPPONENTISNULL);
    if (L[0].wintimes > 1) advance(L[0]);
    return line;
  }
  add(TTS_COUNTER);
  team(L[1]);
  // Both tests read the score of position 0: with 1 win and 2 losses there, the team at position 1
  // is named as advancing.
  if (L[0].wintimes > 1) advance(L[0]);
  if (L[0].losetimes > 1) advance(L[1]);
  // A score of 1 to 0 already counts as fought and gets no bet mark.
  const bool unfought = L[0].wintimes == 0 && L[0].losetimes == 0;
  if (bets == nullptr || !unfought) return line;
  if (bets->mine >= 1)
    add(TTS_YIXIAZHU);
  else if (bets->standingBet == 0)
    add(TTS_CLICKXIAZHU);
  return line;
}

}  // namespace shell
