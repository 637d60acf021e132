#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Tells whether an object still lives, also after its memory is gone.
class Lifetime final {
public:
    Lifetime() = default;
    explicit Lifetime(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}

    explicit operator bool() const { return alive_ && *alive_; }

private:
    std::shared_ptr<const bool> alive_;
};

// Base of nodes and components. Whatever outlives a frame (a tween, a routine, a listener, an answer)
// keeps the Lifetime of its object and is dropped once that has died.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { MarkDead(); }

    bool IsAlive() const { return *alive_; }
    Lifetime GetLifetime() const { return Lifetime(alive_); }

    // Wraps a callback so that it does nothing once this object has died.
    template <class Callback>
    auto Guard(Callback callback) const {
        return [lifetime = GetLifetime(), callback = std::move(callback)](auto&&... args) {
            if (lifetime) callback(std::forward<decltype(args)>(args)...);
        };
    }

protected:
    void MarkDead() { *alive_ = false; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A pointer that turns null when its object dies.
template <class T>
class Handle final {
public:
    Handle() = default;
    Handle(T* object) : object_(object), lifetime_(object ? object->GetLifetime() : Lifetime()) {}

    T* Get() const { return lifetime_ ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* object_ = nullptr;
    Lifetime lifetime_;
};

// A list of listeners. Emit runs them as they stood when it began, so a listener may change the list.
template <class... Args>
class Signal final {
public:
    using Listener = std::function<void(Args...)>;

    // For listeners that use nothing which dies before the signal does.
    void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
    void Add(const Object& owner, Listener listener) { Add(owner.Guard(std::move(listener))); }
    void Clear() { listeners_.clear(); }
    bool IsEmpty() const { return listeners_.empty(); }

    void Emit(Args... args) const {
        for (const Listener& listener : std::vector<Listener>(listeners_)) listener(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
