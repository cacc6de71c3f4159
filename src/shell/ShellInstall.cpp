#include "shell/ShellInstall.h"

#include <memory>

#include "app/AppServices.h"
#include "audio/Pinyin.h"
#include "engine/FileSystem.h"
#include "net/OnlineMgr.h"
#include "shell/ProjectUtils.h"
#include "shell/Settings.h"
#include "shell/ShellOnlineHooks.h"

namespace shell {

namespace {

class SettingsService : public app::ISettingsService {
 public:
  void Init() override { Settings::Instance().Init(); }
  int TTSSpeed() override { return Settings::Instance().GetTTSSpeed(); }
  int TTSSpeaker() override { return Settings::Instance().GetTTSSpeaker(); }
};

// The frame counter and the usage statistics are not shell services: their defaults stay.
class ProjectService : public app::IProjectService {
 public:
  void Init() override { ProjectUtils::Init(); }
  void PinyinLoad(const std::vector<std::uint8_t>& bytes) override {
    Pinyin::Instance().Load(bytes);
  }
};

}  // namespace

void Install() {
  // Secrets that an earlier release (or an interrupted move) left in the plain preferences are
  // moved now, before the first frame, rather than when start-up reaches Settings.Init. Without
  // a data folder there is nothing on disk to move, and the stores are left unopened so that
  // they open on the folder chosen later.
  if (!engine::FileSystem::DataDir().empty()) Settings::MigrateSecrets();
  app::AppServices::SetSettings(std::make_shared<SettingsService>());
  app::AppServices::SetProject(std::make_shared<ProjectService>());
  OnlineMgr::SetHooks(std::make_shared<ShellOnlineHooks>());
}

}  // namespace shell
