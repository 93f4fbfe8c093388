// Opens the rank list dialog by its template name, when the kit provides it.
#pragma once

namespace gravenix {

// Instantiates "Pelmora/prefab/DialogRankList" under the UI root and sends it "Show" with the index;
// logs and does nothing when the template does not exist yet.
void openRankList(int index);

}  // namespace gravenix
