#pragma once
// RoleProvider: the role subsystem's answers to the hub's role questions, read from the role
// manager's record at each call (the manager may be replaced in tests).

#include "hub/IRole.h"

namespace role {

class RoleProvider : public hub::IRole {
 public:
  std::int64_t RoleId() override;
  std::string Name() override;
  int Level() override;
  bool IsMale() override;
  int RoleCfgId() override;
  std::string GetPostfix() override;
  int MapCfgId() override;
  float PosX() override;
  float PosZ() override;
  bool IsRoleControllable() override;
  void EnableRoleController(bool enabled) override;
  bool Teleport(int spotCfgId) override;
  bool EnterMap(int mapCfgId) override;
  void StartNavigate() override;
  void StopNavigate() override;
  void Move(float x, float z) override;
  void EnteredMap(int mapCfgId) override;
  std::string GetMapTTSText() override;
  bool IsTeleporting() override;
  bool IsShowingLoginNotice() override;
  std::int64_t Exp() override;
  int MenPai() override;
  std::string GetMenPai(int menPai, bool isTTS) override;
  bool NewMist() override;
  void SetNewMist(bool newMist) override;
  float LastOperationTime() override;
  void RecordLastOperationTime() override;
  int FestivalActivityId() override;
  int GetProp(int propType) override;
  std::vector<int> GetCombatList() override;
  std::string GetCombatChangeTTSText() override;
  void UpdateCombat() override;
  int GetEvaluate(int type, int value, int level) override;
  bool BindOtherLoginType(int type, const Share::Octets& data) override;
  bool GetRoleCombatInfo(std::int64_t targetRoleId) override;
  bool MoneyEnough(int currency, std::int64_t count) override;
  bool IsDroping() override;
  void AddLevelUpBuddy(int buddyCfgId) override;
  void ClearLevelUpSum() override;
  void AddLevelUpPanelToViewQueue() override;
  // What the role panel reads and asks.
  std::string NamePinyin() override;
  int MaxLevel() override;
  int Combat() override;
  std::int64_t Copper() override;
  std::int64_t Silver() override;
  int Gold() override;
  int GoldLeaf() override;
  int Glory() override;
  int Vigour() override;
  int DreamPoint() override;
  int Bully() override;
  int MaxBully() override;
  int Brotherhood() override;
  int MaxBrotherhood() override;
  int Kind() override;
  int MaxKind() override;
  std::string GetSex(bool isMale, bool isTTS) override;
  bool ChangeSTranSex() override;
  void ChangePlayerNameInputEnd2(const std::string& name) override;
};

// The role row's Install: puts the role's answers into the hub.
void Install();

}  // namespace role
