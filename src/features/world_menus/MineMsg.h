// mine.msg (module 0x15): offline training. The server keeps the role's training time and the
// training place it is in, moves it in and out and ends the training; the client asks to start
// training at a place and to leave it. Places are named by their cfg::TrainCfg key; times are
// seconds. CBattleFinishedForMine, CBuyTrainTime, CTrainPause and CTrainResume are part of the
// family but never sent by this client.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace mine::msg {

struct CBattleFinishedForMine : Net::MessageOf<CBattleFinishedForMine, 0x1500000> {};

// The role's training state: the place it trains at (0: none) and the time left.
struct STrain : Net::MessageOf<STrain, 0x1500001> {
  std::int32_t trainCfgId = 0;
  std::int32_t leftTime = 0;
  static constexpr auto fields = engine::FieldList<&STrain::trainCfgId, &STrain::leftTime>{};
};

// The training time has run out.
struct STrainTimeOut : Net::MessageOf<STrainTimeOut, 0x1500002> {};

// Leave the training place; the answer is STrainGoOut.
struct CTrainGoOut : Net::MessageOf<CTrainGoOut, 0x1500003> {};

// The role has left the training place.
struct STrainGoOut : Net::MessageOf<STrainGoOut, 0x1500004> {
  std::int32_t leftTime = 0;
  static constexpr auto fields = engine::FieldList<&STrainGoOut::leftTime>{};
};

// The server has put the role out of the training place.
struct STrainKickOut : Net::MessageOf<STrainKickOut, 0x1500005> {
  std::int32_t leftTime = 0;
  static constexpr auto fields = engine::FieldList<&STrainKickOut::leftTime>{};
};

struct CBuyTrainTime : Net::MessageOf<CBuyTrainTime, 0x1500006> {
  std::int32_t amount = 0;
  static constexpr auto fields = engine::FieldList<&CBuyTrainTime::amount>{};
};

struct SBuyTrainTime : Net::MessageOf<SBuyTrainTime, 0x1500007> {
  std::int32_t amount = 0;
  static constexpr auto fields = engine::FieldList<&SBuyTrainTime::amount>{};
};

// Start training at a place; the answer is SStartTrain.
struct CStartTrain : Net::MessageOf<CStartTrain, 0x1500008> {
  std::int32_t trainCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CStartTrain::trainCfgId>{};
};

// The answer to a start: Success, or the reason it was refused.
struct SStartTrain : Net::MessageOf<SStartTrain, 0x1500009> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t trainCfgId = 0;
  std::int32_t leftTime = 0;
  std::int32_t result = Success;
  static constexpr auto fields =
      engine::FieldList<&SStartTrain::trainCfgId, &SStartTrain::leftTime, &SStartTrain::result>{};
};

struct CTrainPause : Net::MessageOf<CTrainPause, 0x150000a> {};

struct CTrainResume : Net::MessageOf<CTrainResume, 0x150000b> {};

void Register(Net::MessageRegistry& registry);

}  // namespace mine::msg
