/*
 * Defines the class-wide event and hands Reset to an engine::Resets entry constructed during
 * static initialization.
 */
#include "login/PermitChangeEvent.h"

engine::Event<const std::string&> PermitChangeEvent::OnPermitVerity{
    "PermitChangeEvent.OnPermitVerity"};

void PermitChangeEvent::Reset() {
  OnPermitVerity.Clear();
}

const engine::Resets::Entry kPermitChangeEventResetEntry{
    "PermitChangeEvent", engine::Resets::kLogin, &PermitChangeEvent::Reset};
