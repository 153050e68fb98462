/*
 * Keeps a score board as text: Format writes a header line, a "next" line with the order counter,
 * and one "entry" line per user, and Parse reads the same lines back. Upload changes the entries
 * in memory and Ranked sorts them, giving each its rank; the caller writes the record back with
 * Format.
 */
#include "platform/store/BoardRecord.h"

#include "platform/store/FolderText.h"

#include <algorithm>
#include <sstream>

namespace Platform
{

namespace
{

// First line of every board file; Parse hands it to SplitRecordLines with the text.
const char kHeader[] = "vantorr-board 1";

} // namespace

bool IsBoardName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxBoardNameBytes)
        return false;
    // Only ASCII letters, digits, '-' and '_', so a board name can never hold '/' or '.' and
    // always names one file inside the folder.
    return std::all_of(name.begin(), name.end(),
                       [](char c)
                       {
                           return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                  (c >= '0' && c <= '9') || c == '-' || c == '_';
                       });
}

std::string BoardRecord::Format() const
{
    std::ostringstream out;
    out << kHeader << '\n' << "next " << nextOrder << '\n';
    for (const Entry& entry : entries)
    {
        // The name goes out in hexadecimal so spaces in it cannot split the line into extra words.
        out << "entry " << entry.userId << ' ' << entry.score << ' ' << entry.detail << ' ' << entry.order
            << ' ' << HexOrEmpty(entry.name) << '\n';
    }
    return out.str();
}

// Parse first resets the record, so nothing of its earlier content survives.
bool BoardRecord::Parse(const std::string& text)
{
    *this = BoardRecord();
    std::vector<std::string> lines;
    if (!SplitRecordLines(text, kMaxFileBytes, kHeader, lines))
        return false;
    for (const std::string& line : lines)
    {
        std::istringstream words(line);
        std::string kind;
        std::string a, b, c, d, e, extra;
        words >> kind;
        if (kind == "next")
        {
            // A "next" line holds exactly one decimal; a later "next" line overwrites an earlier
            // one.
            if (!(words >> a) || (words >> extra) || !ParseDecimal(a, nextOrder))
                return false;
            continue;
        }
        Entry entry;
        // An entry line needs exactly five words after "entry": user id, score, detail, order and
        // hex name. Any other kind of line, a sixth word, a bad number, a name over
        // kMaxMemberNameBytes or a line past kMaxBoardEntries fails the whole parse.
        if (kind != "entry" || entries.size() >= kMaxBoardEntries || !(words >> a >> b >> c >> d >> e) ||
            (words >> extra) || !ParseDecimal(a, entry.userId) || !ParseDecimal(b, entry.score) ||
            !ParseDecimal(c, entry.detail) || !ParseDecimal(d, entry.order) ||
            !FromHexOrEmpty(e, entry.name) || entry.name.size() > kMaxMemberNameBytes)
            return false;
        entries.push_back(entry);
    }
    return true;
}

int32_t BoardRecord::Upload(uint64_t userId, const std::string& name, int32_t score, int32_t detail)
{
    auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.userId == userId; });
    if (found == entries.end())
    {
        // Only a new user is turned away from a full board; a user already listed can always
        // update.
        if (entries.size() >= kMaxBoardEntries)
            return 0;
        entries.push_back(Entry{userId, score, detail, nextOrder++, name});
        found = entries.end() - 1;
    }
    else
    {
        // The order moves on only when the score changes, so resending the same score keeps the
        // user's place among equal scores. Example: A and B both at 10 with orders 1 and 2; B
        // sending 10 again stays rank 2, while B sending 12 gets order 3 and rank 1.
        if (found->score != score)
            found->order = nextOrder++;
        found->score = score;
        found->detail = detail;
        found->name = name;
    }
    // The rank comes from ranking the whole board again and looking the user up.
    for (const BoardEntry& ranked : Ranked())
    {
        if (ranked.userId == userId)
            return ranked.rank;
    }
    return 0;
}

std::vector<BoardEntry> BoardRecord::Ranked() const
{
    // Pointers are sorted so names are not copied during the sort.
    std::vector<const Entry*> order;
    for (const Entry& entry : entries)
        order.push_back(&entry);
    std::sort(order.begin(), order.end(),
              [](const Entry* a, const Entry* b)
              {
                  if (a->score != b->score)
                      return a->score > b->score;
                  if (a->order != b->order)
                      return a->order < b->order;
                  // The user id breaks the last tie, so the order is total and the same on every
                  // call.
                  return a->userId < b->userId;
              });
    std::vector<BoardEntry> ranked;
    ranked.reserve(order.size());
    for (const Entry* entry : order)
    {
        // Ranks are positions counted from 1, so equal scores still get distinct ranks.
        ranked.push_back(BoardEntry{entry->userId, entry->name, static_cast<int32_t>(ranked.size() + 1),
                                    entry->score, entry->detail});
    }
    return ranked;
}

} // namespace Platform
