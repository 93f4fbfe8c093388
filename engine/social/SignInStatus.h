// The outcome a game-services sign-in reports to its callback.
#pragma once

namespace gx {

// The numbers are the provider's own codes; only Success counts as signed in.
enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };

}  // namespace gx
