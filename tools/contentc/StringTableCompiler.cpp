/*
 * Compiles line-based string sources into string-table entries. AddSource trims each line and
 * skips comments. It takes the table name from an optional leading @table line and splits text
 * lines at "=". It unescapes the text, decodes it from UTF-8 to UTF-16, rejects duplicate labels
 * and adds each text to a StringTableWriter. Every source's accepted labels are recorded under its
 * folder name (the language) and file name, even when the source has faults. CheckLanguagesAgree
 * compares those records with English once all sources are added, and TakeEntries hands over the
 * tables built.
 */
#include "StringTableCompiler.h"

#include "Core/ByteVector.h"
#include "Core/StringId.h"
#include "Core/WString.h"
#include "Resources/StringTableWriter.h"

#include <filesystem>
#include <sstream>

namespace
{

std::string Trim(const std::string& text)
{
    // Spaces, tabs and carriage returns are trimmed, so CRLF files read like LF files. An
    // all-blank line gives "".
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "a\nb", with a literal backslash and n, becomes "a", a newline and "b". A lone trailing
// backslash or any other escaped character fails.
bool Unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != '\\')
        {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i])
        {
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace

bool DecodeUtf8(const std::string& text, std::u16string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size();)
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        uint32_t code = 0;
        size_t length = 0;
        // The lead byte sets the sequence length and supplies its own payload bits. A continuation
        // byte (10xxxxxx) or a byte of 0xF8 or above as a lead is rejected.
        if (lead < 0x80)
        {
            code = lead;
            length = 1;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            code = lead & 0x1F;
            length = 2;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            code = lead & 0x0F;
            length = 3;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            code = lead & 0x07;
            length = 4;
        }
        else
        {
            return false;
        }
        // A sequence cut off by the end of the text is rejected.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six payload bits.
            code = code << 6 | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by sequence length. The bytes C0 80 decode to 0, below 0x80, and
        // are rejected as overlong.
        if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // Code points above the 16-bit range become a surrogate pair. U+1F600 minus 0x10000 is
        // 0xF600, which gives 0xD83D and then 0xDE00.
        if (code >= 0x10000)
        {
            code -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (code >> 10));
            out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
        else
        {
            out += static_cast<char16_t>(code);
        }
        i += length;
    }
    return true;
}

void StringTableCompiler::AddSource(const std::string& file, const std::string& text, SourceErrors& errors)
{
    // Without an @table line, the table is named after the file's stem.
    std::string tableName = std::filesystem::path(file).stem().string();
    size_t tableLine = 0;
    StringTableWriter writer;
    std::map<std::string, size_t> labels;
    bool ok = true;

    std::istringstream lines(text);
    std::string line;
    for (size_t number = 1; std::getline(lines, line); ++number)
    {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        if (trimmed.rfind("@table", 0) == 0)
        {
            const std::string name = Trim(trimmed.substr(6));
            // @table is accepted only once and before any label. tableLine stays 0 until then, and
            // labels holds only accepted texts.
            if (tableLine != 0 || !labels.empty() || name.empty())
            {
                errors.push_back({file, number, "@table names the table once, before its texts"});
                ok = false;
                continue;
            }
            tableName = name;
            tableLine = number;
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (equals == std::string::npos)
        {
            errors.push_back({file, number, "expected \"Label = text\""});
            ok = false;
            continue;
        }
        // A label must be a single word. It is checked before the text, so a bad label hides any
        // faults in its text.
        const std::string label = Trim(trimmed.substr(0, equals));
        std::string value;
        std::u16string wide;
        if (label.empty() || label.find_first_of(" \t") != std::string::npos)
        {
            errors.push_back({file, number, "a label is one word before \"=\""});
            ok = false;
            continue;
        }
        if (!Unescape(Trim(trimmed.substr(equals + 1)), value))
        {
            errors.push_back({file, number, "only \\n, \\t and \\\\ may follow a backslash"});
            ok = false;
            continue;
        }
        if (!DecodeUtf8(value, wide))
        {
            errors.push_back({file, number, "the text is not valid UTF-8"});
            ok = false;
            continue;
        }
        // The first line of a label wins. Later duplicates are reported with that first line and
        // are not written.
        auto seen = labels.emplace(label, number);
        if (!seen.second)
        {
            errors.push_back(
                {file, number,
                 "label \"" + label + "\" already has a text at line " + std::to_string(seen.first->second)});
            ok = false;
            continue;
        }
        if (!writer.Add(StringId(label.c_str()).GetValue(), WString(wide.c_str(), wide.size())))
        {
            errors.push_back({file, number, "the text can't be stored"});
            ok = false;
        }
    }

    const std::filesystem::path path(file);
    // The language is the name of the parent folder. Only lines that passed every check are
    // recorded, and a later source with the same folder and file name replaces an earlier one.
    m_languages[path.parent_path().filename().string()][path.filename().string()] = Source{file, labels};

    auto defined = m_tableFiles.emplace(tableName, file);
    if (!defined.second)
    {
        errors.push_back(
            {file, tableLine, "table \"" + tableName + "\" is already defined by " + defined.first->second});
        return;
    }
    // A source with any faulty line emits no table, but its labels still take part in the language
    // check.
    if (!ok)
        return;

    ByteVector bytes;
    writer.Write(bytes);
    const uint64_t tableId = StringId(tableName.c_str()).GetValue();
    // The table name's hash serves as both the scope id and the entry id.
    m_entries.push_back({tableId, tableId, std::vector<uint8_t>(bytes.begin(), bytes.end())});
}

void StringTableCompiler::CheckLanguagesAgree(SourceErrors& errors) const
{
    auto english = m_languages.find("English");
    // Without an English folder there is nothing to compare against, and no fault is reported.
    if (english == m_languages.end())
        return;
    for (const auto& [language, files] : m_languages)
    {
        if (language == english->first)
            continue;
        for (const auto& [name, reference] : english->second)
        {
            auto translated = files.find(name);
            if (translated == files.end())
            {
                // A missing translation file is reported on the English file.
                errors.push_back(
                    {reference.file, 0, "has no " + language + " counterpart " + language + "/" + name});
                continue;
            }
            std::string missing;
            for (const auto& label : reference.labels)
            {
                if (translated->second.labels.count(label.first) == 0)
                    missing += (missing.empty() ? "" : ", ") + label.first;
            }
            if (!missing.empty())
                errors.push_back({translated->second.file, 0, "lacks the English labels " + missing});
            for (const auto& label : translated->second.labels)
            {
                // Each extra label is reported at its own line in the translation.
                if (reference.labels.count(label.first) == 0)
                    errors.push_back(
                        {translated->second.file, label.second,
                         "label \"" + label.first + "\" is not in the English table " + reference.file});
            }
        }
        for (const auto& [name, source] : files)
        {
            // Translation files with no English file of the same name are reported too.
            if (english->second.count(name) == 0)
                errors.push_back({source.file, 0, "has no English counterpart English/" + name});
        }
    }
}

std::vector<PackageWriter::Entry> StringTableCompiler::TakeEntries()
{
    // The entries are moved out to the caller.
    return std::move(m_entries);
}
