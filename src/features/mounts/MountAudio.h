#pragma once
// The mounts' one way to play a sound of theirs once: the riding, washing, driving and hitting
// sounds of the mount and trough panels.

#include <functional>

#include "audio/Audio.h"
#include "engine/Routine.h"

namespace mounts {

// Creates the sound of an audio table id, waits for it to load, calls `started` with its length
// in seconds as it starts, and waits until it has played once; `holder` keeps it meanwhile (it
// must outlive the routine: a member of the panel that runs it). Nothing without a sound or
// with a sound that fails to load.
engine::Routine PlayMountAudio(int audioId, AudioPtr& holder,
                               std::function<void(double length)> started);

}  // namespace mounts
