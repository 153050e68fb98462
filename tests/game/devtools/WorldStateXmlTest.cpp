/*
 * Checks PrintWorldState and ReadWorldStateText against a golden document printed from a small
 * fixture world. The tests cover which fields are dropped on the way, how bad text is refused
 * without handing out a world, and how negative credits and counts read back. They also check that
 * WorldStateLog sends each snapshot as one framed channel message. Print checks and strips the
 * trailing zero byte, so kGolden is the text without it, and the log test adds the zero back.
 * Tests that edit kGolden find and replace exact substrings, so they depend on its tabs and
 * newlines.
 */
#include "game/devtools/WorldStateXml.h"

#include "game/ai/AIWorld.h"
#include "game/ai/TileGraph.h"
#include "game/devtools/WorldStateLog.h"
#include "game/match/turns/EventDescription.h"

#include "LoopbackViewer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

namespace
{
// Three positions in a row, 001 - 002 - 003; two players: the first with
// three zeppelins of which one is available, the second with none. The last
// tile is gone.
SharedPtr<AIWorld> MakeFixtureWorld()
{
    // Tiles get indices in the order they are added, so hex_001 is node 0 and hex_003 is node 2.
    SharedPtr<TileGraph> graph = MakeShared<TileGraph>();
    for (const char* name : {"hex_001", "hex_002", "hex_003"})
        graph->AddTile(String(name));
    // Each link is added from both ends, which is why hex_002 lists two neighbours in the golden
    // Connectivity and the other tiles list one.
    graph->GetNode(0)->neighbours.PushBack(1);
    graph->GetNode(1)->neighbours.PushBack(0);
    graph->GetNode(1)->neighbours.PushBack(2);
    graph->GetNode(2)->neighbours.PushBack(1);
    graph->GetNode(0)->position = Vector3{1.5f, 2.0f, -3.0f};
    graph->GetNode(1)->position = Vector3{4.0f, 0.5f, 6.25f};
    graph->GetNode(2)->position = Vector3{-7.0f, 1.0f, 8.0f};

    SharedPtr<AIWorld> world = MakeShared<AIWorld>(graph);
    world->SetPlayer(0, AIPlayerSlot{}); // the neutral slot does not travel
    // In the golden text, slot 1 shows Credits 12 and DifficultyLevel 3 with three zeppelins, one
    // of them active. Slot 2 shows Credits 40, no zeppelins and DifficultyLevel 1.
    world->SetPlayer(1, AIPlayerSlot{12, 1, 3, 3});
    world->SetPlayer(2, AIPlayerSlot{40, 0, 0, 1});
    // Only the active player prints Active="true".
    world->SetActivePlayer(1);
    world->SetRound(7);
    // 93.25 prints as 93.250000; floats are written with six decimals throughout.
    world->SetTimeElapsed(93.25);
    world->SetBehaviourSeed(-5);

    AiTileRecord& first = world->Tile(0);
    first.layers = 2;
    first.owner = 1;
    first.soldiers = 3;
    first.activeSoldiers = 2;
    first.barrack = 1;
    first.barrackActive = 1;
    first.soldiersBuiltThisTurn = 1; // does not travel
    // harvester is printed as NrRefineries, so this tile shows NrRefineries Value 1; its cannon
    // and shells show Active 0.
    AiTileRecord& second = world->Tile(1);
    second.layers = 1;
    second.owner = 2;
    second.cannon = 1;
    second.shells = 2;
    second.harvester = 1;
    // Tile 2 is left at its defaults, which print as NrLayers 0 and Faction 0.
    return world;
}

std::string Print(const AIWorld& world)
{
    // The message must end in a zero byte; that byte is stripped, and kGolden is the text before
    // it.
    const DataBuffer message = PrintWorldState(world);
    EXPECT_FALSE(message.IsEmpty());
    EXPECT_EQ(message.Back(), 0) << "the message ends in one zero byte";
    return std::string(reinterpret_cast<const char*>(message.Data()), message.Size() - 1);
}

// Slot 0 has no Player element, and the text ends with two newlines after </Command>.
const char* const kGolden = R"(<Command Type="UpdateWorldState">
	<Connectivity>
		<Tile Name="hex_001">
			<Tile Name="hex_002"/>
		</Tile>
		<Tile Name="hex_002">
			<Tile Name="hex_001"/>
			<Tile Name="hex_003"/>
		</Tile>
		<Tile Name="hex_003">
			<Tile Name="hex_002"/>
		</Tile>
	</Connectivity>
	<Map TimeElapsed="93.250000" Action="Unknown" Round="7" AIBehaviorSeed="-5">
		<Player Id="1" Credits="12" Active="true" DifficultyLevel="3"/>
		<Zeppelin Active="true">
			<Faction Id="1"/>
		</Zeppelin>
		<Zeppelin Active="false">
			<Faction Id="1"/>
		</Zeppelin>
		<Zeppelin Active="false">
			<Faction Id="1"/>
		</Zeppelin>
		<Player Id="2" Credits="40" Active="false" DifficultyLevel="1"/>
		<Tile Name="hex_001">
			<Position X="1.500000" Y="2.000000" Z="-3.000000"/>
			<NrLayers Value="2"/>
			<NrUnits Value="3" Active="2"/>
			<NrRefineries Value="0" Active="0"/>
			<NrBarracks Value="1" Active="1"/>
			<NrCannons Value="0" Active="0"/>
			<NrShells Value="0" Active="0"/>
			<Faction Id="1"/>
		</Tile>
		<Tile Name="hex_002">
			<Position X="4.000000" Y="0.500000" Z="6.250000"/>
			<NrLayers Value="1"/>
			<NrUnits Value="0" Active="0"/>
			<NrRefineries Value="1" Active="0"/>
			<NrBarracks Value="0" Active="0"/>
			<NrCannons Value="1" Active="0"/>
			<NrShells Value="2" Active="0"/>
			<Faction Id="2"/>
		</Tile>
		<Tile Name="hex_003">
			<Position X="-7.000000" Y="1.000000" Z="8.000000"/>
			<NrLayers Value="0"/>
			<NrUnits Value="0" Active="0"/>
			<NrRefineries Value="0" Active="0"/>
			<NrBarracks Value="0" Active="0"/>
			<NrCannons Value="0" Active="0"/>
			<NrShells Value="0" Active="0"/>
			<Faction Id="0"/>
		</Tile>
	</Map>
</Command>

)";

TEST(WorldStateXml, WritesTheGoldenDocument)
{
    EXPECT_EQ(Print(*MakeFixtureWorld()), kGolden);
}

TEST(WorldStateXml, ReadsBackWhatTheDocumentCarries)
{
    const SharedPtr<AIWorld> written = MakeFixtureWorld();
    SharedPtr<AIWorld> read;
    // The size is the length of the text without a terminating zero, because ReadWorldStateText
    // takes a pointer and a size.
    ASSERT_EQ(ReadWorldStateText(kGolden, std::string(kGolden).size(), read), WorldStateReadResult::Ok);

    // Heights and soldiers built this turn do not travel.
    AIWorld expected = written->MakeDetachedCopy();
    // The document has no such field, so the world read back holds 0 here.
    expected.Tile(0).soldiersBuiltThisTurn = 0;
    for (int32_t i = 0; i < 3; ++i)
        expected.GetGraph().GetNode(i)->position.y = 0.0f;
    EXPECT_TRUE(read->Equals(expected));
    // 93.25 is exact in binary, so an exact comparison is sound.
    EXPECT_EQ(read->GetTimeElapsed(), 93.25);
    EXPECT_EQ(read->GetBehaviourSeed(), -5);
    EXPECT_EQ(read->GetActivePlayer(), 1);
    EXPECT_EQ(read->Player(1).taxis, 3);
    EXPECT_EQ(read->Player(1).availableTaxis, 1);
    for (int32_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(read->GetGraph().Node(i).name, expected.GetGraph().Node(i).name);
        EXPECT_EQ(read->GetGraph().Node(i).position.x, expected.GetGraph().Node(i).position.x);
        EXPECT_EQ(read->GetGraph().Node(i).position.y, 0.0f);
        // Only the neighbour counts are compared, not the neighbour indices.
        EXPECT_EQ(read->GetGraph().Neighbours(i).Size(), expected.GetGraph().Neighbours(i).Size());
    }
}

TEST(WorldStateXml, RefusesBadTextAsAWhole)
{
    const std::string golden = kGolden;
    auto replaced = [&](const std::string& from, const std::string& to)
    {
        std::string text = golden;
        // Replaces only the first match, so each case's from text must occur in the golden text.
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case
    {
        const char* name;
        std::string text;
        WorldStateReadResult expected;
    };
    // Each pattern carries its surrounding tabs and tags to pick out one spot. hex_003 followed by
    // Position is the Map tile, not its Connectivity entries. The first hex_001 followed by > is
    // the Connectivity parent. Faction 2 before </Tile> is the owner of hex_002, not a zeppelin's
    // faction. 4294967298 is 2^32 + 2, so a 32-bit wrap would read it as 2.
    const Case cases[] = {
        {"cut short", golden.substr(0, golden.size() / 2), WorldStateReadResult::Malformed},
        {"closing tag mismatch", replaced("</Map>", "</Mop>"), WorldStateReadResult::Malformed},
        {"nested too deep", std::string(2000, '<') + "a", WorldStateReadResult::Malformed},
        {"deep elements",
         []
         {
             std::string deep;
             for (int i = 0; i < 5000; ++i)
                 deep += "<a>";
             return deep;
         }(),
         WorldStateReadResult::Malformed},
        {"other command", replaced("UpdateWorldState", "Hello"), WorldStateReadResult::NotUpdateWorldState},
        {"board tile not in the connectivity",
         replaced("<Tile Name=\"hex_003\">\n\t\t\t<Position", "<Tile Name=\"hex_009\">\n\t\t\t<Position"),
         WorldStateReadResult::UnknownTile},
        {"unnumbered tile", replaced("<Tile Name=\"hex_001\">", "<Tile Name=\"hex\">"),
         WorldStateReadResult::UnknownTile},
        {"owner past the slots",
         replaced("<Faction Id=\"2\"/>\n\t\t</Tile>", "<Faction Id=\"9\"/>\n\t\t</Tile>"),
         WorldStateReadResult::BadValue},
        {"count past a byte", replaced("<NrShells Value=\"2\"", "<NrShells Value=\"300\""),
         WorldStateReadResult::BadValue},
        {"count past 32 bits", replaced("<NrShells Value=\"2\"", "<NrShells Value=\"4294967298\""),
         WorldStateReadResult::BadValue},
        {"missing round", replaced(" Round=\"7\"", ""), WorldStateReadResult::BadValue},
        {"player id zero", replaced("<Player Id=\"2\"", "<Player Id=\"0\""), WorldStateReadResult::BadValue},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts with a null pointer, so the check below shows the reader left it unset
        // on failure.
        SharedPtr<AIWorld> world;
        EXPECT_EQ(ReadWorldStateText(c.text.data(), c.text.size(), world), c.expected);
        EXPECT_FALSE(world) << "nothing is handed out";
    }
}

// Credits are written as the unsigned text of their 32 bits: negative ones
// read back as they were, in either spelling.
TEST(WorldStateXml, NegativeCreditsTravelThroughTheirUnsignedText)
{
    std::string text = kGolden;
    const std::string credits = "Credits=\"40\"";
    // Credits="40" occurs only once, on slot 2.
    text.replace(text.find(credits), credits.size(), "Credits=\"-5\"");
    SharedPtr<AIWorld> world;
    ASSERT_EQ(ReadWorldStateText(text.data(), text.size(), world), WorldStateReadResult::Ok);
    ASSERT_EQ(world->Player(2).credits, -5);

    const std::string written = Print(*world);
    // -5 as 32 unsigned bits is 2^32 - 5 = 4294967291.
    EXPECT_NE(written.find("Credits=\"4294967291\""), std::string::npos);
    SharedPtr<AIWorld> again;
    // Reading that text gives -5 again, so both spellings read alike.
    ASSERT_EQ(ReadWorldStateText(written.data(), written.size(), again), WorldStateReadResult::Ok);
    EXPECT_EQ(again->Player(2).credits, -5);
}

TEST(WorldStateXml, NegativeCountsReadAsZeroAndAGoneTileHoldsNothing)
{
    std::string text = kGolden;
    const std::string units = "<NrUnits Value=\"3\" Active=\"2\"/>";
    // -4 soldiers read as 0, while the active count of 2 is kept.
    text.replace(text.find(units), units.size(), "<NrUnits Value=\"-4\" Active=\"2\"/>");
    // The Faction 0 just before </Map> belongs to hex_003, the tile with NrLayers 0; giving it
    // Faction 2 still reads back as owner 0.
    const std::string goneFaction = "<Faction Id=\"0\"/>\n\t\t</Tile>\n\t</Map>";
    text.replace(text.find(goneFaction), goneFaction.size(), "<Faction Id=\"2\"/>\n\t\t</Tile>\n\t</Map>");
    SharedPtr<AIWorld> world;
    ASSERT_EQ(ReadWorldStateText(text.data(), text.size(), world), WorldStateReadResult::Ok);
    EXPECT_EQ(world->Tile(0).soldiers, 0);
    EXPECT_EQ(world->Tile(0).activeSoldiers, 2);
    EXPECT_EQ(world->Tile(2).owner, 0);
}

TEST(WorldStateLog, SendsEachSnapshotAsOneMessageToTheFirstHost)
{
    LoopbackViewer viewer;
    WorldStateLog log(viewer.Port());
    EXPECT_EQ(log.GetChannel(), nullptr) << "nothing is made before the first send";
    const SharedPtr<AIWorld> world = MakeFixtureWorld();
    // The log sends the printed text with its zero byte, as one frame whose length is that size
    // plus four.
    const std::string message = std::string(kGolden) + '\0';

    log.Send(*world, EventDescription(), String("127.0.0.1"));
    ASSERT_TRUE(viewer.Accept());
    // Reading exactly one frame's bytes and matching Framed shows the snapshot is not split into
    // several prefixed frames.
    EXPECT_EQ(viewer.Read(message.size() + 4), Framed(message));

    // A host changed after the first send applies at the next start.
    log.Send(*world, EventDescription(), String("10.0.0.1"));
    EXPECT_EQ(viewer.Read(message.size() + 4), Framed(message));
}

TEST(WorldStateLog, WithoutAViewerASendWaitsAtMostTheConnectBound)
{
    LoopbackViewer refusing(false);
    WorldStateLog log(refusing.Port());
    const SharedPtr<AIWorld> world = MakeFixtureWorld();
    const auto start = std::chrono::steady_clock::now();
    // Three sends to a refusing port must stay under 400 ms in total.
    for (int i = 0; i < 3; ++i)
        log.Send(*world, EventDescription(), String("127.0.0.1"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    ASSERT_NE(log.GetChannel(), nullptr);
    EXPECT_FALSE(log.GetChannel()->IsConnected());
    // The channel exists after the sends and reports the connect failure.
    EXPECT_EQ(std::string(log.GetChannel()->GetStatus().CStr()).rfind("Win32: connect failed: ", 0), 0u);
}
} // namespace
