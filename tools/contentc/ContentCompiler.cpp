/*
 * Builds the root package from a content folder in a fixed order. Textures and world assets come
 * first, then the level set and string tables, then objects from objects/, particles and the audio
 * recipe. All of these feed one ObjectCompiler, whose entries are taken last, checked for particle
 * effects and written as one record. Level names reach the StringTableCompiler before any strings
 * file. Every step appends to the shared error list and keeps going, and Compile reports success
 * only when no new error appeared.
 */
#include "ContentCompiler.h"
#include "AudioContent.h"
#include "MovieContent.h"
#include "UiMovieCompiler.h"

#include "LevelContent.h"
#include "ObjectCompiler.h"
#include "ParticleContent.h"
#include "ParticleEffectCheck.h"
#include "StringTableCompiler.h"
#include "WorldContent.h"

#include "Content/ResourceRecordKind.h"
#include "Core/StringId.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace
{

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension)
{
    std::vector<fs::path> files;
    std::error_code error;
    // A missing folder gives no files and no error, so each content folder is optional.
    if (!fs::is_directory(folder, error))
        return files;
    // Any iteration error ends the walk quietly, keeping what was found so far.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
    {
        // Hidden files and notes for authors are not content.
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.' || it->path().extension() == ".md")
            continue;
        // An empty extension takes every regular file; otherwise the match is exact, case
        // included.
        if (it->is_regular_file() && (extension.empty() || it->path().extension() == extension))
            files.push_back(it->path());
    }
    // Sorted paths give the same record order, and so the same package bytes, on every run.
    std::sort(files.begin(), files.end());
    return files;
}

bool ReadWholeFile(const fs::path& path, std::string& out, SourceErrors& errors)
{
    // Binary mode keeps the bytes exactly as they are on disk.
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
    {
        // A position of 0 marks a fault of the whole file rather than of one place in it.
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
        // Lower-cased, so "icon.PNG" is accepted like "icon.png".
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".dds" && extension != ".tga" && extension != ".jpg" && extension != ".jpeg" &&
            extension != ".png" && extension != ".bmp")
        {
            // Anything else under textures/ is an error rather than skipped, but the other files
            // still compile.
            errors.push_back({file.string(), 0, "is not an image file (.dds, .tga, .jpg, .png or .bmp)"});
            continue;
        }
        const fs::path relative = file.lexically_relative(folder);
        // The scope is the first folder under textures/, at any depth. textures/hud/small/icon.png
        // gets scope "hud" and name "icon"; a file directly under textures/ gets scope 0.
        const uint64_t scopeId = relative.has_parent_path() ? IdOf(relative.begin()->string()) : 0;
        std::string bytes;
        if (!ReadWholeFile(file, bytes, errors))
            continue;
        if (bytes.empty())
        {
            errors.push_back({file.string(), 0, "an image file can't be empty"});
            continue;
        }
        // The size must fit a 32-bit length.
        if (bytes.size() > UINT32_MAX)
        {
            errors.push_back({file.string(), 0, "an image file must be smaller than 4 GiB"});
            continue;
        }
        // The bytes are stored as read, with no decoding.
        entries.push_back(
            {scopeId, IdOf(file.stem().string()), std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
    // No record is added when no texture compiled.
    if (!entries.empty())
        package.AddRecord(uint8_t(ResourceRecordKind::Texture), std::move(entries));
}

// Writes a bank beside the package: a temporary first, renamed over the old.
void WriteBankFile(const fs::path& path, const std::vector<uint8_t>& bytes, SourceErrors& errors)
{
    std::error_code error;
    // A failure here is not reported on its own; it surfaces when the temporary file cannot be
    // opened.
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        stream.flush();
        if (!stream)
        {
            // On a failed write the existing file is left as it was.
            errors.push_back({path.string(), 0, "cannot be written"});
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error)
        errors.push_back({path.string(), 0, "cannot be written: " + error.message()});
}

// The font faces the UI kit draws every text with, from the system's
// fonts-dejavu-core package.
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu";
const char* const kFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Each folder of ui/ holds one movie, movie.json; it becomes
// ui/<folder>/<folder>.uimovie in the output folder, beside the fonts.
void CompileUiMovies(const fs::path& uiRoot, const std::string& outputFolder, SourceErrors& errors)
{
    std::vector<fs::path> folders;
    // The caller has already checked that uiRoot is a directory. Folders whose names start with
    // '.' are skipped.
    for (const fs::directory_entry& entry : fs::directory_iterator(uiRoot))
        if (entry.is_directory() && entry.path().filename().string()[0] != '.')
            folders.push_back(entry.path());
    std::sort(folders.begin(), folders.end());
    for (const fs::path& folder : folders)
    {
        const fs::path source = folder / "movie.json";
        std::string text;
        Platform::UiMovieData movie;
        if (!ReadWholeFile(source, text, errors) ||
            !UiMovieCompiler::Compile(source.string(), text, movie, errors))
            continue;
        const std::string name = folder.filename().string();
        // Movies compile even with no output folder, so their errors are still reported.
        if (!outputFolder.empty())
            WriteBankFile(fs::path(outputFolder) / "ui" / name / (name + ".uimovie"),
                          Platform::WriteUiMovie(movie), errors);
    }
    // Fonts are copied only when there is an output folder.
    if (outputFolder.empty())
        return;
    for (const char* font : kFontFiles)
    {
        const fs::path from = fs::path(kFontFolder) / font;
        std::string bytes;
        std::ifstream stream(from, std::ios::binary);
        if (!stream)
        {
            errors.push_back({from.string(), 0, "cannot be read (install fonts-dejavu-core)"});
            continue;
        }
        bytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        WriteBankFile(fs::path(outputFolder) / "fonts" / font,
                      std::vector<uint8_t>(bytes.begin(), bytes.end()), errors);
    }
}

} // namespace

bool ContentCompiler::Compile(const std::string& contentRoot, PackageWriter& package, SourceErrors& errors,
                              const std::string& bankFolder)
{
    const size_t errorsBefore = errors.size();
    const fs::path root(contentRoot);
    // A missing root is the one fault that stops the whole compile.
    if (!fs::is_directory(root))
    {
        errors.push_back({contentRoot, 0, "is not a content folder"});
        return false;
    }

    CompileTextures(root / "textures", package, errors);
    if (fs::is_directory(root / "world"))
        WorldContent::Compile((root / "world").string(), package, errors);

    // The level set first: its names join string tables of strings/.
    ObjectCompiler objects;
    StringTableCompiler tables;
    if (fs::is_directory(root / "levels"))
        LevelContent::Compile((root / "levels").string(), objects, tables, errors);

    for (const fs::path& file : FilesUnder(root / "strings", ".txt"))
    {
        std::string text;
        if (ReadWholeFile(file, text, errors))
            tables.AddSource(file.string(), text, errors);
    }
    // Both checks run only after every strings file is added, because they compare across all
    // sources.
    tables.CheckLanguagesAgree(errors);
    tables.CheckGeneratedTextsPlaced(errors);
    std::vector<PackageWriter::Entry> tableEntries = tables.TakeEntries();
    if (!tableEntries.empty())
        package.AddRecord(uint8_t(ResourceRecordKind::StringTable), std::move(tableEntries));

    for (const fs::path& file : FilesUnder(root / "objects", ".json"))
    {
        std::string text;
        if (ReadWholeFile(file, text, errors))
            objects.AddSource(file.string(), text, errors);
    }
    // The particle effects' recipes: their textures and objects.
    if (fs::is_directory(root / "particles"))
    {
        std::vector<PackageWriter::Entry> particleTextures;
        // Particle textures go in a Texture record of their own, apart from those of textures/.
        ParticleContent::Compile((root / "particles").string(), objects, particleTextures, errors);
        if (!particleTextures.empty())
            package.AddRecord(uint8_t(ResourceRecordKind::Texture), std::move(particleTextures));
    }

    const fs::path audioRecipe = root / "audio" / "sounds.json";
    std::string audioText;
    std::vector<AudioContent::Bank> banks;
    // Banks are written only when this recipe compiled without errors of its own, whatever earlier
    // sources reported, and only when a bank folder is given.
    if (fs::is_regular_file(audioRecipe) && ReadWholeFile(audioRecipe, audioText, errors) &&
        AudioContent::Compile(audioRecipe.string(), audioText, objects, banks, errors) && !bankFolder.empty())
    {
        for (const AudioContent::Bank& bank : banks)
            WriteBankFile(fs::path(bankFolder) / bank.fileName, bank.bytes, errors);
    }

    if (fs::is_directory(root / "ui"))
        CompileUiMovies(root / "ui", bankFolder, errors);

    for (const fs::path& file : FilesUnder(root / "movies", ".json"))
    {
        std::string text;
        if (ReadWholeFile(file, text, errors))
            MovieContent::Compile(file.string(), text, file.stem().string(), bankFolder, errors);
    }

    // Taken only after levels, objects/, particles and audio have all added their objects.
    std::vector<PackageWriter::Entry> objectEntries = objects.TakeEntries();
    // The particle effects are checked against the whole object set before the record is written.
    ParticleEffectCheck::Run(objectEntries, objects.Objects(), errors);
    if (!objectEntries.empty())
        package.AddRecord(uint8_t(ResourceRecordKind::Serialisable), std::move(objectEntries));

    return errors.size() == errorsBefore;
}
