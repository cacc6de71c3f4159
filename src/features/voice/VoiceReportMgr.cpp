/*
 * Sends log requests, reports and recognised texts to the server and turns the two replies into
 * VoiceEvent notices. Init stores in mLeave one undo function for each handler or event it joins,
 * and Shutdown runs them all.
 */
#include "features/voice/VoiceReportMgr.h"

#include "audio/VoiceEvent.h"
#include "audio/VoiceKit.h"
#include "engine/Log.h"
#include "engine/Resets.h"
#include "login/OnlineMgr.h"
#include "net/HandlerJoin.h"

namespace voice {

using namespace chat::msg;

namespace {

// The lambda looks up the manager only when the reset runs, so defining this entry does not create
// it.
const engine::Resets::Entry kResetEntry("VoiceReportMgr", engine::Resets::kFeatures + 1,
                                        [] { VoiceReportMgr::Instance().Reset(); });

}  // namespace

VoiceReportMgr& VoiceReportMgr::Instance() {
  static VoiceReportMgr mgr;
  return mgr;
}

void VoiceReportMgr::Init() {
  // Without this, a second Init would add the speech listener again and send each recognised text
  // twice.
  Shutdown();
  mLeave.push_back(Net::SetHandler(&VoiceReportMgr::OnSGetVoiceLog));
  mLeave.push_back(Net::SetHandler(&VoiceReportMgr::OnSVoiceReport));
  const auto token =
      VoiceEvent::OnSpeechToText.Add([](const std::string& fileId, const std::string& text) {
        VoiceReportMgr::Instance().UploadSpeechToText(fileId, text);
      });
  // The token is captured by value because the local is gone by the time Shutdown calls this.
  mLeave.push_back([token] { VoiceEvent::OnSpeechToText.Remove(token); });
}

void VoiceReportMgr::Shutdown() {
  for (auto& leave : mLeave) leave();
  mLeave.clear();
}

void VoiceReportMgr::ClearRoleState() {
  mReportTimes = 0;
  mVoiceType = 0;
  mTotalPage = 0;
}

void VoiceReportMgr::Reset() {
  Shutdown();
  ClearRoleState();
}

void VoiceReportMgr::GetVoiceLog(int type, int page) {
  // Kept here because SGetVoiceLog does not say which type it answers.
  mVoiceType = type;
  CGetVoiceLog m;
  m.type = type;
  m.page = page;
  OnlineMgr::Ins().Send<SGetVoiceLog>(m);
}

void VoiceReportMgr::VoiceReport(int type, long long targetRoleId, const std::string& fileid,
                                 int reportType) {
  CVoiceReport m;
  m.type = type;
  m.targetRoleId = targetRoleId;
  m.targetVoiceId = fileid;
  m.reportType = reportType;
  OnlineMgr::Ins().Send<SVoiceReport>(m);
}

void VoiceReportMgr::UploadSpeechToText(const std::string& fileid, const std::string& text) {
  CVoiceToText m;
  m.voiceId = fileid;
  m.voiceText = text;
  OnlineMgr::Ins().Send(m);
}

void VoiceReportMgr::OnSGetVoiceLog(const SGetVoiceLog& msg) {
  // Stored before the event is raised, so a listener that reads ReportTimes or TotalPage gets the
  // new values.
  mReportTimes = msg.remainderReportNum;
  mTotalPage = msg.totalPage;
  VoiceLogPage page;
  page.remainder = msg.remainderReportNum;
  page.totalPage = msg.totalPage;
  for (const VoiceLog& log : msg.voiceList) {
    if (!audio::VoiceKit::IsServiceFileId(log.voiceId)) {
      engine::Log::Error("[VoiceReportMgr.OnSGetVoiceLog] not a voice service id, sender=" +
                         std::to_string(log.targetRoleId));
      continue;
    }
    page.list.push_back({log.targetRoleId, log.voiceId});
  }
  VoiceEvent::OnGetVoiceLog.Raise(page);
}

void VoiceReportMgr::OnSVoiceReport(const SVoiceReport& msg) {
  if (msg.stateCode == SVoiceReport::Success) mReportTimes = msg.remainderReportNum;
  // Raised for failures too, so the listener learns of each outcome.
  VoiceEvent::OnVoiceReport.Raise(msg.stateCode);
}

}  // namespace voice
