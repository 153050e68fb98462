#include <gtest/gtest.h>

#include "game/app/match/AppWorldViewApplication.h"
#include "game/progress/GameSettings.h"
#include "game/progress/ProfileManager.h"

namespace
{
// A match's world view starts with the graphics options the player saved,
// each passed as the settings hold it; with no profile open it keeps its own
// defaults.
TEST(AppWorldViewApplication, AMatchStartsWithTheSavedGraphicsOptions)
{
    AppWorldViewApplication application;
    const WorldGraphicsSettings defaults;
    const WorldGraphicsSettings withoutProfile = application.GetGraphicsSettings();
    EXPECT_EQ(withoutProfile.shadows, defaults.shadows);
    EXPECT_EQ(withoutProfile.particles, defaults.particles);

    struct Case
    {
        int32_t particles, shadows, lighting, antialiasing, postEffects;
    } cases[] = {{0, 0, 0, 0, 0}, {2, 1, 1, 1, 1}, {1, 2, 0, 1, 0}};
    for (const Case& c : cases)
    {
        NullProfileManager profile;
        GameSettings& saved = profile.GetSettings();
        saved.SetParticles(c.particles);
        saved.SetShadows(c.shadows);
        saved.SetLighting(c.lighting);
        saved.SetAntialiasing(c.antialiasing);
        saved.SetPostEffects(c.postEffects);
        const WorldGraphicsSettings graphics = application.GetGraphicsSettings();
        EXPECT_EQ(graphics.particles, c.particles);
        EXPECT_EQ(graphics.shadows, c.shadows);
        EXPECT_EQ(graphics.lighting, c.lighting);
        EXPECT_EQ(graphics.antialiasing, c.antialiasing);
        EXPECT_EQ(graphics.postEffects, c.postEffects);
    }
}
} // namespace
