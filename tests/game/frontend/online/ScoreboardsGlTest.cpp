// The scoreboards drawn by the UI kit on an offscreen OpenGL device with the
// texts of the root package the build made: the player ranked 57 on the
// overall board, its page of ten rows with its own row lit. The image lands
// in the build folder.

#include "game/frontend/FrontEndGlBed.h"
#include "game/frontend/online/ScoreboardsBed.h"
#include "game/ui/KitUiManager.h"
#include "game/ui/LanguageTextTables.h"
#include "game/ui/LookupText.h"

#include "fakes/FakeClock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
constexpr uint32_t kPageScoreboards = 7;

bool Light(const float* p)
{
    return p[0] + p[1] + p[2] > 2.0f;
}
bool Gold(const float* p)
{
    return p[0] > 0.3f && p[1] > 0.2f && p[2] < 0.25f && p[0] > p[2] + 0.2f;
}

class ScoreboardsGlTest : public FrontEndGlTest
{
protected:
    ScoreboardsGlTest() { m_host.scoreboards = &m_boards; }

    std::u16string Text(const char* key) const
    {
        const WString text =
            LookupText(*m_ui->GetTextTables(), String(key), NoTextReplacements(), kLanguageCurrent);
        return std::u16string(text.CStr(), text.Size());
    }

    FakeClock m_clock;
    FakeBoardsHost m_boards;
};

TEST_F(ScoreboardsGlTest, OwnPageWithItsRowLit)
{
    ASSERT_NE(m_device, nullptr);
    for (const char* key :
         {"Label_Overall", "Label_Friends", "Label_SkillPoints", "Label_Top", "Desc_Overall",
          "Label_RetrievingScoreboardData", "Label_UnableRetrieveScoreboard"})
        EXPECT_NE(Text(key), u"") << key;
    m_menu->SwitchPage(kPageScoreboards);
    for (int frame = 0; frame < 12; ++frame)
    {
        m_boards.store.AnswerAll(Platform::StoreResult::Ok);
        m_boards.store.RunCallbacks();
        AnswerBoardRequests(m_boards.lobby, 120, 57, {});
        m_clock.Advance(1.1);
        m_menu->Update(0.0f);
    }
    m_menu->GetMovie()->Advance(0.0f);
    const std::vector<float> rgba = Draw(*m_menu->GetMovie(), "scoreboards.png");
    ASSERT_EQ(rgba.size(), kMenuGlWidth * kMenuGlHeight * 4);
    const MenuGlImage image{rgba};

    EXPECT_GT(image.Count(80, 50, 600, 94, Light), 200u) << "the heading";
    EXPECT_GT(image.Count(120, 106, 1160, 150, Light), 200u) << "the board and filter buttons";
    // Rows of 36 from 196: row 7 (rank 57) is lit, row 1 is not.
    EXPECT_GT(image.Count(130, 418, 1150, 440, Gold), 2000u) << "the player's own row";
    EXPECT_LT(image.Count(130, 202, 1150, 224, Gold), 200u) << "another row";
    EXPECT_GT(image.Count(130, 202, 1150, 224, Light), 40u) << "the first row's texts";
}
} // namespace
