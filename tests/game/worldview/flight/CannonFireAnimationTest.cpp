#include "game/worldview/flight/CannonFireAnimation.h"

#include <gtest/gtest.h>

// The fire animation per faction, building and aim: the pirates' cannons
// have one per quarter (two of which turn the turret further), the
// kangaroos' combined building one per third, every other cannon one for
// all aims. Sector bounds belong to the lower sector.
TEST(CannonFireAnimationTest, SectorsOfTheAimChooseTheAnimationAndTheTurretsExtraTurn)
{
    struct Case
    {
        uint32_t faction;
        const char* building;
        float yaw;
        const char* name;
        int32_t displacement;
    };
    const Case cases[] = {
        {2, "cannon", 0.0f, "pirates_cannon_fire_anim_20_-20", 0},
        {2, "cannon", 20.0f, "pirates_cannon_fire_anim_20_-20", 0},
        {2, "cannon", 20.5f, "pirates_cannon_fire_anim_-20_-160", -1},
        {2, "barrack", 100.0f, "pirates_barrack_fire_anim_-20_-160", -1},
        {2, "cannonbarrack", 180.0f, "pirates_cannonbarrack_fire_anim_160_200", 0},
        {2, "cannon", 200.5f, "pirates_cannon_fire_anim_20_160", 1},
        {2, "cannon", 340.0f, "pirates_cannon_fire_anim_20_160", 1},
        {2, "cannon", 350.0f, "pirates_cannon_fire_anim_20_-20", 0},
        {0, "cannonbarrack", 10.0f, "kangaroo_cannonbarrack_fire_anim_-60_60", 0},
        {0, "cannonbarrack", 60.0f, "kangaroo_cannonbarrack_fire_anim_-60_60", 0},
        {0, "cannonbarrack", 120.0f, "kangaroo_cannonbarrack_fire_anim_-60_-180", 0},
        {0, "cannonbarrack", 250.0f, "kangaroo_cannonbarrack_fire_anim_60_180", 0},
        {0, "cannonbarrack", 330.0f, "kangaroo_cannonbarrack_fire_anim_-60_60", 0},
        {0, "cannon", 120.0f, "kangaroo_cannon_fire_anim", 0},
        {1, "cannonbarrack", 120.0f, "empire_cannonbarrack_fire_anim", 0},
        {3, "cannon", 300.0f, "cartel_cannon_fire_anim", 0},
    };
    for (const Case& c : cases)
    {
        const CannonFireAnimation chosen = CannonFireAnimation::Choose(c.faction, c.building, c.yaw);
        EXPECT_STREQ(chosen.name.CStr(), c.name) << c.faction << " " << c.building << " " << c.yaw;
        EXPECT_EQ(chosen.displacement, c.displacement) << c.faction << " " << c.building << " " << c.yaw;
    }
}
