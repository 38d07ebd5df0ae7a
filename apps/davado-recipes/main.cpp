// Makes the sample game's meshes, pictures, sounds and data files, so that none of them is stored in the repository.
// A new game that borrows some of them names those parts, and gets neither the sample's key pair nor what it leaves
// out.

#include "Recipes.h"

#include <cstdio>
#include <set>
#include <string_view>

namespace {

using namespace RUDavado;

struct Part {
    std::string_view name;
    void (*make)(const ContentFolder&);
    /// The hero's actions play them, and the movie's sound is made of one.
    bool needsSkillSounds = false;
};

const Part kParts[] = {
    {"village", Recipes::MakeVillage}, {"hero", Recipes::MakeHero, true},   {"pictures", Recipes::MakePictures},
    {"music", Recipes::MakeMusic},     {"movie", Recipes::MakeMovie, true}, {"signing", Recipes::MakeSigningKey},
};

constexpr char kUsage[] =
    "usage: davado-recipes APP [PART...]\n"
    "Adds the sample's generated files to APP/Assets/Resources, its movie to APP/StreamingAssets and a new signing\n"
    "key pair to APP/Signing; with PARTs, only those:\n"
    "  village   the map Village: its meshes and data files\n"
    "  hero      the hero's meshes and model file, its attack, and the sounds of its skill and hit\n"
    "  pictures  the atlas of the dialogs, and the picture of the particles\n"
    "  music     the music of the village and of its pond\n"
    "  movie     the opening movie, in StreamingAssets (needs ffmpeg)\n"
    "  signing   a new key pair for signing releases, in Signing: its primary.txt is a private key\n"
    "The palette picture that the sample's materials use comes with every part.\n";

bool IsPart(std::string_view name) {
    return std::ranges::any_of(kParts, [&](const Part& part) { return part.name == name; });
}

} // namespace

int main(int argc, char** argv) {
    std::set<std::string_view> wanted;
    for (int i = 2; i < argc; ++i)
        wanted.insert(argv[i]);
    if (argc < 2 || argv[1][0] == '-' || !std::ranges::all_of(wanted, IsPart)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const ContentFolder output(argv[1]);
        const auto isWanted = [&](const Part& part) { return wanted.empty() || wanted.contains(part.name); };
        output.Write("Material/Palette.tga", Recipes::PalettePicture());
        if (std::ranges::any_of(kParts, [&](const Part& part) { return part.needsSkillSounds && isWanted(part); }))
            Recipes::MakeSkillSounds(output);
        for (const Part& part : kParts) {
            if (isWanted(part))
                part.make(output);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "davado-recipes: %s\n", error.what());
        return 1;
    }
}
