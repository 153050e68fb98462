#include "ContentCompiler.h"

#include "ObjectCompiler.h"
#include "StringTableCompiler.h"

#include "Content/ResourceRecordKind.h"
#include "Core/StringId.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return files;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        // Hidden files and notes for authors are not content.
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || it->path().extension() == ".md")
            continue;
        if (it->is_regular_file() && (extension.empty() || it->path().extension() == extension))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadWholeFile(const fs::path& path, std::string& out, SourceErrors& errors)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        errors.push_back({path.string(), 0, "cannot be read"});
        return false;
    }
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    out = bytes.str();
    return true;
}

uint64_t IdOf(const std::string& name)
{
    return StringId(name.c_str()).GetValue();
}

void CompileTextures(const fs::path& folder, PackageWriter& package, SourceErrors& errors)
{
    std::vector<PackageWriter::Entry> entries;
    for (const fs::path& file : FilesUnder(folder, ""))
    {
        std::string extension = file.extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".dds" && extension != ".tga" && extension != ".jpg" && extension != ".jpeg" &&
            extension != ".png" && extension != ".bmp")
        {
            errors.push_back({file.string(), 0, "is not an image file (.dds, .tga, .jpg, .png or .bmp)"});
            continue;
        }
        const fs::path relative = file.lexically_relative(folder);
        const uint64_t scopeId = relative.has_parent_path() ? IdOf(relative.begin()->string()) : 0;
        std::string bytes;
        if (!ReadWholeFile(file, bytes, errors))
            continue;
        if (bytes.empty())
        {
            errors.push_back({file.string(), 0, "an image file can't be empty"});
            continue;
        }
        if (bytes.size() > UINT32_MAX)
        {
            errors.push_back({file.string(), 0, "an image file must be smaller than 4 GiB"});
            continue;
        }
        entries.push_back(
            {scopeId, IdOf(file.stem().string()), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    if (!entries.empty())
        package.AddRecord(uint8_t(ResourceRecordKind::Texture), std::move(entries));
}

} // namespace

bool ContentCompiler::Compile(const std::string& contentRoot, PackageWriter& package, SourceErrors& errors)
{
    const size_t errorsBefore = errors.size();
    const fs::path root(contentRoot);
    if (!fs::is_directory(root))
    {
        errors.push_back({contentRoot, 0, "is not a content folder"});
        return false;
    }

    CompileTextures(root / "textures", package, errors);

    StringTableCompiler tables;
    for (const fs::path& file : FilesUnder(root / "strings", ".txt"))
    {
        std::string text;
        if (ReadWholeFile(file, text, errors))
            tables.AddSource(file.string(), text, errors);
    }
    tables.CheckLanguagesAgree(errors);
    std::vector<PackageWriter::Entry> tableEntries = tables.TakeEntries();
    if (!tableEntries.empty())
        package.AddRecord(uint8_t(ResourceRecordKind::StringTable), std::move(tableEntries));

    ObjectCompiler objects;
    for (const fs::path& file : FilesUnder(root / "objects", ".json"))
    {
        std::string text;
        if (ReadWholeFile(file, text, errors))
            objects.AddSource(file.string(), text, errors);
    }
    std::vector<PackageWriter::Entry> objectEntries = objects.TakeEntries();
    if (!objectEntries.empty())
        package.AddRecord(uint8_t(ResourceRecordKind::Serialisable), std::move(objectEntries));

    return errors.size() == errorsBefore;
}
