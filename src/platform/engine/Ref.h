#pragma once
// Weak handles to objects and components: a Ref reads as null once its target
// has been destroyed (at the end of the frame its Destroy was called in), so a
// reference kept across frames never dangles. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace arpg::engine {

// Base of GameObject and Component: the liveness token that Refs watch and a
// serial number that is never reused (addresses may be).
class Lifetime {
public:
    Lifetime();
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime();

    [[nodiscard]] bool Alive() const { return *token_; }
    [[nodiscard]] uint64_t Serial() const { return serial_; }

protected:
    // Called by the world when the destroy takes effect; Refs read null from here on.
    void EndLifetime() { *token_ = false; }

private:
    template <typename T>
    friend class Ref;
    std::shared_ptr<bool> token_;
    uint64_t serial_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null Ref converts from nullptr
    Ref(T* target) {        // NOLINT: implicit on purpose, `Ref<Foo> r = foo;`
        if (target) {
            const Lifetime& life = *target;
            ptr_ = target;
            token_ = life.token_;
            serial_ = life.serial_;
        }
    }
    Ref(T& target) : Ref(&target) {}  // NOLINT
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

    // Null once the target is destroyed.
    [[nodiscard]] T* Get() const { return token_ && *token_ ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True when this handle was ever given a target, destroyed or not.
    [[nodiscard]] bool WasSet() const { return token_ != nullptr; }
    // Identity, still answered after the target is gone: a destroyed object is
    // never the same as another object created later at the same address.
    [[nodiscard]] bool SameAs(const T* other) const {
        if (!other || !token_) return other == nullptr && token_ == nullptr;
        const Lifetime& life = *other;
        return life.Serial() == serial_;
    }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<bool> token_;
    uint64_t serial_ = 0;
};

}  // namespace arpg::engine
