/*
 * Turns resource paths into text, parsed JSON, folder listings and scene objects. A path is first
 * screened as text, then joined to the current root, matched against a list of extensions, and the
 * file is read whole. Templates go further: their JSON is built in two passes, objects and
 * components first and component fields second, into a prototype under the world's template store,
 * which instantiate then copies. A template may name another, so loading and building call each
 * other, and the world's list of templates being built stops cycles. The root and the asset cache
 * belong to the current Services, the prototypes to the current World.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/scene/Registry.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Returned by reference so that setRoot can write straight into the current services.
fs::path& rootPath() {
    return Services::current().resources.root;
}

// Gives nothing only when the file cannot be opened; an empty file gives an empty string. Binary
// mode keeps line endings as they are on disk.
std::optional<std::string> readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Prototypes of the templates loaded in one world; they die with it.
class TemplateCache : public System {
public:
    // An entry can outlast its object, so loadTemplate tests the Ref before using it. The
    // transparent comparator allows lookup by string_view without building a string.
    std::map<std::string, Ref<SceneObject>, std::less<>> prototypes;
    // Templates being built right now: one that includes itself, directly or not, is refused.
    std::vector<std::string> building;
};

// The json pointer aims into the caller's document, which must stay alive and unchanged until the
// second pass has run.
struct PendingFields {
    Component* component;
    const Json* json;
};

// First pass: objects and components; fields are read once every object exists, so that references
// may point anywhere inside the template.
SceneObject* buildObject(const Json& j, SceneObject& parent, std::vector<PendingFields>& pending,
                         JsonReader& problems) {
    World& world = parent.world();
    if (!j.is_object()) {
        problems.fail("expected an object");
        return nullptr;
    }
    SceneObject* object = nullptr;
    const auto nameIt = j.find("name");
    // Name and template are checked before this object is created, so a refusal leaves no
    // half-made object under the parent.
    if (nameIt != j.end() && !nameIt->is_string()) {
        problems.fail("name: expected a text");
        return nullptr;
    }
    if (const auto t = j.find("template"); t != j.end() && !t->is_string()) {
        problems.fail("template: expected a text");
        return nullptr;
    }
    if (const auto t = j.find("template"); t != j.end()) {
        // The nested template goes through its own field pass before it is copied here, so the
        // copy's components are not added to this pending list.
        SceneObject* proto = Resources::loadTemplate(t->get<std::string>());
        if (!proto) {
            problems.fail("no template \"" + t->get<std::string>() + "\"");
            return nullptr;
        }
        object = world.instantiate(*proto, &parent);
    } else {
        object = &world.createObject(nameIt != j.end() ? nameIt->get<std::string>() : "Object", &parent);
    }
    JsonReader& r = problems;
    // Tells whether the key was present, so that a setter runs only for members the JSON names;
    // the rest keep what the template or createObject gave them.
    auto readMember = [&](const char* key, auto& value) {
        if (const auto it = j.find(key); it != j.end()) {
            r.push(key);
            readJsonValue(*it, value, r);
            r.pop();
            return true;
        }
        return false;
    };
    std::string name;
    if (readMember("name", name)) object->setName(name);
    bool active = true;
    if (readMember("active", active)) object->setActive(active);
    std::string tag;
    if (readMember("tag", tag)) object->setTag(tag);
    int layer = 0;
    if (readMember("layer", layer)) object->setLayer(layer);
    Vec3 v = object->transform().localPosition();
    if (readMember("position", v)) object->transform().setLocalPosition(v);
    Quat q = object->transform().localRotation();
    if (readMember("rotation", q)) object->transform().setLocalRotation(q);
    Vec3 s = object->transform().localScale();
    if (readMember("scale", s)) object->transform().setLocalScale(s);

    static const char* const known[] = {"name",     "active", "tag",        "layer",    "position",
                                        "rotation", "scale",  "components", "children", "template"};
    // An unknown key, such as a misspelt one, is reported but does not stop the build.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            r.fail("unknown member \"" + it.key() + "\" of " + object->name());

    if (const auto comps = j.find("components"); comps != j.end()) {
        if (!comps->is_array())
            r.fail("components: expected a list");
        else
            for (size_t i = 0; i < comps->size(); ++i) {
                const Json& cj = (*comps)[i];
                const auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
                // A bad entry is reported and skipped, and the later ones are still built. Both
                // pushes must be undone before the continue, or later problems would be reported
                // at this entry's place.
                if (!cj.is_object() || typeIt == cj.end() || !typeIt->is_string()) {
                    r.push("components");
                    r.pushIndex(i);
                    r.fail(cj.is_object() ? "type: expected a text" : "expected an object");
                    r.pop();
                    r.pop();
                    continue;
                }
                const std::string type = typeIt->get<std::string>();
                const ComponentType* ct = ComponentType::find(type);
                if (!ct) {
                    r.fail("unknown component \"" + type + "\" on " + object->path());
                    continue;
                }
                Component* c = object->addComponent(*ct);
                if (!c) {
                    r.fail("component \"" + type + "\" cannot be made");
                    continue;
                }
                if (const auto e = cj.find("enabled"); e != cj.end() && e->is_boolean())
                    c->setEnabled(e->get<bool>());
                pending.push_back({c, &cj});
            }
    }
    if (const auto kids = j.find("children"); kids != j.end()) {
        if (!kids->is_array())
            r.fail("children: expected a list");
        else
            for (size_t i = 0; i < kids->size(); ++i) {
                r.push("children");
                r.pushIndex(i);
                // The result is ignored on purpose of the flow: a failed child has already
                // recorded its problem, and its siblings and parent are still built.
                buildObject((*kids)[i], *object, pending, problems);
                r.pop();
                r.pop();
            }
    }
    return object;
}

}  // namespace

void Resources::setRoot(fs::path root) {
    rootPath() = std::move(root);
    // Cache keys hold the path but not the root, so without this an asset loaded under the old
    // root would be returned for the new one.
    clearCache();
}

const fs::path& Resources::root() {
    return rootPath();
}

// Judges the text alone, without touching the disk. ".." is refused only as a whole part: "a/../b"
// fails while "a..b/c" passes. Backslashes and drive prefixes such as "C:" are refused on every
// platform, and so is an empty path.
bool Resources::isSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) return false;
    if (path.size() > 1 && path[1] == ':') return false;
    for (const auto& part : fs::path(std::string(path))) {
        if (part == "..") return false;
    }
    return true;
}

namespace {
// Does not screen the path, so callers run isSafePath first. Extensions are appended in the order
// given and the first match wins: with Notes.txt and Notes.json on disk, loadText("Notes") reads
// Notes.txt.
std::optional<fs::path> existingFile(std::string_view path, std::initializer_list<const char*> extensions) {
    const fs::path base = rootPath() / std::string(path);
    std::error_code ec;
    if (base.has_extension() && fs::is_regular_file(base, ec)) return base;
    for (const char* ext : extensions) {
        fs::path candidate = base;
        candidate += ext;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}
}  // namespace

std::optional<fs::path> Resources::findFile(std::string_view path,
                                            std::initializer_list<const char*> extensions) {
    if (!isSafePath(path)) {
        Log::error("Refused resource path \"" + std::string(path) + "\": it leaves the resource folder");
        return std::nullopt;
    }
    return existingFile(path, extensions);
}

// Unlike findFile, this logs nothing for a refused path.
bool Resources::exists(std::string_view path, std::initializer_list<const char*> extensions) {
    return isSafePath(path) && existingFile(path, extensions).has_value();
}

std::optional<std::string> Resources::loadText(std::string_view path) {
    const auto file = findFile(path, {".txt", ".csv", ".json", ".bytes"});
    if (!file) return std::nullopt;
    return readWholeFile(*file);
}

std::optional<Json> Resources::loadJson(std::string_view path) {
    const auto file = findFile(path, {".json"});
    if (!file) {
        Log::error("Missing resource \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    const auto text = readWholeFile(*file);
    if (!text) {
        Log::error("Cannot read resource \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    return parseJson(*text, path);
}

std::vector<std::string> Resources::list(std::string_view folder) {
    std::vector<std::string> out;
    if (!isSafePath(folder)) {
        Log::error("Refused resource folder \"" + std::string(folder) + "\"");
        return out;
    }
    std::error_code ec;
    const fs::path dir = rootPath() / std::string(folder);
    std::vector<fs::path> files;
    // The error_code forms keep a missing folder from throwing: ec is set, the loop body never
    // runs and the list stays empty.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    // Directory iteration has no specified order, hence the sort. Whole file names are compared,
    // extension included, so "a-b.json" comes before "a.json" because '-' sorts before '.'.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return a.filename().string() < b.filename().string();
    });
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (const auto& f : files) {
        if (f.extension() == ".meta") continue;
        // In folder "Config", a.json gives "Config/a"; a.txt beside it would give the same path a
        // second time.
        out.push_back(prefix + f.stem().string());
    }
    return out;
}

SceneObject* Resources::buildTemplate(const Json& json, std::string_view source,
                                      std::vector<std::string>* errors) {
    World& world = World::current();
    std::vector<PendingFields> pending;
    JsonReader problems{std::string(source)};
    // A caller that collects errors gets them in its list instead of the log. Nested templates
    // come through loadTemplate, which passes null, so their problems are still logged.
    problems.setLogErrors(errors == nullptr);
    SceneObject* root = buildObject(json, world.templateStore(), pending, problems);
    if (!root) {
        if (errors) *errors = problems.errors();
        return nullptr;
    }
    TemplateReader reader(std::string(source), *root);
    reader.setLogErrors(errors == nullptr);
    for (const auto& p : pending) {
        reader.push(p.component->gameObject().path() + ":" + p.component->typeName());
        // A component type without a field reader keeps its default values.
        if (p.component->componentType().readFields)
            p.component->componentType().readFields(*p.component, p.json, reader);
        reader.pop();
    }
    // First-pass problems come before field problems, and whatever the caller's list held is
    // replaced.
    if (errors) {
        *errors = problems.errors();
        errors->insert(errors->end(), reader.errors().begin(), reader.errors().end());
    }
    return root;
}

SceneObject* Resources::loadTemplate(std::string_view path) {
    World& world = World::current();
    auto& cache = world.system<TemplateCache>().prototypes;
    if (const auto it = cache.find(path); it != cache.end()) {
        if (SceneObject* proto = it->second.get()) return proto;
        // The prototype was destroyed after it was cached, so the entry is dropped and the
        // template built again.
        cache.erase(it);
    }
    auto& building = world.system<TemplateCache>().building;
    // If A includes B and B includes A, the list holds A and B when A is asked for again, and the
    // log shows A -> B -> A.
    if (std::find(building.begin(), building.end(), path) != building.end()) {
        std::string chain;
        for (const auto& b : building) chain += b + " -> ";
        Log::error("Template \"" + std::string(path) + "\" includes itself (" + chain + std::string(path) +
                   ")");
        return nullptr;
    }
    const auto json = loadJson(path);
    if (!json) return nullptr;
    // Pushed only once the JSON is parsed, so the early return above has nothing to pop. Nested
    // loads remove their own entries, which leaves this one last for pop_back.
    building.emplace_back(path);
    SceneObject* proto = buildTemplate(*json, path, nullptr);
    building.pop_back();
    // A failed build is not cached, so the next request reads the file again.
    if (proto) world.system<TemplateCache>().prototypes.emplace(std::string(path), Ref<SceneObject>(proto));
    return proto;
}

SceneObject* Resources::instantiate(std::string_view path, SceneObject* parent) {
    SceneObject* proto = loadTemplate(path);
    return proto ? World::current().instantiate(*proto, parent) : nullptr;
}

void Resources::clearCache() {
    cache().clear();
}

// The type is part of the key, so one path loaded as two classes gives two entries and load can
// cast each back from void.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Resources::cache() {
    return Services::current().resources.cache;
}

// The map is made on first use, so static initialisers in other files can register loaders in any
// order.
std::map<std::type_index, Resources::AnyLoader>& Resources::loaders() {
    static std::map<std::type_index, AnyLoader> l;
    return l;
}

}  // namespace engine
