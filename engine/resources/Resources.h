// The resource store rooted at data/: data assets (JSON through FIELDS), text assets, templates (JSON
// trees of objects and components) and any asset kind with a registered loader (sprites, audio clips),
// by path without extension ("Config/GameConfig", "Prefabs/UI/UI_Main"). Paths with ".." or absolute
// paths are refused.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace engine {

class SceneObject;

class Resources {
public:
    static void setRoot(std::filesystem::path root);
    static const std::filesystem::path& root();

    // Whether a resource path stays inside the store.
    static bool isSafePath(std::string_view path);
    // The file of a path, trying the given extensions when the path has none; nothing when absent.
    static std::optional<std::filesystem::path> findFile(std::string_view path,
                                                         std::initializer_list<const char*> extensions);
    static bool exists(std::string_view path, std::initializer_list<const char*> extensions = {".json"});

    // A text asset: the file itself, or with .txt, .csv, .json or .bytes added.
    static std::optional<std::string> loadText(std::string_view path);

    // A data asset of class T, loaded once and shared; null (and an error log) when missing or invalid.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path);
    // Every asset of a folder in file-name order (sub-folders not included).
    template <class T>
    static std::vector<std::shared_ptr<T>> loadAll(std::string_view folder);
    // The asset paths of a folder (without extensions), in file-name order.
    static std::vector<std::string> list(std::string_view folder);

    // A loader for an asset kind that is not a plain data asset (sprites, clips).
    template <class T>
    static void registerLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader);

    // The template's prototype in the current world (built once per world); null when missing or invalid.
    static SceneObject* loadTemplate(std::string_view path);
    // A live copy of a template.
    static SceneObject* instantiate(std::string_view path, SceneObject* parent = nullptr);
    // Builds a template from JSON; problems are collected in `errors` (used by the template checks).
    static SceneObject* buildTemplate(const Json& json, std::string_view source,
                                      std::vector<std::string>* errors);

    static void clearCache();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(std::string_view)>;
    // The cache lives in the world's services; the loaders are code, registered before main().
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& cache();
    static std::map<std::type_index, AnyLoader>& loaders();
    static std::optional<Json> loadJson(std::string_view path);
};

template <class T>
std::shared_ptr<T> Resources::load(std::string_view path) {
    const auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    auto& c = cache();
    if (const auto it = c.find(key); it != c.end()) return std::static_pointer_cast<T>(it->second);
    std::shared_ptr<T> asset;
    if (const auto it = loaders().find(std::type_index(typeid(T))); it != loaders().end()) {
        asset = std::static_pointer_cast<T>(it->second(path));
    } else if constexpr (isReflected<T> && std::is_default_constructible_v<T>) {
        if (auto json = loadJson(path)) {
            asset = std::make_shared<T>();
            JsonReader reader{std::string(path)};
            reader.read(*json, *asset);
        }
    } else {
        Log::error("No loader for the asset kind of " + std::string(path));
    }
    if (asset) c.emplace(key, asset);
    return asset;
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::loadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& path : list(folder))
        if (auto asset = load<T>(path)) out.push_back(std::move(asset));
    return out;
}

template <class T>
void Resources::registerLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader) {
    loaders()[std::type_index(typeid(T))] = [loader = std::move(loader)](std::string_view path) {
        return std::static_pointer_cast<void>(loader(path));
    };
}

// An asset named by path inside a data asset or template ("Sprites/UI/btn_buy"); "" or null for none.
template <class T>
void readJsonValue(const Json& j, std::shared_ptr<T>& out, JsonReader& r) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out.reset();
        return;
    }
    if (!j.is_string()) {
        r.fail("expected a resource path");
        return;
    }
    out = Resources::load<std::remove_const_t<T>>(j.get<std::string>());
    if (!out) r.fail("no asset at \"" + j.get<std::string>() + "\"");
}

}  // namespace engine
