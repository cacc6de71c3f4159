#pragma once
// SpeechTurn: the one rule by which a line that must be heard whole waits its turn instead of
// being refused, or cutting another line, or being cut.
//
// The voice is free for such a line when no game line holds it: a host line (the terminal's
// answer to a key) gives way to any game line and does not count. A line that may replace lines
// of its own kind (a district's name, a newer place replacing an older one) also finds the
// voice free while it only holds lines of at most that priority.
//
// Who waits: a panel's refused tip and refused lines (SpokenPanel), an alert (also while a queued
// pop-up shows; the queue then waits for the alert), the pop-up queue's notices
// (NoticeViewContext), the world's hints, and the district's name, which also waits for the
// pop-up queue to play out. Waiters are stepped in the order they began
// to wait, so when the voice comes free the first one speaks and the others see it speaking and
// wait on. A wait gives up after kTurnWaitSeconds (the line is then said all the same, so that
// nothing hangs on a voice that never comes free).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "engine/SpeechPriority.h"

class TTSInfo;

namespace shell {

// The longest a line waits for its turn.
inline constexpr double kTurnWaitSeconds = 30;

// No game line holds the voice (see above); with `replaces`, lines of at most that priority do
// not count either.
bool VoiceFree();
bool VoiceFreeReplacing(engine::SpeechPriority replaces);
// No pop-up of the queue shows or waits.
bool PopUpsDone();
// No pop-up of the queue shows, and the queue keeps none back for a menu the player asked for
// (ViewQueue::KeepNext: the menu opens as soon as the pop-up showing is done).
bool PopUpFree();
// The voice is free and PopUpFree: the turn of a line from outside the queue that must not cut
// a pop-up's words (an alert), even one whose panel is still loading.
bool VoiceAndPopUpFree();

// A line said once its turn came beside the pop-ups (an alert) holds the turn while it speaks:
// the pop-up queue does not show its next pop-up over it.
void HoldTurn(const std::shared_ptr<TTSInfo>& line);
bool TurnHeld();

// A line waiting for its turn beside the pop-ups (an alert) counts itself while it waits, as a
// local of its waiting routine. The world's hints and a district's name, which come again or
// matter less, let such lines speak first: AlertsFirst() is true while one waits or speaks.
// Each waiter has a number in the order the waits began (from 1): a menu the player opened
// while pop-ups waited holds back, with them, the lines that were already waiting (HeldBack).
class TurnWaiter {
 public:
  TurnWaiter();
  ~TurnWaiter();
  TurnWaiter(const TurnWaiter&) = delete;
  TurnWaiter& operator=(const TurnWaiter&) = delete;
  int Number() const { return mNumber; }

 private:
  int mNumber;
};
bool AlertsFirst();
// The number of the last wait begun (0 before any).
int LastTurnWaiter();
// The pop-up queue holds the waiting line back with its pop-ups (ViewQueue::HoldsBack): it
// joins them, to be said once the player is back from the menu, as they are.
bool HeldBack(const TurnWaiter& waiter);

// co_await in a routine: resumes once `free` holds, or after kTurnWaitSeconds; yields whether
// the turn came.
engine::UntilOr UntilTurn(std::function<bool()> free = VoiceFree);

// Says a line that answers no key (a manager's announcement of what the server did) once the
// voice is free (UntilTurn), so that it cuts no line that is being said; such lines are said in
// the order they were asked for. `said`, when given, gets the speech once it has begun (null
// without a speech controller).
void SayInTurn(std::string text, std::function<void(const std::shared_ptr<TTSInfo>&)> said = {});

}  // namespace shell
