// recall.msg (module 0x1f): the recall family. The server unlocks recall stages (story memories,
// cfg.RecallCfg rows), marks the ones beaten, counts the recalls left and starts a stage's
// battle once the client has played its dialogue tree.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. A set on the wire (a count, then the ids) carries no order.
#pragma once

#include <cstdint>
#include <set>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace recall::msg {

// The whole recall state, pushed by the server.
struct SRecall : Net::MessageOf<SRecall, 0x1f00000> {
  std::set<std::int32_t> setOpenedRecallCfgId;
  std::set<std::int32_t> setCrushRecallCfgId;
  std::int32_t leftTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SRecall::setOpenedRecallCfgId, &SRecall::setCrushRecallCfgId,
                        &SRecall::leftTimes>{};
};

// Start the recall of an opened stage; SStartRecall answers.
struct CStartRecall : Net::MessageOf<CStartRecall, 0x1f00001> {
  std::int32_t recallCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CStartRecall::recallCfgId>{};
};

struct SStartRecall : Net::MessageOf<SStartRecall, 0x1f00002> {
  static constexpr std::int32_t Success = 0;
  static constexpr std::int32_t InTeam = 1;
  std::int32_t recallCfgId = 0;
  std::int32_t result = 0;
  static constexpr auto fields =
      engine::FieldList<&SStartRecall::recallCfgId, &SStartRecall::result>{};
};

// The started stage's tree has ended: the client is ready for its battle.
struct CReadyForRecallBattle : Net::MessageOf<CReadyForRecallBattle, 0x1f00003> {};

struct SReadyForRecallBattle : Net::MessageOf<SReadyForRecallBattle, 0x1f00004> {};

struct SRecallTimesChanged : Net::MessageOf<SRecallTimesChanged, 0x1f00005> {
  std::int32_t leftTimes = 0;
  static constexpr auto fields = engine::FieldList<&SRecallTimesChanged::leftTimes>{};
};

struct SRecallOpened : Net::MessageOf<SRecallOpened, 0x1f00006> {
  std::int32_t recallCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRecallOpened::recallCfgId>{};
};

struct SRecallCrushed : Net::MessageOf<SRecallCrushed, 0x1f00007> {
  std::int32_t recallCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SRecallCrushed::recallCfgId>{};
};

// Adds the eight classes to the registry.
void Register(Net::MessageRegistry& registry);

}  // namespace recall::msg
