#pragma once

#include "tools/ContentFolder.h"

namespace Recipes {

using namespace RUDavado;

/// The ground and the buildings of the map "Village", and its eight data files.
void MakeVillage(const ContentFolder& output);
/// The character's skins and weapon, its model data file and its attack.
void MakeHero(const ContentFolder& output);
/// The atlas of the dialogs, and the picture of the particles.
void MakePictures(const ContentFolder& output);
/// The sounds of the hero's skill and hit.
void MakeSkillSounds(const ContentFolder& output);
/// The music of the village and of its pond.
void MakeMusic(const ContentFolder& output);
/// The opening movie, with the sound of the skill; needs the skill's sounds, and ffmpeg on the path.
void MakeMovie(const ContentFolder& output);
/// A new key pair for signing releases, in "Signing": "primary.txt", which only its owner may read, and "public.txt",
/// which the installed game carries as its "ServerList/public.txt".
void MakeSigningKey(const ContentFolder& output);

} // namespace Recipes
