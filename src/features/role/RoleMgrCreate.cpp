// RoleMgr: role creation, random names, rename, school choice, sex change, and the names of
// schools and sexes (the school transfer is RoleMgrTransfer.cpp).
#include <string>

#include "app/Utils.h"
#include "config/Consts.h"
#include "config/RoleEnums.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "features/role/CreateRolePanel.h"
#include "features/role/RoleMgr.h"
#include "hub/IBag.h"
#include "hub/ITasks.h"
#include "hub/RoleEvent.h"
#include "login/AuthMgr.h"
#include "login/OnlineMgr.h"
#include "net/OnlineMsg.h"
#include "net/RoleMsg.h"
#include "ui/ViewManager.h"

namespace {

// Draws before a name table that yields only names of a refused length gives up.
constexpr int kNameDraws = 16;

std::string Gender(int gender) {
  return std::to_string(gender);
}

// Splits the ids of one name table by sex for GetRandomName, which then picks by index. The old
// lists are cleared before the table is read, so running it twice adds no duplicates, and a table
// without a list leaves both empty.
template <class Row>
void SortByGender(std::vector<std::int32_t>& male, std::vector<std::int32_t>& female) {
  male.clear();
  female.clear();
  const auto* rows = Row::GetAllList();
  if (rows == nullptr) return;
  for (const auto& row : *rows) {
    if (!row) continue;
    if (row->gender == 1) {
      male.push_back(row->id);
    } else if (row->gender == 2) {
      female.push_back(row->id);
    } else {
      // A gender other than 1 or 2 means the part suits both sexes, so its id goes into both
      // lists. Rows with genders 1, 2 and 0 give two male and two female entries.
      male.push_back(row->id);
      female.push_back(row->id);
    }
  }
}

}  // namespace

// Length is counted in UTF-16 units, not bytes, and both limits are inclusive. A Chinese character
// of three UTF-8 bytes counts as one unit, while a character outside the basic plane, such as an
// emoji, counts as two.
bool RoleMgr::IsNameLengthAllowed(const std::string& name) {
  const std::size_t units = engine::text::Utf16Length(name);
  return units >= kNameMinUnits && units <= kNameMaxUnits;
}

// Must run before GetRandomName, which draws only from these four lists. After ReleaseNameCfg it
// has to run again before another name can be drawn.
void RoleMgr::processName() {
  SortByGender<cfg::Name1Cfg>(mListName1CfgIdMale, mListName1CfgIdFemale);
  SortByGender<cfg::Name3Cfg>(mListName3CfgIdMale, mListName3CfgIdFemale);
}

// Joins one random first part and one random second part. An empty result means failure, and
// pinyin is then empty too, because it is cleared at the start and filled only together with an
// accepted name.
std::string RoleMgr::GetRandomName(std::string& pinyin, int gender) {
  pinyin.clear();
  // Only gender 1 draws from the male lists; every other value uses the female ones.
  const bool male = gender == 1;
  const auto& firsts = male ? mListName1CfgIdMale : mListName1CfgIdFemale;
  const auto& seconds = male ? mListName3CfgIdMale : mListName3CfgIdFemale;
  // Checked before drawing, since an empty list has no index to pick.
  if (firsts.empty() || seconds.empty()) {
    engine::Log::Error("[RoleMgr.GetRandomName] no name parts for gender " + Gender(gender) +
                       " (first parts " + std::to_string(firsts.size()) + ", second parts " +
                       std::to_string(seconds.size()) + ")");
    return "";
  }
  for (int draw = 0; draw < kNameDraws; ++draw) {
    const int a = Utils::Random(0, static_cast<int>(firsts.size()));
    const int b = Utils::Random(0, static_cast<int>(seconds.size()));
    const cfg::Name1Cfg* first = cfg::Name1Cfg::Get(firsts[static_cast<std::size_t>(a)]);
    const cfg::Name3Cfg* second = cfg::Name3Cfg::Get(seconds[static_cast<std::size_t>(b)]);
    // The lists hold ids only and the rows are looked up at each draw, so an id can outlive its
    // row. That ends the search at once instead of using up the remaining draws.
    if (first == nullptr || second == nullptr) {
      engine::Log::Error("[RoleMgr.GetRandomName] the name tables lost the rows " +
                         std::to_string(firsts[static_cast<std::size_t>(a)]) + " and " +
                         std::to_string(seconds[static_cast<std::size_t>(b)]));
      return "";
    }
    std::string name = first->content + second->content;
    // Each part may be fine alone while the joined name is too short or too long, so the check is
    // on the whole name, and a refused one costs one draw.
    if (!IsNameLengthAllowed(name)) continue;
    pinyin = first->pinyin + second->pinyin;
    return name;
  }
  engine::Log::Error("[RoleMgr.GetRandomName] the name tables give no name of " +
                     std::to_string(kNameMinUnits) + " to " + std::to_string(kNameMaxUnits) +
                     " characters for gender " + Gender(gender));
  return "";
}

// Tables and id lists are dropped together, so no list keeps ids of rows that have been released.
// GetRandomName then logs and returns an empty name.
void RoleMgr::ReleaseNameCfg() {
  cfg::Name1Cfg::Reset();
  cfg::Name3Cfg::Reset();
  mListName1CfgIdMale.clear();
  mListName1CfgIdFemale.clear();
  mListName3CfgIdMale.clear();
  mListName3CfgIdFemale.clear();
}

// --- Creation --------------------------------------------------------------------------------

void RoleMgr::CreateRole(int roleCfgId, int identity, const std::string& roleName,
                         const std::string& roleNamePinyin) {
  using online::msg::SCreateRole;
  // Zero means no refusal, so each code set below has to differ from zero. The checks run in order
  // and the first that fails decides the code: an unknown role with an empty name reports the
  // role.
  int refusal = 0;
  if (cfg::RoleCfg::Get(roleCfgId) == nullptr) {
    engine::Log::Error("[RoleMgr.CreateRole] roleCfgId is not exist, roleCfgId=" +
                       std::to_string(roleCfgId));
    refusal = kCreateRefusedLocally;
  } else if (engine::text::Utf16Length(roleName) < kNameMinUnits) {
    engine::Log::Error("[RoleMgr.CreateRole] the name is empty or too short");
    // Too short is tested apart from too long because the two have different result codes. Once
    // this test has passed, a failing IsNameLengthAllowed can only mean the name is too long.
    refusal = SCreateRole::EMPTY_NAME;
  } else if (!IsNameLengthAllowed(roleName)) {
    engine::Log::Error("[RoleMgr.CreateRole] the name is longer than " +
                       std::to_string(kNameMaxUnits) + " characters");
    refusal = SCreateRole::EXCEED_MAX_NAME_LENGTH;
  }
  if (refusal != 0) {
    // Told to the caller as the server's refusal would be: the panel speaks it.
    if (!RoleEvent::OnCreateRoleFailed.Empty()) RoleEvent::OnCreateRoleFailed.Raise(refusal);
    return;
  }
  online::msg::CCreateRole req;
  req.roleCfgId = roleCfgId;
  req.roleType = identity;
  req.roleName = roleName;
  req.roleNamePinyin = roleNamePinyin;
  // Without a user id the account is sent as an empty string, and the request still goes out.
  req.account = AuthMgr::Ins().UserId().value_or(std::string());
  OnlineMgr::Ins().Send<SCreateRole>(req);
}

void RoleMgr::OnSCreateRole(online::msg::SCreateRole& msg) {
  // Only code 0 is success. On any other code the creation panel is not destroyed here, and the
  // code goes to the same event that CreateRole raises for its own refusals.
  if (msg.code == 0) {
    // The connection manager logs the new role in first (it cannot join the role's events from
    // below), then the event's listeners hear of it.
    OnlineMgr::Ins().OnCreateRoleSuccess(msg.roleId);
    if (!RoleEvent::OnCreateRoleSuccess.Empty()) RoleEvent::OnCreateRoleSuccess.Raise(msg.roleId);
    ViewManager::GetInstance().Destroy(CreateRolePanel::kName);
    return;
  }
  engine::Log::Info("[RoleMgr.OnSCreateRole] the server refused the role, code=" +
                    std::to_string(msg.code));
  if (!RoleEvent::OnCreateRoleFailed.Empty()) RoleEvent::OnCreateRoleFailed.Raise(msg.code);
}

// --- Rename ----------------------------------------------------------------------------------

void RoleMgr::ChangePlayerNameInputEnd2(const std::string& name) {
  if (!IsNameLengthAllowed(name)) {
    // A typed name: refused here with the server's own result, so the panel speaks it.
    engine::Log::Error("[RoleMgr.ChangePlayerNameInputEnd2] the name is not " +
                       std::to_string(kNameMinUnits) + " to " + std::to_string(kNameMaxUnits) +
                       " characters");
    if (!RoleEvent::OnChangePlayerName.Empty())
      RoleEvent::OnChangePlayerName.Raise(role::msg::SChangePlayerName::OutOfLenght);
    return;
  }
  // RoleName is not touched here; it changes only when OnSChangePlayerName receives the new name.
  role::msg::CChangePlayerName req;
  req.name = name;
  OnlineMgr::Ins().Send<role::msg::SChangePlayerName>(req);
}

void RoleMgr::OnSChangePlayerName(role::msg::SChangePlayerName& msg) {
  // An empty new name leaves both the name and its pinyin as they were. They are replaced as a
  // pair so that the spoken form always belongs to the written one.
  if (!msg.newName.empty()) {
    RoleName = msg.newName;
    RoleNamePinyin = msg.newNamePinyin;
  }
  engine::Log::Info("ChangePlayerNameResult:" + std::to_string(msg.result));
  // Raised for success and refusal alike, after the fields are set, so a listener that reads
  // RoleName already sees the new one.
  if (!RoleEvent::OnChangePlayerName.Empty()) RoleEvent::OnChangePlayerName.Raise(msg.result);
}

// --- School ----------------------------------------------------------------------------------

void RoleMgr::JoinMenpai(int menpai) {
  if (cfg::MenPaiCfg::Get(menpai) == nullptr) {
    engine::Log::Error("[RoleMgr.JoinMenpai]menpai is not exist, menpai=" + std::to_string(menpai));
    return;
  }
  // A school can be chosen only while the task for it is in progress. No value means the task is
  // not active, which is logged apart from a task in the wrong state. These refusals are only
  // logged and raise no event.
  const std::optional<int> state = hub::Tasks().GetTaskState(cfg::Consts::TASK_CFG_ID_JOIN_MENPAI);
  if (!state) {
    engine::Log::Error("[RoleMgr.JoinMenpai]select menpai task is not active");
    return;
  }
  if (*state != kTaskInProgress) {
    engine::Log::Error("[RoleMgr.JoinMenpai]select menpai task state is wrong");
    return;
  }
  role::msg::CJoinMenpai req;
  req.menpai = menpai;
  OnlineMgr::Ins().Send<role::msg::SJoinMenpai>(req);
}

void RoleMgr::OnSJoinMenpai(role::msg::SJoinMenpai& msg) {
  // The school is taken from the reply, not from the request, so MenPai changes only once the
  // server has answered.
  MenPai = msg.menpai;
  if (!RoleEvent::OnJoinMenpai.Empty()) RoleEvent::OnJoinMenpai.Raise();
}

// --- Sex -------------------------------------------------------------------------------------

void RoleMgr::ChangeSTranSex() {
  // One item is enough to ask. Nothing is removed from the bag here.
  if (hub::Bag().GetItemNum(cfg::Consts::TRAN_SEX_ITEM_CFG_ID) < 1) {
    engine::Log::Error("[RoleMgr.ChangeSTranSex] not have tran sex item");
    return;
  }
  OnlineMgr::Ins().Send<role::msg::STranSex>(role::msg::CTranSex{});
}

void RoleMgr::OnSTranSex(role::msg::STranSex& msg) {
  const cfg::RoleCfg* row = cfg::RoleCfg::Get(msg.roleCfgId);
  // With an unknown role config neither field changes and no event is raised, so RoleCfgId and
  // IsMale stay in step with each other.
  if (row == nullptr) {
    engine::Log::Error("[RoleMgr.OnSTranSex] roleCfgId is not exist, roleCfgId=" +
                       std::to_string(msg.roleCfgId));
    return;
  }
  RoleCfgId = msg.roleCfgId;
  // The sex of the new body, as the login reads it: never a flip of what was held.
  IsMale = row->gender == 1;
  if (!RoleEvent::OnSTranSex.Empty()) RoleEvent::OnSTranSex.Raise();
}

// --- Names of schools and sexes ----------------------------------------------------------------

std::string RoleMgr::GetMenPai(int menPai, bool isTTS) const {
  // Schools 1 to 4 have their names in the table. Outside that range 0 and 6 have fixed texts and
  // any other number, such as 5 or -1, gives an empty string without a log.
  if (menPai >= 1 && menPai <= 4) {
    const cfg::MenPaiCfg* row = cfg::MenPaiCfg::Get(menPai);
    if (row == nullptr) {
      engine::Log::Error("[RoleMgr.GetMenPai] menpai is not exist, menpai=" +
                         std::to_string(menPai));
      return "";
    }
    return isTTS ? Utils::GetTTSText(row->name, row->pinyin) : row->name;
  }
  // Zero serves as the mark for no text found, so it must not be the id of a real text.
  int text = 0;
  if (menPai == 0) text = TTS_MENPAI_NULL;
  if (menPai == 6) text = TTS_MENPAI_ALL;
  if (text == 0) return "";
  return isTTS ? Utils::GetTTSText(text) : Utils::GetString(text);
}

std::string RoleMgr::whichSex(int sex, bool isTTS) const {
  // Sexes are numbered as in the config rows, 1 male and 2 female; anything else gives an empty
  // string. GetSex maps its flag to these numbers and so never meets that case.
  if (sex != 1 && sex != 2) return "";
  const int text = sex == 1 ? TTS_SEX_NAN : TTS_SEX_NV;
  return isTTS ? Utils::GetTTSText(text) : Utils::GetString(text);
}

std::string RoleMgr::GetSex(bool isMale, bool isTTS) const {
  return whichSex(isMale ? 1 : 2, isTTS);
}
