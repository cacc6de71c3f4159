// task.msg (module 0x0a): the task family. Here its six dialogue-tree messages: a team leader's
// client reports the start of a task tree, each choice among two or more options and the end
// of the tree; the members' clients receive the same three facts from the server and play the
// tree in step. Trees and nodes are named by their cfg.LogicTreeCfg key (a tree by its root).
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change.
#pragma once

#include <cstdint>
#include <tuple>

#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace task::msg {

// The leader starts a task tree (its root node id); no reply comes.
struct CStartLogicTree : Net::MessageOf<CStartLogicTree, 0xa0000e> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = std::tuple{&CStartLogicTree::logicTreeCfgId};
};

// The member's leader started a task tree (its root node id).
struct SStartLogicTree : Net::MessageOf<SStartLogicTree, 0xa0000f> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = std::tuple{&SStartLogicTree::logicTreeCfgId};
};

// The leader's tree took an option: the tree's root, the node that offered the options and the
// index of the chosen one in that node's option list, from 0; no reply comes.
struct CLogicTreeOpt : Net::MessageOf<CLogicTreeOpt, 0xa00010> {
  std::int32_t rootLogicTreeCfgId = 0;
  std::int32_t curLogicTreeCfgId = 0;
  std::int32_t optIdx = 0;
  static constexpr auto fields =
      std::tuple{&CLogicTreeOpt::rootLogicTreeCfgId, &CLogicTreeOpt::curLogicTreeCfgId,
                 &CLogicTreeOpt::optIdx};
};

// The member's leader took an option (same fields).
struct SLogicTreeOpt : Net::MessageOf<SLogicTreeOpt, 0xa00011> {
  std::int32_t rootLogicTreeCfgId = 0;
  std::int32_t curLogicTreeCfgId = 0;
  std::int32_t optIdx = 0;
  static constexpr auto fields =
      std::tuple{&SLogicTreeOpt::rootLogicTreeCfgId, &SLogicTreeOpt::curLogicTreeCfgId,
                 &SLogicTreeOpt::optIdx};
};

// The leader's task tree reached its end (its root node id); no reply comes.
struct CEndLogicTree : Net::MessageOf<CEndLogicTree, 0xa00012> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = std::tuple{&CEndLogicTree::logicTreeCfgId};
};

// The member's leader finished a task tree (its root node id).
struct SEndLogicTree : Net::MessageOf<SEndLogicTree, 0xa00013> {
  std::int32_t logicTreeCfgId = 0;
  static constexpr auto fields = std::tuple{&SEndLogicTree::logicTreeCfgId};
};

void Register(Net::MessageRegistry& registry);

}  // namespace task::msg
