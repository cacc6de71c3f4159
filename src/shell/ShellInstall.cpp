#include "shell/ShellInstall.h"

#include <memory>

#include "app/AppServices.h"
#include "audio/Pinyin.h"
#include "audio/TTSController.h"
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
  app::AppServices::SetSettings(std::make_shared<SettingsService>());
  app::AppServices::SetProject(std::make_shared<ProjectService>());
  OnlineMgr::SetHooks(std::make_shared<ShellOnlineHooks>());
  // The host's own lines answer a key the player just pressed: they interrupt what is being
  // said at normal priority.
  app::AppServices::SetSayHook([](const std::string& text) {
    if (TTSController* tts = TTSController::Instance()) tts->Synthesis(text, TTSController::More);
  });
}

}  // namespace shell
