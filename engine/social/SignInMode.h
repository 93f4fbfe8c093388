// Whether a game-services sign-in may put its own sheet in front of the player.
#pragma once

namespace gx {

// Silent sign-ins at start-up must never block play with a prompt; interactive ones answer a player's tap.
enum class SignInMode { Silent, Interactive };

}  // namespace gx
