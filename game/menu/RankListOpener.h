// Opens the kit's offline rank list with the game's own count of levels passed.
#pragma once

namespace gravenix {

// Shows the rank list dialog under the UI root (the one already open when there is one); index as the
// kit's DialogRankList::Show takes it: 0 from the main menu, -1 over the pause dialog or the win pop-up.
void openRankList(int index);

}  // namespace gravenix
