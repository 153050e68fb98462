/*
 * Loads each texture in two steps. LoadEntry creates the texture, gets a block of the entry's size
 * from the manager and reads the data straight into it. OnData then hands the block back to be
 * made into a device texture before moving to the next entry.
 */
#include "Content/TextureLoader.h"

#include "Content/ResourceFile.h"
#include "Content/TextureLoadTarget.h"

TextureLoader::TextureLoader(ResourceFile& file, TextureLoadTarget& textures)
    : ResourceLoader(file), m_textures(textures)
{
}

TextureLoader::~TextureLoader() = default;

ResourceManager& TextureLoader::GetManager()
{
    return m_textures.GetManager();
}

void TextureLoader::CreateScope(uint64_t scopeId)
{
    m_textures.CreateScope(GroupId(), scopeId, m_file.GetDevice());
}

void TextureLoader::LoadEntry(FileHandle* file)
{
    const ResourceEntry& entry = CurrentEntry();
    m_texture = m_textures.CreateTexture(GroupId(), entry.scopeId, entry.nameId);
    // A null texture skips the allocation; a null texture or a null block fails the entry.
    m_data = m_texture ? m_textures.AllocateFileData(m_texture, entry.DataSize32()) : nullptr;
    if (m_data == nullptr)
    {
        FailEntry("no texture could be made for it");
        return;
    }
    ReadPiece<TextureLoader, &TextureLoader::OnData>(file, m_data, entry.DataSize32());
}

void TextureLoader::OnData(FileHandle* file)
{
    uint8_t* data = m_data;
    // m_data is cleared first because CreateFromFileInMemory frees the block.
    m_data = nullptr;
    // The texture service reports an image it can't take itself.
    if (!m_textures.CreateFromFileInMemory(m_texture, data, CurrentEntry().DataSize32()))
    {
        m_file.Abort();
        return;
    }
    NextEntry(file);
}
