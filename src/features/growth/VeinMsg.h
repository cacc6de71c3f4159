// vein.msg (module 0x4a): the role's veins. The server pushes the level of each vein by its
// property type (SVeinTypeLevel) and the break reached (SVeinBreak); the client asks to raise
// one vein (CUplevelVein) or all veins at once (CAllUplevelVein), and the server answers each
// with the levels it added.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's: 0x4a00000 plus the message's place in the family. A map that repeats a property
// type fails the whole message.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace vein::msg {

// The level of every vein, by property type (replaces the levels held).
struct SVeinTypeLevel : Net::MessageOf<SVeinTypeLevel, 0x4a00000> {
  std::map<std::int32_t, std::int32_t> maptypelevel;
  static constexpr auto fields = engine::FieldList<&SVeinTypeLevel::maptypelevel>{};
};

struct CUplevelVein : Net::MessageOf<CUplevelVein, 0x4a00001> {
  std::int32_t proptype = 0;
  static constexpr auto fields = engine::FieldList<&CUplevelVein::proptype>{};
};

// One vein raised by addlevel levels.
struct SUpLevelVein : Net::MessageOf<SUpLevelVein, 0x4a00002> {
  std::int32_t proptype = 0;
  std::int32_t addlevel = 0;
  static constexpr auto fields =
      engine::FieldList<&SUpLevelVein::proptype, &SUpLevelVein::addlevel>{};
};

struct CAllUplevelVein : Net::MessageOf<CAllUplevelVein, 0x4a00003> {};

// The answer to raising all veins: maxlevel, every vein is at its limit; itemlow, the items
// ran out; maptypeaddlevel, the levels added per property type.
struct SAllUpLevelVein : Net::MessageOf<SAllUpLevelVein, 0x4a00004> {
  bool maxlevel = false;
  bool itemlow = false;
  std::map<std::int32_t, std::int32_t> maptypeaddlevel;
  static constexpr auto fields =
      engine::FieldList<&SAllUpLevelVein::maxlevel, &SAllUpLevelVein::itemlow,
                        &SAllUpLevelVein::maptypeaddlevel>{};
};

// The break reached: a cfg::VeinBreakCfg id (0 or less: none).
struct SVeinBreak : Net::MessageOf<SVeinBreak, 0x4a00005> {
  std::int32_t breakLevelId = 0;
  static constexpr auto fields = engine::FieldList<&SVeinBreak::breakLevelId>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace vein::msg
