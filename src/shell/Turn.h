#pragma once
// Turn: the one place that decides who speaks and who takes a key.
//
// Every line says what kind it is, and this table alone decides, for a line, whether it begins
// now, waits, or cuts the line being said, from the kind of the line being said:
//
//   kind (highest first)                    begins                      cuts
//   1 Answer: the player's latest key and   at once                     whatever is said but a
//     its answer (a menu's line, a host                                 Question
//     line, a refusal, the hint of the
//     spot, district or NPC a walk reaches)
//   2 Question the player opened (the quit  at once (it is an answer)   as an Answer; nothing
//     question, a quiz question, a riddle,                              unasked speaks over it
//     a confirmation)
//   3 Alert: a line that must be heard      once no Answer or Question  Unasked lines
//     whole (the connection lost, a         is said, before every
//     refusal the server sends)             waiting Unasked line
//   4 Unasked: notices, results, greetings, once nothing at all is      nothing; the player's
//     tips, rumours, the login's welcome,   said, in the order they     next key cuts it (it is
//     a name the player did not walk to     were asked for              in the history then)
//
// Answers and questions are the speech controller's own lines (TTSController::Synthesis,
// HostSynthesis): they begin at once, and among them the priorities decide as they always have.
// Alerts and unasked lines wait here (Say): one queue, alerts first, each in its order, released
// at a frame's end once the voice is theirs. An unasked line yields (TTSInfo::yields): any
// answer cuts it whatever its priority, so that a key is never refused by a line the player did
// not ask for. Nothing waits for ever: a line being said ends by its estimate, so the queue
// moves on; a key does not stop it (a result waits for the line being said, not for the player
// to stop pressing): a key whose answer says again what the player's previous answer said, with
// nothing but unasked lines and alerts between (he presses on through a line he has heard), does
// not hold a line that waited before it: the line takes the voice kSettleFrames into that
// repeat. Any other answer is heard whole first.
//
// Keys: the player's key always reaches the screen it was pressed on. A pop-up takes the base
// screen's keys only while it shows and only if it takes the screen (ViewContext::HoldsKeys: a
// level-up, a plot, a reward panel; never a spoken line); a pop-up that waits takes none. The
// role is held only where the game takes it (a plot, a battle, a teleport, a panel that owns the
// screen); no line holds it.
//
// Every key answers. A key that raises a gesture (the host's keys for the phone's gestures and
// walks) is the latest key from its press: a line that begins after it (not an unasked one)
// answers it, as does its walk once the role moves, the map or plot its request led to (or the
// login's entry into the world), or a feature that takes it without a line
// (KeyTaken: a key held until a question is read, a game's tap that sounds). One that nothing
// answered within kKeyAnswerFrames, while no request of the player's awaits its answer, no
// panel loads and no question takes the screen, is answered here with what it does nothing of
// ("这里没有选项", "这里不能行走", ...), as the host answers a key, and so cuts what is said.
//
// A feature never decides the turn itself: it says which kind its line is and asks here.
// Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/Gestures.h"
#include "engine/Routine.h"
#include "engine/SpeechPriority.h"

class TTSInfo;

namespace shell {

enum class LineKind { Answer, Question, Alert, Unasked };

// Whether a line of this kind may begin now (the table above). For an alert or an unasked line
// this also means no line of its kind or above waits in the queue before it, and no question
// takes the screen, unless the line is that question's own (`ownQuestion`: its panel's tip).
bool MayBegin(LineKind kind, bool ownQuestion = false);

// Says a line of the kind: an answer or a question at once, an alert or an unasked line when its
// turn comes. `begun`, when given, gets the speech once it has begun (null when it could not:
// no speech controller, or dropped from a full queue).
using Begun = std::function<void(const std::shared_ptr<TTSInfo>&)>;
void Say(std::string text, LineKind kind,
         engine::SpeechPriority priority = engine::SpeechPriority::Normal, Begun begun = {});

// Says a line of the kind now, whatever the turn (a routine that waited with UntilTurn): an
// unasked line is marked to yield, an alert is noted as the alert being said. Null without a
// speech controller.
std::shared_ptr<TTSInfo> SayNow(const std::string& text, LineKind kind,
                                engine::SpeechPriority priority = engine::SpeechPriority::Normal);

// co_await in a routine: resumes once a line of the kind may begin and `also` holds (when
// given); yields whether it did. The lines ahead end by their estimates, so the limit is only
// the last resort of every wait.
inline constexpr double kLongestTurnWaitSeconds = 120;
engine::UntilOr UntilTurn(LineKind kind, std::function<bool()> also = {});

// An alert said at once by its own panel (its turn had come) is noted as the alert being said.
void AlertBegun(const std::shared_ptr<TTSInfo>& line);

// An answer to a key or a question holds the voice now (a line of a running flow, such as a
// battle's, waits for it to end rather than cut it; it does not wait behind the queue).
bool AnswerOrQuestionSpeaks();

// An alert is being said or waits for its turn: the world's hints and names, which come again,
// let it go first, and the pop-up queue shows nothing over it.
bool AlertsFirst();
// Lines of the queue wait for their turn.
bool LinesWait();
// How many lines wait (tests, the bound below).
std::size_t WaitingLines();
// Frames an alert or an unasked line leaves after the answer to a key has been said, so that what
// follows the answer (a menu's first entry after its title) comes before it; and the frames of a
// repeated answer it lets be heard before it takes the voice.
inline constexpr int kSettleFrames = 15;
// The most lines that wait; past it the oldest unasked line is dropped (logged), so a server
// that floods the client never delays what comes later by hours.
inline constexpr std::size_t kMostWaitingLines = 64;

// A pop-up shows (its words, even while its panel loads) or is kept for a menu the player asked
// for: an alert does not cut it, and the pop-ups wait for the alert.
bool PopUpSpeaks();
// No pop-up of the queue shows or waits (a name the player did not walk to comes after the
// entry's pop-ups).
bool PopUpsDone();
// The pop-up showing now takes the base screen's keys (see above); its panel has them.
bool PopUpTakesKeys();

// The player's key raised `gesture` (a walking key: `walk`, its touch's drag). A key pressed
// before the last one was answered takes its place: the latest key comes first.
void KeyPressed(const engine::Gesture& gesture, bool walk = false);
// The latest key is taken without a line (kept until a question is read, or its answer is a
// game's sound): it is not answered as one that did nothing.
void KeyTaken();
// Frames a key has to be answered in before it is answered as doing nothing; they count only
// while its answer may still come (no request awaits its answer, no panel loads).
inline constexpr int kKeyAnswerFrames = 20;
// The string table's texts for a key that does nothing here.
inline constexpr int kNoTwoFingerUpText = 100;
inline constexpr int kNoTwoFingerDownText = 101;
inline constexpr int kNoEntryText = 102;
inline constexpr int kNoLongTapText = 103;
inline constexpr int kNoTwoFingerLongTapText = 104;
inline constexpr int kNoWalkingText = 105;
inline constexpr int kNoTwoFingerDoubleTapText = 106;
// What a gesture (a walking key's: `walk`) does nothing of here, said as its answer.
std::string NothingHereText(const engine::Gesture& gesture, bool walk = false);

// Back to no waiting line (tests; the engine's reset).
void ResetTurn();

}  // namespace shell
