#pragma once
// VoiceReportMgr: the voice log that the server keeps of the voice messages other players sent
// the role, the reports filed against one of them, and the recognised text of the role's own
// messages (the controller's speech-to-text event, sent on as CVoiceToText).
//
// The replies reach the voice report panel through VoiceEvent: a log page as the neutral
// VoiceLogPage, a report's state code. A report changes the reports left only when the server
// accepted it. Each id the server logs is checked to be one of the voice service's before it is
// handed on (one that is not is logged and left out), so no panel plays from a bad id.
// ReportTimes, VoiceType and TotalPage keep the values of the last reply; a role that leaves
// takes them with it. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "features/voice/VoiceMsg.h"

namespace voice {

class VoiceReportMgr {
 public:
  static VoiceReportMgr& Instance();

  // Sets the handlers of SGetVoiceLog and SVoiceReport to this manager's alone and joins the
  // speech-to-text event; a second call replaces what the first joined.
  void Init();
  void Shutdown();
  void ClearRoleState();
  void Reset();

  int ReportTimes() const { return mReportTimes; }
  int VoiceType() const { return mVoiceType; }
  int TotalPage() const { return mTotalPage; }

  // Stores the voice type and sends CGetVoiceLog (page from 1) awaiting SGetVoiceLog.
  void GetVoiceLog(int type, int page);
  // Sends CVoiceReport awaiting SVoiceReport.
  void VoiceReport(int type, long long targetRoleId, const std::string& fileid, int reportType);
  // Sends CVoiceToText, awaiting nothing.
  void UploadSpeechToText(const std::string& fileid, const std::string& text);

  void OnSGetVoiceLog(const chat::msg::SGetVoiceLog& msg);
  void OnSVoiceReport(const chat::msg::SVoiceReport& msg);

 private:
  VoiceReportMgr() = default;

  int mReportTimes = 0;
  int mVoiceType = 0;
  int mTotalPage = 0;
  std::vector<std::function<void()>> mLeave;
};

}  // namespace voice
