/*
 * Checks NightLights, which turns the night lights of three tile lists on and off as the day
 * animation's time passes through dusk, night, dawn and day, and tells a soundtrack when day or
 * night begins. A fake tile store keeps one on/off flag per list and tile and can report tiles as
 * gone; each bed lists four tiles per list and uses a seeded random source. The tests cover
 * gradual counts during dusk, phase changes and notices over a whole cycle, catching up after a
 * skipped transition, adding and removing tiles, starting a match at night, and holding everything
 * while WorldViewFrame's time of day is locked.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "fakes/FakeGameContext.h"
#include "fakes/FakeWorldViewScene.h"
#include "fakes/RecordingMatchHud.h"
#include "fakes/RecordingPlayerSequencers.h"
#include "game/match/play/Soundtrack.h"
#include "game/match/play/WorldViewFrame.h"
#include "game/worldview/ViewRandom.h"
#include "game/worldview/camera/NightLights.h"

namespace
{
// Tiles 0..n-1 with three night flags each; gone tiles are listed in `gone`.
class FakeNightTiles : public NightLightTiles
{
public:
    // Tiles reported absent; IsTilePresent is true for every other number.
    std::set<uint32_t> gone;
    // Keyed by list and tile; a key never set reads as off.
    std::map<std::pair<uint32_t, uint32_t>, bool> flags;

    bool IsTilePresent(uint32_t tile) const override { return gone.count(tile) == 0; }
    bool IsNightOn(EmissiveList list, uint32_t tile) const override
    {
        auto it = flags.find({static_cast<uint32_t>(list), tile});
        return it != flags.end() && it->second;
    }
    void SetNight(EmissiveList list, uint32_t tile, bool on) override
    {
        flags[{static_cast<uint32_t>(list), tile}] = on;
    }

    // Counts the lit tiles of one list, the measure most tests use.
    size_t CountOn(EmissiveList list) const
    {
        size_t count = 0;
        for (const auto& [key, on] : flags)
            count += (key.first == static_cast<uint32_t>(list) && on) ? 1 : 0;
        return count;
    }
};

class DaytimeLog : public Soundtrack
{
public:
    std::vector<std::string> notices;
    void SetTheme(uint32_t) override {}
    void Start() override {}
    void Update() override {}
    void Stop() override {}
    // Records each notice in order, so tests can check both which notices came and that none
    // repeated.
    void SetDaytime(bool day) override { notices.push_back(day ? "day" : "night"); }
};

// Dusk from frame 650 to 800, dawn from 1650 to 1800.
constexpr LightFrames kFrames{650.0f, 800.0f, 1650.0f, 1800.0f};

// The day animation's time in the middle of a frame.
float AtFrame(float frame)
{
    // Frame 650 gives 650.5 / kFramesPerSecond seconds, inside frame 650 rather than on its border
    // with 649.
    return (frame + 0.5f) / NightLights::kFramesPerSecond;
}

struct NightLightsBed
{
    explicit NightLightsBed(uint32_t tilesPerList = 4)
    {
        // Harvesters take tiles 0 up, buildings 10 up and walkers 20 up, so the lists never share
        // a tile for up to ten tiles per list; tile 21 is a walker.
        for (uint32_t i = 0; i < tilesPerList; ++i)
        {
            lights.Add(EmissiveList::Harvester, i);
            lights.Add(EmissiveList::Building, 10 + i);
            lights.Add(EmissiveList::Walker, 20 + i);
        }
    }

    FakeNightTiles tiles;
    // A fixed seed keeps the random picks of dusk and dawn the same on every run.
    ViewRandom random{7};
    // Declared after tiles and random, so both exist before NightLights is constructed with them.
    NightLights lights{tiles, random, kFrames};
    DaytimeLog soundtrack;
};
} // namespace

TEST(NightLightsTest, DuskStartsWithTheWalkersAheadAndTheHarvestersDark)
{
    NightLightsBed bed;
    // The first step lands on the first frame of dusk.
    bed.lights.Step(AtFrame(650.0f), &bed.soundtrack);

    // Factors 0, 0.3826834 and 0.7071068 of four tiles each.
    EXPECT_EQ(bed.lights.GetLightPhase(), kLightPhaseDusk);
    // With four tiles per list, 4 × 0.3826834 ≈ 1.53 gives 2 buildings and 4 × 0.7071068 ≈ 2.83
    // gives 3 walkers. Both points of this test fit a factor of sin(progress × π/2 + offset) with
    // offsets 0, π/8 and π/4.
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Harvester), 0u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Building), 2u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Walker), 3u);

    // Half way: sin(pi/4), sin(3pi/8), sin(pi/2) of four.
    bed.lights.Step(AtFrame(725.0f), &bed.soundtrack);
    // 4 × sin(π/4) ≈ 2.83 gives 3 harvesters, and 4 × sin(3π/8) ≈ 3.70 gives 4 buildings.
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Harvester), 3u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Building), 4u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Walker), 4u);
}

TEST(NightLightsTest, PhasesAndSoundtrackNoticesOverTheDay)
{
    struct Case
    {
        float frame;
        int32_t phase;
        std::vector<std::string> notices; // all so far
    };
    // From the initial phase into the day, round the clock, and into a new dusk.
    const Case day[] = {
        {100.0f, kLightPhaseDay, {"day"}},
        {700.0f, kLightPhaseDusk, {"day", "night"}},
        {1000.0f, kLightPhaseNight, {"day", "night"}},
        {1700.0f, kLightPhaseDawn, {"day", "night", "day"}},
        {2399.0f, kLightPhaseDay, {"day", "night", "day"}},
        {2400.0f + 650.0f, kLightPhaseDusk, {"day", "night", "day", "night"}},
    };
    // One bed runs through all the cases, so each expected notice list is cumulative. Night is
    // announced when dusk begins and day when dawn begins, and frame 3050 is frame 650 of the next
    // 2400-frame cycle.
    NightLightsBed bed;
    for (const Case& c : day)
    {
        bed.lights.Step(AtFrame(c.frame), &bed.soundtrack);
        EXPECT_EQ(bed.lights.GetLightPhase(), c.phase) << c.frame;
        EXPECT_EQ(bed.soundtrack.notices, c.notices) << c.frame;
    }

    // A match that opens at night hears of the night at once, and no more.
    NightLightsBed night;
    // A fresh bed whose first step falls at night gets one night notice, and the later night step
    // adds none.
    night.lights.Step(AtFrame(1000.0f), &night.soundtrack);
    night.lights.Step(AtFrame(1200.0f), &night.soundtrack);
    EXPECT_EQ(night.soundtrack.notices, std::vector<std::string>{"night"});
}

TEST(NightLightsTest, EnteringNightOrDayCatchesLightsTheTransitionMissed)
{
    NightLightsBed bed;
    bed.lights.Step(AtFrame(600.0f), nullptr);
    // The whole dusk fell between two frames.
    bed.lights.Step(AtFrame(900.0f), nullptr);
    for (EmissiveList list : {EmissiveList::Harvester, EmissiveList::Building, EmissiveList::Walker})
        EXPECT_EQ(bed.tiles.CountOn(list), 4u);

    // Dawn's random picks may hit one tile twice; day turns every light off.
    bed.lights.Step(AtFrame(1700.0f), nullptr);
    // Frame 1900 is past dawn's end at 1800.
    bed.lights.Step(AtFrame(1900.0f), nullptr);
    for (EmissiveList list : {EmissiveList::Harvester, EmissiveList::Building, EmissiveList::Walker})
        EXPECT_EQ(bed.tiles.CountOn(list), 0u);
}

TEST(NightLightsTest, ListedTilesFollowThePhaseAndGoneTilesAreLeftAlone)
{
    NightLightsBed bed(0);
    // Tile 5 is reported gone before it is ever listed.
    bed.tiles.gone.insert(5);
    bed.lights.Step(AtFrame(100.0f), nullptr);
    bed.lights.Add(EmissiveList::Harvester, 1);
    // Adding the same tile twice lists it once.
    bed.lights.Add(EmissiveList::Harvester, 1);
    EXPECT_EQ(bed.lights.GetList(EmissiveList::Harvester).Size(), 1u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Harvester), 0u) << "by day a new light waits for dusk";

    bed.lights.Step(AtFrame(1000.0f), nullptr);
    bed.lights.Add(EmissiveList::Harvester, 2);
    // Tile 5 is gone, so it is listed but not lit.
    bed.lights.Add(EmissiveList::Harvester, 5);
    EXPECT_TRUE(bed.tiles.IsNightOn(EmissiveList::Harvester, 1));
    EXPECT_TRUE(bed.tiles.IsNightOn(EmissiveList::Harvester, 2)) << "by night a new light goes on at once";

    // Removal unlists tile 2 but leaves its flag on.
    bed.lights.Remove(EmissiveList::Harvester, 2);
    bed.lights.Step(AtFrame(1900.0f), nullptr);
    EXPECT_FALSE(bed.tiles.IsNightOn(EmissiveList::Harvester, 1));
    EXPECT_TRUE(bed.tiles.IsNightOn(EmissiveList::Harvester, 2)) << "an unlisted tile is not switched";
    // Tiles 1 and 5 remain listed; the gone tile stays on the list.
    EXPECT_EQ(bed.lights.GetList(EmissiveList::Harvester).Size(), 2u);
}

TEST(NightLightsTest, AMatchStartsAtNightBetweenDuskAndDawn)
{
    // A 600-second day: night from 200 s (frame 800) until 412.5 s (frame 1650).
    const struct
    {
        float start;
        bool night;
    } cases[] = {{199.9f, false}, {200.0f, true}, {412.4f, true}, {412.5f, false}, {0.0f, false}};
    // 600 s over the 2400-frame day is 4 frames a second, so frame 800 is 200 s and frame 1650 is
    // 412.5 s; the start is inclusive and the end exclusive.
    for (const auto& c : cases)
        EXPECT_EQ(NightLights::StartsAtNight(c.start, kFrames, 600.0f), c.night) << c.start;

    NightLightsBed bed;
    bed.tiles.gone.insert(21);
    // Switches on every listed tile at once but skips gone walker tile 21.
    bed.lights.SwitchAllOn();
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Harvester), 4u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Building), 4u);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Walker), 3u) << "the gone walker tile stays dark";
}

namespace
{
// The frame step's scene with its night-lights step served by NightLights at
// the day animation's time.
class NightLightsScene : public FakeWorldViewScene
{
public:
    NightLightsScene(CallLog& log, NightLights& lights, Soundtrack& soundtrack)
        : FakeWorldViewScene(log), m_lights(lights), m_soundtrack(soundtrack)
    {
    }
    // Steps the lights at the scene's day time, with the bed's soundtrack, whenever the frame
    // asks.
    void UpdateNightLights() override { m_lights.Step(day.time, &m_soundtrack); }

private:
    NightLights& m_lights;
    Soundtrack& m_soundtrack;
};
} // namespace

TEST(NightLightsTest, ALockedTimeOfDayHoldsThePhaseAndTheLights)
{
    NightLightsBed bed;
    CallLog log;
    NightLightsScene scene(log, bed.lights, bed.soundtrack);
    FakeGameContext context;
    RecordingMatchHud hud;
    RecordingPlayerSequencers sequencers;
    // The frame drives the scene's night-lights step from Update.
    WorldViewFrame frame(context, scene, hud, sequencers, 0.0f, 0.0f);

    scene.day.time = AtFrame(1000.0f);
    frame.Update();
    // Frame 1000 is night, which lights every listed tile and sends one night notice.
    ASSERT_EQ(bed.lights.GetLightPhase(), kLightPhaseNight);

    // Locked at noon while the clock runs on into the day: nothing changes.
    scene.look.timeLocked = true;
    scene.look.lockedTime = 0.5f;
    scene.day.time = AtFrame(2000.0f);
    frame.Update();
    EXPECT_EQ(bed.lights.GetLightPhase(), kLightPhaseNight);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Harvester), 4u);
    // No day notice is sent while the time is locked.
    EXPECT_EQ(bed.soundtrack.notices, std::vector<std::string>{"night"});

    // Unlocked, the day arrives at once.
    scene.look.timeLocked = false;
    scene.day.time = AtFrame(2000.0f);
    frame.Update();
    // The same frame time, once unlocked, is taken up by the next Update.
    EXPECT_EQ(bed.lights.GetLightPhase(), kLightPhaseDay);
    EXPECT_EQ(bed.tiles.CountOn(EmissiveList::Harvester), 0u);
}
