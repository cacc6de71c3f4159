// The scripture panel's fragment draws (pools, ways to pay, the gold confirmation, the rewards)
// and its trials.

#include <algorithm>

#include "app/Utils.h"
#include "config/ItemTables.h"
#include "config/SkillTables.h"
#include "features/skills/ScriptureMgr.h"
#include "features/skills/ScripturePanel.h"
#include "features/skills/ScripturePanelTexts.h"
#include "hub/IRole.h"
#include "hub/ITeam.h"
#include "shell/ProjectUtils.h"

namespace skills {

using namespace scripture::msg;
using scripturepanel::At;
using scripturepanel::Log;
using scripturepanel::N;

// --- Draws ---------------------------------------------------------------------------------

void ScripturePanel::OpenDraws() {
  // The stage is set first because tips() speaks the selection of whichever stage mMenu names.
  mMenu = Menu::CanjuanChouqu;
  mSimpoolIndex = 0;
  fillSimpoolList();
  ShowBar();
  tips();
}

// Rebuilds the pools from the table on each call, so a rise in knowledge level shows at the next
// fill. mSimpoolList holds the row ids in the same order as the texts.
void ScripturePanel::fillSimpoolList() {
  mSimpool.Clear();
  mSimpoolList.clear();
  const int knowledge = ScriptureMgr::Instance().knowledgeLevel();
  if (const auto* rows = cfg::SimPoolExplainCfg::GetAllList()) {
    for (const auto& row : *rows) {
      // A pool opens at its own level: a row asking for 5 is listed at knowledge 5 and left out at
      // 4.
      if (row->knowledgelevel > knowledge) continue;
      mSimpool.Add(row->name + "," + row->desc + "," + Utils::GetString(TTS_DOUBLE_CHOUQU),
                   Utils::GetTTSText(row->name, row->namepinyin) + "," +
                       Utils::GetTTSText(row->desc, row->descpinyin) + "," +
                       Utils::GetTTSText(TTS_DOUBLE_CHOUQU));
      mSimpoolList.push_back(row->id);
    }
  }
  // The explanation is always the last entry and gets no id, so the texts are one longer than
  // mSimpoolList. DoubleTapPool relies on this.
  mSimpool.Add(Utils::GetString(TTS_PLAYEXPLAIN), Utils::GetTTSText(TTS_PLAYEXPLAIN));
  FillPage(mSimpool.txt, mPage, mSimpoolIndex, mPageNum);
}

void ScripturePanel::DoubleTapPool() {
  // Bar within the page to entry in the whole list: with ten bars a page, bar 2 on page 1 is entry
  // 12. With three pools, entries 0 to 2 are pools and entry 3 is the explanation.
  const int k = mSimpoolIndex + mPage * ListCol();
  const int pools = static_cast<int>(mSimpoolList.size());
  if (k == pools) {
    Speak(Utils::GetTTSText(TTS_CANJUANCHOUQU_EXPLAIN));
    return;
  }
  if (k < 0 || k > pools) return;
  mSimpoolPropIndex = 0;
  // Kept in a member because the draw is sent from a later stage, after a way to pay is chosen.
  simpoolid = mSimpoolList[static_cast<std::size_t>(k)];
  mMenu = Menu::PrepareChouQu;
  fillSimpoolProp();
  ShowBar();
  tips();
}

namespace {

// The five ways to pay, by entry: payment type, draws, whether gold asks first.
struct Payment {
  int proptype;
  int count;
  bool confirm;
};
// The order must match the entries fillSimpoolProp adds, since DoubleTapPayment indexes this table
// with the chosen entry. Entry 3, for example, is the ten-draw gold price and gives type 1, count
// 10, with confirmation.
constexpr Payment kPayments[] = {
    {0, 1, false}, {0, 10, false}, {1, 1, true}, {1, 10, true}, {2, 1, false}};

}  // namespace

// Builds the five ways to pay from the first ScriptureConstant row. Without that row the list
// stays empty and DoubleTapPayment finds nothing to choose.
void ScripturePanel::fillSimpoolProp() {
  mSimpoolProp.Clear();
  const auto* c = cfg::ScriptureConstant::First();
  if (c == nullptr) {
    Log("fillSimpoolProp", "no ScriptureConstant row");
  } else {
    const auto* item = cfg::ItemCfg::Get(c->propid);
    // A missing item is logged but its entry is still added, with an empty name, so the list keeps
    // its five places in step with kPayments.
    if (item == nullptr) Log("fillSimpoolProp", "no ItemCfg row for " + std::to_string(c->propid));
    const std::string name = item ? item->name : std::string();
    const std::string spoken = item ? Utils::GetTTSText(item->name, item->namePinyin) : "";
    const std::pair<int, int> priced[] = {{TTS_XIANDOUBAN_ONE, c->silver_one},
                                          {TTS_XIANDOUBAN_TEN, c->silver_ten},
                                          {TTS_GOLD_ONE, c->gold_one},
                                          {TTS_GOLD_TEN, c->gold_ten}};
    for (const auto& [id, price] : priced)
      mSimpoolProp.Add(Utils::GetString(id, {price}), Utils::GetTTSText(id, {N(price)}));
    mSimpoolProp.Add(Utils::GetString(TTS_PROP_ONE, {c->prop_one, name}),
                     Utils::GetTTSText(TTS_PROP_ONE, {N(c->prop_one), spoken}));
  }
  FillPage(mSimpoolProp.txt, mPage, mSimpoolPropIndex, mPageNum);
}

void ScripturePanel::DoubleTapPayment() {
  const int k = mSimpoolPropIndex + mPage * ListCol();
  if (k < 0 || k >= mSimpoolProp.Size() || k >= static_cast<int>(std::size(kPayments))) return;
  const Payment& pay = kPayments[k];
  // Stored rather than passed on, because a gold draw is sent later by ConfirmGold, which takes no
  // arguments.
  proptype = pay.proptype;
  count = pay.count;
  const std::string line = "simpoolid=" + std::to_string(simpoolid) +
                           ",proptype=" + std::to_string(proptype) +
                           ",count=" + std::to_string(count);
  if (!pay.confirm) {
    SendDraw();
    Log("DoubleTapPayment", line);
    return;
  }
  // Nothing is sent yet. The Gold stage has neither list nor grid, so both are hidden, and
  // OnSCanJuanChouQu uses this stage to tell a confirmed draw from a direct one.
  mMenu = Menu::Gold;
  HideBoth();
  const auto* c = cfg::ScriptureConstant::First();
  const int gold = c == nullptr ? 0 : count == 10 ? c->gold_ten : c->gold_one;
  Speak(Utils::GetTTSText(TTS_IS_COST_GOLD, {N(gold)}));
  Log("DoubleTapPayment", line);
}

void ScripturePanel::ConfirmGold() {
  // Sent once: the confirmation is spent and the panel waits for the answer.
  mAwaitingDraw = true;
  // The flag must already be set here: when the request is refused, SendDraw clears it again, and
  // setting it afterwards would leave the panel waiting for an answer that never comes.
  SendDraw();
}

void ScripturePanel::SendDraw() {
  const bool sent = ScriptureMgr::Instance().CanJuanChouQu(simpoolid, proptype, count);
  // Runs when the request was not sent. After a gold confirmation it has to bring back both the
  // stage and the hidden bar; for the other payments the stage is already this one.
  Sent(sent, "SendDraw", [this] {
    mAwaitingDraw = false;
    mMenu = Menu::PrepareChouQu;
    ShowBar();
    fillSimpoolProp();
  });
}

void ScripturePanel::OnSCanJuanChouQu(const SCanJuanChouQu& msg) {
  const bool confirming = mMenu == Menu::Gold;
  mAwaitingDraw = false;
  std::string refusal;
  // The two limit results are tested before the reward list, so they count as refusals whatever
  // the list holds. An empty list under any other result is spoken as too little of the payment.
  if (msg.result == SCanJuanChouQu::SilverTenMax) {
    refusal = Utils::GetTTSText(TTS_SILVER_TEN_MAX);
  } else if (msg.result == SCanJuanChouQu::SilverOneMax) {
    refusal = Utils::GetTTSText(TTS_SILVER_ONE_MAX);
  } else if (!msg.rewardlist.empty()) {
    if (const auto* c = cfg::ScriptureConstant::First())
      ProjectUtils::PlayAudio(c->choukaAudio, 1, 0);
    mRewardList.clear();
    mReward.Clear();
    for (int id : msg.rewardlist) {
      const auto* card = cfg::DrawCardCfg::Get(id);
      const auto* item = card ? cfg::ItemCfg::Get(card->propid) : nullptr;
      // A missing card row also leaves item null, so one test covers both tables. The skip comes
      // before either list grows, which keeps ids and texts aligned.
      if (item == nullptr) {
        Log("OnSCanJuanChouQu", "no DrawCardCfg row or item for " + std::to_string(id));
        continue;
      }
      mRewardList.push_back(id);
      // An item without a description is named alone, with no separator after it.
      const std::string name = Utils::GetTTSText(item->name, item->namePinyin);
      if (item->desc.empty())
        mReward.Add(item->name, name);
      else
        mReward.Add(item->name + "," + item->desc,
                    name + "," + Utils::GetTTSText(item->desc, item->descPinyin));
    }
    // A new draw is greeted until its first selection.
    mFirstTime = true;
    mRewardIndex = 0;
    mMenu = Menu::Reward;
    fillRewardList();
    ShowBar();
    tips();
    return;
  } else {
    refusal = Utils::GetTTSText(TTS_DUIYINGPROP_LESSTHAN);
  }
  // A direct draw never left the list of ways to pay, so speaking the reason is enough.
  if (!confirming) {
    Speak(refusal);
    return;
  }
  // The spent confirmation gives back the ways to pay, after the reason.
  mMenu = Menu::PrepareChouQu;
  ShowBar();
  fillSimpoolProp();
  tips(refusal + ",");
}

void ScripturePanel::fillRewardList() {
  FillPage(mReward.txt, mPage, mRewardIndex, mPageNum);
}

// --- Trials --------------------------------------------------------------------------------

void ScripturePanel::OpenTrials() {
  // Nothing is changed until the request has gone out, so a refusal has nothing to restore.
  if (!Sent(ScriptureMgr::Instance().CheckTrial(), "OpenTrials", [] {})) return;
  // Emptied while the answer is pending, so a double tap in the Trial stage finds no entry and
  // does nothing.
  mTrialList.clear();
  mTrial.Clear();
  mMenu = Menu::Trial;
  mTrialIndex = 0;
}

void ScripturePanel::OnSCheckTrial(const SCheckTrial& msg) {
  mDicWuxueid2TrialCeng.clear();
  mTrialList.clear();
  mTrial.Clear();
  if (msg.cantrial.empty()) {
    Speak(Utils::GetTTSText(TTS_NO_TRIAL));
    ShowGrid();
    mMenu = Menu::Menu;
    return;
  }
  mDicWuxueid2TrialCeng = msg.cantrial;
  const int menPai = hub::Role().MenPai();
  const int level = hub::Role().Level();
  // The map is walked in ascending scripture id, which fixes the order of the bars.
  for (const auto& [wuxueid, ceng] : mDicWuxueid2TrialCeng) {
    const auto* trial = cfg::TrialCfg::Get(ScriptureMgr::GetTrialInsId(wuxueid, ceng));
    const auto* row = cfg::WuXueCfg::Get(ScriptureMgr::GetWuxueInsId(wuxueid, menPai));
    if (trial == nullptr || row == nullptr) {
      Log("OnSCheckTrial", "no TrialCfg or WuXueCfg row for scripture " + std::to_string(wuxueid) +
                               " at " + std::to_string(ceng));
      continue;
    }
    // Pushed together with its text, after the row check, so a bar's entry number also finds its
    // scripture id in DoubleTapTrial.
    mTrialList.push_back(wuxueid);
    mTrial.Add(
        Utils::GetString(TTS_TRIAL_DESC,
                         {row->wuxuename, ceng,
                          Utils::GetDropInfo(trial->maindrop, level, false, false, true) + "|\n"}),
        Utils::GetTTSText(TTS_TRIAL_DESC,
                          {Utils::GetTTSText(row->wuxuename, row->wuxuenamepinyin), N(ceng),
                           Utils::GetDropInfo(trial->maindrop, level, true, false, true)}));
  }
  ShowBar();
  fillTrialList(mTrialIndex);
  tips();
}

void ScripturePanel::fillTrialList(int index1) {
  mTrialIndex = index1;
  // FillPage takes the index by reference and may pull it inside the page, so mTrialIndex can
  // differ from index1 afterwards.
  FillPage(mTrial.txt, mPage, mTrialIndex, mPageNum);
}

void ScripturePanel::DoubleTapTrial() {
  const int k = mTrialIndex + mPage * ListCol();
  if (k < 0 || k >= static_cast<int>(mTrialList.size())) return;
  // Checked before sending, so without a team no request goes out and the list stays usable.
  if (hub::Team().GetTeamState() == hub::ITeam::NoTeam) {
    Speak(Utils::GetTTSText(TTS_NO_TEAM));
    ShowBar();
    return;
  }
  // The list stays hidden while the request is pending; OnSTrial brings it back, or the callback
  // below when it was not sent.
  HideBoth();
  Sent(ScriptureMgr::Instance().Trial(mTrialList[static_cast<std::size_t>(k)]), "DoubleTapTrial",
       [this] {
         ShowBar();
         fillTrialList(mTrialIndex);
       });
}

// Result 1 is the one that is spoken; every result shows the trial list again at the kept
// selection.
void ScripturePanel::OnSTrial(int result) {
  if (result == 1) Speak(Utils::GetTTSText(TTS_NO_TEAM));
  ShowBar();
  fillTrialList(mTrialIndex);
}

}  // namespace skills
