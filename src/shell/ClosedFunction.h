#pragma once
// ClosedFunction: what a request refused because its function is closed says. A manager that
// checks an opened function (hub::Guide().IsFunctionOpen) before it sends refuses locally and
// only logs why; its panel then tells the player that the function is not open yet, never the
// line of a request that could not go out ("请求未能发出"), which sounds like a network fault.
// One place words it for every feature.

#include <string>

namespace shell {

// "功能还没有开放": the text of a function that is not open yet.
inline constexpr int kTextFunctionNotOpen = 2774;

// The line of a closed function: the function's own text `ownText` where the caller has one in
// the text tables (0: none), else kTextFunctionNotOpen; spoken form when `tts`.
std::string ClosedFunctionText(bool tts, int ownText = 0);

// The line of a request that a manager refused before sending: while `function` (a
// cfg::Function id) is closed, ClosedFunctionText; otherwise text `otherwise`, the reason the
// panel gives for any other local refusal. Spoken form when `tts`.
std::string RefusalText(int function, int otherwise, bool tts = true, int ownText = 0);

// Whether `function` is closed: hub::Guide().IsFunctionOpen is false (0 names no function).
bool FunctionClosed(int function);

}  // namespace shell
