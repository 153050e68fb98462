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
//   objects/**/<source>.json          serialisable objects (ObjectCompiler)
// Other folders belong to other compilers and are left alone here, as are
// hidden files and notes (*.md). Sources are taken in sorted order, so the
// same folder always gives the same bytes.
class ContentCompiler
{
public:
    // Fills package from the folder; false when any source had a fault.
    static bool Compile(const std::string& contentRoot, PackageWriter& package, SourceErrors& errors);
};

// The reflected classes whose objects the content may hold, registered before
// any source is compiled.
void RegisterContentClasses();
