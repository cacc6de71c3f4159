// The role panel's results: the name change and the sex change with every way they end, the
// school transfer's word, and the spouse bonus.

#include <cmath>
#include <cstdint>

#include "app/Utils.h"
#include "config/RoleTables.h"
#include "config/SocialTables.h"
#include "config/TableQuery.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/growth/RolePanel.h"
#include "hub/IRelations.h"

namespace growth {

namespace {

std::string T(int id, const Utils::TextArgs& args = {}) {
  return Utils::GetTTSText(id, args);
}
std::string N(std::int64_t v) {
  return Utils::GetNumberTTSText(v);
}

}  // namespace

// --- Results ---------------------------------------------------------------------------------

void RolePanel::SayThenMenu(const std::string& text, bool fresh) {
  // A refused speech reports its end on the next frame: the menu comes back either way.
  WhenSpoken(Say(text), [this, fresh] {
    // The panel may have been closed while the text was spoken; the menu then stays away.
    if (IsShow()) BackToMenu(fresh);
  });
}

void RolePanel::OnCancelChangePlayerName() {
  // A cancel counts only in the first rename step. Once OnChangePlayerName2 has moved on to
  // RenameTwo, a late cancel is dropped.
  if (mMenu != Menu::Rename) {
    engine::Log::Info("[RolePanel.OnCancelChangePlayerName] no name dialog is open; dropped");
    return;
  }
  SayThenMenu(T(TTS_CANCEL_CHANGE_NAME), false);
}

void RolePanel::OnChangePlayerName2(const std::string& name) {
  if (mMenu != Menu::Rename) {
    engine::Log::Info("[RolePanel.OnChangePlayerName2] no name dialog is open; dropped");
    return;
  }
  // The name and the new step are set before tips(), so it runs with both in place.
  newName = name;
  mMenu = Menu::RenameTwo;
  tips();
}

void RolePanel::OnChangePlayerName(int result) {
  // The result code is the index into this table, so the order of the texts is part of the
  // contract: 0 is success, 4 is the missing item.
  static constexpr int kTexts[] = {TTS_CHANGE_NAME_SUCCEED, TTS_CHANGE_NAME_FAIL,
                                   TTS_NAME_NOT_HANZI,      TTS_NAME_OUT_OF_LENGHT,
                                   TTS_NAME_OUT_ITEM,       TTS_NAME_NOT_LEGAL};
  if (result < 0 || result >= static_cast<int>(std::size(kTexts))) return;
  // The result may arrive in either rename step.
  if (mMenu != Menu::Rename && mMenu != Menu::RenameTwo) {
    engine::Log::Info("[RolePanel.OnChangePlayerName] no rename is pending; dropped");
    return;
  }
  const int text = kTexts[result];
  // Only the missing-item text takes an argument, the item's name in its spoken form.
  SayThenMenu(text == TTS_NAME_OUT_ITEM ? T(text, {RenameItemName(true)}) : T(text), false);
}

void RolePanel::SexChangeRefused() {
  // The wait ends even when the refusal is then ignored because the menu has moved on.
  CancelDelay(mSexWait);
  if (mMenu != Menu::ChangeIng) return;
  SayThenMenu(T(TTS_NO_MENPAI_ITEN), true);
}

// Unlike a refusal, a success is spoken whatever menu is open.
void RolePanel::OnSTranSex() {
  CancelDelay(mSexWait);
  SayThenMenu(T(TTS_CHANGE_SEX_OK), true);
}

// A school id below 1 selects the text for no school.
void RolePanel::OnSTranMenpai(int menpai) {
  SayThenMenu(T(menpai < 1 ? TTS_CHANGE_MENPAI_NONE : TTS_CHANGE_MENPAI_OK), true);
}

// --- Spouse bonus ----------------------------------------------------------------------------

int RolePanel::SpouseCombat(const cfg::IntimacyCfg& row, const cfg::CombatCfg& weights) {
  // Both defences weigh as the physical one.
  const float value =
      weights.atkCoef * static_cast<float>(row.addPhysicalAttack + row.addMagicAttack) +
      weights.pdefCoef * static_cast<float>(row.addPhysicalDefence + row.addMagicDefence) +
      weights.hpCoef * static_cast<float>(row.addHealth);
  // Rounds up, where a bare cast would cut down: weights 0.5, 1 and 0.25 with attacks 10 and 5,
  // defences 2 and 1 and health 5 give 7.5 + 3 + 1.25 = 11.75, so 12.
  return static_cast<int>(std::ceil(value));
}

void RolePanel::SpeakSpouseProp() {
  hub::IRelations& social = hub::Relations();
  const int position = social.IntimacyCfgPosition();
  const cfg::IntimacyCfg::List* rows = cfg::IntimacyCfg::GetAllList();
  // The position is an index into the list, not a row id: with 5 rows, 0 to 4 pass.
  if (position < 0 || rows == nullptr || position >= static_cast<int>(rows->size())) {
    engine::NotAvailable("RolePanel.SpeakSpouseProp", "the spouse's intimacy");
    return;
  }
  const cfg::IntimacyCfg& row = *(*rows)[static_cast<std::size_t>(position)];
  // The spouse bonus is weighed with the combat table's first row, whichever row the role's own
  // combat power uses.
  const cfg::CombatCfg* weights = cfg::query::First<cfg::CombatCfg>("RolePanel.SpeakSpouseProp");
  if (weights == nullptr) {
    engine::NotAvailable("RolePanel.SpeakSpouseProp", "the combat weights");
    return;
  }
  // Read once, so the spoken intimacy and the distance to the row's maximum agree: 350 of 1000
  // leaves 650.
  const int intimacy = social.Intimacy();
  Say(T(
      TTS_SPOUSE_PROP_COUNT,
      {N(intimacy) + ",", N(SpouseCombat(row, *weights)), N(row.addHealth) + ",",
       N(row.addPhysicalAttack) + ",", N(row.addMagicAttack) + ",", N(row.addPhysicalDefence) + ",",
       N(row.addMagicDefence) + ",", N(row.intimacyMax - intimacy) + ","}));
}

}  // namespace growth
