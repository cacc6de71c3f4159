/*
 * Plays the chase as coroutines over scene objects whose x positions are the game's state. onShow
 * starts the introduction, which leads to StartGame; that builds the track and starts the movers,
 * the sounds and the time limit. Taps, the idle check in Tick and hits write moveSpeed and
 * dogMoveSpeed, and the movers read them on each pass. simpleTap and swipEnd gate the input,
 * closed until the game starts and during a hit's hold. Goal, catch and time limit all end in
 * Finish, which sends one outcome, while a refused entry closes the panel without one.
 */
#include "features/home/HomegamePanel.h"

#include <algorithm>
#include <cstring>

#include "app/Utils.h"
#include "audio/Audio.h"
#include "audio/AudioController.h"
#include "config/Consts.h"
#include "config/HomeTables.h"
#include "config/MapTables.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "features/home/HomeMgr.h"
#include "features/home/HomegameMgr.h"
#include "shell/Turn.h"
#include "ui/ViewManager.h"

namespace home {

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::Vector3;

constexpr const char* kUp = "upBlock";
constexpr const char* kDown = "downBlock";
constexpr const char* kEnd = "end";
constexpr const char* kBlank = "blankBlock";

// A handle can still lead to an object that has been asked to go, so both are checked.
bool Live(const Handle<SceneObject>& o) {
  return o && !o->IsDestroyRequested();
}

bool Quick(const engine::Gesture& g) {
  return g.deltaTime * 1000.0f <= static_cast<float>(cfg::Consts::TOUCH_MIN_TIME);
}

SceneObject* FindNamed(SceneObject& under, const std::string& name) {
  for (SceneObject* c : under.Children()) {
    if (c->Name() == name) return c;
    if (SceneObject* found = FindNamed(*c, name)) return found;
  }
  return nullptr;
}

// The scene's runner: a root of that name, or the first object of that name below a root.
SceneObject* FindRunner() {
  if (SceneObject* root = engine::Engine::Find("role")) return root;
  for (SceneObject* root : engine::Engine::Roots())
    if (SceneObject* found = FindNamed(*root, "role")) return found;
  return nullptr;
}

void MoveX(SceneObject& o, float by) {
  Vector3 p = o.Position();
  p.x += by;
  o.SetPosition(p);
}

}  // namespace

void HomegamePanel::OnCreated() {
  View::OnCreated();
  ViewManager::GetInstance().addView(this);
}

std::vector<int> HomegamePanel::TakeSounds() {
  std::vector<int> out;
  out.swap(mSounds);
  return out;
}

std::vector<SceneObject*> HomegamePanel::Active(const char* tag) const {
  std::vector<SceneObject*> out;
  for (const Tagged& t : mTrack)
    if (std::strcmp(t.tag, tag) == 0 && Live(t.obj) && t.obj->ActiveInHierarchy())
      out.push_back(t.obj.Get());
  return out;
}

void HomegamePanel::onShow(const std::any&, ui::ViewType, ui::ViewType) {
  HoldRoleControl();
  // mRow may be null here; StartGame checks it once, and the routines it starts rely on that.
  mRow = cfg::HomegameConstCfg::First();
  moveSpeed = 0;
  dogMoveSpeed = 0;
  gameResult = false;
  simpleTap = false;
  swipEnd = false;
  mRunning = false;
  mResultSent = false;
  std::string text;
  if (!HomeMgr::Instance().hasPlayedGame()) text = Utils::GetTTSText(TTS_GUIDE) + ",";
  text += Utils::GetTTSText(TTS_CLICK_SCREEN);
  time = engine::Clock::RealTime();
  // A refusal in a team may come while the introduction speaks: it is heard from the start.
  Join(HomegameEvent::OnEnterHomegame, [this](int result) { OnEnterHomegame(result); });
  StartRoutine("introduce", introduce(std::move(text)));
}

// text is taken by value because the coroutine outlives the call in onShow that made the string.
engine::Routine HomegamePanel::introduce(std::string text) {
  // The map's name comes first (its pop-up may still wait for the voice): the introduction
  // waits for its turn beside the pop-ups, so that neither cuts the other.
  co_await shell::UntilTurn(shell::LineKind::Unasked, [] { return !shell::PopUpSpeaks(); });
  // The game starts once the introduction has been heard, also when the voice refused it.
  ThenWhileShown(SpeakTip(text), [this] { StartGame(); });
}

void HomegamePanel::onHide(ui::ViewType) {
  mRunning = false;
  simpleTap = false;
  swipEnd = false;
  StopAllRoutines();
}

void HomegamePanel::StartGame() {
  if (mRow == nullptr) {
    engine::Log::Error("[HomegamePanel.StartGame] no HomegameConstCfg row");
    return;
  }
  simpleTap = true;
  swipEnd = true;
  // Empties role and dog as well, so it has to come before they are set.
  ClearTrack();
  const cfg::MapCfg* map = cfg::MapCfg::Get(mRow->mapId);
  mOriginZ = map ? map->bornZ : 0.0f;
  SceneObject* runner = FindRunner();
  if (runner == nullptr) {
    engine::Log::Error("[HomegamePanel.StartGame] the scene has no runner \"role\"");
    runner = SceneObject::Create("role");
    runner->SetPosition(Vector3(0, 1, mOriginZ));
    // A runner made here belongs to the track and goes with the next ClearTrack; one found in the
    // scene is not listed, so it stays.
    mTrack.push_back({Handle<SceneObject>(runner), "role"});
  }
  role = Handle<SceneObject>(runner);
  SceneObject* d = SceneObject::Create("dog");
  d->SetPosition(Vector3(-25, 1, runner->Position().z));
  dog = Handle<SceneObject>(d);
  mTrack.push_back({dog, "dog"});
  time = engine::Clock::RealTime();
  OnBornProp();
  mRunning = true;
  engine::Log::Info("[HomegamePanel.StartGame] the chase starts");
  StartRoutine("dogMove", dogMove());
  StartRoutine("barrierMove", barrierMove());
  StartRoutine("dogAudio", dogAudio());
  StartRoutine("barrierAudio", barrierAudio());
  StartRoutine("gameTimeout", gameTimeout());
  JoinSwipe([this](const engine::Gesture& g) { OnSwipeEnd(g); });
  JoinGesture(engine::GestureKind::SimpleTap,
              [this](const engine::Gesture& g) { OnTap(false, g); });
  JoinGesture(engine::GestureKind::DoubleTap, [this](const engine::Gesture& g) { OnTap(true, g); });
  Join(HomegameEvent::OnStartGame, [this](bool starting) { OnStartGame(starting); });
}

void HomegamePanel::ClearTrack() {
  for (Tagged& t : mTrack)
    if (Live(t.obj)) t.obj->Destroy();
  mTrack.clear();
  dog = role = blankBlock = upBlock = downBlock = end = Handle<SceneObject>();
}

// tag is kept as a pointer, so it must be a constant that outlives the track.
SceneObject* HomegamePanel::MakeBlock(const char* tag, Vector3 at, Vector3 scale) {
  SceneObject* o = SceneObject::Create(tag);
  o->SetPosition(at);
  o->SetLocalScale(scale);
  mTrack.push_back({Handle<SceneObject>(o), tag});
  return o;
}

// Positions are spaced along x from -10: with a unitDistance of 20, position 1 stands at 10 and
// position 3 at 50. Keys are looked up from 1 to the map's size, so they must run without gaps: of
// 1, 2 and 5, the 5 would not be reached. A missing number or an unknown kind leaves its place
// empty.
void HomegamePanel::OnBornProp() {
  bornPosList = HomegameMgr::Instance().GetBornPos();
  const float ox = -10.0f;
  const float oz = mOriginZ;
  const int offset = mRow->updownBlockOffsetdis;
  const int count = static_cast<int>(bornPosList.size());
  for (int k = 1; k <= count; ++k) {
    auto it = bornPosList.find(k);
    if (it == bornPosList.end()) continue;
    const float x = ox + static_cast<float>(static_cast<long long>(k) * mRow->unitDistance);
    switch (it->second) {
      case 0:
        blankBlock = Handle<SceneObject>(MakeBlock(kBlank, Vector3(x, 1, oz), Vector3(1, 1, 1)));
        blankBlock->SetActive(false);
        break;
      case 1:
        upBlock = Handle<SceneObject>(
            MakeBlock(kUp, Vector3(x, 1, oz + static_cast<float>(offset)), Vector3(1, 1, 10)));
        break;
      case 2:
        downBlock = Handle<SceneObject>(MakeBlock(
            kDown, Vector3(x, 1, oz - static_cast<float>(offset) + 1), Vector3(1, 1, 10)));
        break;
      case 3:
        end = Handle<SceneObject>(MakeBlock(kEnd, Vector3(x, 1, oz + 1), Vector3(1, 1, 20)));
        return;
      default:
        break;
    }
  }
}

void HomegamePanel::Tick() {
  SpokenPanel::Tick();
  if (!mRunning || mRow == nullptr) return;
  // During the game only taps renew time, so swipes do not keep the run going. With moveSpeed at 0
  // the track stands and the dog is left with its bare chaseSpeed.
  if (engine::Clock::RealTime() - time > kIdleSeconds) {
    moveSpeed = 0;
    dogMoveSpeed = mRow->chaseSpeed;
  }
}

void HomegamePanel::OnTap(bool twice, const engine::Gesture& gesture) {
  if (!simpleTap || !Quick(gesture) || mRow == nullptr) return;
  StartRoutine(PlayOnce(mRow->clickScreenAudio, {}));
  // moveSpeed itself is not capped; the cap applies where it is used. With clickSpeedUp 2,
  // rolemaxSpeed 6 and chaseSpeed -4, one single and two double taps give 10, the track moves at
  // 6, and the dog gets 6 less 4, so 2, which dogMove turns into falling back.
  moveSpeed += (twice ? 2.0f : 1.0f) * mRow->clickSpeedUp;
  if (moveSpeed > 0) dogMoveSpeed = std::min(moveSpeed, mRow->rolemaxSpeed) + mRow->chaseSpeed;
  time = engine::Clock::RealTime();
}

void HomegamePanel::OnSwipeEnd(const engine::Gesture& gesture) {
  if (!swipEnd || !Quick(gesture) || mRow == nullptr || !Live(role)) return;
  float z;
  if (gesture.swipe == engine::SwipeDirection::Down) {
    StartRoutine(PlayOnce(mRow->eludeUpBlockAudio, {}));
    z = kDuckZ;
  } else if (gesture.swipe == engine::SwipeDirection::Up) {
    StartRoutine(PlayOnce(mRow->eludeDownBlockAudio, {}));
    z = kJumpZ;
  } else {
    return;
  }
  // The runner keeps this lane until the next swipe down or up.
  Vector3 p = role->Position();
  p.z = z;
  role->SetPosition(p);
  if (Live(dog)) {
    Vector3 q = dog->Position();
    q.z = z;
    dog->SetPosition(q);
  }
}

void HomegamePanel::OnEnterHomegame(int result) {
  if (result != homegame::msg::SEnterHomegame::InTeam) return;
  // Refused in a team: the panel closes and no outcome is sent. It closes before the refusal
  // is said, so that the introduction this cuts short starts no game.
  mRunning = false;
  simpleTap = swipEnd = false;
  StopAllRoutines();
  Hide();
  Say(Utils::GetTTSText(TTS_IN_TEAM));
}

void HomegamePanel::OnStartGame(bool isstarting) {
  if (isstarting) Say(Utils::GetTTSText(TTS_STARTGAME));
}

void HomegamePanel::Finish(bool won) {
  if (mResultSent) return;
  mResultSent = true;
  mRunning = false;
  StopAllRoutines();
  moveSpeed = 0;
  gameResult = won;
  HomegameMgr::Instance().GameResult(won);
  // The engine's one-shot cue plays the sound out and gives it back after the panel hides.
  const int sound = won ? mRow->successAudio : mRow->loseAudio;
  mSounds.push_back(sound);
  AudioController::PlayAudio(sound, 1.0f, 0.0f, "");
  simpleTap = swipEnd = false;
  Say(Utils::GetTTSText(won ? TTS_SCUCESS : TTS_LOSE));
  Hide();
}

void HomegamePanel::Hit(Handle<SceneObject> barrier, int audioId) {
  mSounds.push_back(audioId);
  AudioController::PlayAudio(audioId, 1.0f, 0.0f, "");
  // The track stops but dogMove goes on with the bare chaseSpeed, so the dog can catch the runner
  // during the hold.
  moveSpeed = 0;
  dogMoveSpeed = mRow->chaseSpeed;
  StartRoutine(Continue(std::move(barrier), Say(Utils::GetTTSText(TTS_HOLDTIME))));
}

engine::Routine HomegamePanel::PlayOnce(int audioId, Handle<SceneObject> at) {
  mSounds.push_back(audioId);
  AudioController* ac = AudioController::Instance();
  AudioPtr audio = ac && audioId > 0 ? ac->Create(audioId, at.Get(), {}, "") : nullptr;
  if (!audio) {
    // The wait keeps a caller that repeats this in a loop, such as dogAudio, from spinning within
    // one frame.
    co_await engine::NextFrame();
    co_return;
  }
  audio->Play();
  engine::RoutineHandle once = audio->WaitPlayOnce();
  while (!once.Done()) co_await engine::NextFrame();
  // Asked for anew, since the controller may have gone while the sound played.
  if (AudioController* again = AudioController::Instance()) again->Release(audio);
}

float HomegamePanel::Gap() const {
  if (!Live(role) || !Live(dog)) return 0;
  return role->Position().x - dog->Position().x;
}

// Uses role unchecked: call it only while Live(role) holds.
float HomegamePanel::Dx(const SceneObject& o) const {
  return o.Position().x - role->Position().x;
}

engine::Routine HomegamePanel::dogMove() {
  dogMoveSpeed = mRow->chaseSpeed;
  bool first = true;
  while (Live(dog) && Live(role)) {
    // Within 1 behind the runner, or past it within a step: caught.
    if (!first && Gap() < 1) {
      Finish(false);
      co_return;
    }
    first = false;
    if (Gap() <= 0.5f) co_return;
    // The minus makes a positive dogMoveSpeed widen the gap and a negative one close it: at gap
    // 10, speed -4 over 0.5 s moves the dog 2 forward, to gap 8.
    MoveX(*dog, -dogMoveSpeed * static_cast<float>(engine::Clock::DeltaTime()));
    co_await engine::Seconds(0.01);
  }
}

engine::Routine HomegamePanel::barrierMove() {
  while (Live(role)) {
    const float s = moveSpeed < mRow->rolemaxSpeed ? moveSpeed : mRow->rolemaxSpeed;
    // Fixed before the loops, so a hit that sets moveSpeed to 0 does not keep the rest of the
    // track from moving by the same amount in this frame.
    const float by = -s * static_cast<float>(engine::Clock::DeltaTime());
    const float rz = role->Position().z;
    // A barrier hits when the stretch it moved over in this frame meets the runner's band
    // (0, 1): a long frame cannot carry it through the runner unhit.
    for (SceneObject* up : Active(kUp)) {
      const float before = Dx(*up);
      MoveX(*up, by);
      const float dx = Dx(*up);
      // From 2 ahead, a step of 3 ends at -1 and still counts, while a barrier already at 0 or
      // behind does not. In height, a barrier at z -10 is 6 above a runner at kDuckZ and misses,
      // but one at kJumpZ is hit.
      if (dx < 1 && before > 0 && up->Position().z - rz < kUpHitHeight)
        Hit(Handle<SceneObject>(up), mRow->upBlockHitAudio);
    }
    for (SceneObject* down : Active(kDown)) {
      const float before = Dx(*down);
      MoveX(*down, by);
      const float dx = Dx(*down);
      // The height test is turned round: a runner at kJumpZ is 6 above a barrier at z -11 and
      // clears it, while one at kDuckZ is hit.
      if (dx < 1 && before > 0 && rz - down->Position().z < kDownHitHeight)
        Hit(Handle<SceneObject>(down), mRow->downBlockHitAudio);
    }
    if (Live(end)) {
      MoveX(*end, by);
      // There is no lower bound and no height test: the goal wins in either lane, also when a long
      // frame carries it past.
      if (Dx(*end) < 1) {
        Finish(true);
        co_return;
      }
    }
    co_await engine::NextFrame();
  }
}

engine::Routine HomegamePanel::dogAudio() {
  while (Live(dog) && Gap() > 0.5f) co_await PlayOnce(mRow->chaseAudio, dog);
}

// Sounds are awaited one by one, so those of this routine do not overlap. With a unitDistance of
// 20, a barrier 15 ahead is announced and one 35 ahead is not yet; a high barrier that the runner
// has ducked clear of stays silent.
engine::Routine HomegamePanel::barrierAudio() {
  const float range = static_cast<float>(mRow->unitDistance);
  while (Live(role)) {
    // The scan keeps what it listed; a barrier destroyed meanwhile is passed over.
    for (SceneObject* raw : Active(kUp)) {
      Handle<SceneObject> up(raw);
      if (!Live(up) || !Live(role)) continue;
      const float dx = Dx(*up);
      if (dx > 1 && dx < range && up->Position().z - role->Position().z < kUpHitHeight)
        co_await PlayOnce(mRow->upBlockAudio, up);
    }
    for (SceneObject* raw : Active(kDown)) {
      Handle<SceneObject> down(raw);
      if (!Live(down) || !Live(role)) continue;
      const float dx = Dx(*down);
      if (dx > 1 && dx < range && role->Position().z - down->Position().z < kUpHitHeight)
        co_await PlayOnce(mRow->downBlockAudio, down);
    }
    if (Live(end) && Live(role)) {
      const float dx = Dx(*end);
      if (dx > 1 && dx < range) {
        co_await PlayOnce(mRow->endAudio, end);
        co_await engine::NextFrame();
      }
    }
    co_await engine::NextFrame();
  }
}

engine::Routine HomegamePanel::Continue(Handle<SceneObject> barrier, TTSInfoPtr hitLine) {
  simpleTap = swipEnd = false;
  // Taken away so that barrierMove does not hit with it again when the run goes on.
  if (Live(barrier)) barrier->Destroy();
  // The hold lasts for the longer of the two waits: a line done 3 s after the hit holds for 3 s,
  // one done after 1 s for 2 s.
  co_await engine::Seconds(kHoldSeconds);
  // The hit is heard whole before the run is asked for again.
  if (hitLine) co_await UntilSpoken(hitLine);
  simpleTap = swipEnd = true;
  moveSpeed = 0.8f;
  Say(Utils::GetTTSText(TTS_CLICK_SCREEN));
}

// Finish stops all routines, this one too, so the limit does not fire after another ending.
engine::Routine HomegamePanel::gameTimeout() {
  co_await engine::Seconds(kGameTimeoutSeconds);
  Finish(false);
}

}  // namespace home
