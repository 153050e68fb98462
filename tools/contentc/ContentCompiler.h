#pragma once

#include "PackageWriter.h"
#include "SourceError.h"

#include <string>

// Compiles a content folder into the root package:
//   textures/[<scope>/]<file>         image files (.dds, .tga, .jpg, .png,
//                                     .bmp), copied as they are; the texture
//                                     is named by the file's stem, in the
//                                     scope named by the folder (directly
//                                     under textures/: the default scope)
//   strings/<language>/<table>.txt    string tables (StringTableCompiler)
//   objects/**/<source>.json          serialisable objects (ObjectCompiler);
//                                     the game rules lie in objects/rules
//   audio/sounds.json                 the audio configuration and the recipe
//                                     of every sound (AudioContent); the three
//                                     sound banks go to the bank folder
//   world/                            the world's generated assets
//                                     (WorldContent)
//   levels/                           the level set (LevelContent): its
//                                     tables become serialisable objects,
//                                     its names texts of the string table
//                                     of strings/<language>/Levels.txt
//   ui/<movie>/movie.json             UI movies (UiMovieCompiler), written to
//                                     ui/<movie>/<movie>.uimovie beside the
//                                     package, with the fonts they use in fonts/
//   movies/<name>.json                movie recipes (MovieContent): the movie
//                                     <name>.webm is drawn, scored and written
//                                     beside the package
// Other folders belong to other compilers and are left alone here, as are
// hidden files and notes (*.md). Sources are taken in sorted order, so the
// same folder always gives the same bytes.
class ContentCompiler
{
public:
    // Fills package from the folder; false when any source had a fault.
    // bankFolder: where the sound banks, UI movies and fonts are written;
    // empty: not written.
    static bool Compile(const std::string& contentRoot, PackageWriter& package, SourceErrors& errors,
                        const std::string& bankFolder = std::string());
};

// The reflected classes whose objects the content may hold (the game rules,
// the camera settings and the level tables), registered before any source is
// compiled, with the class registry in place.
void RegisterContentClasses();
