// chapter.msg (module 0x20): the team story instances. The server keeps the entries left per
// chapter and the chapter each role is in, and reports them; the client asks to start a chapter
// at one of its levels (a team leader, for the whole team) and to leave it. Chapters are named
// by their cfg::ChapterCfg key, levels by their zero-based index in the chapter's level list.
//
// `C` messages go from the client to the server, `S` messages the other way. The type ids are
// the server's and must not change. A map key that arrives twice in one SChapter makes the
// codec raise (the network layer logs the message and drops it).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <tuple>

#include "engine/Fields.h"
#include "net/Message.h"

namespace Net {
class MessageRegistry;
}

namespace chapter::msg {

// The whole chapter state of the role: entries left per chapter, and the chapter it is in.
struct SChapter : Net::MessageOf<SChapter, 0x2000000> {
  std::map<std::int32_t, std::int32_t> mapLeftTimes;  // chapter id -> entries left
  std::int32_t startedChapterCfgId = 0;               // 0: in none
  std::int32_t startedChapterLevelIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&SChapter::mapLeftTimes, &SChapter::startedChapterCfgId,
                        &SChapter::startedChapterLevelIndex>{};
};

// A team leader starts a chapter at a level for the team; the answer is SStartChapter.
struct CStartChapter : Net::MessageOf<CStartChapter, 0x2000001> {
  std::int32_t chapterCfgId = 0;
  std::int32_t chapterLevelIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&CStartChapter::chapterCfgId, &CStartChapter::chapterLevelIndex>{};
};

// The answer to a start, sent to the team: the members for whom the chapter is not open and
// those with no entries left (both empty and result Normal: started).
struct SStartChapter : Net::MessageOf<SStartChapter, 0x2000002> {
  static constexpr std::int32_t Normal = 0;
  static constexpr std::int32_t NeedMoreMember = 1;
  std::int32_t chapterCfgId = 0;
  std::int32_t chapterLevelIndex = 0;
  std::set<std::int64_t> setNotOpenRoleId;
  std::set<std::int64_t> setNoTimesRoleId;
  std::int32_t result = Normal;
  static constexpr auto fields =
      engine::FieldList<&SStartChapter::chapterCfgId, &SStartChapter::chapterLevelIndex,
                        &SStartChapter::setNotOpenRoleId, &SStartChapter::setNoTimesRoleId,
                        &SStartChapter::result>{};
};

// Leave the chapter the role is in; the answer is SLeaveChapter. An empty body.
struct CLeaveChapter : Net::MessageOf<CLeaveChapter, 0x2000003> {};

// The role has left its chapter. An empty body.
struct SLeaveChapter : Net::MessageOf<SLeaveChapter, 0x2000004> {};

// One chapter's entries left have changed.
struct SChapterTimesChanged : Net::MessageOf<SChapterTimesChanged, 0x2000005> {
  std::int32_t chapterCfgId = 0;
  std::int32_t leftTimes = 0;
  static constexpr auto fields =
      engine::FieldList<&SChapterTimesChanged::chapterCfgId, &SChapterTimesChanged::leftTimes>{};
};

// A level of a chapter has been completed.
struct SChapterFinished : Net::MessageOf<SChapterFinished, 0x2000006> {
  std::int32_t chapterCfgId = 0;
  std::int32_t chapterLevelIndex = 0;
  static constexpr auto fields =
      engine::FieldList<&SChapterFinished::chapterCfgId, &SChapterFinished::chapterLevelIndex>{};
};

void Register(Net::MessageRegistry& registry);

}  // namespace chapter::msg
