#pragma once
// The speech caption: TTSTipMgr keeps the text of the last accepted speech and TTSTipEvent
// announces every new one; TTSTipPanel shows it as a caption line while it is up, cut to
// cfg::Consts TTS_SHOW_INFO_NUM characters followed by "。。。" when longer (counted in
// characters, not bytes; a limit of 0 or less cuts nothing). The speech controller hands every
// accepted text to TTSTipMgr::SetTipText (wired at start by the shell).
//
// Main thread only.

#include <string>

#include "engine/Event.h"
#include "engine/Resets.h"
#include "ui/View.h"

namespace ui {

class TTSTipEvent {
 public:
  static engine::Event<const std::string&> OnSetTipText;
};

class TTSTipMgr {
 public:
  static TTSTipMgr& Instance();
  const std::string& TipText() const { return mTipText; }
  void SetTipText(const std::string& text);
  // Empty text, no listeners (tests).
  static void Reset();

 private:
  std::string mTipText;
};

class TTSTipPanel : public View {
 public:
  static constexpr const char* kName = "TTSTipPanel";
  static constexpr const char* kEllipsis = "。。。";
  // The caption of a spoken text.
  static std::string Caption(const std::string& text);

  void OnSetTipText(const std::string& text);

  engine::SceneObject* m_tts_desc = nullptr;
  engine::SceneObject* txt_tip = nullptr;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  void onInit() override {}
  void onShow(const std::any& param, ViewType parentView, ViewType childView) override;
  void onHide(ViewType childView) override;
  void onDestroy() override {}

 private:
  void Leave();
  engine::Event<const std::string&>::Token mToken = 0;
};

}  // namespace ui
