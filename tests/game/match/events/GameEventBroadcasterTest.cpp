/*
 * Tests that GameEventBroadcaster relays listener callbacks to every listener it holds.
 * LoggingListener turns each callback into a tagged line in a log shared by all listeners, so one
 * vector shows both the order listeners were called in and the arguments they got. The forwarding
 * test raises one callback per case on a fresh broadcaster that holds two loggers with an empty
 * SharedPtr added between them. A second test shows OnMatchWon is not relayed.
 */
#include "game/match/events/GameEventBroadcaster.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Writes every callback it hears as "name a b c" into a shared log, tagged with
// its own name, so one log shows both order and arguments.
class LoggingListener final : public GameEventListener
{
public:
    // Stores a reference to the log, so the log must outlive the listener; the tag starts every
    // line it writes.
    LoggingListener(std::vector<std::string>& log, const char* tag) : m_log(log), m_tag(tag) {}

    void OnMatchWon(uint32_t a) override { Note("MatchWon", {a}); }
    void OnUnitsMoveOrdered(uint32_t a, uint32_t b, bool c) override { Note("MoveOrdered", {a, b, c}); }
    void OnShellFired(uint32_t a, uint32_t b) override { Note("ShellFired", {a, b}); }
    void OnTileDestroyed(uint32_t a, uint32_t b, int32_t c, uint32_t d) override
    {
        // The signed argument is cast to unsigned for the log, so a negative value would print as
        // a large number; the cases only pass 31.
        Note("TileDestroyed", {a, b, static_cast<uint32_t>(c), d});
    }
    void OnEliminationCompleted(uint32_t a, uint32_t b) override { Note("EliminationCompleted", {a, b}); }
    void OnTurnPrepared(uint32_t a) override { Note("TurnPrepared", {a}); }
    void OnTurnTimeExpired(uint32_t a) override { Note("TurnTimeExpired", {a}); }
    void OnTurnStarted(uint32_t a) override { Note("TurnStarted", {a}); }
    void OnHarvesterBuilt(uint32_t a) override { Note("HarvesterBuilt", {a}); }
    void OnOverallRatingChanged(uint32_t a, uint32_t b) override { Note("OverallRating", {a, b}); }
    void OnSizeRatingChanged(uint32_t a, uint32_t b, uint32_t c) override { Note("SizeRating", {a, b, c}); }
    void OnPlayerEliminated(uint32_t a, uint32_t b) override { Note("PlayerEliminated", {a, b}); }
    void OnShellsBuilt(uint32_t a) override { Note("ShellsBuilt", {a}); }
    void OnCannonBuilt(uint32_t a) override { Note("CannonBuilt", {a}); }
    void OnPostGameShown() override { Note("PostGameShown", {}); }
    void OnMatchOver(uint32_t a) override { Note("MatchOver", {a}); }
    void OnUnitsMoved(uint32_t a, uint32_t b, bool c) override { Note("UnitsMoved", {a, b, c}); }
    void OnShellLanded(uint32_t a, uint32_t b) override { Note("ShellLanded", {a, b}); }
    void OnManualHarvest(uint32_t a) override { Note("ManualHarvest", {a}); }
    void OnArmoryBuilt(uint32_t a) override { Note("ArmoryBuilt", {a}); }
    void OnTutorialStarted() override { Note("TutorialStarted", {}); }
    void OnTutorialPopupClosed(uint32_t a) override { Note("PopupClosed", {a}); }
    void OnTileHeightChecked(uint32_t a) override { Note("HeightChecked", {a}); }
    void OnEndTurnPressed() override { Note("EndTurnPressed", {}); }
    // Logs the string directly instead of through Note, which formats only unsigned numbers.
    void OnHudButton(const String& name) override { m_log.push_back(m_tag + " HudButton " + name.CStr()); }
    void OnAutoHarvestStarted(uint32_t a) override { Note("AutoHarvestStarted", {a}); }
    void OnAutoHarvestFinished(uint32_t a) override { Note("AutoHarvestFinished", {a}); }

private:
    // Builds "tag name" and appends each argument in decimal; bool arguments reach the vector as 0
    // or 1, which is why the expected lines show true as 1.
    void Note(const char* name, std::vector<uint32_t> args)
    {
        std::string line = m_tag + " " + name;
        for (uint32_t arg : args)
            line += " " + std::to_string(arg);
        m_log.push_back(line);
    }

    // A reference, so every listener built on one log appends to the same vector in call order.
    std::vector<std::string>& m_log;
    std::string m_tag;
};

// One relayed callback and the text after the tag that each listener must log for it.
struct ForwardCase
{
    std::function<void(GameEventListener&)> raise;
    const char* expected; // the line each listener logs
};

} // namespace

TEST(GameEventBroadcaster, ForwardsEveryCallbackButTheWinToEachListenerInOrder)
{
    // One case for each LoggingListener override except OnMatchWon, each with distinct arguments
    // so a swapped or dropped argument changes the line.
    const ForwardCase cases[] = {
        {[](GameEventListener& l) { l.OnUnitsMoveOrdered(4, 9, true); }, "MoveOrdered 4 9 1"},
        {[](GameEventListener& l) { l.OnShellFired(3, 8); }, "ShellFired 3 8"},
        {[](GameEventListener& l) { l.OnTileDestroyed(5, 6, 31, 2); }, "TileDestroyed 5 6 31 2"},
        {[](GameEventListener& l) { l.OnEliminationCompleted(1, 2); }, "EliminationCompleted 1 2"},
        {[](GameEventListener& l) { l.OnTurnPrepared(3); }, "TurnPrepared 3"},
        {[](GameEventListener& l) { l.OnTurnTimeExpired(2); }, "TurnTimeExpired 2"},
        {[](GameEventListener& l) { l.OnTurnStarted(1); }, "TurnStarted 1"},
        {[](GameEventListener& l) { l.OnHarvesterBuilt(17); }, "HarvesterBuilt 17"},
        {[](GameEventListener& l) { l.OnOverallRatingChanged(12, 40); }, "OverallRating 12 40"},
        {[](GameEventListener& l) { l.OnSizeRatingChanged(3, 7, 11); }, "SizeRating 3 7 11"},
        {[](GameEventListener& l) { l.OnPlayerEliminated(0, 3); }, "PlayerEliminated 0 3"},
        {[](GameEventListener& l) { l.OnShellsBuilt(21); }, "ShellsBuilt 21"},
        {[](GameEventListener& l) { l.OnCannonBuilt(22); }, "CannonBuilt 22"},
        {[](GameEventListener& l) { l.OnPostGameShown(); }, "PostGameShown"},
        {[](GameEventListener& l) { l.OnMatchOver(2); }, "MatchOver 2"},
        {[](GameEventListener& l) { l.OnUnitsMoved(7, 8, false); }, "UnitsMoved 7 8 0"},
        {[](GameEventListener& l) { l.OnShellLanded(9, 10); }, "ShellLanded 9 10"},
        {[](GameEventListener& l) { l.OnManualHarvest(1); }, "ManualHarvest 1"},
        {[](GameEventListener& l) { l.OnArmoryBuilt(30); }, "ArmoryBuilt 30"},
        {[](GameEventListener& l) { l.OnTutorialStarted(); }, "TutorialStarted"},
        {[](GameEventListener& l) { l.OnTutorialPopupClosed(2); }, "PopupClosed 2"},
        {[](GameEventListener& l) { l.OnTileHeightChecked(44); }, "HeightChecked 44"},
        {[](GameEventListener& l) { l.OnEndTurnPressed(); }, "EndTurnPressed"},
        {[](GameEventListener& l) { l.OnHudButton(String("btnEndTurn")); }, "HudButton btnEndTurn"},
        {[](GameEventListener& l) { l.OnAutoHarvestStarted(3); }, "AutoHarvestStarted 3"},
        {[](GameEventListener& l) { l.OnAutoHarvestFinished(3); }, "AutoHarvestFinished 3"},
    };

    for (const ForwardCase& c : cases)
    {
        // A fresh log and broadcaster per case, so each check sees only one callback's lines.
        std::vector<std::string> log;
        GameEventBroadcaster broadcaster;
        broadcaster.AddListener(SharedPtr<GameEventListener>(new LoggingListener(log, "first")));
        // An empty listener sits between the two loggers; the broadcaster must pass over it and
        // still reach "second".
        broadcaster.AddListener(SharedPtr<GameEventListener>());
        broadcaster.AddListener(SharedPtr<GameEventListener>(new LoggingListener(log, "second")));
        // The broadcaster is itself a GameEventListener, so the case raises the callback through
        // the base interface.
        c.raise(broadcaster);
        // "first" before "second" means listeners are called in the order they were added.
        const std::vector<std::string> expected = {std::string("first ") + c.expected,
                                                   std::string("second ") + c.expected};
        EXPECT_EQ(log, expected) << c.expected;
    }
}

TEST(GameEventBroadcaster, KeepsTheWinForTheDirectDelivery)
{
    std::vector<std::string> log;
    GameEventBroadcaster broadcaster;
    broadcaster.AddListener(SharedPtr<GameEventListener>(new LoggingListener(log, "only")));
    // The win callback must reach no listener.
    broadcaster.OnMatchWon(1);
    EXPECT_TRUE(log.empty());
    // The logger is still registered, so the empty log does not come from a missing listener.
    EXPECT_EQ(broadcaster.GetListenerCount(), 1u);
}
