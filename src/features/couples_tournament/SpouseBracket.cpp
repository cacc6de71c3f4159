#include "features/couples_tournament/SpouseBracket.h"

#include "app/Utils.h"
#include "engine/Text.h"

namespace couples {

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

std::string CoupleText(const SpouseLeaderInfo& c, bool tts) {
  if (!tts) return Utils::GetString(TTS_PLAYERTHREE, {c.rolename1, c.rolename2});
  return Utils::GetTTSText(TTS_PLAYERTHREE, {SpokenName(c.rolename1, c.rolenamepinyin1),
                                             SpokenName(c.rolename2, c.rolenamepinyin2)});
}

bool Unfought(const std::vector<SpouseLeaderInfo>& pairing) {
  return pairing.size() == 2 && pairing[0].wintimes == 0 && pairing[0].losetimes == 0;
}

BracketLine BracketLineOf(int k, const std::vector<SpouseLeaderInfo>& L, const BetMark* mark) {
  BracketLine line;
  if (L.size() > 2) return line;
  line.shown = Utils::GetString(TTS_CHANGCI, {k});
  line.spoken = Utils::GetTTSText(TTS_CHANGCI, {Utils::GetNumberTTSText(k)});
  auto add = [&line](int id) {
    line.shown += Utils::GetString(id);
    line.spoken += Utils::GetTTSText(id);
  };
  auto advance = [&line](const SpouseLeaderInfo& c) {
    line.shown += Utils::GetString(TTS_PROMOTETEAM, {c.leadername});
    line.spoken +=
        Utils::GetTTSText(TTS_PROMOTETEAM, {SpokenName(c.leadername, c.leadernamepinyin)});
  };
  auto couple = [&line](const SpouseLeaderInfo& c) {
    line.shown += CoupleText(c, false);
    line.spoken += CoupleText(c, true);
  };
  if (L.empty()) {
    add(TTS_COUNTERISNULL);
    return line;
  }
  couple(L[0]);
  if (L.size() == 1) {
    add(TTS_OPPONENTISNULL);
    if (L[0].wintimes > 1) advance(L[0]);
    return line;
  }
  add(TTS_COUNTER);
  couple(L[1]);
  if (L[0].wintimes > 1) advance(L[0]);
  if (L[0].losetimes > 1) advance(L[1]);
  if (mark == nullptr || !Unfought(L)) return line;
  int betOn = 0;
  if (mark->bets != nullptr)
    for (const auto& [leader, bettors] : *mark->bets)
      betOn += bettors.spousebetrole.count(mark->roleId) != 0;
  if (betOn >= 1)
    add(TTS_YIXIAZHU);
  else if (mark->standingBet == 0)
    add(TTS_CLICKXIAZHU);
  return line;
}

}  // namespace couples
