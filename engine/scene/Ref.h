// Weak handles to scene objects and components: a Ref reads as empty once its target is destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

struct LifeToken {};

// Base of everything the scene owns: an identity and a life token that dies with the object.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()), id_(++nextId_) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    uint64_t instanceId() const { return id_; }
    // Set by destroy; the object goes away at the end of the frame.
    bool isDestroyPending() const { return destroyPending_; }

protected:
    friend class World;
    friend class SceneObject;
    void markDestroyPending() { destroyPending_ = true; }

private:
    std::shared_ptr<LifeToken> life_;
    uint64_t id_;
    bool destroyPending_ = false;
    static inline uint64_t nextId_ = 0;
};

// Thrown when code reaches through an empty Ref; the frame loop logs it like any other error.
struct NullRefError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    void reset() { *this = Ref(); }

    // Whether both name the same target (two empty Refs are equal).
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(other.get());
    }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw NullRefError(std::string("reference to a destroyed or missing ") + typeid(T).name());
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<LifeToken> life_;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

}  // namespace engine
