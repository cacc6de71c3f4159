/*
 * Runs role creation as a state machine on mStage: a double tap goes forward, OnStepBack goes
 * back, and a swipe left or right changes the value of the current step. The fill methods write
 * that state to the labels, while tipText and the TTS getters turn the same state into speech. The
 * ids sorted by sex in onInit supply the role id on the first double tap. mNameList and
 * mNamePinyinList run in parallel under the single index mNameIndex, so they must change together.
 * The confirmed choice goes to RoleMgr, and a refusal comes back as an event to
 * OnCreateRoleFailed, which picks the step to continue from.
 */
#include "features/role/CreateRolePanel.h"

#include "app/Utils.h"
#include "audio/TTSController.h"
#include "config/Consts.h"
#include "config/RoleTables.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/NotAvailable.h"
#include "features/role/RoleMgr.h"
#include "hub/RoleEvent.h"
#include "login/AuthMgr.h"
#include "login/LoginMgr.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "shell/ProjectUtils.h"
#include "ui/ViewManager.h"

using engine::SwipeDirection;

namespace {

// Accepts null, so a node that OnCreated could not find is skipped at each stage change.
void SetActive(engine::SceneObject* obj, bool active) {
  if (obj) obj->SetActive(active);
}

}  // namespace

// --- Life cycle ------------------------------------------------------------------------------

void CreateRolePanel::OnCreated() {
  View::OnCreated();
  engine::SceneObject& root = Owner();
  // A missing node is logged and kept as null instead of stopping the set-up: the steps can still
  // be played by ear.
  auto find = [&root](const char* path) {
    engine::SceneObject* obj = root.Find(path);
    if (obj == nullptr)
      engine::Log::Warning(std::string("[CreateRolePanel.OnCreated] the layout has no ") + path);
    return obj;
  };
  m_select_gender = find("m_select_gender");
  txt_gender = find("m_select_gender/txt_gender");
  m_custom_name = find("m_custom_name");
  m_random_name = find("m_random_name");
  txt_random_name = find("m_random_name/txt_random_name");
  m_select_identity = find("m_select_identity");
  txt_identity = find("m_select_identity/txt_identity");
  ViewManager::GetInstance().addView(this);
}

// Sorts the role ids by sex, 1 for male and 2 for female; a row with any other value is left out.
// The lists are cleared first so that a second run does not double the ids.
void CreateRolePanel::onInit() {
  mListMaleRoleId.clear();
  mListFemaleRoleId.clear();
  if (const auto* rows = cfg::RoleCfg::GetAllList()) {
    for (const auto& row : *rows) {
      if (!row) continue;
      if (row->gender == 1)
        mListMaleRoleId.push_back(row->id);
      else if (row->gender == 2)
        mListFemaleRoleId.push_back(row->id);
    }
  }
  // Only logged here. The player meets the gap later, when a double tap on the sex with the empty
  // list is refused.
  if (mListMaleRoleId.empty() || mListFemaleRoleId.empty())
    engine::Log::Error("[CreateRolePanel.onInit] cfg.RoleCfg lacks a row of each sex (male " +
                       std::to_string(mListMaleRoleId.size()) + ", female " +
                       std::to_string(mListFemaleRoleId.size()) + ")");
}

void CreateRolePanel::onShow(const std::any& param, ui::ViewType, ui::ViewType) {
  if (param.has_value()) {
    // The pointer form of any_cast gives null on another type instead of throwing, and it needs an
    // exact bool: an int 1 would be ignored. Without a usable parameter mIdentify keeps its last
    // value, true at first.
    if (const bool* identify = std::any_cast<bool>(&param))
      mIdentify = *identify;
    else
      engine::Log::Warning("[CreateRolePanel.onShow] the parameter is not a bool; ignored");
  }
  LoginMgr::Instance().StopAudioConnecting();
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinGesture(engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) { OnDoubleTap(g); });
  Join(RoleEvent::OnCreateRoleFailed, [this](int code) { OnCreateRoleFailed(code); });
  // A panel hidden in the middle (the connection closed every panel) starts over: an old
  // request's flag would otherwise refuse every confirmation.
  mStage = Stage::SelectGender;
  mCreating = false;
  // Must be set before tips(), since tipText reads and clears it. The sex and identity chosen in
  // an earlier show are not reset, so fillGender shows the sex that is really selected.
  mFirstTime = true;
  fillStage();
  fillGender();
  tips();
}

int CreateRolePanel::TipDelayMs() const {
  return cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG;
}

// Sets mFirstTime again so that a repeat at the sex step opens with TTS_CREATE_ROLE; the other
// steps do not read the flag.
void CreateRolePanel::RepeatTip() {
  mFirstTime = true;
  tips();
}

// --- Texts and labels ------------------------------------------------------------------------

std::string CreateRolePanel::OfferedName() const {
  // Also covers the time before the first draw: index 0 in an empty list gives an empty string.
  if (mNameIndex < 0 || mNameIndex >= static_cast<int>(mNameList.size())) return "";
  return mNameList[mNameIndex];
}

std::string CreateRolePanel::OfferedNameTTS() const {
  // Checks the index against mNameList only, then reads mNamePinyinList with it; this holds as
  // long as both lists have the same length.
  if (mNameIndex < 0 || mNameIndex >= static_cast<int>(mNameList.size())) return "";
  return Utils::GetTTSText(mNameList[mNameIndex], mNamePinyinList[mNameIndex]);
}

std::string CreateRolePanel::getGenderTTSText() const {
  return Utils::GetTTSText(mSelectedGender == 1 ? TTS_GENDER_MALE : TTS_GENDER_FEMALE);
}

std::string CreateRolePanel::getIdentityTTSText() const {
  return Utils::GetTTSText(mSelectedIdentify == 0 ? TTS_IDENTITY_AWAKENING : TTS_IDENTITY_DISCERN);
}

void CreateRolePanel::fillGender() {
  if (mSelectedGender == 1)
    SetLabelText(txt_gender, Utils::GetString(TTS_GENDER_MALE));
  else if (mSelectedGender == 2)
    SetLabelText(txt_gender, Utils::GetString(TTS_GENDER_FEMALE));
}

void CreateRolePanel::fillIdentity() {
  if (mSelectedIdentify == 0)
    SetLabelText(txt_identity, Utils::GetString(TTS_IDENTITY_AWAKENING));
  else if (mSelectedIdentify == 1)
    SetLabelText(txt_identity, Utils::GetString(TTS_IDENTITY_DISCERN));
}

void CreateRolePanel::fillRandomName() {
  SetLabelText(txt_random_name, OfferedName());
}

// Shows the one node that belongs to the step. The labels are not all filled here: the sex label
// is kept up to date by fillGender, and the name label is written by tipText.
void CreateRolePanel::fillStage() {
  switch (mStage) {
    case Stage::SelectGender:
      SetActive(m_select_gender, true);
      SetActive(m_custom_name, false);
      SetActive(m_random_name, false);
      SetActive(m_select_identity, false);
      break;
    case Stage::RandomName:
      SetActive(m_select_gender, false);
      SetActive(m_custom_name, false);
      SetActive(m_random_name, true);
      SetActive(m_select_identity, false);
      break;
    case Stage::SelectIdentify:
      SetActive(m_select_gender, false);
      SetActive(m_custom_name, false);
      SetActive(m_random_name, false);
      SetActive(m_select_identity, true);
      fillIdentity();
      break;
    case Stage::TwoComfirm:
      break;  // the name stays shown
  }
}

// --- Speech ----------------------------------------------------------------------------------

void CreateRolePanel::Speak(const std::string& text) {
  SpeakTip(text);
}

void CreateRolePanel::StopSpeech() {
  if (TTSController* tts = Speech()) tts->StopSynthesis();
}

// Has side effects besides building the text: it clears mFirstTime at the sex step and writes the
// name label at the name step. Call it once for each prompt that is really spoken.
std::string CreateRolePanel::tipText() {
  switch (mStage) {
    case Stage::SelectGender: {
      std::string text;
      if (mFirstTime) text = Utils::GetTTSText(TTS_CREATE_ROLE);
      mFirstTime = false;
      return text + Utils::GetTTSText(TTS_SELECT_GENDER) + Utils::GetTTSText(TTS_CURRENT_GENDER) +
             getGenderTTSText();
    }
    case Stage::SelectIdentify:
      return Utils::GetTTSText(TTS_SELECT_INDENTITY) + Utils::GetTTSText(TTS_CURENT_INDENTITY) +
             getIdentityTTSText();
    case Stage::RandomName:
      fillRandomName();
      return Utils::GetTTSText(TTS_RANDOM_NAME) + Utils::GetTTSText(TTS_CURRENT_NAME) +
             OfferedNameTTS();
    case Stage::TwoComfirm:
      return Utils::GetTTSText(TTS_TWO_COMFIRM_CREAT, {OfferedNameTTS()});
  }
  return "";
}

void CreateRolePanel::tips() {
  Speak(tipText());
}

// --- Names -----------------------------------------------------------------------------------

bool CreateRolePanel::NewName(std::string& name, std::string& pinyin) {
  pinyin.clear();
  name = RoleMgr::Instance().GetRandomName(pinyin, mSelectedGender);
  // An empty name is the sign of failure. Returning here leaves the remembered name and the
  // caller's lists as they were.
  if (name.empty()) {
    engine::Log::Error("[CreateRolePanel.NewName] no name can be drawn for gender " +
                       std::to_string(mSelectedGender));
    return false;
  }
  mRandomName = name;
  mRandomNamePinyin = pinyin;
  return true;
}

bool CreateRolePanel::FreshNameList() {
  std::string name, pinyin;
  // Draws before changing anything, so that on failure the step, the index and the old names
  // remain and the caller can refuse without undoing.
  if (!NewName(name, pinyin)) return false;
  mStage = Stage::RandomName;
  mNameIndex = 0;
  mNameList.assign(1, name);
  mNamePinyinList.assign(1, pinyin);
  return true;
}

void CreateRolePanel::RefuseGender(const char* where, const std::string& what) {
  engine::Log::Error(std::string("[CreateRolePanel.") + where + "] " + what);
  Speak(Utils::GetTTSText(TTS_GENDER_NOT_AVAILABLE));
}

void CreateRolePanel::OnSwipeName(bool right) {
  std::string name, pinyin;
  if (right) {
    // Names already drawn are walked through first; a new one is drawn only past the end. With
    // three names and index 2, the index becomes 3, a fourth name is added and offered.
    ++mNameIndex;
    if (mNameIndex >= static_cast<int>(mNameList.size())) {
      if (NewName(name, pinyin)) {
        mNameList.push_back(name);
        mNamePinyinList.push_back(pinyin);
        // At the limit the oldest name goes. With ten names and index 9, the index becomes 10 and
        // the list grows to eleven; erasing the front moves every name down by one, so the new
        // name sits at index 9.
        if (static_cast<int>(mNameList.size()) > kMaxNames) {
          mNameList.erase(mNameList.begin());
          mNamePinyinList.erase(mNamePinyinList.begin());
          mNameIndex = kMaxNames - 1;
        }
      } else {
        mNameIndex = static_cast<int>(mNameList.size()) - 1;  // the last name stays offered
      }
    }
  } else {
    --mNameIndex;
    // Going left of the first name puts a new one in front, so index 0 offers it, and an eleventh
    // name is dropped from the far end. If none can be drawn, index 0 still offers the old first
    // name.
    if (mNameIndex < 0) {
      mNameIndex = 0;
      if (NewName(name, pinyin)) {
        mNameList.insert(mNameList.begin(), name);
        mNamePinyinList.insert(mNamePinyinList.begin(), pinyin);
        if (static_cast<int>(mNameList.size()) > kMaxNames) {
          mNameList.pop_back();
          mNamePinyinList.pop_back();
        }
      }
    }
  }
  // Runs after a failed draw too, so the swipe is still answered with the name on offer.
  fillRandomName();
  Speak(OfferedNameTTS());
}

// --- Gestures --------------------------------------------------------------------------------

void CreateRolePanel::OnStepBack() {
  engine::PlayerAction::Take();
  switch (mStage) {
    case Stage::SelectGender: {
      engine::Log::Info("[CreateRolePanel.OnStepBack] back to the login");
      ViewManager::GetInstance().HideView<CreateRolePanel>();
      StopSpeech();
      // Both login flags are set before DoLogout, so they are in place for whatever the logout
      // sets off.
      AuthMgr::Ins().AutoLoginOnAuthed = false;
      OnlineMgr& online = OnlineMgr::Ins();
      online.DisconnectByRole = true;
      online.DoLogout();
      return;
    }
    case Stage::RandomName:
      // Mirrors the way forward, which passes the identity step only when mIdentify is set. The
      // names are not kept beyond this point: coming forward again draws a fresh list.
      mStage = mIdentify ? Stage::SelectIdentify : Stage::SelectGender;
      fillStage();
      tips();
      return;
    case Stage::TwoComfirm:
      // The list and index are untouched, so the same name is offered again. mCreating is not
      // cleared either: a request already sent still blocks the next confirmation until its
      // refusal arrives.
      mStage = Stage::RandomName;
      StopSpeech();
      tips();
      fillStage();
      return;
    case Stage::SelectIdentify:
      mStage = Stage::SelectGender;
      fillStage();
      tips();
      return;
  }
}

void CreateRolePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!StandardSwipe(gesture)) return;
  const SwipeDirection d = gesture.swipe;
  if (d != SwipeDirection::Left && d != SwipeDirection::Right) return;  // up, down, diagonals
  // Tested before the swipe sound, so a swipe at the confirmation makes no sound and changes
  // nothing.
  if (mStage == Stage::TwoComfirm) return;
  engine::PlayerAction::Take();
  const bool right = d == SwipeDirection::Right;
  if (right)
    ProjectUtils::PlayAudioSwipeRight();
  else
    ProjectUtils::PlayAudioSwipeLeft();
  switch (mStage) {
    case Stage::SelectGender:
      // With two values, left and right do the same; only the name step uses the direction.
      mSelectedGender = mSelectedGender == 1 ? 2 : 1;
      fillGender();
      Speak(getGenderTTSText());
      return;
    case Stage::SelectIdentify:
      mSelectedIdentify = mSelectedIdentify == 0 ? 1 : 0;
      fillIdentity();
      Speak(getIdentityTTSText());
      return;
    case Stage::RandomName:
      OnSwipeName(right);
      return;
    case Stage::TwoComfirm:
      return;
  }
}

void CreateRolePanel::OnDoubleTap(const engine::Gesture&) {
  engine::PlayerAction::Take();
  ProjectUtils::PlayAudioDoubleTap();
  switch (mStage) {
    case Stage::SelectGender: {
      const std::vector<int>& ids = mSelectedGender == 1 ? mListMaleRoleId : mListFemaleRoleId;
      if (ids.empty()) {
        RefuseGender("OnDoubleTap",
                     "cfg.RoleCfg has no row of gender " + std::to_string(mSelectedGender));
        return;
      }
      // The first row of the chosen sex in table order decides the role id; the player is not
      // asked to choose among several.
      mSelectedRoleId = ids.front();
      // With the identity step ahead, the name draw waits for the next double tap. Otherwise
      // FreshNameList draws now and sets mStage itself. A refusal returns before tips(), so the
      // player stays at the sex step.
      if (mIdentify) {
        mStage = Stage::SelectIdentify;
      } else if (!FreshNameList()) {
        RefuseGender("OnDoubleTap", "no name for gender " + std::to_string(mSelectedGender));
        return;
      }
      tips();
      fillStage();
      return;
    }
    case Stage::SelectIdentify:
      if (!FreshNameList()) {
        RefuseGender("OnDoubleTap", "no name for gender " + std::to_string(mSelectedGender));
        return;
      }
      tips();
      fillStage();
      return;
    case Stage::RandomName:
      mStage = Stage::TwoComfirm;
      tips();
      return;
    case Stage::TwoComfirm: {
      if (mCreating) {
        engine::Log::Info("[CreateRolePanel.OnDoubleTap] a creation request is on its way");
        return;
      }
      // Name and pinyin are copied out of the lists: a refusal that arrives during CreateRole may
      // replace both lists through FreshNameList.
      const std::string name = OfferedName();
      const std::string pinyin =
          mNameIndex >= 0 && mNameIndex < static_cast<int>(mNamePinyinList.size())
              ? mNamePinyinList[mNameIndex]
              : std::string();
      // Set first: a request the manager refuses at once answers through OnCreateRoleFailed.
      mCreating = true;
      RoleMgr::Instance().CreateRole(mSelectedRoleId, mSelectedIdentify, name, pinyin);
      return;
    }
  }
}

// --- Server answers --------------------------------------------------------------------------

void CreateRolePanel::OnCreateRoleFailed(int code) {
  using online::msg::SCreateRole;
  // Cleared for every code before anything is spoken: it allows the next request and lets the
  // prompt repeat again, since TipRepeats depends on it.
  mCreating = false;
  engine::Log::Info("[CreateRolePanel.OnCreateRoleFailed] code=" + std::to_string(code));
  int refusal = 0;
  switch (code) {
    case SCreateRole::DUPLICATE_NAME:
      // The same name list is kept; the prompt's repeat offers the name again.
      Speak(Utils::GetTTSText(TTS_DUPLICATE_NAME));
      mStage = Stage::RandomName;
      return;
    // This refusal, like the others that only speak and return, leaves mStage alone; a double tap
    // at the confirmation then sends the same choice again.
    case SCreateRole::NOT_ALLOW_NEW_ROLE:
      Speak(Utils::GetTTSText(TTS_NOT_ALLOW_NEW_ROLE));
      return;
    case SCreateRole::NOT_HAVR_USER:
    case SCreateRole::USER_ID_ERROR:
      Speak(Utils::GetTTSText(TTS_NOT_HAVE_USER));
      return;
    case SCreateRole::UNDERAGE:
      Speak(Utils::GetTTSText(TTS_UNDERAGE));
      return;
    case SCreateRole::ALREADY_HAVE_ROLE:
      Speak(Utils::GetTTSText(TTS_ALREADY_HAVE_ROLE));
      return;
    // The three refusals of the name itself leave the switch to share the ending below.
    case SCreateRole::EMPTY_NAME:
      refusal = TTS_EMPTY_NAME;
      break;
    case SCreateRole::EXCEED_MAX_NAME_LENGTH:
      refusal = TTS_NAME_TOO_LONG;
      break;
    case SCreateRole::CONTAINS_SENSITIVE_WORD:
      refusal = TTS_NAME_SENSITIVE;
      break;
    default:
      Speak(Utils::GetTTSText(TTS_CREATE_ROLE_FAILED));
      return;
  }
  // A refused name: a new list of one new name is offered with the refusal.
  std::string text = Utils::GetTTSText(refusal);
  // tipText is called instead of tips() so that the refusal and the new prompt go out as one
  // speech; it also writes the new name to the label.
  if (FreshNameList()) {
    fillStage();
    text += tipText();
  } else {
    // Set by hand because a failed FreshNameList leaves the stage as it was.
    mStage = Stage::RandomName;  // the old names stay to choose from
    text += Utils::GetTTSText(TTS_GENDER_NOT_AVAILABLE);
  }
  Speak(text);
}
