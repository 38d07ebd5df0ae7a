// Makes the sample game's meshes, pictures, sounds and data files, so that none of them is stored in the repository.

#include "Recipes.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs(
            "usage: davado-recipes APP\nAdds the sample's generated files to APP/Assets/Resources, and a signing key "
            "pair to APP/Signing.\n",
            stderr);
        return 2;
    }
    try {
        const RUDavado::ContentFolder output(argv[1]);
        output.Write("Material/Palette.tga", Recipes::PalettePicture());
        Recipes::MakeVillage(output);
        Recipes::MakeHero(output);
        Recipes::MakePictures(output);
        Recipes::MakeSounds(output);
        Recipes::MakeMovie(output);
        Recipes::MakeSigningKey(output);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "davado-recipes: %s\n", error.what());
        return 1;
    }
}
