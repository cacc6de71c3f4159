// guide.msg (module 0x14): the beginner guides the server wants played (a whole list, or one at
// a time), the end of a guide, the set of opened game functions with its later openings and
// closings, and the player's school level. Guides are named by their cfg.GuideCfg key,
// functions by their cfg::Function id, school levels by their cfg.MenPaiLevelCfg key.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace guide::msg {

// The guides to play, in playing order; an id may come twice and is then played twice.
struct SGuides : Net::MessageOf<SGuides, 0x1400000> {
  std::vector<std::int32_t> listGuideCfgId;
  static constexpr auto fields = engine::FieldList<&SGuides::listGuideCfgId>{};
};

// One guide to play now.
struct SStartGuide : Net::MessageOf<SStartGuide, 0x1400001> {
  std::int32_t guideCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SStartGuide::guideCfgId>{};
};

// A guide that the client ends itself is done; no reply comes.
struct CFinishGuide : Net::MessageOf<CFinishGuide, 0x1400002> {
  std::int32_t guideCfgId = 0;
  static constexpr auto fields = engine::FieldList<&CFinishGuide::guideCfgId>{};
};

// The server has judged the running guide done (whatever id it names).
struct SFinishGuide : Net::MessageOf<SFinishGuide, 0x1400003> {
  std::int32_t guideCfgId = 0;
  static constexpr auto fields = engine::FieldList<&SFinishGuide::guideCfgId>{};
};

// The whole set of opened functions.
struct SFunctions : Net::MessageOf<SFunctions, 0x1400004> {
  std::set<std::int32_t> setFunction;
  static constexpr auto fields = engine::FieldList<&SFunctions::setFunction>{};
};

// One function has opened.
struct SOpenFunction : Net::MessageOf<SOpenFunction, 0x1400005> {
  std::int32_t function = 0;
  static constexpr auto fields = engine::FieldList<&SOpenFunction::function>{};
};

// One function has closed.
struct SCloseFunction : Net::MessageOf<SCloseFunction, 0x1400006> {
  std::int32_t function = 0;
  static constexpr auto fields = engine::FieldList<&SCloseFunction::function>{};
};

// The player's current school level (sent at login; no pop-up).
struct SMyMenPaiLevel : Net::MessageOf<SMyMenPaiLevel, 0x1400007> {
  std::int32_t menpailevelid = 0;
  static constexpr auto fields = engine::FieldList<&SMyMenPaiLevel::menpailevelid>{};
};

// The school level has changed (announced).
struct SMenPaiLevel : Net::MessageOf<SMenPaiLevel, 0x1400008> {
  std::int32_t menpailevelid = 0;
  static constexpr auto fields = engine::FieldList<&SMenPaiLevel::menpailevelid>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace guide::msg
