// Registration of the listener so scenes can carry one on their camera.
#include "engine/audio/AudioListener.h"

#include "engine/core/TypeRegistry.h"

using gx::AudioListener;

GX_REGISTER(AudioListener) {}
