#pragma once
// IChapters: what the chapter model answers (the team story instances): the entries left per
// chapter, the chapter the role is in, whether a chapter level is open to the role, and the
// request to leave the chapter. Also the parameter with which the chapter screen is opened by
// name (ViewManager::ShowView("ChapterPanel", -1, ShowChapterParam{...})), so that the panel
// that opens it needs nothing of the chapters' feature.

#include <optional>

#include "engine/NotAvailable.h"
#include "hub/Hub.h"

namespace hub {

// The chapter screen's parameter: the chapter (a cfg::ChapterCfg id) and the zero-based index
// of its level.
struct ShowChapterParam {
  int chapterCfgId = 0;
  int chapterLevelIndex = 0;
};

class IChapters {
 public:
  static constexpr const char* kProvider = "Chapters";
  static constexpr const char* kAnsweredBy = "ChapterMgr";
  virtual ~IChapters();  // defined in Hub.cpp, with the vtable and the defaults

  // The entries left today into a chapter (0 for one the server never named); none while the
  // chapters are not known.
  virtual std::optional<int> ChapterLeftTimes(int /*chapterCfgId*/) {
    engine::NotAvailable("ChapterMgr.GetChapterLeftTimes");
    return std::nullopt;
  }
  // The chapter the role is in (0: none) and the index of its level.
  virtual int StartedChapterCfgId() { return 0; }
  virtual int StartedChapterLevelIndex() { return 0; }
  // The chapter's function is open and the role's level reaches the level's limit.
  virtual bool IsChapterOpened(int /*chapterCfgId*/, int /*chapterLevelIndex*/) { return false; }
  // Asks to leave the chapter the role is in; false when nothing was sent (not in a chapter:
  // no answer will come).
  virtual bool LeaveChapter() {
    engine::NotAvailable("ChapterMgr.LeaveChapter");
    return false;
  }
};

// The installed provider, or the defaults above.
IChapters& Chapters();

}  // namespace hub
