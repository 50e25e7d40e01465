#pragma once
// A small generic state machine for an owner of type T: states derive from
// IState<T>, are registered once (one per type, owned by the machine) and are
// selected by their type. Main thread only.

#include <map>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "net/Multicast.h"
#include "platform/runtime/Log.h"

namespace arpg::framework {

template <typename T>
class StateMachine;

template <typename T>
class IState {
public:
    virtual ~IState() = default;

    // Stores both, then runs OnInit.
    void SetMachineAndParam(StateMachine<T>* owner, T owned) {
        machine = owner;
        param = owned;
        OnInit();
    }

    virtual void OnInit() {}
    virtual void Start() {}
    virtual void UpdateState() {}
    virtual void LateUpdate() {}
    virtual void End() {}

    StateMachine<T>* machine = nullptr;
    T param{};
};

template <typename T>
class StateMachine {
public:
    explicit StateMachine(T owner) : param(owner) {}

    // Registers the state under its type, replacing an earlier state of that type.
    // A replaced state that is still current or previous stays alive as such.
    void AddState(std::unique_ptr<IState<T>> state) {
        if (!state) return;
        state->SetMachineAndParam(this, param);
        auto& slot = states[std::type_index(typeid(*state))];
        if (slot && (slot.get() == currentState || slot.get() == previousState))
            retired.push_back(std::move(slot));
        slot = std::move(state);
    }

    // Ends the current state and starts the registered state of type S, then raises
    // OnStateChanged; the state already current is kept and returned as it is. An
    // unregistered S is logged and changes nothing (null comes back).
    template <typename S>
    S* ChangeState() {
        if (!currentState || typeid(*currentState) != typeid(S)) {
            auto next = states.find(std::type_index(typeid(S)));
            if (next == states.end()) {
                runtime::LogError("state machine: no state {} registered", typeid(S).name());
                return nullptr;
            }
            if (currentState) currentState->End();
            previousState = currentState;
            currentState = next->second.get();
            currentState->Start();
            OnStateChanged.Raise();
        }
        return dynamic_cast<S*>(currentState);
    }

    // Ends the current state, makes it the previous one and starts `state`, without
    // OnStateChanged. The state is registered or outlives the machine's use of it.
    void UpdateCurrentState(IState<T>* state) {
        if (currentState) currentState->End();
        previousState = currentState;
        currentState = state;
        if (currentState) currentState->Start();
    }

    // Without a current state there is nothing to update.
    void Update() {
        if (currentState) currentState->UpdateState();
    }
    void LateUpdate() {
        if (currentState) currentState->LateUpdate();
    }

    [[nodiscard]] IState<T>* GetCurrentState() const { return currentState; }
    [[nodiscard]] IState<T>* GetPreviousState() const { return previousState; }

    net::Multicast<> OnStateChanged;

private:
    T param;
    std::map<std::type_index, std::unique_ptr<IState<T>>> states;
    IState<T>* currentState = nullptr;
    IState<T>* previousState = nullptr;
    std::vector<std::unique_ptr<IState<T>>> retired;
};

}  // namespace arpg::framework
