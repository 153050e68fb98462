#include "ContentCompiler.h"

void RegisterContentClasses()
{
    // The game's configuration classes register here as their libraries come
    // into the build; until then the content holds no serialisable objects.
}
