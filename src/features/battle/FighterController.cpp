/*
 * Gives a fighter's body its size, place and voice, and computes timed moves along the ground.
 * Init has to run first: it stores the record, the height and the points that placing and speaking
 * then read. Speech goes through one slot, mAudioSpeak: Speak replaces it, ShutUp drops it and
 * WaitPlayOnce waits on it.
 */
#include "features/battle/FighterController.h"

#include <cmath>

#include "audio/AudioController.h"
#include "config/BattleTables.h"
#include "config/BuddyTables.h"
#include "config/RoleTables.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "features/battle/BattleMsg.h"

namespace battle {

namespace {

// The body height in world units from the fighter's configuration row (centimetres); a
// missing row or a type outside 0 to 4 answers nothing.
bool HeightOf(const msg::FighterInfo& info, float& height) {
  int cm = 0;
  switch (info.type) {
    case FighterController::Monster:
    case FighterController::Npc: {
      const cfg::MonsterCfg* row = cfg::MonsterCfg::Get(info.cfgId);
      if (row == nullptr) return false;
      cm = row->height;
      break;
    }
    case FighterController::Buddy: {
      const cfg::BuddyCfg* row = cfg::BuddyCfg::Get(info.cfgId);
      if (row == nullptr) return false;
      cm = row->height;
      break;
    }
    case FighterController::Player:
    case FighterController::PlayerBot: {
      const cfg::RoleCfg* row = cfg::RoleCfg::Get(info.cfgId);
      if (row == nullptr) return false;
      cm = row->height;
      break;
    }
    default:
      return false;
  }
  // A row height of 180 gives 1.8. The output is written only on success, so the caller's value
  // survives a false.
  height = static_cast<float>(cm) * 0.01f;
  return true;
}

// Monster and buddy rows share the four postfix fields, so one template serves both. A missing row
// and PostfixType::None both give an empty postfix.
template <class Row>
std::string PostfixOfRow(const Row* row, FighterController::PostfixType postfixType) {
  if (row == nullptr) return {};
  switch (postfixType) {
    case FighterController::PostfixType::Skill:
      return row->skillPostfix;
    case FighterController::PostfixType::Hit:
      return row->hitPostfix;
    case FighterController::PostfixType::Die:
      return row->diePostfix;
    case FighterController::PostfixType::Pant:
      return row->pantPostfix;
    case FighterController::PostfixType::None:
      break;
  }
  return {};
}

}  // namespace

void FighterController::Init(std::int64_t id, msg::FighterInfo* info) {
  type = Type::Fighter;
  mFighterInfo = info;
  float height = mHeight;
  // A null record skips the lookup. A failed lookup is logged only for types 0 to 4, where a row
  // is expected; either way the body keeps the mHeight it had.
  if (info != nullptr && !HeightOf(*info, height) && info->type >= Player &&
      info->type <= PlayerBot)
    engine::Log::Error("[FighterController.Init]no configuration row for fighter " +
                       std::to_string(id) + ", type=" + std::to_string(info->type) +
                       ", cfgId=" + std::to_string(info->cfgId));
  Id = id;
  mHeight = height;
  engine::SceneObject& go = Owner();
  mMouth = go.Find("root/mouth");
  mFeet = go.Find("root/feet");
  mArms = go.Find("root/arms");
  if (!mMouth || !mFeet || !mArms)
    engine::Log::Error(
        "[FighterController.Init]" + go.Name() +
        " lacks a point of root/mouth, root/feet or root/arms, id=" + std::to_string(id));
  // Scale and raise use the same half height: 1.8 gives a y scale of 0.9 and a y position of 0.9,
  // so a model reaching one unit below its origin stands at 0.
  go.SetLocalScale({1, height * 0.5f, 1});
  engine::Vector3 pos = go.Position();
  go.SetPosition({pos.x, height * 0.5f, pos.z});
}

std::string FighterController::GetPostfix(PostfixType postfixType) const {
  if (mFighterInfo == nullptr) return {};
  const msg::FighterInfo& info = *mFighterInfo;
  switch (info.type) {
    case Monster:
    case Npc:
      return PostfixOfRow(cfg::MonsterCfg::Get(info.cfgId), postfixType);
    case Buddy:
      return PostfixOfRow(cfg::BuddyCfg::Get(info.cfgId), postfixType);
    case Player:
    case PlayerBot: {
      // A worn mask replaces the role's voice, and a mask id without a row gives an empty postfix,
      // with no fallback to the role. For players postfixType plays no part.
      if (info.equipMaskId >= 1) {
        const cfg::MaskTypeCfg* mask = cfg::MaskTypeCfg::Get(info.equipMaskId);
        return mask != nullptr ? mask->postfix : std::string();
      }
      const cfg::RoleCfg* role = cfg::RoleCfg::Get(info.cfgId);
      return role != nullptr ? role->postfix : std::string();
    }
    default:
      return {};
  }
}

void FighterController::SetPos(engine::Vector3 pos) {
  Owner().SetPosition({pos.x, mHeight * 0.5f, pos.z});
}

engine::Vector3 FighterController::GetPos() const {
  engine::Vector3 pos = Owner().Position();
  pos.y = 0;
  return pos;
}

void FighterController::SetWavePos(engine::Vector3 pos) {
  engine::SceneObject* wave = waveGo.Get();
  if (wave == nullptr) return;
  engine::SceneObject* arms = mArms.Get();
  const float y = arms != nullptr ? arms->Position().y : mHeight * 0.5f;
  wave->SetPosition({pos.x, y, pos.z});
}

void FighterController::Speak(int audioCfgId, engine::Vector3 offset, PostfixType postfixType) {
  if (audioCfgId < 1) return;
  AudioController* ac = AudioController::Instance();
  if (!ac) return;
  // The old sound is released before its pointer is overwritten. If Create then gives null, the
  // fighter has no current speech.
  if (mAudioSpeak) ac->Release(mAudioSpeak);
  mAudioSpeak = ac->Create(audioCfgId, mMouth.Get(), offset, GetPostfix(postfixType));
  if (mAudioSpeak) mAudioSpeak->Play();
}

void FighterController::ShutUp() {
  if (!mAudioSpeak) return;
  if (AudioController* ac = AudioController::Instance()) ac->Release(mAudioSpeak);
  mAudioSpeak.reset();
}

engine::Routine FighterController::WaitPlayOnce() {
  if (!mAudioSpeak) {
    // With no speech the wait still takes one frame, so a caller looping on it yields.
    co_await engine::NextFrame();
    co_return;
  }
  engine::RoutineHandle played = mAudioSpeak->WaitPlayOnce();
  co_await played;
}

GroundMove::GroundMove(engine::Vector3 start, engine::Vector3 end, int moveTime)
    : from{start.x, 0, start.z}, to{end.x, 0, end.z} {
  engine::Vector3 diff = to - from;
  distance = diff.Magnitude();
  direction = distance > 0 ? diff * (1.0f / distance) : engine::Vector3{};
  // For 5 units in 500 ms the speed is 5 * 1000 / 500 = 10 units per second.
  speed = moveTime > 0 ? distance * 1000.0f / static_cast<float>(moveTime) : 0.0f;
}

bool GroundMove::Done(double seconds) const {
  // Speed is 0 both for a moveTime of 0 or less and for coinciding points, so such a move is done
  // from the start.
  return speed <= 0 || speed * seconds >= distance;
}

engine::Vector3 GroundMove::At(double seconds) const {
  // Prevents overshoot: at speed 10 over 5 units, 0.2 s gives a point 2 units along, and 0.5 s or
  // later gives the end point itself.
  if (Done(seconds)) return to;
  return from + direction * static_cast<float>(speed * seconds);
}

}  // namespace battle
