#pragma once
// Keyed pools of inactive scene objects: objects are made up front from the
// templates their registers name, taken out active and given back deactivated
// (by a timer on the object or by its owner). PoolManager<T> is the scene
// singleton of one pool; PoolRegister the component that fills it. Main thread only.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Templates.h"
#include "platform/runtime/Log.h"

namespace arpg::framework {

// Base of the components that make a pool's objects; its steps do nothing.
class PoolRegister : public engine::Component {
public:
    virtual void RemovePoolKey() {}
    // A new object for `key`, not yet pooled; null when this register makes none.
    virtual engine::GameObject* InstancePool(int32_t /*key*/) { return nullptr; }
    virtual void InstancePool() {}
    // Whether one of this register's entries has that key.
    [[nodiscard]] virtual bool HasPoolKey(int32_t /*key*/) const { return false; }
};

template <typename T>
class PoolManager : public engine::Singleton<T> {
public:
    // Adds the register once.
    void RegisterPoolExtension(PoolRegister& poolRegister) {
        if (Find(poolRegister) != this->poolRegister.end()) return;
        this->poolRegister.emplace_back(&poolRegister);
        ++m_Length;
    }
    void RemovePoolExtension(PoolRegister& poolRegister) {
        auto it = Find(poolRegister);
        if (it == this->poolRegister.end()) return;
        this->poolRegister.erase(it);
        --m_Length;
    }

    // Forgets the key; with `destroy` its pooled objects are destroyed first.
    void RemovePoolKeys(int32_t key, bool destroy) {
        auto list = poolSaver.find(key);
        if (list == poolSaver.end()) return;
        if (destroy) {
            for (auto& object : list->second)
                if (object) object->Destroy();
        }
        poolSaver.erase(list);
    }

    // A new object from the first register (in registration order) that makes one.
    engine::GameObject* InstancePool(int32_t key) {
        // A copy: a register may unregister while it makes the object.
        const auto registers = poolRegister;
        for (const auto& r : registers) {
            if (!r) continue;
            if (engine::GameObject* made = r->InstancePool(key)) return made;
        }
        return nullptr;
    }

    // The key's first pooled object, or a new one from the registers when none is
    // left (or the first was destroyed); its active state becomes `enable`. Null
    // when nothing can be had; a key no register knows is logged.
    engine::GameObject* GetPools(int32_t key, bool enable) {
        engine::GameObject* object = nullptr;
        auto list = poolSaver.find(key);
        if (list != poolSaver.end() && !list->second.empty()) {
            object = list->second.front().Get();
            list->second.erase(list->second.begin());
        }
        if (!object) object = InstancePool(key);
        if (!object) {
            if (!KnowsKey(key)) runtime::LogWarn("pool: no register makes objects of key {}", key);
            return nullptr;
        }
        if (object->ActiveSelf() != enable) object->SetActive(enable);
        return object;
    }

    // Pools the object under the key (once) and deactivates it.
    void SetPools(int32_t key, engine::GameObject& object) {
        auto& list = poolSaver[key];
        if (std::none_of(list.begin(), list.end(), [&](const auto& held) { return held.SameAs(&object); }))
            list.emplace_back(&object);
        object.SetActive(false);
    }

    [[nodiscard]] std::size_t PooledCount(int32_t key) const {
        auto list = poolSaver.find(key);
        return list == poolSaver.end() ? 0 : list->second.size();
    }
    [[nodiscard]] int32_t RegisterCount() const { return m_Length; }

protected:
    std::map<int32_t, std::vector<engine::Ref<engine::GameObject>>> poolSaver;
    std::vector<engine::Ref<PoolRegister>> poolRegister;
    int32_t m_Length = 0;

private:
    auto Find(const PoolRegister& r) {
        return std::find_if(poolRegister.begin(), poolRegister.end(),
                            [&](const auto& held) { return held.SameAs(&r); });
    }
    [[nodiscard]] bool KnowsKey(int32_t key) const {
        return std::any_of(poolRegister.begin(), poolRegister.end(),
                           [key](const auto& r) { return r && r->HasPoolKey(key); });
    }
};

// The static front of one pool: forwards to the pool found by InstanceAwake, and
// does nothing without one (a lookup then gives null, logged).
template <typename Pool>
class PoolExtension {
public:
    static void SetPool(int32_t id, engine::GameObject& object) {
        if (Pool* pool = Pool::InstanceAwake()) pool->SetPools(id, object);
    }
    static engine::GameObject* GetPool(int32_t id, bool enable) {
        Pool* pool = Pool::InstanceAwake();
        if (!pool) {
            runtime::LogWarn("pool: no pool in the scene to take key {} from", id);
            return nullptr;
        }
        return pool->GetPools(id, enable);
    }
    static void RegisterPoolExtension(PoolRegister& poolRegister) {
        if (Pool* pool = Pool::InstanceAwake()) pool->RegisterPoolExtension(poolRegister);
    }
    static void RemoverPoolExtension(PoolRegister& poolRegister) {
        if (Pool* pool = Pool::InstanceAwake()) pool->RemovePoolExtension(poolRegister);
    }
    static void RemovePoolKeyExtension(int32_t id, bool destroy) {
        if (Pool* pool = Pool::InstanceAwake()) pool->RemovePoolKeys(id, destroy);
    }
};

// A register of one pool: copies of each entry's template made when it wakes,
// more on demand for an expandable entry.
template <typename Pool, typename Key>
class PoolRegisterOf : public PoolRegister {
public:
    struct PoolData {
        Key key{};
        std::string poolPrefab;  // template path
        int32_t quantity = 0;    // copies made up front
        bool IsExpand = false;   // more copies may be made on demand
    };
    std::vector<PoolData> poolData;  // set in the scene builder

    void OnCreate() override { InstancePool(); }
    void OnDestroy() override {
        PoolExtension<Pool>::RemoverPoolExtension(*this);
        RemovePoolKey();
    }

    void InstancePool() override {
        for (const PoolData& entry : poolData) {
            for (int32_t i = 0; i < entry.quantity; ++i) {
                engine::GameObject* copy = MakeCopy(entry);
                if (!copy) break;
                PoolExtension<Pool>::SetPool(int32_t(entry.key), *copy);
            }
        }
        PoolExtension<Pool>::RegisterPoolExtension(*this);
    }

    engine::GameObject* InstancePool(int32_t key) override {
        const PoolData* entry = Entry(key);
        return entry && entry->IsExpand ? MakeCopy(*entry) : nullptr;
    }

    void RemovePoolKey() override {
        for (const PoolData& entry : poolData)
            PoolExtension<Pool>::RemovePoolKeyExtension(int32_t(entry.key), false);
    }

    [[nodiscard]] bool HasPoolKey(int32_t key) const override { return Entry(key) != nullptr; }

private:
    [[nodiscard]] const PoolData* Entry(int32_t key) const {
        for (const PoolData& entry : poolData)
            if (int32_t(entry.key) == key) return &entry;
        return nullptr;
    }
    engine::GameObject* MakeCopy(const PoolData& entry) {
        if (!engine::Templates::Exists(entry.poolPrefab)) {
            runtime::LogError("pool: key {} names no template \"{}\"", int32_t(entry.key), entry.poolPrefab);
            return nullptr;
        }
        return &engine::Templates::Spawn(entry.poolPrefab, &GetTransform());
    }
};

}  // namespace arpg::framework
