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
class StringTableCompiler
{
public:
    void AddSource(const std::string& file, const std::string& text, SourceErrors& errors);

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

    std::vector<PackageWriter::Entry> m_entries;
    std::map<std::string, std::string> m_tableFiles; // table name -> file that defined it
};

// UTF-8 to UTF-16; false when the text is not valid UTF-8.
bool DecodeUtf8(const std::string& text, std::u16string& out);
