// What the whole process shares, in one place: the resource store's root and cache, the application
// data folder, settings, preferences, the random source, the screen, the stable clock, the layer names
// and the target frame rate. The world owns one set (World::services()), so a new world starts from
// the start-up values; the engine's static functions (Resources::load, Prefs::getInt, Random::range,
// ...) reach the set of the current world.
//
// The game keeps its own shared state (singletons, unit names, ...) in slots keyed by type, made on
// first use, so that the engine knows nothing of it:
//
//     struct MoneyUnits { std::vector<std::string> names; };
//     auto& names = engine::Services::current().slot<MoneyUnits>().names;
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Screen.h"
#include "engine/time/ClockSource.h"

namespace engine {

using TextMap = std::map<std::string, std::string, std::less<>>;

struct ResourceStoreState {
    std::filesystem::path root = "data";
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

struct AppDataState {
    std::filesystem::path overrideRoot;  // --data-dir; empty: the XDG default
};

struct SettingsState {
    TextMap processValues;
    TextMap fileValues;
};

struct PrefsState {
    bool opened = false;
    std::filesystem::path file;
    Json values = Json::object();
    bool dirty = false;
    // False when a damaged file could not be moved aside: it is then never written over.
    bool writable = true;
};

struct RandomState {
    DefaultRandom fallback;
    std::unique_ptr<Random> installed;
};

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    Rect safeArea{0, 0, static_cast<float>(Screen::kDefaultWidth),
                  static_cast<float>(Screen::kDefaultHeight)};
    int sleepTimeout = SleepTimeout::SystemSetting;
};

struct StableClockState {
    std::mutex mutex;
    std::shared_ptr<ClockSource> source;  // null until first use: then the system clocks
    DateTime startUtc;
    double startMonotonic = 0.0;
    double offsetSeconds = 0.0;
};

class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // The set of the current world (World::current() throws when no world lives).
    static Services& current();

    ResourceStoreState resources;
    AppDataState appData;
    SettingsState settings;
    PrefsState prefs;
    RandomState random;
    ScreenState screen;
    StableClockState stableClock;
    std::array<std::string, LayerMask::kLayerCount> layerNames;
    int targetFrameRate = -1;

    // The slot of type T, default-made on first use; it lives until clearSlots() or the end of the set.
    template <class T>
    T& slot();
    // Drops the slots, the last made first, while the engine's state above still stands (the world calls
    // it after its objects are gone, so a singleton's destructor may still log, read settings, ...).
    void clearSlots();

private:
    // Each type of slot gets a number of its own, the same in every set, on its first use.
    static size_t nextSlotNumber();
    template <class T>
    static size_t slotNumber() {
        static const size_t number = nextSlotNumber();
        return number;
    }
    // The first use of a slot, kept out of line so that every later one stays a short look-up.
    template <class T>
    [[gnu::noinline]] T& makeSlot(size_t number);

    struct Slot {
        size_t number;
        std::unique_ptr<void, void (*)(void*)> value;
    };
    std::vector<Slot> slots_;      // in the order made
    std::vector<void*> byNumber_;  // the live slots by their type's number, null where none lives
};

template <class T>
inline T& Services::slot() {
    const size_t number = slotNumber<T>();
    if (number < byNumber_.size() && byNumber_[number]) [[likely]]
        return *static_cast<T*>(byNumber_[number]);
    return makeSlot<T>(number);
}

template <class T>
T& Services::makeSlot(size_t number) {
    // Made before it is listed: a constructor may ask for other slots.
    auto made = std::make_unique<T>();
    T* raw = made.get();
    slots_.push_back({number, {made.release(), [](void* p) { delete static_cast<T*>(p); }}});
    if (number >= byNumber_.size()) byNumber_.resize(number + 1, nullptr);
    byNumber_[number] = raw;
    return *raw;
}

}  // namespace engine
