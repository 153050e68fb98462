/*
 * Tests the content compiler end to end. Sources written into a temporary folder are compiled into
 * a PackageWriter, then loaded by a ContentTestBed so objects, string tables and textures can be
 * read back through their managers. Beacon is a reflected test class, and RegisterBeacon adds its
 * property keys, which Compile needs, plus its creator, which loading needs. Other tests check
 * that a source fault yields a SourceError with file, line and message, that language folders are
 * checked against English, that the contentc tool fails without writing output, and that the
 * build's root package loads through POSIX file reads.
 */
#include "ContentTestBed.h"

#include "Core/StringId.h"
#include "Core/Vector.h"
#include "Core/WString.h"
#include "FileSystem/FileSystem.h"
#include "Reflection/ArrayProperty.h"
#include "Reflection/ClassRegistry.h"
#include "Reflection/ObjectArrayProperty.h"
#include "Reflection/ObjectProperty.h"
#include "Reflection/ScalarProperty.h"
#include "Reflection/SerialisableObject.h"
#include "Resources/SerialisableManager.h"
#include "Resources/StringTableManager.h"
#include "platform/os/PosixAsyncFileIo.h"
#include "tools/contentc/ContentCompiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// Returns the numeric value of a StringId, the form used for property keys, object names, scopes
// and table lookups.
uint64_t Id(const char* text)
{
    return MakeStringId(text).GetValue();
}

// A configuration class with keys of the kinds content sources use.
class Beacon : public SerialisableObject
{
    DRIX_REFLECTED_TYPE(Beacon)

public:
    explicit Beacon(uint64_t id) : SerialisableObject(id) {}
    // The round-trip test expects exactly one call per loaded object.
    void OnLoaded(SerialisableScope*) override { ++loadedCalls; }

    bool lit = false;
    int32_t range = 0;
    float height = 0.0f;
    String label;
    Vector3 position;
    Quaternion rotation;
    ColourRgb glow;
    StringId texture;
    Vector<int32_t> steps;
    // Filled from object names in the source, so the loader must resolve names to objects,
    // including forward references and the object itself.
    Beacon* next = nullptr;
    Vector<Beacon*> neighbours;
    int loadedCalls = 0;
};

DRIX_DEFINE_REFLECTED_TYPE(Beacon, SerialisableObject, "test_beacon")

void RegisterBeacon()
{
    // The keys go onto the one static type descriptor, so this flag stops repeat calls from
    // several tests from adding them again.
    static bool s_keys = false;
    if (!s_keys)
    {
        s_keys = true;
        TypeDescriptor* type = Beacon::StaticType();
        type->AddProperty(MakeFieldProperty<&Beacon::lit>(Id("lit")));
        type->AddProperty(MakeFieldProperty<&Beacon::range>(Id("range")));
        type->AddProperty(MakeFieldProperty<&Beacon::height>(Id("height")));
        type->AddProperty(MakeFieldProperty<&Beacon::label>(Id("label")));
        type->AddProperty(MakeFieldProperty<&Beacon::position>(Id("position")));
        type->AddProperty(MakeFieldProperty<&Beacon::rotation>(Id("rotation")));
        type->AddProperty(MakeFieldProperty<&Beacon::glow>(Id("glow")));
        type->AddProperty(MakeFieldProperty<&Beacon::texture>(Id("texture")));
        type->AddProperty(MakeArrayProperty<&Beacon::steps>(Id("steps")));
        type->AddProperty(MakeObjectFieldProperty<&Beacon::next>(Id("next")));
        type->AddProperty(MakeObjectArrayProperty<&Beacon::neighbours>(Id("neighbours")));
    }
    // Loading needs the creator; compiling only the type's keys.
    if (ClassRegistry::Get() != nullptr)
        RegisterClassCreator<Beacon>();
}

// A content folder in a fresh temporary directory, removed afterwards.
class ContentFolder
{
public:
    ContentFolder()
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable char array and
        // not a string literal.
        char pattern[] = "/tmp/vantorr-content-XXXXXX";
        m_root = mkdtemp(pattern);
    }
    // Deletes the whole temporary tree, including anything the compiler wrote into it.
    ~ContentFolder() { fs::remove_all(m_root); }

    void Write(const std::string& relative, const std::string& bytes)
    {
        const fs::path path = m_root / relative;
        // Makes intermediate folders, so nested paths such as strings/English/Test.txt can be
        // written directly.
        fs::create_directories(path.parent_path());
        // The temporary stream is flushed and closed at the end of this statement, before any
        // compile reads the file.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // With the default empty relative path this gives the folder root, which is what Compile
    // takes.
    std::string Path(const std::string& relative = "") const { return (m_root / relative).string(); }

private:
    fs::path m_root;
};

Beacon* FindBeacon(ContentTestBed& bed, const char* name, const char* scope)
{
    RefPtr<ResourceHandle> handle =
        SerialisableManager::Get()->GetObject(bed.group.Get(), Id(name), Id(scope));
    // The handle holds nothing when no object has that name and scope, so callers check for null.
    return static_cast<Beacon*>(GetHeldObject(handle.Get()));
}

TEST(ContentCompiler, PackageRoundTripsThroughTheLoaders)
{
    ContentFolder folder;
    // north refers to south, which is defined after it, and lists itself among its neighbours.
    // This checks that references resolve after every object is created.
    folder.Write("objects/beacons.json", R"({
  "objects": [
    {"type": "test_beacon", "name": "north", "scope": "beacons",
     "properties": {"lit": true, "range": -7, "height": 2.5, "label": "North point",
                    "position": [1, 2, 3], "rotation": [0, 0, 0, 1], "glow": [0.25, 0.5, 1],
                    "texture": "beacon_glow", "steps": [3, 1, 4, 1, 5],
                    "next": "south", "neighbours": ["south", "north"]}},
    {"type": "test_beacon", "name": "south", "scope": "beacons", "properties": {}}
  ]
})");
    // The table source has a comment line and an @table line naming the table. Only the first '='
    // splits label from text, so "Hello, world = everyone" stays whole. The escaped \n becomes a
    // newline, an empty text is allowed and UTF-8 text is kept as is.
    folder.Write("strings/English/Test.txt",
                 "# a comment\n@table Am-En-Test, Onscreen Text1\n"
                 "Label_Hello = Hello, world = everyone\n"
                 "Label_Lines = one\\ntwo\nLabel_Empty =\nLabel_Accent = Zurück ✓\n");
    // The bytes include NUL characters, so the length of 6 must be given explicitly.
    folder.Write("textures/ui/logo.tga", std::string("TGA\0\1\2", 6));
    folder.Write("textures/plain.jpg", "JPEG");

    ContentTestBed bed;
    // Called after the bed is built, so a ClassRegistry exists and the creator is registered too.
    RegisterBeacon();
    PackageWriter package;
    SourceErrors errors;
    // errors[0] is only read when the assertion fails, that is, when there are errors to describe.
    ASSERT_TRUE(ContentCompiler::Compile(folder.Path(), package, errors)) << errors[0].Describe();
    ASSERT_TRUE(bed.Load(package.Build()));
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());

    Beacon* north = FindBeacon(bed, "north", "beacons");
    Beacon* south = FindBeacon(bed, "south", "beacons");
    ASSERT_NE(north, nullptr);
    ASSERT_NE(south, nullptr);
    EXPECT_TRUE(north->lit);
    EXPECT_EQ(north->range, -7);
    EXPECT_EQ(north->height, 2.5f);
    EXPECT_STREQ(north->label.CStr(), "North point");
    EXPECT_EQ(north->position.z, 3.0f);
    EXPECT_EQ(north->rotation.w, 1.0f);
    EXPECT_EQ(north->rotation.x, 0.0f);
    EXPECT_EQ(north->glow.g, 0.5f);
    EXPECT_EQ(north->texture.GetValue(), Id("beacon_glow"));
    ASSERT_EQ(north->steps.Size(), 5u);
    EXPECT_EQ(north->steps[2], 4);
    EXPECT_EQ(north->next, south);
    ASSERT_EQ(north->neighbours.Size(), 2u);
    EXPECT_EQ(north->neighbours[0], south);
    EXPECT_EQ(north->neighbours[1], north);
    EXPECT_EQ(north->loadedCalls, 1);
    EXPECT_EQ(south->loadedCalls, 1);

    const StringTable* table =
        GetHeldTable(StringTableManager::Get()->FindTable(bed.group.Get(), Id("Am-En-Test, Onscreen Text1")));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->Get(Id("Label_Hello")) == WString(u"Hello, world = everyone"));
    EXPECT_TRUE(table->Get(Id("Label_Lines")) == WString(u"one\ntwo"));
    EXPECT_TRUE(table->Contains(Id("Label_Empty")));
    EXPECT_TRUE(table->Get(Id("Label_Empty")) == WString(u""));
    EXPECT_TRUE(table->Get(Id("Label_Accent")) == WString(u"Zurück ✓"));

    // A texture is found by its subfolder's id, here "ui", and its file name without the
    // extension. A file at the top of textures/ uses 0 as its folder.
    NullResource* logo = bed.textures.FindResource(bed.GroupId(), Id("ui"), Id("logo"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(std::string(logo->data.begin(), logo->data.end()), std::string("TGA\0\1\2", 6));
    NullResource* plain = bed.textures.FindResource(bed.GroupId(), 0, Id("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(std::string(plain->data.begin(), plain->data.end()), "JPEG");
}

TEST(ContentCompiler, SourceFaultsNameTheFileAndLine)
{
    RegisterBeacon();
    struct Case
    {
        const char* file;
        const char* text;
        size_t line;
        const char* message;
    };
    const Case cases[] = {
        {"objects/a.json", "{\n  \"objects\": [\n    {\"type\": \"test_beacon\",, }\n  ]\n}", 3,
         "not valid JSON"},
        {"objects/a.json", "{\"objects\": [\n {\"type\": \"nothing\", \"name\": \"x\"}\n]}", 2,
         "unknown type \"nothing\""},
        {"objects/a.json",
         "{\"objects\": [{\"type\": \"test_beacon\", \"name\": \"x\", \"properties\": {\n\n  \"colour\": "
         "1}}]}",
         3, "has no property \"colour\""},
        {"objects/a.json",
         "{\"objects\": [{\"type\": \"test_beacon\", \"name\": \"x\",\n \"properties\": {\"range\": 1.5}}]}",
         2, "property \"range\" takes a whole number"},
        {"objects/a.json",
         "{\"objects\": [{\"type\": \"test_beacon\", \"name\": \"x\",\n \"properties\": {\"position\": [1, "
         "2]}}]}",
         2, "property \"position\" takes [x, y, z]"},
        {"objects/a.json",
         "{\"objects\": [{\"type\": \"test_beacon\", \"name\": \"x\",\n \"properties\": {\"steps\": [1, "
         "\"2\"]}}]}",
         2, "property \"steps\" takes a list"},
        {"objects/a.json",
         "{\"objects\": [\n{\"type\": \"test_beacon\", \"name\": \"x\"},\n{\"type\": \"test_beacon\", "
         "\"name\": \"x\"}]}",
         3, "already defined in this scope"},
        {"objects/a.json", "{\"objects\": [{\"name\": \"x\"}]}", 1, "needs a \"type\""},
        {"strings/English/t.txt", "Label_A = a\nLabel_B b\n", 2, "expected \"Label = text\""},
        {"strings/English/t.txt", "Label_A = a\n\nLabel_A = again\n", 3, "already has a text at line 1"},
        {"strings/English/t.txt", "Label_A = bad \xC3\n", 1, "not valid UTF-8"},
        {"strings/English/t.txt", "Label_A = \\q\n", 1, "may follow a backslash"},
        {"strings/English/t.txt", "Label_A = a\n@table Late\n", 2, "@table names the table once"},
        {"textures/notes.txt", "not an image", 0, "is not an image file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        // Each case gets a fresh folder, so exactly one fault is present and exactly one error is
        // expected.
        ContentFolder folder;
        folder.Write(c.file, c.text);
        PackageWriter package;
        SourceErrors errors;
        EXPECT_FALSE(ContentCompiler::Compile(folder.Path(), package, errors));
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, folder.Path(c.file));
        EXPECT_EQ(errors[0].line, c.line);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
    }
}

TEST(ContentCompiler, EveryLanguageHasTheEnglishTablesAndLabels)
{
    ContentFolder folder;
    // English t has labels A and B, and French t has A and C. English u has no French file, and
    // French v has no English one. That gives four faults, one of each kind.
    folder.Write("strings/English/t.txt", "@table En-T\nLabel_A = a\nLabel_B = b\n");
    folder.Write("strings/English/u.txt", "@table En-U\nLabel_U = u\n");
    folder.Write("strings/French/t.txt", "@table Fr-T\nLabel_A = a\nLabel_C = c\n");
    folder.Write("strings/French/v.txt", "@table Fr-V\nLabel_V = v\n");
    PackageWriter package;
    SourceErrors errors;
    EXPECT_FALSE(ContentCompiler::Compile(folder.Path(), package, errors));
    std::vector<std::string> described;
    for (const SourceError& error : errors)
        described.push_back(error.Describe());
    // Errors about a whole file print as "path: error: ...", without a line number. A label fault
    // prints its line, here 3, after the @table line and Label_A.
    EXPECT_EQ(described,
              (std::vector<std::string>{
                  folder.Path("strings/French/t.txt") + ": error: lacks the English labels Label_B",
                  folder.Path("strings/French/t.txt") +
                      ":3: error: label \"Label_C\" is not in the English table " +
                      folder.Path("strings/English/t.txt"),
                  folder.Path("strings/English/u.txt") + ": error: has no French counterpart French/u.txt",
                  folder.Path("strings/French/v.txt") + ": error: has no English counterpart English/v.txt",
              }));
}

TEST(ContentCompiler, AFaultFailsTheCompilerRunAndWritesNoPackage)
{
    ContentFolder folder;
    folder.Write("strings/English/t.txt", "no equals sign\n");
    const std::string output = folder.Path("out/package");
    // CONTENTC_PATH names the built contentc tool. Its stderr is discarded because only the exit
    // status and the missing output matter here.
    const std::string command =
        std::string(CONTENTC_PATH) + " " + folder.Path() + " " + output + " 2>/dev/null";
    EXPECT_NE(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(output));

    ContentFolder good;
    good.Write("strings/English/t.txt", "Label_A = a\n");
    const std::string goodOutput = good.Path("out/package");
    // The same run on a valid source must exit with status 0 and create the package file.
    EXPECT_EQ(std::system((std::string(CONTENTC_PATH) + " " + good.Path() + " " + goodOutput).c_str()), 0);
    EXPECT_TRUE(fs::exists(goodOutput));
}

// The package the build made from content/ loads through the platform's own
// file reads, and every language has its first on-screen table.
TEST(ContentCompiler, TheBuiltRootPackageLoads)
{
    Platform::PosixAsyncFileIo io;
    ContentTestBed bed;
    // The file system is restarted over the POSIX reader so the package is read from disk.
    // Afterwards it is handed back to the bed's own io for the tests that follow.
    FileSystem::Shutdown();
    FileSystem::Init(io);
    // VANTORR_ROOT_PACKAGE is the path to the package the build made from content/.
    ASSERT_TRUE(bed.LoadFile(VANTORR_ROOT_PACKAGE));
    EXPECT_TRUE(ContentTestBed::FatalErrors().empty());
    for (const char* name : {"Am-En-General, Onscreen Text1", "Eu-Fr-General, Onscreen Text1",
                             "Eu-Ge-General, Onscreen Text1", "Eu-Sp-General, Onscreen Text1"})
    {
        const StringTable* table =
            GetHeldTable(StringTableManager::Get()->FindTable(bed.group.Get(), Id(name)));
        ASSERT_NE(table, nullptr) << name;
        // The test expects each language's first on-screen table to contain Button_Continue.
        EXPECT_TRUE(table->Contains(Id("Button_Continue"))) << name;
    }
    FileSystem::Shutdown();
    FileSystem::Init(bed.io);
}

} // namespace
