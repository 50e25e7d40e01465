/*
 * States write their callbacks into one shared log, and the tests compare that log with the
 * expected order of calls. The fixture's machine starts with A and B registered, no current state
 * and an empty log. C stays out of the set-up, so it can stand for a state that is newly added,
 * refused or switched to from outside.
 */
#include "framework/StateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace arpg::framework {
namespace {

// The states reach it through param, and the event subscriber appends to the same log, so one
// vector comparison checks the order of callbacks and events together.
struct Owner {
    std::vector<std::string> log;
};

// The letter is a template argument so that A, B and C are distinct types, which ChangeState<T>
// needs to tell them apart.
template <char Name>
class Named : public IState<Owner*> {
public:
    void OnInit() override { param->log.push_back(std::string("init ") + Name); }
    void Start() override { param->log.push_back(std::string("start ") + Name); }
    void UpdateState() override { param->log.push_back(std::string("update ") + Name); }
    void LateUpdate() override { param->log.push_back(std::string("late ") + Name); }
    void End() override { param->log.push_back(std::string("end ") + Name); }
};
using A = Named<'A'>;
using B = Named<'B'>;
using C = Named<'C'>;

class Machine : public ::testing::Test {
protected:
    void SetUp() override {
        machine.OnStateChanged.Subscribe([this] { owner.log.push_back("changed"); });
        machine.AddState(std::make_unique<A>());
        machine.AddState(std::make_unique<B>());
        // Drops the "init A" and "init B" entries that AddState has just caused.
        owner.log.clear();
    }
    // Declared before machine, which takes its address, and therefore destroyed after it.
    Owner owner;
    StateMachine<Owner*> machine{&owner};
};

TEST_F(Machine, AddingAStateInitialisesItWithTheMachineAndOwner) {
    auto state = std::make_unique<C>();
    // Taken before the move, because the unique_ptr is empty afterwards.
    C* raw = state.get();
    machine.AddState(std::move(state));
    EXPECT_EQ(raw->machine, &machine);
    EXPECT_EQ(raw->param, &owner);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"init C"}));
}

TEST_F(Machine, ChangesEndTheOldStateThenStartTheNewThenRaiseTheEvent) {
    A* a = machine.ChangeState<A>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(machine.GetPreviousState(), nullptr);  // the first change has nothing to end
    B* b = machine.ChangeState<B>();
    EXPECT_EQ(machine.ChangeState<A>(), a);
    EXPECT_EQ(machine.GetCurrentState(), a);
    EXPECT_EQ(machine.GetPreviousState(), b);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"start A", "changed", "end A", "start B", "changed",
                                                   "end B", "start A", "changed"}));
}

TEST_F(Machine, ChangingToTheCurrentStateDoesNothing) {
    A* a = machine.ChangeState<A>();
    owner.log.clear();
    EXPECT_EQ(machine.ChangeState<A>(), a);
    EXPECT_TRUE(owner.log.empty());
    EXPECT_EQ(machine.GetPreviousState(), nullptr);
}

TEST_F(Machine, AnUnregisteredStateIsRefusedAndChangesNothing) {
    A* a = machine.ChangeState<A>();
    owner.log.clear();
    EXPECT_EQ(machine.ChangeState<C>(), nullptr);
    EXPECT_TRUE(owner.log.empty());  // A was not ended
    EXPECT_EQ(machine.GetCurrentState(), a);
    EXPECT_EQ(machine.GetPreviousState(), nullptr);
}

TEST_F(Machine, UpdatesReachTheCurrentStateAndNeedOne) {
    machine.Update();
    machine.LateUpdate();
    EXPECT_TRUE(owner.log.empty());
    machine.ChangeState<B>();
    owner.log.clear();
    machine.Update();
    machine.LateUpdate();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"update B", "late B"}));
}

TEST_F(Machine, UpdateCurrentStateSwitchesWithoutTheEvent) {
    machine.ChangeState<A>();
    C outside;
    // This state never goes through AddState, so its param must be set by hand before Start and
    // End log through it.
    outside.SetMachineAndParam(&machine, &owner);
    owner.log.clear();
    machine.UpdateCurrentState(&outside);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"end A", "start C"}));
    EXPECT_EQ(machine.GetCurrentState(), &outside);
    machine.ChangeState<B>();  // C is not B: it ends
    EXPECT_EQ(owner.log.back(), "changed");
    // The log ends with "end C", "start B", "changed", so the third entry from the end belongs to
    // C.
    EXPECT_EQ(owner.log[owner.log.size() - 3], "end C");
}

TEST_F(Machine, AReplacedCurrentStateStaysCurrentUntilTheNextChange) {
    A* old = machine.ChangeState<A>();
    machine.AddState(std::make_unique<A>());
    EXPECT_EQ(machine.GetCurrentState(), old);
    machine.Update();  // still alive
    owner.log.clear();
    machine.ChangeState<B>();
    A* fresh = machine.ChangeState<A>();
    // Only the addresses are compared; the old state is not used again after it has ended.
    EXPECT_NE(fresh, old);
    EXPECT_EQ(owner.log,
              (std::vector<std::string>{"end A", "start B", "changed", "end B", "start A", "changed"}));
}

}  // namespace
}  // namespace arpg::framework
