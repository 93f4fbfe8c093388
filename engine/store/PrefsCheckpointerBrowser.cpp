// The browser build's checkpointer does nothing: there are no threads to run it on.
#include "engine/store/PrefsCheckpointer.h"

namespace gx {

struct PrefsCheckpointer::Worker {};

PrefsCheckpointer::PrefsCheckpointer(std::filesystem::path) {}

PrefsCheckpointer::~PrefsCheckpointer() = default;

void PrefsCheckpointer::request() {}

}  // namespace gx
