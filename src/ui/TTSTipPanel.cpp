/*
 * Passes each new speech text from TTSTipMgr, through TTSTipEvent, to the caption label of a shown
 * TTSTipPanel. The panel is subscribed just between onShow and onHide or destruction, with mToken
 * recording whether it is.
 */
#include "ui/TTSTipPanel.h"

#include "config/Consts.h"
#include "engine/Text.h"
#include "ui/ViewManager.h"

namespace ui {

TTSTipMgr& TTSTipMgr::Instance() {
  static TTSTipMgr ins;
  return ins;
}

void TTSTipMgr::SetTipText(const std::string& text) {
  // Stored before the event goes out, so a listener that reads TipText sees the new text.
  mTipText = text;
  TTSTipEvent::OnSetTipText.Raise(text);
}

void TTSTipMgr::Reset() {
  Instance().mTipText.clear();
  TTSTipEvent::OnSetTipText.Clear();
}

std::string TTSTipPanel::Caption(const std::string& text) {
  const int limit = cfg::Consts::TTS_SHOW_INFO_NUM;
  if (limit <= 0) return text;
  // Characters as the design counts them: UTF-16 units.
  std::u16string units = engine::text::ToUtf16(text);
  if (units.size() <= static_cast<std::size_t>(limit)) return text;
  // With a limit of 5, a text of 7 units keeps 5 and gains the ellipsis, so the result is longer
  // than the limit.
  std::size_t cut = static_cast<std::size_t>(limit);
  // Never split a surrogate pair.
  if (cut > 0 && units[cut - 1] >= 0xD800 && units[cut - 1] <= 0xDBFF) --cut;
  return engine::text::ToUtf8(std::u16string_view(units).substr(0, cut)) + kEllipsis;
}

void TTSTipPanel::OnCreated() {
  View::OnCreated();
  m_tts_desc = Owner().Find("m_tts_desc");
  txt_tip = Owner().Find("m_tts_desc/txt_tip");
  ViewManager::GetInstance().addView(this);
}

void TTSTipPanel::OnDestroyed() {
  Leave();
  View::OnDestroyed();
}

void TTSTipPanel::onShow(const std::any&, ViewType, ViewType) {
  // Showing twice without a hide would otherwise lose the first token and leave a listener that
  // holds a raw this pointer.
  Leave();
  mToken = TTSTipEvent::OnSetTipText.Add([this](const std::string& text) { OnSetTipText(text); });
  if (m_tts_desc) m_tts_desc->SetActive(true);
}

void TTSTipPanel::onHide(ViewType) {
  Leave();
}

void TTSTipPanel::Leave() {
  if (mToken != 0) TTSTipEvent::OnSetTipText.Remove(mToken);
  mToken = 0;
}

void TTSTipPanel::OnSetTipText(const std::string& text) {
  SetLabelText(txt_tip, Caption(text));
}

engine::Event<const std::string&> TTSTipEvent::OnSetTipText{"TTSTipEvent.OnSetTipText"};

const engine::Resets::Entry kTTSTipResetEntry{"TTSTipMgr", engine::Resets::kUi, &TTSTipMgr::Reset};

}  // namespace ui
