#pragma once

namespace game {

// The build's language policy, kept in GameConstant's flags. By default Chinese only; with
// English allowed the player's stored choice picks the language of every text.
void AllowEnglish(bool allowed);
bool EnglishAllowed();

} // namespace game
