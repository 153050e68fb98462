/*
 * Parses a level map source into a LevelMap, appending every error with its file and line. Header
 * keys and piece definitions are read line by line. Lines between "grid" and "end" are only
 * buffered, and they are interpreted after the whole file is read, once the board size is known.
 * Labelled cells then take the pieces of their label's definition. The result is empty whenever
 * any error was added.
 */
#include "tools/contentc/levels/LevelMapParser.h"

#include "tools/contentc/levels/SourceText.h"

#include <cstdio>
#include <map>
#include <set>

namespace ContentLevels
{

namespace
{

// What the cells of one piece label carry: the piece fields of a tile record.
struct PieceSet
{
    // A template whose piece fields are copied into every cell that carries the label.
    TileRecord pieces;
    // Kept so that ApplyPieces can reject shells on a definition without a cannon.
    bool hasShells = false;
    // The definition's line, used by errors found after the grid has been read.
    int line = 0;
};

class MapReader
{
public:
    MapReader(const std::string& file, Diagnostics& errors) : m_file(file), m_errors(errors) {}

    std::optional<LevelMap> Read(std::string_view text);

private:
    void Error(int line, const std::string& message) { m_errors.push_back({{m_file, line}, message}); }

    void ReadHeader(const SourceLine& line);
    void ReadPieceDefinition(char label, const std::string& value, int line);
    void ReadGrid();
    void ReadCell(const std::string& token, int column, int row, int line);
    void ApplyPieces();

    std::string m_file;
    Diagnostics& m_errors;
    // Only the errors this reader adds decide whether Read returns a map.
    size_t m_errorsAtStart = 0;

    LevelMap m_map;
    bool m_hasName = false;
    bool m_hasPlayers = false;
    bool m_hasSize = false;
    // Held until the whole file is read, because "size" may come after the grid.
    std::vector<SourceLine> m_gridLines;
    int m_gridLine = 0;
    bool m_hasGrid = false;
    std::map<char, PieceSet> m_pieces;
    // Ordered by index, so labelled cells are applied and reported in board order.
    std::map<int, char> m_labels; // linear index -> piece label
    // Labels that appear in the grid; definitions missing from it are reported at the end.
    std::set<char> m_usedLabels;
};

std::optional<LevelMap> MapReader::Read(std::string_view text)
{
    m_errorsAtStart = m_errors.size();
    m_map.where = {m_file, 0};
    std::vector<SourceLine> lines = SourceText::MeaningfulLines(text);
    bool inGrid = false;
    for (const SourceLine& line : lines)
    {
        // Inside a grid, every line except "end" is a grid line, even one shaped like "key =
        // value".
        if (inGrid)
        {
            if (line.text == "end")
            {
                inGrid = false;
            }
            else
            {
                m_gridLines.push_back(line);
            }
            continue;
        }
        if (line.text == "grid")
        {
            // The second grid's lines join the same buffer, so the line count check also fails.
            if (m_hasGrid)
            {
                Error(line.number, "a second grid");
            }
            m_hasGrid = true;
            m_gridLine = line.number;
            inGrid = true;
            continue;
        }
        ReadHeader(line);
    }
    if (inGrid)
    {
        Error(m_gridLine, "the grid has no closing \"end\"");
    }
    if (!m_hasName)
    {
        Error(0, "no \"name\"");
    }
    if (!m_hasPlayers)
    {
        Error(0, "no \"players\"");
    }
    if (!m_hasSize)
    {
        Error(0, "no \"size\"");
    }
    if (!m_hasGrid)
    {
        Error(0, "no \"grid\"");
    }
    // The grid is interpreted only with a size and a closed grid; otherwise just the missing or
    // unclosed errors are reported.
    if (m_hasSize && m_hasGrid && !inGrid)
    {
        ReadGrid();
        ApplyPieces();
    }
    if (m_errors.size() != m_errorsAtStart)
    {
        return std::nullopt;
    }
    return m_map;
}

void MapReader::ReadHeader(const SourceLine& line)
{
    std::optional<std::pair<std::string, std::string>> keyValue = SourceText::KeyValue(line.text);
    if (!keyValue)
    {
        Error(line.number,
              "expected \"key = value\", \"grid\" or a piece definition, found \"" + line.text + "\"");
        return;
    }
    const auto& [key, value] = *keyValue;
    if (key == "name")
    {
        if (!SourceText::IsIdentifier(value))
        {
            Error(line.number, "a level name is made of letters and digits only: \"" + value + "\"");
        }
        m_map.name = value;
        m_map.where.line = line.number;
        m_hasName = true;
    }
    else if (key == "players")
    {
        std::optional<int> players = SourceText::ParseInt(value);
        if (!players)
        {
            Error(line.number, "\"players\" needs a number");
            return;
        }
        m_map.players = *players;
        m_hasPlayers = true;
    }
    else if (key == "size")
    {
        std::vector<std::string> words = SourceText::Words(value);
        // "7 x 5" splits into three words; "7x5" is one word and is rejected.
        std::optional<int> columns = words.size() == 3 ? SourceText::ParseInt(words[0]) : std::nullopt;
        std::optional<int> rows = words.size() == 3 ? SourceText::ParseInt(words[2]) : std::nullopt;
        if (!columns || !rows || words[1] != "x")
        {
            Error(line.number, "\"size\" is written as \"columns x rows\"");
            return;
        }
        // Far beyond any playable board; keeps the grid arithmetic small.
        constexpr int kMaxSide = 1000;
        // The limits cap a board at 1000 * 1000 tiles.
        if (*columns < 2 || *rows < 1 || *columns > kMaxSide || *rows > kMaxSide)
        {
            Error(line.number, "a board has 2 to 1000 columns and 1 to 1000 rows");
            return;
        }
        m_map.columns = *columns;
        m_map.rows = *rows;
        m_hasSize = true;
    }
    else if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
    {
        ReadPieceDefinition(key[0], value, line.number);
    }
    else
    {
        Error(line.number, "unknown key \"" + key + "\"");
    }
}

void MapReader::ReadPieceDefinition(char label, const std::string& value, int line)
{
    // The later duplicate is ignored entirely, and the first definition stays in force.
    if (m_pieces.count(label) != 0)
    {
        Error(line, std::string("piece label \"") + label + "\" is defined twice");
        return;
    }
    PieceSet pieces;
    pieces.line = line;
    TileRecord& tile = pieces.pieces;
    bool hasSoldiers = false;
    // Items are comma-separated, and the first word of each names the piece.
    for (const std::string& item : SourceText::Split(value, ','))
    {
        std::vector<std::string> words = SourceText::Words(item);
        if (words.empty())
        {
            Error(line, "an empty piece item");
            continue;
        }
        const std::string& what = words[0];
        if (what == "soldiers" || what == "shells")
        {
            std::optional<std::pair<int, int>> counts =
                words.size() == 2 ? SourceText::ParseCountPair(words[1]) : std::nullopt;
            if (!counts)
            {
                Error(line, "\"" + what + "\" is followed by a count \"N\" or \"total/active\"");
                continue;
            }
            // Picks the flag for this item. A repeat is reported, but its counts still overwrite
            // the earlier ones.
            bool& seen = what == "soldiers" ? hasSoldiers : pieces.hasShells;
            if (seen)
            {
                Error(line, "\"" + what + "\" given twice");
            }
            seen = true;
            (what == "soldiers" ? tile.totalSoldiers : tile.totalShells) = counts->first;
            (what == "soldiers" ? tile.activeSoldiers : tile.activeShells) = counts->second;
            continue;
        }
        bool* has = nullptr;
        bool* active = nullptr;
        if (what == "barrack")
        {
            has = &tile.hasBarrack;
            active = &tile.barrackActive;
        }
        else if (what == "harvester")
        {
            has = &tile.hasHarvester;
            active = &tile.harvesterActive;
        }
        else if (what == "cannon")
        {
            has = &tile.hasCannon;
            active = &tile.cannonActive;
        }
        else
        {
            Error(line, "unknown piece \"" + what + "\"");
            continue;
        }
        // "barrack" is active, "barrack inactive" is inactive, and any other trailing word is an
        // error.
        if (words.size() > 2 || (words.size() == 2 && words[1] != "inactive"))
        {
            Error(line, "\"" + what + "\" may only be followed by \"inactive\"");
            continue;
        }
        // A repeat is reported but still applied.
        if (*has)
        {
            Error(line, "\"" + what + "\" given twice");
        }
        *has = true;
        *active = words.size() == 1;
    }
    // Stored even when items failed, so labels in the grid do not also raise "not defined".
    m_pieces[label] = pieces;
}

void MapReader::ReadGrid()
{
    // Two lines per row, even columns then odd: 5 rows need 10 lines.
    const size_t expectedLines = static_cast<size_t>(m_map.rows) * 2;
    if (m_gridLines.size() != expectedLines)
    {
        Error(m_gridLine, "the grid has " + std::to_string(m_gridLines.size()) + " lines, a board of " +
                              std::to_string(m_map.rows) + " rows needs " + std::to_string(expectedLines) +
                              " (even columns, then odd columns, for each row)");
        return;
    }
    m_map.tiles.resize(static_cast<size_t>(m_map.columns) * static_cast<size_t>(m_map.rows));
    for (size_t i = 0; i < m_gridLines.size(); ++i)
    {
        const SourceLine& line = m_gridLines[i];
        const int row = static_cast<int>(i / 2);
        const int firstColumn = static_cast<int>(i % 2);
        // With 7 columns, even lines hold (7 + 1) / 2 = 4 cells (0, 2, 4, 6) and odd lines hold (7
        // - 1 + 1) / 2 = 3 cells (1, 3, 5).
        const int expectedCells = (m_map.columns - firstColumn + 1) / 2;
        std::vector<std::string> cells = SourceText::Words(line.text);
        if (static_cast<int>(cells.size()) != expectedCells)
        {
            Error(line.number, "row " + std::to_string(row) + (firstColumn == 0 ? ", even" : ", odd") +
                                   " columns: expected " + std::to_string(expectedCells) + " cells, found " +
                                   std::to_string(cells.size()));
            // A wrong-length line is skipped, so its tiles are never filled in; the remaining
            // lines are still checked.
            continue;
        }
        for (int k = 0; k < expectedCells; ++k)
        {
            ReadCell(cells[static_cast<size_t>(k)], firstColumn + 2 * k, row, line.number);
        }
    }
}

void MapReader::ReadCell(const std::string& token, int column, int row, int line)
{
    // Every cell in a read line, "." included, gets its name and position before the token is
    // examined.
    const int index = m_map.LinearIndex(column, row);
    TileRecord& tile = m_map.tiles[static_cast<size_t>(index)];
    tile.name = LevelMapParser::TileName(index);
    tile.column = column;
    tile.row = row;
    tile.line = line;
    // A "." leaves layers, owner and pieces at their defaults.
    if (token == ".")
    {
        return;
    }
    const std::string where = " at column " + std::to_string(column) + ", row " + std::to_string(row);
    // Layers digit, owner, then an optional label: "3A" and "3Ab" pass, "0A", "3" and "10A" fail.
    if (token.size() < 2 || token.size() > 3 || token[0] < '1' || token[0] > '9')
    {
        Error(line, "cell \"" + token + "\"" + where +
                        ": expected \".\" or layers 1-9, owner and an optional label");
        return;
    }
    tile.layers = token[0] - '0';
    if (token[1] == '-')
    {
        tile.owner = 0;
    }
    else if (token[1] >= 'A' && token[1] <= 'D')
    {
        // Seats A to D become owners 1 to 4; "-" is 0, neutral.
        tile.owner = token[1] - 'A' + 1;
    }
    else
    {
        Error(line, "cell \"" + token + "\"" + where + ": the owner is \"-\" or a seat \"A\" to \"D\"");
        return;
    }
    if (token.size() == 3)
    {
        if (token[2] < 'a' || token[2] > 'z')
        {
            Error(line, "cell \"" + token + "\"" + where + ": a piece label is a lower-case letter");
            return;
        }
        // A cell that failed earlier records no label, so it gets no pieces.
        m_labels[index] = token[2];
    }
}

void MapReader::ApplyPieces()
{
    for (const auto& [index, label] : m_labels)
    {
        TileRecord& tile = m_map.tiles[static_cast<size_t>(index)];
        auto found = m_pieces.find(label);
        if (found == m_pieces.end())
        {
            Error(tile.line, std::string("piece label \"") + label + "\" is not defined");
            continue;
        }
        m_usedLabels.insert(label);
        const PieceSet& pieces = found->second;
        // The cell keeps its name, position, layers and owner and takes the pieces.
        TileRecord placed = pieces.pieces;
        placed.name = tile.name;
        placed.column = tile.column;
        placed.row = tile.row;
        placed.layers = tile.layers;
        placed.owner = tile.owner;
        placed.line = tile.line;
        tile = placed;
        // Checked per labelled cell, so a definition used by three cells reports this three times.
        if (pieces.hasShells && !pieces.pieces.hasCannon)
        {
            Error(pieces.line, "shells without a cannon");
        }
    }
    // Definitions that no cell carries are reported at their own line.
    for (const auto& [label, pieces] : m_pieces)
    {
        if (m_usedLabels.count(label) == 0)
        {
            Error(pieces.line, std::string("piece label \"") + label + "\" is not used in the grid");
        }
    }
}

} // namespace

std::optional<LevelMap> LevelMapParser::Parse(std::string_view text, const std::string& file,
                                              Diagnostics& errors)
{
    // A fresh reader for each call, so no state carries over between files.
    MapReader reader(file, errors);
    return reader.Read(text);
}

std::string LevelMapParser::TileName(int linearIndex)
{
    char digits[8];
    // Index plus one, modulo 1000, in three digits: index 6 gives "Tile007", and index 999 gives
    // "Tile000".
    std::snprintf(digits, sizeof(digits), "%03d", (linearIndex + 1) % 1000);
    return std::string("Tile") + digits;
}

} // namespace ContentLevels
