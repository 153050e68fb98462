/*
 * Writes an AIWorld as an XML Command document of type UpdateWorldState and reads such text back
 * into a new AIWorld. Writing builds a RapidXML tree through Writer, whose value strings are
 * copied into the document's pool, and prints it into a zero-terminated DataBuffer. Reading copies
 * the text, refuses deep nesting before parsing, then fills a fresh TileGraph from Connectivity
 * and the world from Map. Tiles are read before players because a player above the highest tile
 * owner is dropped. The caller's world is replaced only when every step succeeds.
 */
#include "game/devtools/WorldStateXml.h"

#include <cstdio>
#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>

#include "Core/String.h"
#include "Core/TextConversions.h"
#include "Core/Vector.h"
#include "game/ai/AIWorld.h"
#include "game/ai/TileGraph.h"

namespace
{
using XmlDocument = rapidxml::xml_document<char>;
using XmlNode = rapidxml::xml_node<char>;

// The snapshot's documents nest four deep; text nested deeper is refused
// before the parser's recursion could exhaust the stack.
constexpr int32_t kMaxNesting = 16;
// The largest tile count a reader accepts; it fits the uint8_t fields ReadCount fills.
constexpr int32_t kMaxCount = 255;

// Appends the printer's characters to a message buffer.
class BufferInserter
{
public:
    explicit BufferInserter(DataBuffer& buffer) : m_buffer(&buffer) {}
    BufferInserter& operator*() { return *this; }
    // The printer writes through this like an output iterator: dereference and increment return
    // the inserter itself, and each assigned character is pushed to the buffer.
    BufferInserter& operator=(char c)
    {
        m_buffer->PushBack(static_cast<uint8_t>(c));
        return *this;
    }
    BufferInserter& operator++() { return *this; }
    BufferInserter operator++(int) { return *this; }

private:
    DataBuffer* m_buffer;
};

// Writes the elements of one document; every name and value lives in the
// document's own pool.
class Writer
{
public:
    explicit Writer(XmlDocument& document) : m_document(document) {}

    XmlNode* Element(XmlNode* parent, const char* name)
    {
        XmlNode* node = m_document.allocate_node(rapidxml::node_element, name);
        parent->append_node(node);
        return node;
    }

    void Attribute(XmlNode* node, const char* name, const char* value)
    {
        // The value is copied into the pool because callers pass short-lived text such as Number's
        // stack buffer; the name pointer is kept as given, so names must be literals or outlive
        // the document.
        node->append_attribute(m_document.allocate_attribute(name, m_document.allocate_string(value)));
    }

    void Unsigned(XmlNode* node, const char* name, uint32_t value) { Number(node, name, "%u", value); }
    void Signed(XmlNode* node, const char* name, int32_t value) { Number(node, name, "%d", value); }
    // %f prints six decimals, so 1.5 becomes "1.500000".
    void Real(XmlNode* node, const char* name, double value) { Number(node, name, "%f", value); }

    // A count element with its value and, for the unit counts, how many are active.
    void Count(XmlNode* tile, const char* name, uint32_t value)
    {
        Unsigned(Element(tile, name), "Value", value);
    }
    void Count(XmlNode* tile, const char* name, uint32_t value, uint32_t active)
    {
        XmlNode* node = Element(tile, name);
        Unsigned(node, "Value", value);
        Unsigned(node, "Active", active);
    }

private:
    template <class T> void Number(XmlNode* node, const char* name, const char* format, T value)
    {
        // 64 characters hold any 32-bit number with its sign.
        char text[64];
        std::snprintf(text, sizeof(text), format, value);
        Attribute(node, name, text);
    }

    XmlDocument& m_document;
};

void WriteConnectivity(Writer& out, XmlNode* connectivity, const TileGraph& graph)
{
    for (int32_t i = 0; i < graph.GetTileCount(); ++i)
    {
        if (graph.Node(i).name.IsEmpty())
            continue; // a number no tile of the board carries
        XmlNode* tile = out.Element(connectivity, "Tile");
        out.Attribute(tile, "Name", graph.Node(i).name.CStr());
        // Each neighbour is written as an empty Tile element inside the tile, carrying only its
        // name.
        for (const int32_t neighbour : graph.Neighbours(i))
            out.Attribute(out.Element(tile, "Tile"), "Name", graph.Node(neighbour).name.CStr());
    }
}

void WritePlayers(Writer& out, XmlNode* map, const AIWorld& world)
{
    // Slot 0 is skipped; players are numbered from 1, and that number is both the player's Id and
    // its zeppelins' Faction Id.
    for (uint32_t i = 1; i < world.GetPlayerCount(); ++i)
    {
        const AIPlayerSlot& slot = world.Player(static_cast<int32_t>(i));
        XmlNode* player = out.Element(map, "Player");
        out.Unsigned(player, "Id", i);
        // Credits go out as the unsigned text of their 32 bits, so -5 prints as 4294967291;
        // ReadInt reads that pattern back as -5.
        out.Unsigned(player, "Credits", static_cast<uint32_t>(slot.credits));
        out.Attribute(player, "Active",
                      static_cast<int32_t>(i) == world.GetActivePlayer() ? "true" : "false");
        out.Signed(player, "DifficultyLevel", slot.difficulty);
        for (int32_t z = 0; z < slot.taxis; ++z)
        {
            // Zeppelins are children of Map, not of the player; the first availableTaxis of a
            // player's taxis are marked active, e.g. 3 taxis with 2 available give true, true,
            // false.
            XmlNode* zeppelin = out.Element(map, "Zeppelin");
            out.Attribute(zeppelin, "Active", z < slot.availableTaxis ? "true" : "false");
            out.Unsigned(out.Element(zeppelin, "Faction"), "Id", i);
        }
    }
}

void WriteTiles(Writer& out, XmlNode* map, const AIWorld& world)
{
    const TileGraph& graph = world.GetGraph();
    for (int32_t i = 0; i < graph.GetTileCount(); ++i)
    {
        const TileGraphNode& node = graph.Node(i);
        if (node.name.IsEmpty())
            continue;
        const AiTileRecord& record = world.Tile(i);
        XmlNode* tile = out.Element(map, "Tile");
        out.Attribute(tile, "Name", node.name.CStr());
        XmlNode* position = out.Element(tile, "Position");
        // All three coordinates are written, though ReadTile takes only X and Z.
        out.Real(position, "X", node.position.x);
        out.Real(position, "Y", node.position.y);
        out.Real(position, "Z", node.position.z);
        out.Count(tile, "NrLayers", record.layers);
        out.Count(tile, "NrUnits", record.soldiers, record.activeSoldiers);
        out.Count(tile, "NrRefineries", record.harvester, record.harvesterActive);
        out.Count(tile, "NrBarracks", record.barrack, record.barrackActive);
        out.Count(tile, "NrCannons", record.cannon, record.cannonActive);
        out.Count(tile, "NrShells", record.shells, record.activeShells);
        out.Unsigned(out.Element(tile, "Faction"), "Id", record.owner);
    }
}

void WriteUpdateWorldState(XmlDocument& document, const AIWorld& world)
{
    Writer out(document);
    // The tree is Command with Connectivity and Map; inside Map the players and zeppelins come
    // before the tiles.
    XmlNode* command = out.Element(&document, "Command");
    out.Attribute(command, "Type", "UpdateWorldState");
    WriteConnectivity(out, out.Element(command, "Connectivity"), world.GetGraph());
    XmlNode* map = out.Element(command, "Map");
    out.Real(map, "TimeElapsed", world.GetTimeElapsed());
    // Action is written as Unknown and ReadMap does not read it.
    out.Attribute(map, "Action", "Unknown");
    out.Unsigned(map, "Round", static_cast<uint32_t>(world.GetRound()));
    out.Signed(map, "AIBehaviorSeed", world.GetBehaviourSeed());
    WritePlayers(out, map, world);
    WriteTiles(out, map, world);
}

// How deep elements nest, with quoted attribute values skipped; comments and
// declarations count as nothing.
bool NestsWithinLimit(const char* text)
{
    // Each tag is scanned to its '>' outside quotes, so a '>' in a quoted value does not end it;
    // an opening tag adds 1, a closing tag subtracts 1 and a tag ending in '/>' adds nothing. With
    // kMaxNesting 16, a seventeenth open element inside sixteen others returns false.
    int32_t depth = 0;
    for (const char* c = text; *c != 0; ++c)
    {
        // Only a '<' starts a tag, and not when it is followed by '!' or '?'.
        if (*c != '<' || c[1] == '!' || c[1] == '?')
            continue;
        const bool closing = c[1] == '/';
        char quote = 0;
        char previous = 0;
        for (++c; *c != 0 && (quote != 0 || *c != '>'); ++c)
        {
            if (quote == 0 && (*c == '"' || *c == '\''))
                quote = *c;
            else if (*c == quote)
                quote = 0;
            previous = *c;
        }
        if (*c == 0)
            return true; // the parser refuses the open tag
        depth += closing ? -1 : (previous == '/' ? 0 : 1);
        if (depth > kMaxNesting)
            return false;
    }
    return true;
}

// RapidXML reports malformed text by throwing; the throw ends here, at the
// library's wall, as a result.
bool Parse(XmlDocument& document, char* text)
{
    try
    {
        // parse_validate_closing_tags makes a closing tag whose name differs from its opening tag
        // an error.
        document.parse<rapidxml::parse_validate_closing_tags>(text);
        return true;
    }
    catch (const rapidxml::parse_error&)
    {
        return false;
    }
}

const char* Text(const XmlNode* node, const char* name)
{
    const rapidxml::xml_attribute<char>* attribute = node->first_attribute(name);
    // Null when the attribute is absent, so each reader can tell missing from empty.
    return attribute != nullptr ? attribute->value() : nullptr;
}

// The writer puts some signed numbers (credits, the round) as the unsigned
// text of their 32 bits, so a number reads in either form, the unsigned one
// as its 32-bit pattern; past 32 bits it fails.
bool ReadInt(const XmlNode* node, const char* name, int32_t& value)
{
    const char* text = Text(node, name);
    if (text == nullptr)
        return false;
    uint32_t bits = 0;
    // A zero result marks success; when the signed parse fails the unsigned one is tried, so
    // "4294967291" comes back as -5.
    if (ParseInt(String(text), value) == 0)
        return true;
    if (ParseUnsigned(String(text), bits) != 0)
        return false;
    value = static_cast<int32_t>(bits);
    return true;
}

bool ReadDouble(const XmlNode* node, const char* name, double& value)
{
    const char* text = Text(node, name);
    return text != nullptr && ParseDouble(String(text), value) == 0;
}

bool IsTrue(const XmlNode* node)
{
    const char* text = Text(node, "Active");
    // Only the exact text "true" counts; a missing attribute or "True" reads as false.
    return text != nullptr && std::strcmp(text, "true") == 0;
}

// A count 0..255 of a tile; negative counts read as 0.
bool ReadCount(const XmlNode* tile, const char* element, const char* attribute, uint8_t& value)
{
    const XmlNode* node = tile->first_node(element);
    int32_t number = 0;
    // A missing element or attribute fails the whole tile; 300 fails, and -3 reads as 0.
    if (node == nullptr || !ReadInt(node, attribute, number) || number > kMaxCount)
        return false;
    value = static_cast<uint8_t>(number < 0 ? 0 : number);
    return true;
}

WorldStateReadResult ReadConnectivity(const XmlNode* connectivity, TileGraph& graph)
{
    for (const XmlNode* tile = connectivity->first_node("Tile"); tile != nullptr;
         tile = tile->next_sibling("Tile"))
    {
        const char* name = Text(tile, "Name");
        // Both the tile and each neighbour go through AddTile; any negative index ends the read as
        // UnknownTile.
        const int32_t index = name != nullptr ? graph.AddTile(String(name)) : -1;
        if (index < 0)
            return WorldStateReadResult::UnknownTile;
        for (const XmlNode* next = tile->first_node("Tile"); next != nullptr;
             next = next->next_sibling("Tile"))
        {
            const char* neighbourName = Text(next, "Name");
            const int32_t neighbour = neighbourName != nullptr ? graph.AddTile(String(neighbourName)) : -1;
            if (neighbour < 0)
                return WorldStateReadResult::UnknownTile;
            // Links are stored only in the direction written, from this tile to each of its child
            // Tile elements.
            graph.GetNode(index)->neighbours.PushBack(neighbour);
        }
    }
    return WorldStateReadResult::Ok;
}

WorldStateReadResult ReadTile(const XmlNode* tile, AIWorld& world, int32_t& highestOwner)
{
    const char* name = Text(tile, "Name");
    // IndexOf is used instead of AddTile, so a Map tile must name a tile Connectivity already
    // added; a negative index is UnknownTile.
    const int32_t index = name != nullptr ? world.GetGraph().IndexOf(String(name)) : -1;
    if (index < 0)
        return WorldStateReadResult::UnknownTile;
    const XmlNode* position = tile->first_node("Position");
    const XmlNode* faction = tile->first_node("Faction");
    double x = 0.0;
    double z = 0.0;
    int32_t owner = 0;
    AiTileRecord record;
    // Every listed value must be present and readable, and the owner must be a slot below
    // kMaxPlayerSlots; the first failure makes the whole document BadValue.
    if (position == nullptr || faction == nullptr || !ReadDouble(position, "X", x) ||
        !ReadDouble(position, "Z", z) || !ReadInt(faction, "Id", owner) || owner < 0 ||
        owner >= kMaxPlayerSlots || !ReadCount(tile, "NrLayers", "Value", record.layers) ||
        !ReadCount(tile, "NrUnits", "Value", record.soldiers) ||
        !ReadCount(tile, "NrUnits", "Active", record.activeSoldiers) ||
        !ReadCount(tile, "NrRefineries", "Value", record.harvester) ||
        !ReadCount(tile, "NrRefineries", "Active", record.harvesterActive) ||
        !ReadCount(tile, "NrBarracks", "Value", record.barrack) ||
        !ReadCount(tile, "NrBarracks", "Active", record.barrackActive) ||
        !ReadCount(tile, "NrCannons", "Value", record.cannon) ||
        !ReadCount(tile, "NrCannons", "Active", record.cannonActive) ||
        !ReadCount(tile, "NrShells", "Value", record.shells) ||
        !ReadCount(tile, "NrShells", "Active", record.activeShells))
        return WorldStateReadResult::BadValue;
    // A tile that is gone holds nothing and belongs to no one.
    if (record.layers == 0)
        record = AiTileRecord();
    else
        record.owner = static_cast<uint8_t>(owner);
    world.Tile(index) = record;
    // The height is not read: Y is set to 0.
    world.GetGraph().GetNode(index)->position = Vector3{static_cast<float>(x), 0.0f, static_cast<float>(z)};
    // highestOwner keeps the largest owner of all tiles read so far, e.g. tiles owned by 0, 3 and
    // 2 leave it at 3; ReadMap bounds the players with it.
    if (record.owner > highestOwner)
        highestOwner = record.owner;
    return WorldStateReadResult::Ok;
}

WorldStateReadResult ReadPlayer(const XmlNode* player, const XmlNode* map, int32_t highestOwner,
                                AIWorld& world)
{
    int32_t id = 0;
    AIPlayerSlot slot;
    if (!ReadInt(player, "Id", id) || id < 1 || id >= kMaxPlayerSlots ||
        !ReadInt(player, "Credits", slot.credits))
        return WorldStateReadResult::BadValue;
    // DifficultyLevel is optional, but when present it must read.
    if (player->first_attribute("DifficultyLevel") != nullptr &&
        !ReadInt(player, "DifficultyLevel", slot.difficulty))
        return WorldStateReadResult::BadValue;
    // Only players up to the highest owner of a tile are kept.
    if (id > highestOwner)
        return WorldStateReadResult::Ok;
    // Each player marked Active calls SetActivePlayer in turn, so with several marked the last one
    // read wins.
    if (IsTrue(player))
        world.SetActivePlayer(id);
    // The counts are rebuilt from the Map's Zeppelin elements, which the writer places beside the
    // players; each one needs a readable Faction Id, even when it belongs to another player.
    slot.taxis = 0;
    slot.availableTaxis = 0;
    for (const XmlNode* zeppelin = map->first_node("Zeppelin"); zeppelin != nullptr;
         zeppelin = zeppelin->next_sibling("Zeppelin"))
    {
        const XmlNode* faction = zeppelin->first_node("Faction");
        int32_t owner = 0;
        if (faction == nullptr || !ReadInt(faction, "Id", owner))
            return WorldStateReadResult::BadValue;
        if (owner != id)
            continue;
        ++slot.taxis;
        slot.availableTaxis += IsTrue(zeppelin) ? 1 : 0;
    }
    world.SetPlayer(id, slot);
    return WorldStateReadResult::Ok;
}

WorldStateReadResult ReadMap(const XmlNode* map, AIWorld& world)
{
    // The world is reset first; a failure part-way leaves it partly filled, and ReadWorldStateText
    // then discards it.
    world.Reset();
    double elapsed = 0.0;
    int32_t round = 0;
    if (!ReadDouble(map, "TimeElapsed", elapsed) || !ReadInt(map, "Round", round))
        return WorldStateReadResult::BadValue;
    world.SetTimeElapsed(elapsed);
    world.SetRound(round);
    int32_t seed = 0;
    // AIBehaviorSeed is optional; when absent SetBehaviourSeed is not called, and when present it
    // must read.
    if (map->first_attribute("AIBehaviorSeed") != nullptr)
    {
        if (!ReadInt(map, "AIBehaviorSeed", seed))
            return WorldStateReadResult::BadValue;
        world.SetBehaviourSeed(seed);
    }

    // Tiles are read first because ReadPlayer skips players above the highest tile owner.
    int32_t highestOwner = 0;
    for (const XmlNode* tile = map->first_node("Tile"); tile != nullptr; tile = tile->next_sibling("Tile"))
    {
        const WorldStateReadResult result = ReadTile(tile, world, highestOwner);
        if (result != WorldStateReadResult::Ok)
            return result;
    }
    world.SetPlayer(highestOwner, world.Player(highestOwner));
    // Cleared so that only a player marked Active in this document becomes active.
    world.SetActivePlayer(0);
    for (const XmlNode* player = map->first_node("Player"); player != nullptr;
         player = player->next_sibling("Player"))
    {
        const WorldStateReadResult result = ReadPlayer(player, map, highestOwner, world);
        if (result != WorldStateReadResult::Ok)
            return result;
    }
    return WorldStateReadResult::Ok;
}
} // namespace

DataBuffer PrintWorldState(const AIWorld& world)
{
    XmlDocument document;
    WriteUpdateWorldState(document, world);
    DataBuffer buffer;
    // Flags 0 lets RapidXML indent the output; the zero byte pushed after it makes the message a C
    // string, and the message length counts that byte.
    rapidxml::print(BufferInserter(buffer), document, 0);
    buffer.PushBack(0);
    return buffer;
}

const char* DescribeWorldStateReadResult(WorldStateReadResult result)
{
    switch (result)
    {
    case WorldStateReadResult::Ok:
        return "ok";
    case WorldStateReadResult::Malformed:
        return "malformed XML";
    case WorldStateReadResult::NotUpdateWorldState:
        return "not an UpdateWorldState command";
    case WorldStateReadResult::UnknownTile:
        return "unknown tile name";
    case WorldStateReadResult::BadValue:
        return "missing or unreadable value";
    }
    return "unknown result";
}

WorldStateReadResult ReadWorldStateText(const char* text, size_t size, SharedPtr<AIWorld>& world)
{
    // The parser works in place on a terminated copy.
    Vector<char> copy;
    // NestsWithinLimit also stops at the terminator, and the caller's text need not carry one.
    copy.Resize(size + 1);
    if (size > 0)
        std::memcpy(copy.Data(), text, size);
    copy[size] = 0;
    if (!NestsWithinLimit(copy.Data()))
        return WorldStateReadResult::Malformed;
    XmlDocument document;
    if (!Parse(document, copy.Data()))
        return WorldStateReadResult::Malformed;

    const XmlNode* command = document.first_node("Command");
    const char* type = command != nullptr ? Text(command, "Type") : nullptr;
    if (type == nullptr || std::strcmp(type, "UpdateWorldState") != 0)
        return WorldStateReadResult::NotUpdateWorldState;
    const XmlNode* connectivity = command->first_node("Connectivity");
    const XmlNode* map = command->first_node("Map");
    if (connectivity == nullptr || map == nullptr)
        return WorldStateReadResult::BadValue;

    // Results are built in new objects and world is assigned only on Ok, so a bad document leaves
    // the caller's previous world in place.
    SharedPtr<TileGraph> graph = MakeShared<TileGraph>();
    SharedPtr<AIWorld> read = MakeShared<AIWorld>(graph);
    // Connectivity must come first: ReadTile looks tile names up in the graph it builds.
    WorldStateReadResult result = ReadConnectivity(connectivity, *graph);
    if (result == WorldStateReadResult::Ok)
        result = ReadMap(map, *read);
    if (result == WorldStateReadResult::Ok)
        world = read;
    return result;
}
