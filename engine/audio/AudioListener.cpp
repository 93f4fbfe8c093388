// Registration of the listener so scenes can carry one on their camera.
#include "engine/audio/AudioListener.h"

#include "engine/core/TypeRegistry.h"

using gx::AudioListener;

namespace gx {

GX_REGISTER(AudioListener) {}

}  // namespace gx
