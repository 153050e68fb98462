/*
 * Builds the tutorial level script for a level index from a table of makers kept in level order.
 * CreateTutorialScript picks the maker, which hands the HUD to the new script, then gives the
 * script the profile and returns it as a shared listener. An index past the table yields an empty
 * pointer.
 */
#include "game/progress/tutorial/TutorialScripts.h"

#include "game/progress/tutorial/ALeapOfFaith.h"
#include "game/progress/tutorial/BuildAmmo.h"
#include "game/progress/tutorial/BuildCannon.h"
#include "game/progress/tutorial/BuildCarrier.h"
#include "game/progress/tutorial/FireCannon.h"
#include "game/progress/tutorial/MoneyVersusLand.h"
#include "game/progress/tutorial/MoreIsMore.h"
#include "game/progress/tutorial/Reinforcements.h"
#include "game/progress/tutorial/TacticalSacrifice.h"
#include "game/progress/tutorial/TimeForAction.h"
#include "game/progress/tutorial/TutorialHud.h"
#include "game/progress/tutorial/UndermineTheEnemy.h"
#include "game/progress/tutorial/WalkInThePark.h"

namespace
{
// Casts the caller's hud to an rvalue so that the script's constructor takes the HUD.
template <class Script> TutorialScript* Make(GameContext& context, OwnerPtr<TutorialHud>& hud)
{
    return new Script(context, static_cast<OwnerPtr<TutorialHud>&&>(hud));
}

using Maker = TutorialScript* (*)(GameContext&, OwnerPtr<TutorialHud>&);

// Position is the level index: 0 is WalkInThePark and 11 is BuildCarrier.
const Maker kScripts[] = {Make<WalkInThePark>,   Make<TimeForAction>,     Make<ALeapOfFaith>,
                          Make<MoneyVersusLand>, Make<UndermineTheEnemy>, Make<TacticalSacrifice>,
                          Make<MoreIsMore>,      Make<Reinforcements>,    Make<FireCannon>,
                          Make<BuildCannon>,     Make<BuildAmmo>,         Make<BuildCarrier>};
} // namespace

SharedPtr<GameEventListener> CreateTutorialScript(GameContext& context, uint32_t levelIndex,
                                                  OwnerPtr<TutorialHud> hud, TutorialProfile* profile)
{
    // An index of 12 or more makes no script and returns an empty listener.
    if (levelIndex >= sizeof(kScripts) / sizeof(kScripts[0]))
        return {};
    TutorialScript* script = kScripts[levelIndex](context, hud);
    script->SetProfile(profile);
    return SharedPtr<GameEventListener>(script);
}
