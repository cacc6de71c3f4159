// CreateRolePanel: a player without a role on the chosen server creates one, by ear.
//
// The steps: choose the sex (swipe left or right flips it), optionally choose one of two
// identities (only when the server's login answer asks for it, the show parameter), pick a
// name among randomly drawn ones (swipe right draws the next, left goes back; at most ten are
// kept), confirm it, and double-tap once more to send the creation request. A swipe up goes
// back one step; from the sex step it leaves to the login. There is no free name entry: every
// name offered comes from the name tables (RoleMgr::GetRandomName).
//
// Every step has a spoken prompt, repeated cfg::Consts::SYNTHESIS_INTERVAL_TIME_VERY_LONG ms
// after its last speech ended (the tip rule of shell::SpokenPanel: never during a guide). The server's refusals are spoken; a refused name (empty, too
// long, sensitive, already taken) leads back to the name step with a name to take.
//
// One creation request per confirmation: while one is on its way, a further double tap sends
// nothing. When the server accepts, RoleMgr destroys the panel. Every show starts again at the
// sex step.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Gestures.h"
#include "shell/SpokenPanel.h"

class TTSController;

class CreateRolePanel : public shell::SpokenPanel {
 public:
  static constexpr const char* kName = "CreateRolePanel";

  enum class Stage { SelectGender = 0, RandomName = 1, TwoComfirm = 2, SelectIdentify = 3 };

  static constexpr int TTS_SELECT_GENDER = 28;
  static constexpr int TTS_CURRENT_GENDER = 29;
  static constexpr int TTS_GENDER_MALE = 30;
  static constexpr int TTS_GENDER_FEMALE = 31;
  static constexpr int TTS_RANDOM_NAME = 35;
  static constexpr int TTS_CURRENT_NAME = 36;
  static constexpr int TTS_DUPLICATE_NAME = 37;
  static constexpr int TTS_CREATE_ROLE = 40;
  static constexpr int TTS_TWO_COMFIRM_CREAT = 41;
  static constexpr int TTS_SELECT_INDENTITY = 879;
  static constexpr int TTS_CURENT_INDENTITY = 880;
  static constexpr int TTS_IDENTITY_AWAKENING = 881;
  static constexpr int TTS_IDENTITY_DISCERN = 882;
  static constexpr int TTS_NOT_ALLOW_NEW_ROLE = 10930;
  static constexpr int TTS_NOT_HAVE_USER = 10931;
  static constexpr int TTS_UNDERAGE = 10933;
  static constexpr int TTS_ALREADY_HAVE_ROLE = 10934;
  // Our own texts: the name refusals that offer another name, any other refusal, and a sex
  // the tables cannot make a role or a name of.
  static constexpr int TTS_EMPTY_NAME = 32;
  static constexpr int TTS_NAME_TOO_LONG = 33;
  static constexpr int TTS_NAME_SENSITIVE = 34;
  static constexpr int TTS_CREATE_ROLE_FAILED = 39;
  static constexpr int TTS_GENDER_NOT_AVAILABLE = 42;

  // The most names kept to go back and forth in.
  static constexpr int kMaxNames = 10;

  Stage GetStage() const { return mStage; }
  int SelectedGender() const { return mSelectedGender; }
  int SelectedRoleId() const { return mSelectedRoleId; }
  int SelectedIdentify() const { return mSelectedIdentify; }
  bool Identify() const { return mIdentify; }
  int NameIndex() const { return mNameIndex; }
  const std::vector<std::string>& NameList() const { return mNameList; }
  // The name offered now; empty when there is none.
  std::string OfferedName() const;
  // A creation request is on its way to the server.
  bool IsCreating() const { return mCreating; }

 protected:
  void OnCreated() override;
  void onInit() override;
  void onShow(const std::any& param, ui::ViewType parentView, ui::ViewType childView) override;
  void onDestroy() override {}
  // The prompt again from its start, after cfg::Consts SYNTHESIS_INTERVAL_TIME_VERY_LONG ms;
  // not while a creation request is on its way (the question it answered is not asked again).
  void RepeatTip() override;
  bool TipRepeats() const override { return !mCreating; }
  int TipDelayMs() const override;

 private:
  void tips();
  std::string tipText();
  void Speak(const std::string& text);
  void StopSpeech();
  std::string getGenderTTSText() const;
  std::string getIdentityTTSText() const;
  std::string OfferedNameTTS() const;
  void fillGender();
  void fillIdentity();
  void fillRandomName();
  void fillStage();
  // Step 2 of the prompt: a list of one new name; false (nothing changed) when no name can be
  // drawn for the selected sex.
  bool FreshNameList();
  bool NewName(std::string& name, std::string& pinyin);
  void OnSwipeEnd(const engine::Gesture& gesture);
  // A swipe down closes nothing while a role is made.
  void OnSwipeDown() override {}
  void OnStepBack() override;
  void OnSwipeName(bool right);
  void OnDoubleTap(const engine::Gesture& gesture);
  void OnCreateRoleFailed(int code);
  // Spoken when the tables hold no role or no name of the selected sex.
  void RefuseGender(const char* where, const std::string& what);

  Stage mStage = Stage::SelectGender;
  int mSelectedGender = 1;
  int mSelectedRoleId = 0;
  std::string mRandomName;
  std::string mRandomNamePinyin;
  bool mFirstTime = true;
  int mNameIndex = 0;
  std::vector<std::string> mNameList;
  std::vector<std::string> mNamePinyinList;
  int mSelectedIdentify = 0;
  std::vector<int> mListMaleRoleId;
  std::vector<int> mListFemaleRoleId;
  bool mIdentify = true;

  engine::SceneObject* m_select_gender = nullptr;
  engine::SceneObject* txt_gender = nullptr;
  engine::SceneObject* m_custom_name = nullptr;
  engine::SceneObject* m_random_name = nullptr;
  engine::SceneObject* txt_random_name = nullptr;
  engine::SceneObject* m_select_identity = nullptr;
  engine::SceneObject* txt_identity = nullptr;

  bool mCreating = false;
};
