#pragma once

#include "PackageWriter.h"
#include "SourceError.h"

#include <map>
#include <string>
#include <vector>

// Compiles the per-language text sources (content/strings/<language>/*.txt)
// into the entries of a string-table record. A source is UTF-8 text, one
// table per file:
//   # a comment
//   @table Am-En-General, Onscreen Text1     (the table's name; else the file's stem)
//   Label_Start = Start game
// Each text line is a label, "=", and the text (trimmed; \n, \t and \\ stand
// for a line break, a tab and a backslash). The table goes into the scope
// named after it, where the string-table lookup by table name finds it.
// The tables of every language match those of English file by file and
// label by label.
// Another compiler may add texts to the table of one source file (the level
// names go to strings/<language>/Levels.txt): they join the file's own texts
// and are checked like them.
class StringTableCompiler
{
public:
    struct GeneratedText
    {
        std::string label;
        std::string text; // UTF-8, taken as it stands
    };

    // Texts for the table of strings/<language>/<fileName>, given before that
    // source is added; origin names their source in faults.
    void AddGeneratedTexts(const std::string& language, const std::string& fileName,
                           const std::string& origin, std::vector<GeneratedText> texts);

    void AddSource(const std::string& file, const std::string& text, SourceErrors& errors);

    // Generated texts whose table has no source file are faults of their origin.
    void CheckGeneratedTextsPlaced(SourceErrors& errors) const;

    // Every language must have the tables of English (by file name) with
    // the same labels; faults name the file (and the line of a stray label).
    void CheckLanguagesAgree(SourceErrors& errors) const;

    std::vector<PackageWriter::Entry> TakeEntries();

private:
    struct Source
    {
        std::string file;
        std::map<std::string, size_t> labels; // label -> line
    };
    // language -> file name -> the source's labels
    std::map<std::string, std::map<std::string, Source>> m_languages;

    struct Generated
    {
        std::string origin;
        std::vector<GeneratedText> texts;
        bool placed = false;
    };
    // language -> file name -> texts for that file's table
    std::map<std::string, std::map<std::string, Generated>> m_generated;

    std::vector<PackageWriter::Entry> m_entries;
    std::map<std::string, std::string> m_tableFiles; // table name -> file that defined it
};

// UTF-8 to UTF-16; false when the text is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::u16string& out);
