#pragma once

#include "Content/ContentTargets.h"
#include "Content/NullAnimationManager.h"
#include "Content/NullGeometryManager.h"
#include "Content/NullMaterialManager.h"
#include "Content/NullSceneManager.h"
#include "Content/NullTextureManager.h"
#include "Core/FatalError.h"
#include "Core/OwnerPtr.h"
#include "Resources/ResourceGroup.h"
#include "fakes/FakeAsyncFileIo.h"
#include "fakes/NullParticleSystemFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Everything a content load needs, with the platform's reads faked: the file
// system over a FakeAsyncFileIo, the string-table and serialisable managers,
// null managers for the other kinds, the root group "Game", and a fatal-error
// handler that records instead of ending the process.
class ContentTestBed
{
public:
    ContentTestBed();
    ~ContentTestBed();

    // Loads bytes as the file "package" (or the file at path when bytes is
    // empty and path is given) and pumps the file system until the load ended.
    // Gives the loaded flag; fails the test when the load never ends.
    bool Load(const std::vector<uint8_t>& bytes);
    bool LoadFile(const char* path);

    uint64_t GroupId() const { return group->GetId(); }

    static std::vector<std::pair<int, std::string>>& FatalErrors();

    FakeAsyncFileIo io;
    NullTextureManager textures;
    NullSceneManager scenes;
    NullMaterialManager materials;
    NullGeometryManager geometry;
    NullAnimationManager animations;
    NullParticleSystemFactory particleSystems;
    ContentTargets targets;
    OwnerPtr<ResourceGroup> group;
    // The last load's progress reports: (records read, record count).
    std::vector<std::pair<uint32_t, uint32_t>> progress;

private:
    FatalErrorHandler m_previousHandler;
};
