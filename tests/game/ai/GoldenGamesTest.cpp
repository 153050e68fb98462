// Whole computer-against-computer games on room maps, every seat at one
// difficulty, each turn planned under the online check budget. Every turn's
// running digest of the actions played so far is pinned, so any change of what
// the planner decides fails here and names the game and the first turn it
// touches. Set VANTORR_PRINT_GOLDEN=1 to print the table of the current planner.
#include "RoomSnapshot.h"
#include "fakes/FakePlannerListener.h"
#include "game/ai/AIPlanner.h"
#include "game/ai/AiRules.h"
#include "game/ai/PlannerBudget.h"
#include "game/ai/TileSets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// Longest game played, in turns; most games are decided well before.
constexpr int kMaxTurns = 32;

struct GoldenGame
{
    const char* map;
    int difficulty;
    // One running digest per turn, eight hex digits each.
    const char* turns;
};

const char* const kDifficultyNames[] = {"Beginner", "Skilled", "Expert"};

void PrintTo(const GoldenGame& game, std::ostream* out)
{
    *out << game.map << " " << kDifficultyNames[game.difficulty];
}

// FNV-1a over the bytes that make up a game's history.
struct Digest
{
    uint64_t value = 1469598103934665603ull;

    void Add(uint32_t x)
    {
        for (int i = 0; i < 4; ++i)
        {
            value ^= (x >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

struct PlayedTurn
{
    uint32_t digest;
    std::string text; // the seat, its checks and its plan, for failure messages
};

std::string Describe(const AiAction& action)
{
    std::ostringstream out;
    out << static_cast<int>(action.type) << ":" << static_cast<int>(action.count) << "@"
        << static_cast<int>(action.tile) << ">" << static_cast<int>(action.target);
    return out.str();
}

// Plays the game from the map's opening until one player is left or the turn cap;
// every seat plays at `difficulty` with the online check budget.
std::vector<PlayedTurn> Play(const GoldenGame& game)
{
    const auto map = RoomSnapshot::ReadMap(std::string(VANTORR_LEVELS_DIR) + "/rooms/" + game.map + ".map");
    if (!map)
    {
        ADD_FAILURE() << "cannot read map " << game.map;
        return {};
    }
    RoomSnapshot snapshot = RoomSnapshot::StartOf(*map);
    AIWorld& world = snapshot.world;
    for (uint32_t slot = 1; slot < world.GetPlayerCount(); ++slot)
    {
        world.Player(static_cast<int32_t>(slot)).difficulty = game.difficulty;
    }
    AIPlanner planner;
    Digest digest;
    std::vector<PlayedTurn> turns;
    for (int turn = 0; turn < kMaxTurns && world.GetTileSets().GetPlayerList().Count() > 1; ++turn)
    {
        PlannerBudget budget;
        budget.SetTimeLimit(1.0e9);
        budget.Start(PlannerBudget::kOnlineTicks, true);
        FakePlannerListener listener;
        listener.budget = &budget;
        planner.SetListener(&listener);
        planner.Think(world);
        planner.SetListener(nullptr);

        const int32_t seat = world.GetActivePlayer();
        std::ostringstream text;
        text << "seat " << seat << ", " << listener.checks << " checks:";
        digest.Add(static_cast<uint32_t>(seat));
        digest.Add(static_cast<uint32_t>(listener.checks));
        for (const AiAction& action : planner.GetPlan())
        {
            const bool applied = action.type == AiActionType::EndTurn || ApplyAction(action, world);
            digest.Add(static_cast<uint32_t>(action.type) | static_cast<uint32_t>(action.count) << 8 |
                       static_cast<uint32_t>(action.tile) << 16 | static_cast<uint32_t>(action.target) << 24);
            digest.Add(applied ? 1u : 0u);
            text << " " << Describe(action) << (applied ? "" : "(refused)");
        }
        // The turn ends whether or not the plan says so, as the match ends it.
        ApplyAction(AiAction{AiActionType::EndTurn, 1, 0, 0}, world);
        turns.push_back({static_cast<uint32_t>(digest.value ^ (digest.value >> 32)), text.str()});
    }
    return turns;
}

// The digests of a table entry: every eight hex digits, spaces and line breaks
// of the source skipped.
std::vector<uint32_t> ParseTurns(const char* text)
{
    std::string digits;
    for (const char* c = text; *c != '\0'; ++c)
    {
        if (*c != ' ')
        {
            digits += *c;
        }
    }
    std::vector<uint32_t> turns;
    for (size_t at = 0; at + 8 <= digits.size(); at += 8)
    {
        turns.push_back(static_cast<uint32_t>(std::stoul(digits.substr(at, 8), nullptr, 16)));
    }
    return turns;
}

std::string GameName(const GoldenGame& game)
{
    return std::string(game.map) + "_" + kDifficultyNames[game.difficulty];
}

// Two maps of two seats and one each of three and four, at each difficulty.
const GoldenGame kGames[] = {
    {"Crossroads", 0,
     "8e0cdebf 2a04ce2d 8dbeda08 3fa10b30 7b87089a 1c30cf15 c954696f 161c6708"
     "a9c49f3d 76e96fbf d943ff4e a91c5d17 322b43e6 d5b27c4a da960de4 393e0caf"
     "318d2230 e9c12ffc b019dc8e d4da2df4 0649707c 5a6d9fdd c883dad5 8b66d2c7"
     "be757e0f 217d0456 2ce3657a 19ba649e bf20af71 529ca224 e69d6c7f c0c08306"},
    {"Crossroads", 1,
     "16a1d2cf 2b1c6dd2 c7df9d3e b59ebbdc caddad6b 458d693e 379c74a2 d832c5e6"
     "7cd639ee a4ef7333 fe1ffd1d f5282a8e 0ffab3e6 7d86bb30 50e24c68 d6fb2786"
     "78d7a078 dfd136e0 9053ed3f 6c6aabcf 2c4a69b5"},
    {"Crossroads", 2,
     "d149738a 374f16fb 51aaa937 c1e2703c d4b4b46a 06d429d2 25dfd7eb bfd97068"
     "c0a3e62b e8de303e b593009e 1735abac 50420b70 1d5542c4 bcae16c8 a607cfa7"
     "bb63ca74 d986c41a 5df9a378 1f14215f 119d3bdc 2e5a056f 721bbaa2 77663592"
     "2461d50e b3a176da 56cd052e f2c4bb64 3cbec7ab"},
    {"Fortress", 0,
     "cc190e53 9b0b368d 8e8283f1 b6f94539 4a46f0d4 3bafc90d da5b4912 35f2cd16"
     "e33165b6 14ae28fd 7e8d5b73 72bc8ae0 dd038abd 6d37470c ca6054b2 e19514cd"
     "7304eae9 aa802abf e9205342 7f595ee8 79acf354 0d48195e 18ed2971 f3aa240b"
     "a92cd6c4 799442b3 94b26f62 d3426b4d 4c532bb0 3a25484e cca35ad3 29fc45c0"},
    {"Fortress", 1,
     "323bdd98 40a21014 cb5866b5 946d6f5e 8a5821eb ecfd350a 1e97126a 52b98312"
     "3db0c18d b836745e edb189dd bdd526d3 b4882fc9 0579bfb2 06a13190 35712ffd"
     "cf6d6c85 bb7ddd27 b858f3e2 4bf64b8e 51d212ab 48e7246b 90406981 ffd046af"},
    {"Fortress", 2,
     "9e2400ae 36340778 9feb3ef3 e387d12e 8ede6743 0a6a7eec daa7d9bb ed4d62be"
     "70b42f3a 1677bb77 1da81ac1 d940dbae 28a2f209 50e48ddd 46ca0f6f 6efb1627"
     "763cabad 204a033a c94737ff 87918074 4a160bdf 015ac409 a6e5dd28 fddaaa23"
     "9cc99419 32f47177 27f6be4c 2b3afa49 5ab94975 8cae0cfa 9e3d204f bc6800f2"},
    {"Trefoil", 0,
     "a85d35a8 3674d2a9 44af1391 eff998dc 9711e31d 4951bbb7 0bbcc086 766a8e59"
     "43f0aed9 7591e147 06296fe6 20bdb04b e02990d1 c7349096 355aa42c 54a52554"
     "6d314a7d 4554c713 6f2d6577 9aeb320f 1fd843a0 d5db3c54 35e2d2f3 dd891930"
     "c2c46b5f 96ac0b87 52eb7f70 2ebe5af3 35f833cd 686ce289 5274c11a 9ba2f90a"},
    {"Trefoil", 1,
     "9ef54289 1a31997c bfff8102 524b54d7 ffa1b756 4add19bb 49ed1894 3bf571f4"
     "9d21b0f7 35d0d324 546500bf 6bfd5329 30046f83 96aed813 62827bd6 716d3904"
     "9f457651 9ac2cbad fbb8c6b6 2e21ec80 abb59f6c cb99470e 6661a029 bf7d32cb"
     "dfcf4a73 d11dcdda 0abbfc5d 19420b47 e764bb03 92aaa0f3 a6bc7ee8 5dce3eb0"},
    {"Trefoil", 2,
     "918c78f0 1d71d178 51e18561 888f337b d53f2338 7f830881 73f332e6 1e404abb"
     "1b86d61b b4dc0f23 ea4800f0 4870b88f 330e0ebc b055d2eb 5e67351b 194a1902"
     "53c20e4f 6357ba96 c558057b 8a6971e8 f32beeda 5846136c e318b221 bce230f5"
     "4acc6c30 59c89c9b 6e844cdc ea296cba 0aa8bb07 ddf58b1c 0c1da112 b702b6a3"},
    {"FourCorners", 0,
     "76f369b4 5d8e29de d30e3cc9 8fc843b7 aeb09f86 b4a24cad 6a577f96 a020fb4b"
     "d49436d3 446ad2a8 696b154f 37199af3 4d18e61f 5aed4b31 6f6dbe7f fdf9a103"
     "8c181b08 d991d1bb 686a4673 4f4785c8 35daf89f 10b6b779 cea23ef0 feee8822"
     "2795905d ec281c45 3085045a 4d3a8689 f060db40 b786efad 4578ec7c 9e8bb334"},
    {"FourCorners", 1,
     "600c984c 103eada2 74fcdf27 a1224edc c751aecd 746d043b 68bf1886 8b6ed54e"
     "3fbe0641 d2d3575c b46f8587 ddbf8a01 7f83ada9 91a29ac6 59c14b5d ed312a32"
     "901837e0 bfd8d96b 56d07125 690807ff 7bf749e6 4c06ae3c c4aa0724 f524a0ac"
     "4aff77a6 eac1dec3 084e1855 65b0d79a 36f91ef7 1a807bc1 fdd22693 b3e35221"},
    {"FourCorners", 2,
     "e8a8e2a0 cfb7d91e eba211b3 d3993edd 79f7b607 13effd25 886dfe68 3c3ced63"
     "b8cff7f8 22566cbe 2dc22c9c 1aedde6a 67949e70 d32f5c34 2c186c71 aa12b3a1"
     "8835b6e0 10ee7091 30c45ee5 7848efcd 8b2ce41e c14142ba 049bf29b 3cd9596f"
     "a7d404ae 5502a689 1825381f 25ae45bc 42f7beb9 53cf69e4 ab82dc9a da59fb81"},
};

class GoldenGames : public ::testing::TestWithParam<GoldenGame>
{
};

TEST_P(GoldenGames, PlaysTheSameActionsEveryTurn)
{
    const GoldenGame& game = GetParam();
    const std::vector<PlayedTurn> played = Play(game);
    if (std::getenv("VANTORR_PRINT_GOLDEN") != nullptr)
    {
        std::printf("    {\"%s\", %d,\n     \"", game.map, game.difficulty);
        for (size_t i = 0; i < played.size(); ++i)
        {
            std::printf("%s%08x", i == 0 ? "" : (i % 8 == 0 ? "\"\n     \"" : " "), played[i].digest);
        }
        std::printf("\"},\n");
    }
    const std::vector<uint32_t> golden = ParseTurns(game.turns);
    for (size_t i = 0; i < played.size() && i < golden.size(); ++i)
    {
        ASSERT_EQ(played[i].digest, golden[i])
            << GameName(game) << ": turn " << i << " differs (" << played[i].text << ")";
    }
    EXPECT_EQ(played.size(), golden.size()) << GameName(game) << ": the game lasts another number of turns";
}

INSTANTIATE_TEST_SUITE_P(RoomMaps, GoldenGames, ::testing::ValuesIn(kGames),
                         [](const ::testing::TestParamInfo<GoldenGame>& info)
                         { return GameName(info.param); });

} // namespace
