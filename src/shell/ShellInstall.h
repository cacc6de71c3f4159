#pragma once
// shell::Install: puts the shell services in place at start (and in tests). The application
// shell's start-up then reaches the real project services (ProjectUtils.Init, the pinyin
// loader) and user settings (Settings.Init, the speech speed and voice) through
// app::AppServices, and the connection manager reaches the panels, speech and stored login
// through ShellOnlineHooks. It also moves secrets left in the plain preferences to the protected
// store (Settings::MigrateSecrets), so call it once the data folder is chosen and before the
// first frame. Calling it again does no harm.

namespace shell {
void Install();
}  // namespace shell
