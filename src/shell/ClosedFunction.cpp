#include "shell/ClosedFunction.h"

#include "app/Utils.h"
#include "hub/IGuide.h"

namespace shell {

namespace {

std::string Text(int id, bool tts) {
  return tts ? Utils::GetTTSText(id) : Utils::GetString(id);
}

}  // namespace

std::string ClosedFunctionText(bool tts, int ownText) {
  if (ownText > 0) {
    // A text id the tables lack reads as empty: the common line stands in for it.
    std::string own = Text(ownText, tts);
    if (!own.empty()) return own;
  }
  return Text(kTextFunctionNotOpen, tts);
}

bool FunctionClosed(int function) {
  return function != 0 && !hub::Guide().IsFunctionOpen(function);
}

std::string RefusalText(int function, int otherwise, bool tts, int ownText) {
  return FunctionClosed(function) ? ClosedFunctionText(tts, ownText) : Text(otherwise, tts);
}

}  // namespace shell
