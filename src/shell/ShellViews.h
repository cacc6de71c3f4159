#pragma once
// The shared panels of the shell and the views layer that every subsystem uses (message and
// alert boxes, the back-key, waiting and caption panels, the pending hints and the simple
// reward), registered
// by the shell's module row, which also hands every accepted speech to the caption holder and
// tells the audio engine when the back-key panel is up. The caption panel is shown when the
// login panel shows and cfg::Consts IS_TTS_SHOW_INFO is set.

namespace ui {
class ViewRegistry;
}

namespace shell {

void RegisterViews(ui::ViewRegistry& registry);

}  // namespace shell
