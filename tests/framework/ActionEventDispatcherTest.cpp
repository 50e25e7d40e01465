/*
 * Registers callbacks on the event bus under integer ids, posts to them with a std::any argument
 * and removes them again. The fixture puts a dispatcher into a headless world, and its recorders
 * append name and argument to one shared list, which shows who ran and in what order. The last
 * test stands outside the fixture, because it must start without a bus to see the static helpers
 * do nothing.
 */
#include "framework/ActionEventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "support/HeadlessApp.h"

namespace arpg::framework {
namespace {

// The bus takes plain integers, hence the cast; kCoin + 1 serves as a second id.
constexpr int32_t kCoin = int32_t(ActionEnums::ActionID::RefreshCoin);

class EventBus : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Create("bus").Add<ActionEventDispatcher>();
        bus = ActionEventDispatcher::Instance();
        ASSERT_NE(bus, nullptr);
    }
    // Posts to a recorder must carry an int: any_cast throws std::bad_any_cast for another type.
    ActionCallback Recorder(std::string name) {
        return ActionCallback([this, name](const std::any& param) {
            calls.push_back(name + ":" + std::to_string(std::any_cast<int>(param)));
        });
    }

    // Declared first, so it is built before the other members and destroyed after them.
    support::HeadlessApp app;
    ActionEventDispatcher* bus = nullptr;
    std::vector<std::string> calls;
};

TEST_F(EventBus, PostCallsEveryRegistrationInOrderWithTheArgument) {
    const ActionCallback a = Recorder("a");
    const ActionCallback b = Recorder("b");
    // The bus does not merge duplicates: `a` is registered twice and runs twice, around `b`.
    bus->RegisterEvent(kCoin, a).RegisterEvent(kCoin, b).RegisterEvent(kCoin, a);
    bus->RegisterEvent(kCoin + 1, b);
    bus->PostEvent(kCoin, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:7", "b:7", "a:7"}));
}

TEST_F(EventBus, RemovalTakesTheLastRegistrationOfThatCallbackOnly) {
    const ActionCallback a = Recorder("a");
    const ActionCallback b = Recorder("b");
    // A copy is the same callback; a second callback with the same body is not.
    const ActionCallback sameBodyOtherCallback = Recorder("a");
    bus->RegisterEvent(kCoin, a).RegisterEvent(kCoin, b).RegisterEvent(kCoin, a);
    bus->RemoveEvent(kCoin, sameBodyOtherCallback);
    // From a, b, a this takes the last a and leaves a, b; the call before it matched nothing.
    bus->RemoveEvent(kCoin, ActionCallback(a));
    bus->PostEvent(kCoin, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));

    // Removing under another id, or an id without an entry, leaves this one alone.
    bus->RemoveEvent(kCoin + 1, a);
    EXPECT_FALSE(bus->HasEntry(kCoin + 1));
    calls.clear();
    bus->RemoveEvent(kCoin, b).RemoveEvent(kCoin, a);
    bus->PostEvent(kCoin, 2);
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, AnEntryEmptiedByRemovalIsDroppedByTheNextPost) {
    const ActionCallback a = Recorder("a");
    bus->RegisterEvent(kCoin, a).RemoveEvent(kCoin, a);
    // Removal leaves an empty entry behind; the post below clears it away.
    EXPECT_TRUE(bus->HasEntry(kCoin));
    bus->PostEvent(kCoin, 1);
    EXPECT_FALSE(bus->HasEntry(kCoin));
    bus->PostEvent(kCoin, 1);  // no entry: nothing
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, ACallbackMayChangeTheBusWhileItIsPosted) {
    const ActionCallback late = Recorder("late");
    ActionCallback first;
    // Captured by reference, because the callback needs its own identity to remove itself and is
    // assigned only after it was declared.
    first = ActionCallback([&](const std::any&) {
        calls.push_back("first");
        bus->RegisterEvent(kCoin, late);
        bus->RemoveEvent(kCoin, first);
    });
    bus->RegisterEvent(kCoin, first);
    bus->PostEvent(kCoin, 3);
    // `late` joined during the post and has to wait for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    bus->PostEvent(kCoin, 4);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late:4"}));
    ActionCallback clearer([&](const std::any&) { bus->Clear(); });
    bus->RegisterEvent(kCoin, clearer).RegisterEvent(kCoin, late);
    // The list is late, clearer, late. Clear() empties the bus at the second, yet the third still
    // runs, giving "late:5" twice.
    bus->PostEvent(kCoin, 5);  // the post began with three: all run
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late:4", "late:5", "late:5"}));
    EXPECT_FALSE(bus->HasEntry(kCoin));
}

TEST(EventBusExtension, ForwardsToTheSceneBusAndDoesNothingWithoutOne) {
    support::HeadlessApp app;
    int seen = 0;
    const ActionCallback count([&](const std::any&) { ++seen; });
    EXPECT_EQ(ActionExtension::RegisterActionEvent(kCoin, count), nullptr);
    EXPECT_EQ(ActionExtension::PostActionEvent(kCoin, 1), nullptr);
    engine::World::Create("bus").Add<ActionEventDispatcher>();
    EXPECT_NE(ActionExtension::RegisterActionEvent(kCoin, count), nullptr);
    ActionExtension::PostActionEvent(kCoin, 1);
    ActionExtension::RemoveActionEvent(kCoin, count);
    ActionExtension::PostActionEvent(kCoin, 1);
    // Of three posts, only the one between registration and removal counts.
    EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace arpg::framework
