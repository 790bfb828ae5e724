// Every file name under the "HD" search directory that the game can ask for, with the
// formatted names expanded (card codes, theme ids, chip skins, chest frames, overlay kinds).
#pragma once

#include <string>
#include <vector>

namespace assets {

// Pictures ("ui/...", "effects/...").
std::vector<std::string> pictureNames();
// Sounds and music: the base names the game plays, with the ".mp3" extension added.
std::vector<std::string> soundNames();
// TrueType fonts and the bitmap font with its atlas.
std::vector<std::string> fontNames();
// All of the above.
std::vector<std::string> allNames();

}  // namespace assets
