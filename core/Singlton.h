// The base of the game's plain (non-component) singletons: made on first use with the parameterless
// constructor, then Init() runs once.
#pragma once

#include <memory>

template <class T>
class Singlton {
public:
    virtual ~Singlton() = default;

    static T* Instance() {
        if (!_Instance) {
            _Instance = std::make_unique<T>();
            _Instance->Init();
        }
        return _Instance.get();
    }

    static bool HasInstance() { return _Instance != nullptr; }

    // Drops the instance; the next Instance() makes a fresh one (tests start each case afresh).
    static void DestroyInstance() { _Instance.reset(); }

    virtual void Init() {}

private:
    static inline std::unique_ptr<T> _Instance;
};
