#pragma once
// RoleMgr: the player's own role as the server reports it (identity, level and experience, the
// nine currencies, school, combat power, sex, map and position) and a few client-side flags
// (whether the role may be moved, whether a drop is being delivered, whether the login notice
// is showing). Every feature reads its public fields; it keeps them current by handling about
// forty server messages, raises RoleEvent's lists when values change, and runs the routine that
// follows a finished login.
//
// The operations are split over RoleMgr.cpp (record, login, value updates, level-up summary,
// currencies, small requests), RoleMgrMove.cpp (role control, movement, map entry, teleports,
// the navigation bracket, map names), RoleMgrCreate.cpp (creation, names, school and sex) and
// RoleMgrProps.cpp (property totals and combat power) and RoleMgrTransfer.cpp (the school
// transfer and its migration).
//
// Per-role state is forgotten on every logout and change of role (ClearRoleState); a table row
// the role needs that is missing is logged "[RoleMgr.Method] ..." and the request refused.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Octets.h"
#include "engine/Routine.h"
#include "shell/ViewQueue.h"

class TTSController;

namespace online::msg {
struct SCreateRole;
struct SLogin;
struct SLoginRole;
struct SBindOtherLoginType;
}  // namespace online::msg
namespace role::msg {
struct SRoleInfo;
struct SRolePosInfo;
struct SUpdateRoleLevelExp;
struct SUpdateCopper;
struct SUpdateSilver;
struct SUpdateGold;
struct SUpdateGlory;
struct SUpdateVigour;
struct SUpdateGoldLeaf;
struct SEnterMap;
struct SMove;
struct STeleport;
struct SGetRoleCombatInfo;
struct SJoinMenpai;
struct SUploadLog;
struct SGMUploadLog;
struct SChangePlayerName;
struct STranSex;
struct STranMenpai;
struct SFestival;
struct SFestivalActivityOpen;
struct SFestivalActivityClose;
struct SUpdateCombat;
struct SUpdateBully;
struct SUpdateBrotherhood;
struct SUpdateKind;
struct SRoleTips;
}  // namespace role::msg
namespace dream::msg {
struct SUpdateDreamPoint;
}
namespace drop::msg {
struct SDropStart;
struct SDropEnd;
struct STestDrop;
}  // namespace drop::msg
namespace operation::gift::msg {
struct SGetGift;
}
namespace vrenkinfo::msg {
struct SInputInfo;
}

class RoleMgr {
 public:
  // Strings-table ids.
  static constexpr int TTS_MENPAI_NULL = 437;
  static constexpr int TTS_MENPAI_DAOKE = 438;
  static constexpr int TTS_MENPAI_JIANXIA = 439;
  static constexpr int TTS_MENPAI_SHESHOU = 440;
  static constexpr int TTS_MENPAI_GEDOUJIA = 441;
  static constexpr int TTS_MENPAI_ALL = 442;
  static constexpr int TTS_SEX_NAN = 1078;
  static constexpr int TTS_SEX_NV = 1079;
  static constexpr int TTS_CANNOT_ENTER_MAP_WHEN_IN_TEAM = 3601;
  static constexpr int TTS_TEAM_MEMBER_LEVEL_LOWER_THAN_MAP_LIMIT = 3602;
  static constexpr int TTS_COMBAT_INCREASE = 1081;
  static constexpr int TTS_COMBAT_DECREASE = 1082;
  static constexpr int TTS_MEMBER_NOT_OPEN_STATION = 715;
  static constexpr int TTS_CREATE_ROLE_SUCCESS = 78;
  static constexpr int TTS_CANNOT_TELEPORT_WHEN_IS_TEAM_MEMBER = 3636;
  static constexpr int TTS_LEVEL_LOWER_THAN_MAP_LIMIT = 3645;
  static constexpr int TTS_ROLE_MAP_CANNOT_ENTER = 3647;

  // The longest a teleport waits for its sound and for the map it leads to.
  static constexpr double kTeleportSoundSeconds = 30;
  static constexpr double kTeleportMapSeconds = 60;
  // The longest the login-finished routine waits for the creation greeting to end.
  static constexpr double kGreetingSeconds = 30;

  static RoleMgr& Instance();

  // --- The record ----------------------------------------------------------------------------
  std::int64_t RoleId = 0;
  std::string RoleName;
  std::string RoleNamePinyin;
  std::int32_t RoleCfgId = 0;
  std::int32_t Exp = 0;
  std::int32_t Level = 0;
  std::int64_t Copper = 0;
  std::int64_t Silver = 0;
  std::int32_t Glory = 0;
  std::int32_t MenPai = 0;
  std::int32_t Gold = 0;
  std::int32_t Vigour = 0;
  std::int32_t MapCfgId = 0;
  std::int32_t Combat = 0;
  bool IsMale = false;
  std::int32_t GoldLeaf = 0;
  // Real time since start-up at which the school-transfer cool-down ends.
  float TransMenPaiTime = 0;
  engine::Vector3 CurPos;
  std::int32_t lastCombat = 0;
  bool newMist = false;
  std::int32_t Bully = 0;
  std::int32_t MaxBully = 0;
  std::int32_t Brotherhood = 0;
  std::int32_t MaxBrotherhood = 0;
  std::int32_t Kind = 0;
  std::int32_t MaxKind = 0;
  std::int32_t DreamPoint = 0;
  bool PermitBind = false;
  std::int32_t MaxLevel = 0;
  float LastOperationTime = 0;
  bool IsRoleControllable = false;
  TTSController* mTtsController = nullptr;
  std::vector<std::int32_t> mListName1CfgIdMale;
  std::vector<std::int32_t> mListName1CfgIdFemale;
  std::vector<std::int32_t> mListName3CfgIdMale;
  std::vector<std::int32_t> mListName3CfgIdFemale;
  std::shared_ptr<LevelUpSum> mLevelUpSum = std::make_shared<LevelUpSum>();
  bool IsDroping = false;
  bool IsShowingLoginNotice = false;
  bool mIsTeleporting = false;
  // The role's map was refused and the login is being left.
  bool leavingForMap_ = false;
  std::int32_t mFestivalActivityCfgId = 0;
  bool mIsUpdate = false;

  // --- Record, login, value updates ----------------------------------------------------------
  void Init();
  void OnLoginFinished(bool isInBattle);
  bool MoneyEnough(int currency, std::int64_t count) const;
  void AddLevelUpBuddy(int buddyCfgId);
  void ClearLevelUpSum();
  void AddLevelUpPanelToViewQueue();
  void GetRoleCombatInfo(std::int64_t targetRoleId);
  void BindOtherLoginType(int otherLoginType, const Share::Octets& data);
  int GetFestivalActivityCfgId() const { return mFestivalActivityCfgId; }
  bool GetFestivalUpDate() const { return mIsUpdate; }
  void SetFestivalUpDate() { mIsUpdate = false; }
  std::string GetHeadPath(int portraitId) const;

  void OnSLogin(online::msg::SLogin& msg);
  void OnSLoginRole(online::msg::SLoginRole& msg);
  void OnSRoleInfo(role::msg::SRoleInfo& msg);
  void OnSUpdateVigour(role::msg::SUpdateVigour& msg);
  void OnSUpdateCopper(role::msg::SUpdateCopper& msg);
  void OnSUpdateSilver(role::msg::SUpdateSilver& msg);
  void OnSUpdateGold(role::msg::SUpdateGold& msg);
  void OnSUpdateGlory(role::msg::SUpdateGlory& msg);
  void OnSUpdateGoldLeaf(role::msg::SUpdateGoldLeaf& msg);
  void OnSUpdateBully(role::msg::SUpdateBully& msg);
  void OnSUpdateBrotherhood(role::msg::SUpdateBrotherhood& msg);
  void OnSUpdateKind(role::msg::SUpdateKind& msg);
  void OnSUpdateDreamPoint(dream::msg::SUpdateDreamPoint& msg);
  void OnSUpdateRoleLevelExp(role::msg::SUpdateRoleLevelExp& msg);
  void OnSupdateCombat(role::msg::SUpdateCombat& msg);
  void OnSGetRoleCombatInfo(role::msg::SGetRoleCombatInfo& msg);
  void OnSDropStart(drop::msg::SDropStart& msg);
  void OnSDropEnd(drop::msg::SDropEnd& msg);
  void OnSTestDrop(drop::msg::STestDrop& msg);
  void OnSUploadLog(role::msg::SUploadLog& msg);
  void OnSGMUploadLog(role::msg::SGMUploadLog& msg);
  void OnSGetGift(operation::gift::msg::SGetGift& msg);
  void OnSBindOtherLoginType(online::msg::SBindOtherLoginType& msg);
  void OnSFestival(role::msg::SFestival& msg);
  void OnSFestivalActivityOpen(role::msg::SFestivalActivityOpen& msg);
  void OnSFestivalActivityClose(role::msg::SFestivalActivityClose& msg);
  void OnSInputVreninfo(vrenkinfo::msg::SInputInfo& msg);
  void OnSRoleTips(role::msg::SRoleTips& msg);

  // --- Log upload (RoleMgrUploadLog.cpp) -----------------------------------------------------
  // The most bytes of "log.txt" an upload carries: the last ones, from a line start.
  static constexpr std::size_t kMaxUploadLogBytes = 1048576;
  // Pauses the log writer, zips "log.txt" of the data folder (its tail, with the values of
  // secrets replaced by "***") as the one entry "log.txt" and sends it as CUploadLog; with
  // isGm clear the send awaits SUploadLog. The writer is restarted in every case. False when
  // nothing was sent (no log, or a file or archive error, logged).
  bool UploadLog(bool isGm);
  // The log text with the value of every key=value, key: value or "key":"value" whose key names
  // a secret (token, password, passwd, pwd, secret, session key, ticket, a login key, a
  // verification code such as captcha or smscode, an identity card) replaced by "***", and every
  // identity number (18 digits, 17 digits and X, or 15 digits, not part of a longer number)
  // replaced by "***" wherever it stands; everything else is kept byte for byte.
  static std::string ScrubLogSecrets(std::string_view text);

  // --- Movement, map entry, teleport and role control (RoleMgrMove.cpp) ----------------------
  void EnableRoleController(bool enabled);
  void RecordLastOperationTime();
  void Move(float x, float z);
  // False when nothing was asked (a team member, or the map's rules refused and said why).
  bool EnterMap(int mapCfgId);
  bool Teleport(int spotCfgId);
  void EnteredMap(int mapCfgId);
  void StartNavigate();
  void StopNavigate();
  std::string GetMapTTSText() const;
  std::string GetMapString() const;
  std::string GetPostfix();
  // The role of the audio test scene, which has no server: the first role look, standing on
  // the scene's map.
  void InitForAudioTest(int mapCfgId);
  bool checkWhenChangeMap(int mapCfgId, bool fromStation);
  void OnSMove(role::msg::SMove& msg);
  void OnSRolePosInfo(role::msg::SRolePosInfo& msg);
  void OnSEnterMap(role::msg::SEnterMap& msg);
  void OnSTeleport(role::msg::STeleport& msg);
  void OnEnterMapFinished(int mapCfgId);
  // Enters the role's own map (MapCfgId) as the world: a battle or plot map cannot be, and
  // neither can one that the world does not load (a map the table lacks, a scene that fails:
  // ProjectUtils' OnEnterMapFailed); the player hears so and goes back to the login's server
  // list.
  void EnterRoleMap();
  // Why the map's row keeps it from being the role's world map; empty when it does not.
  static std::string WhyNotRoleMap(int mapCfgId);

  // --- Creation, names, school and sex (RoleMgrCreate.cpp) -----------------------------------
  void CreateRole(int roleCfgId, int identity, const std::string& roleName,
                  const std::string& roleNamePinyin);
  std::string GetRandomName(std::string& pinyin, int gender);
  void ReleaseNameCfg();
  void ChangePlayerNameInputEnd2(const std::string& name);
  // Asks to join a school (CJoinMenpai, awaiting SJoinMenpai); false, logged and nothing sent
  // when the school has no row or the join-school task is not held in progress.
  bool JoinMenpai(int menpai);
  void ChangeSTranSex();
  std::string GetMenPai(int menPai, bool isTTS) const;
  std::string whichSex(int sex, bool isTTS) const;
  std::string GetSex(bool isMale, bool isTTS) const;
  void processName();
  void OnSCreateRole(online::msg::SCreateRole& msg);
  void OnSChangePlayerName(role::msg::SChangePlayerName& msg);
  void OnSJoinMenpai(role::msg::SJoinMenpai& msg);
  void OnSTranSex(role::msg::STranSex& msg);
  // Creation
  // A role's name is 2 to 7 characters, counted in UTF-16 units.
  static constexpr std::size_t kNameMinUnits = 2;
  static constexpr std::size_t kNameMaxUnits = 7;
  static bool IsNameLengthAllowed(const std::string& name);
  // The code OnCreateRoleFailed carries for a request refused here for a reason the server has
  // no code for (an unknown role body).
  static constexpr int kCreateRefusedLocally = -1;
  // The task state of a task in progress (TaskMgr's TaskState.InProgress).
  static constexpr int kTaskInProgress = 1;

  // --- Property totals and combat power (RoleMgrProps.cpp) -----------------------------------
  // The combat list: twelve figures, the total first and the kongfu souls at position 6
  // (Total, Level, Equip, EquipUpgrade, NormalGem, AdvancedGem, KongfuSoul, NormalSkill,
  // AdvancedSkill, FightBuddy, BuddyExercise, Exercise). Another role's figures and the grade
  // table use the same positions.
  static constexpr int kCombatListSize = 12;
  // The total of one property (cfg::PropType code): the school base of the level, every bonus
  // source of hub::PropSources, raised by the worn kongfu souls' ratio for the five main ones.
  int GetProp(int propType) const;
  // The twelve figures, weighted with the row cfg::Consts::COMBAT_CFG_ID of cfg::CombatCfg. A
  // missing table row or record that a figure needs (a skill grade without its coefficient and a
  // school without its base entry included) ends the computation: it is logged
  // "[RoleMgr.GetCombatList] ..." and the list is empty (no figure at all, never a figure
  // without one of its parts). GetProp gives 0 the same way (its school base).
  std::vector<int> GetCombatList() const;
  // The combat value of property type -> value by the new-combat-power table.
  static float GetNewCombatCal(const std::map<int, int>& dicProptype2Prop);
  // The speech of the server's last change of combat power, once: a second call before the
  // next change gives "" (the change is marked spoken by lastCombat taking the new total).
  // Combat becomes the client's total. Nothing is taken or spoken when the list is not computed.
  std::string GetCombatChangeTTSText();
  // Combat becomes the client's total (left as it is when the list is not computed).
  void UpdateCombat();
  // The grade of one combat figure (combatType: a position of the combat list) for a role of
  // `level`: the first limit of the grade row the figure reaches, -1 below all of them, and -1
  // (logged) without a row or an entry for the position.
  static int GetEvaluate(int combatType, int combat, int level);
  // --- School transfer (RoleMgrTransfer.cpp) ------------------------------------------------
  // Asks the server to move the role to another school (CTranMenpai, awaiting STranMenpai).
  // Refused, logged "[RoleMgr.ChangeSTranMenpai] ..." and nothing sent: no constants row, no
  // school, no transfer item, too low a level, the cool-down running, a school outside 1 to 4
  // (the role's or the asked one), or a cfg::TranMenpaiCfg row without an entry for either.
  void ChangeSTranMenpai(int menPaiIndex);
  // The server's answer. On Success, and only when both schools are real and every
  // cfg::TranMenpaiCfg row has an entry for both (else logged and nothing migrated or changed):
  // the equipment's bracket (hub::Bag()) around one migration per row in file order (skills
  // hub::Skills(), tasks hub::Tasks(), equipment hub::Bag(), spots hub::World(); each such row
  // also raised as RoleEvent::OnTranMenpai for the features that re-key their own records, the
  // achievements), then the new school, the cool-down from now, and RoleEvent::OnSTranMenpai.
  void OnSTranMenpai(role::msg::STranMenpai& msg);
  // The lowest and highest school a role may belong to or transfer to.
  static constexpr int kFirstMenPai = 1;
  static constexpr int kLastMenPai = 4;
  // Whether a transfer from one school to another can run whole: both are schools and every
  // cfg::TranMenpaiCfg row names an id for both; logs "[RoleMgr.<method>] ..." when not.
  static bool CanTranMenpai(int src, int dst, const char* method);

  // --- Life cycle ----------------------------------------------------------------------------
  // Forgets the role that left (logout, change of role): flags of drops, teleports, festivals,
  // the login notice and the pending level-up summary; control is taken back.
  void ClearRoleState();
  // Back to a fresh instance with every handler removed (tests).
  static void Reset();
  // The names of the lists Init joined, in the order it joined them.
  const std::vector<std::string>& Subscriptions() const { return subscriptions_; }

 private:
  RoleMgr() = default;
  engine::Routine LoginFinishedRoutine(bool isInBattle);
  // The role's map could not be entered: logged, told, and the login left once it is heard.
  void RoleMapNotEntered(int mapCfgId, const std::string& why);
  engine::Routine TeleportRoutine(int spotCfgId, int result);
  std::string MapName(int mapCfgId, bool tts) const;
  TTSController* Tts() const;
  // SDropEnd, and a connection lost inside a drop: the window closes and its pop-up is queued.
  void EndDropWindow();
  // GetProp and GetCombatList without their guard: a missing row throws.
  int PropTotal(int propType) const;
  std::vector<int> CombatList() const;

  struct Tokens;
  std::shared_ptr<Tokens> tokens_;
  std::vector<std::string> subscriptions_;
  void PlaceAfterTeleport(int mapCfgId, float x, float z);
  // The teleport routines started; one runs at a time (teleportBusy_), later ones wait.
  std::vector<engine::RoutineHandle> teleports_;
  bool teleportBusy_ = false;
  // The role's control as last asked while a teleport held it.
  bool controlAfterTeleport_ = true;
};
