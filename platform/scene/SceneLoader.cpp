#include "platform/scene/SceneLoader.h"

#include <algorithm>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <unordered_set>

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PlainJson.h"
#include "platform/core/ScenePattern.h"

namespace bi {

namespace {

constexpr int max_template_depth = 16;

// Deeper than any real file; a bound keeps every walk over a file's values off the stack's end.
constexpr int max_nesting = 64;
// Far more than a level holds; a file placing templates inside templates multiplies its objects.
constexpr size_t max_objects = 100000;

std::string line_column(const std::string& path, const std::string& text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return path + ":" + std::to_string(line) + ":" + std::to_string(column);
}

// The byte (from 1) of the first bracket that opens deeper than max_nesting, or 0.
size_t too_deep_at(const std::string& text) {
    int depth = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > max_nesting) return i + 1;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

// The parser's tree builder that keeps the first error's byte instead of throwing, so that a
// number out of range gets its place like a syntax error does.
class TreeParser : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    explicit TreeParser(nlohmann::json& out) : json_sax_dom_parser(out, false) {}
    template <class Exception>
    bool parse_error(size_t byte, const std::string&, const Exception& e) {
        byte_ = byte;
        reason_ = e.what();
        if (auto at = reason_.find("] "); at != std::string::npos) reason_ = reason_.substr(at + 2);
        if (auto at = reason_.find("syntax error"); at != std::string::npos)
            reason_ = reason_.substr(at);
        return false;
    }
    size_t byte() const { return byte_; }
    const std::string& reason() const { return reason_; }

private:
    size_t byte_ = 0;
    std::string reason_;
};

// What a file names, gathered while it is read: the templates it places (objects with a
// "template" path) and the strings that may name assets (an extension after the last '/').
struct NamedFiles : JsonListener {
    std::vector<std::string> templates;
    std::vector<std::string> assets;

    void string_value(const std::string& text) override {
        const size_t dot = text.rfind('.');
        if (dot != std::string::npos && dot + 1 < text.size() &&
            text.find('/', dot) == std::string::npos)
            assets.push_back(text);
    }
    void object_read(const nlohmann::json::object_t& members) override {
        if (auto t = members.find("template"); t != members.end() && t->second.is_string())
            templates.push_back(t->second.get_ref<const std::string&>());
    }
};

// Reads `file`, named `path` in error lines, and what it names into `named`.
bool read_json_file(const std::filesystem::path& file, const std::string& path, nlohmann::json& out,
                    NamedFiles& named, std::string& why) {
    std::string text;
    if (!AssetCache::read_file(file, text)) {
        why = path + (std::filesystem::exists(file) ? ": cannot be read" : ": file not found");
        return false;
    }
    // Well-formed files (all of ours) take the quick reader; the rest get the full parser and
    // its words for what is wrong.
    if (parse_plain_json(text, out, max_nesting, &named)) return true;
    named = {};
    if (size_t byte = too_deep_at(text)) {
        why = line_column(path, text, byte) + ": nested deeper than " +
              std::to_string(max_nesting) + " levels";
        return false;
    }
    TreeParser parser(out);
    if (!nlohmann::json::sax_parse(text, &parser)) {
        why = line_column(path, text, parser.byte()) + ": malformed JSON: " + parser.reason();
        out = nullptr;
        return false;
    }
    tell_json(out, named);
    return true;
}

// A path written inside a file: it must stay inside the content folder.
bool read_json(const std::filesystem::path& root, const std::string& path, nlohmann::json& out,
               NamedFiles& named, std::string& why) {
    const std::filesystem::path rel(path);
    for (const auto& part : rel)
        if (part == ".." || rel.is_absolute()) {
            why = path + ": the path must stay inside the content folder";
            return false;
        }
    if (!std::filesystem::exists(root / rel)) {
        why = path + ": file not found under " + root.string();
        return false;
    }
    return read_json_file(root / rel, path, out, named, why);
}

// Reads every template that `named` lists, and those they place in turn, depth first, into
// `templates`, and the asset names of each into `assets`.
bool gather_templates(const std::filesystem::path& root, const NamedFiles& named,
                      const std::string& file, std::map<std::string, nlohmann::json>& templates,
                      std::map<std::string, std::vector<std::string>>& assets,
                      std::vector<std::string>& chain, std::string& why) {
    for (const std::string& path : named.templates) {
        if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
            why = file + ": template \"" + path + "\" places itself";
            return false;
        }
        if (templates.count(path)) continue;
        nlohmann::json content;
        NamedFiles inner;
        if (!read_json(root, path, content, inner, why)) return false;
        chain.push_back(path);
        const bool ok = gather_templates(root, inner, path, templates, assets, chain, why);
        chain.pop_back();
        if (!ok) return false;
        templates[path] = std::move(content);
        assets[path] = std::move(inner.assets);
    }
    return true;
}

// Each once, in the order given.
void add_file_names(const std::vector<std::string>& names, std::vector<std::string>& out,
                    std::unordered_set<std::string_view>& seen) {
    for (const std::string& name : names)
        if (seen.insert(name).second) out.push_back(name);
}

// One scope of references: the scene file, or one placed instance of a template.
struct RefScope {
    std::string file;
    ReadContext ctx;
    GameObject* root = nullptr;  // the template instance; nullptr for the scene's roots
};

class Builder {
public:
    // Into the engine's scene, or into `into` (a scene kept as a pattern).
    Builder(Engine& engine, const ParsedScene& parsed, Scene* into = nullptr)
        : engine_(engine), into_(into ? *into : engine.scene()), parsed_(parsed) {}

    bool build_scene(std::vector<GameObject*>& roots) {
        RefScope& scope = new_scope(parsed_.path, nullptr);
        const auto& top = parsed_.root;
        if (!top.is_object())
            return fail(scope, scope.ctx.fail("a scene file holds an object with \"objects\""));
        for (const auto& [key, value] : top.items())
            if (key != "objects") {
                ReadContext::Scope at(scope.ctx, key);
                return fail(scope, scope.ctx.fail("unknown key \"" + key + "\""));
            }
        auto objects = top.find("objects");
        if (objects == top.end() || !objects->is_array())
            return fail(scope, scope.ctx.fail("a scene file holds an object with \"objects\""));
        ReadContext::Scope at(scope.ctx, "objects");
        for (size_t i = 0; i < objects->size(); ++i) {
            ReadContext::Scope item(scope.ctx, i);
            GameObject* made = nullptr;
            if (!object((*objects)[i], nullptr, scope, 0, made)) return false;
            roots_.push_back(made);
        }
        roots = roots_;
        return resolve();
    }

    // A template file alone, placed under `parent`.
    bool build_template(const std::string& path, GameObject* parent, GameObject*& made) {
        RefScope& scope = new_scope(parsed_.path, nullptr);
        nlohmann::json placement = {{"template", path}};
        if (!object(placement, parent, scope, 0, made)) return false;
        return resolve();
    }

    const std::string& error() const { return error_; }

private:
    RefScope& new_scope(const std::string& file, GameObject* root) {
        scopes_.push_back(std::make_unique<RefScope>());
        RefScope& s = *scopes_.back();
        s.file = file;
        s.ctx = ReadContext(&engine_.assets(), refs_, &s);
        s.root = root;
        return s;
    }

    bool fail(RefScope& scope, bool = false) {
        if (error_.empty()) error_ = scope.file + ": " + scope.ctx.error();
        return false;
    }

    template <class V>
    bool read_value(const nlohmann::json& j, const char* key, V& out, RefScope& scope) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        ReadContext::Scope at(scope.ctx, key);
        return FieldCodec<V>::read(*it, out, scope.ctx) || fail(scope);
    }

    // Name, tag, layer, activation and pose: shared by plain objects and template placements.
    bool object_header(const nlohmann::json& j, GameObject& o, RefScope& scope) {
        std::string name = o.name(), tag = o.tag();
        int layer = o.layer();
        bool active = o.active_self();
        glm::vec3 position = o.transform().local_position(), scale = o.transform().local_scale();
        glm::quat rotation = o.transform().local_rotation();
        if (!read_value(j, "name", name, scope) || !read_value(j, "tag", tag, scope) ||
            !read_value(j, "layer", layer, scope) || !read_value(j, "active", active, scope) ||
            !read_value(j, "position", position, scope) ||
            !read_value(j, "rotation", rotation, scope) || !read_value(j, "scale", scale, scope))
            return false;
        o.set_name(name);
        o.set_tag(tag);
        o.set_layer(layer);
        o.set_active(active);  // inside a build: no hooks yet
        o.transform().set_local_position(position);
        o.transform().set_local_rotation(rotation);
        o.transform().set_local_scale(scale);
        return true;
    }

    // An object's header (name, tag, layer, activation, pose) and its components may appear
    // wherever an object is described; `extra` names what else this place allows.
    bool only_known_keys(const nlohmann::json& j, std::initializer_list<std::string_view> extra,
                         RefScope& scope) {
        static constexpr std::string_view header_keys[] = {
            "name", "tag", "layer", "active", "position", "rotation", "scale", "components"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            const auto is_key = [&](std::string_view k) { return key == k; };
            if (std::any_of(std::begin(header_keys), std::end(header_keys), is_key) ||
                std::any_of(extra.begin(), extra.end(), is_key))
                continue;
            ReadContext::Scope at(scope.ctx, key);
            return fail(scope, scope.ctx.fail("unknown key \"" + key + "\""));
        }
        return true;
    }

    bool object(const nlohmann::json& j, GameObject* parent, RefScope& scope, int depth,
                GameObject*& made) {
        if (!j.is_object()) return fail(scope, scope.ctx.fail("expected an object"));
        const bool placed = j.contains("template");
        if (!only_known_keys(
                j,
                placed
                    ? std::initializer_list<std::string_view>{"children", "template", "overrides"}
                    : std::initializer_list<std::string_view>{"children"},
                scope))
            return false;
        if (placed) {
            if (!place_template(j, parent, scope, depth, made)) return false;
        } else {
            if (++objects_made_ > max_objects)
                return fail(scope, scope.ctx.fail("the file makes more than " +
                                                  std::to_string(max_objects) + " objects"));
            made = &into_.create("GameObject", parent);
            if (!object_header(j, *made, scope)) return false;
        }
        if (auto c = j.find("components"); c != j.end()) {
            ReadContext::Scope at(scope.ctx, "components");
            if (!components(*c, *made, scope, placed)) return false;
        }
        if (auto ch = j.find("children"); ch != j.end()) {
            ReadContext::Scope at(scope.ctx, "children");
            if (!ch->is_array()) return fail(scope, scope.ctx.fail("expected an array of objects"));
            for (size_t i = 0; i < ch->size(); ++i) {
                ReadContext::Scope item(scope.ctx, i);
                GameObject* child = nullptr;
                if (!object((*ch)[i], made, scope, depth, child)) return false;
            }
        }
        return true;
    }

    bool place_template(const nlohmann::json& j, GameObject* parent, RefScope& scope, int depth,
                        GameObject*& made) {
        auto t = parsed_.templates.end();
        {
            ReadContext::Scope at(scope.ctx, "template");
            const auto& name = j.at("template");
            if (!name.is_string()) return fail(scope, scope.ctx.fail("expected a template path"));
            if (depth >= max_template_depth)
                return fail(scope, scope.ctx.fail("templates nest too deep"));
            t = parsed_.templates.find(name.get<std::string>());
            if (t == parsed_.templates.end())
                return fail(scope, scope.ctx.fail("template was not read"));
        }
        // The template's content resolves its references within this instance; the placement's
        // own changes are read in the placing file's scope.
        RefScope& inner = new_scope(t->first, nullptr);
        if (!object(t->second, parent, inner, depth + 1, made)) return false;
        inner.root = made;
        return apply_placement(j, *made, scope);
    }

    bool apply_placement(const nlohmann::json& j, GameObject& made, RefScope& scope) {
        if (!object_header(j, made, scope)) return false;
        auto o = j.find("overrides");
        if (o == j.end()) return true;
        ReadContext::Scope at(scope.ctx, "overrides");
        if (!o->is_object()) return fail(scope, scope.ctx.fail("expected an object of paths"));
        for (const auto& [path, change] : o->items()) {
            ReadContext::Scope item(scope.ctx, path);
            Transform* target = path == "." ? &made.transform() : made.transform().find(path);
            if (!target)
                return fail(scope, scope.ctx.fail("no object at \"" + path + "\" in the template"));
            if (!change.is_object()) return fail(scope, scope.ctx.fail("expected an object"));
            if (!only_known_keys(change, {}, scope)) return false;
            if (!object_header(change, target->game_object(), scope)) return false;
            if (auto c = change.find("components"); c != change.end()) {
                ReadContext::Scope cs(scope.ctx, "components");
                if (!components(*c, target->game_object(), scope, true)) return false;
            }
        }
        return true;
    }

    // Each entry names its type and sets fields. With `merge`, an entry changes the object's
    // existing component of that type (a template's) and adds one only when there is none.
    bool components(const nlohmann::json& list, GameObject& o, RefScope& scope, bool merge) {
        if (!list.is_array()) return fail(scope, scope.ctx.fail("expected an array of components"));
        for (size_t i = 0; i < list.size(); ++i) {
            ReadContext::Scope item(scope.ctx, i);
            const auto& entry = list[i];
            if (!entry.is_object())
                return fail(scope, scope.ctx.fail("expected a component object"));
            auto type_name = entry.find("type");
            if (type_name == entry.end() || !type_name->is_string())
                return fail(scope, scope.ctx.fail("a component needs a \"type\""));
            const TypeInfo* type =
                engine_.registry().find(type_name->get_ref<const std::string&>());
            if (!type) {
                ReadContext::Scope at(scope.ctx, "type");
                return fail(scope, scope.ctx.fail("unknown component \"" +
                                                  type_name->get<std::string>() + "\""));
            }
            Component* c = nullptr;
            if (merge)
                for (const auto& existing : o.components())
                    if (existing->type_info() == type) c = existing.get();
            if (!c) {
                if (!type->create)
                    return fail(scope, scope.ctx.fail("component \"" + type->name +
                                                      "\" cannot be created"));
                c = &o.add_component(type->create());
            }
            bool enabled = c->enabled();
            if (!read_value(entry, "enabled", enabled, scope)) return false;
            c->set_enabled(enabled);
            ReadContext::Owner fields_of(scope.ctx, c);
            if (!type->fields.read_object(type->owner_of(c), entry, scope.ctx, {"type", "enabled"}))
                return fail(scope);
        }
        return true;
    }

    GameObject* find_in_scope(const RefScope& scope, const std::string& path) const {
        if (scope.root) {
            if (path == "." || path.empty()) return scope.root;
            Transform* t = scope.root->transform().find(path);
            return t ? &t->game_object() : nullptr;
        }
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (GameObject* r : roots_) {
            if (r->name() != first) continue;
            if (slash == std::string::npos) return r;
            if (Transform* t = r->transform().find(std::string_view(path).substr(slash + 1)))
                return &t->game_object();
        }
        return nullptr;
    }

    bool resolve() {
        for (const ReadContext::PendingRef* ref : refs_->in_order()) {
            const RefScope& scope = *static_cast<const RefScope*>(ref->scope);
            GameObject* target = find_in_scope(scope, ref->path);
            std::string why;
            if (!target)
                why = "no object at \"" + ref->path + "\"";
            else if (!ref->bind(*target, why))
                why = "\"" + ref->path + "\" " + why;
            if (!why.empty()) {
                error_ =
                    scope.file + ": " + (ref->pointer.empty() ? "/" : ref->pointer) + ": " + why;
                return false;
            }
        }
        return true;
    }

    Engine& engine_;
    Scene& into_;
    const ParsedScene& parsed_;
    std::vector<std::unique_ptr<RefScope>> scopes_;
    // Shared by every scope: a placement's write of a field replaces what its template left.
    std::shared_ptr<ReadContext::PendingRefs> refs_ = std::make_shared<ReadContext::PendingRefs>();
    std::vector<GameObject*> roots_;
    size_t objects_made_ = 0;
    std::string error_;
};

// A registered scene's files as last read, handed out again while none of them changed on disk
// (the next level and a retry load the game scene again), so that a reload skips the parse.
// Prepares may run on a worker thread, hence the lock.
class ParsedOnce {
public:
    std::shared_ptr<ParsedScene> get(const std::filesystem::path& root, const std::string& path,
                                     std::string& why) {
        std::lock_guard lock(mutex_);
        if (parsed_ && stamps_ == stamps(root, *parsed_)) return parsed_;
        parsed_ = SceneLoader::parse(root, path, why);
        if (parsed_) stamps_ = stamps(root, *parsed_);
        return parsed_;
    }

private:
    struct Stamp {
        std::filesystem::file_time_type written;
        uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stamp(const std::filesystem::path& file) {
        std::error_code written_error, size_error;
        const Stamp s{std::filesystem::last_write_time(file, written_error),
                      std::filesystem::file_size(file, size_error)};
        return written_error || size_error ? Stamp{} : s;
    }
    static std::vector<Stamp> stamps(const std::filesystem::path& root, const ParsedScene& scene) {
        std::vector<Stamp> out{stamp(root / scene.path)};
        for (const auto& [name, content] : scene.templates) out.push_back(stamp(root / name));
        return out;
    }

    std::mutex mutex_;
    std::shared_ptr<ParsedScene> parsed_;
    std::vector<Stamp> stamps_;
};

// From the second load of the same files on, the objects are copied from a pattern, the files
// built once more into a scene that never wakes. The first load reads the files, so that a start
// pays nothing more.
class ReloadPattern {
public:
    bool build(Engine& engine, const std::shared_ptr<void>& prepared, std::string& why) {
        const auto& files = *static_cast<const ParsedScene*>(prepared.get());
        if (prepared != files_) {
            files_ = prepared;
            pattern_.reset();
            return SceneLoader::build(engine, files, why);
        }
        if (!pattern_) {
            auto made = std::make_shared<ScenePattern>(engine);
            Builder builder(engine, files, &made->scene());
            std::vector<GameObject*> roots;
            if (!builder.build_scene(roots)) {
                why = builder.error();
                return false;
            }
            made->seal();
            pattern_ = std::move(made);
        }
        engine.scene().copy_objects_of(pattern_);
        return true;
    }

private:
    std::shared_ptr<void> files_;
    std::shared_ptr<const ScenePattern> pattern_;
};

}  // namespace

std::shared_ptr<ParsedScene> SceneLoader::parse(const std::filesystem::path& content_root,
                                                const std::string& path, std::string& why) {
    auto parsed = std::make_shared<ParsedScene>();
    parsed->path = path;
    // The file itself may be named by a full path (a tool's argument); the paths inside it stay
    // inside the content folder.
    const bool named_in_full = std::filesystem::path(path).is_absolute();
    NamedFiles named;
    if (!(named_in_full ? read_json_file(path, path, parsed->root, named, why)
                        : read_json(content_root, path, parsed->root, named, why)))
        return nullptr;
    std::vector<std::string> chain{path};
    std::map<std::string, std::vector<std::string>> template_assets;
    if (!gather_templates(content_root, named, path, parsed->templates, template_assets, chain,
                          why))
        return nullptr;
    // `seen` views the lists' strings, which outlive it.
    std::unordered_set<std::string_view> seen;
    add_file_names(named.assets, parsed->file_names, seen);
    for (const auto& [name, assets] : template_assets)
        add_file_names(assets, parsed->file_names, seen);
    return parsed;
}

bool SceneLoader::build(Engine& engine, const ParsedScene& scene, std::string& why,
                        std::vector<GameObject*>* roots) {
    // The files load side by side while the objects are built; a field that needs one first
    // waits for it.
    const AssetCache::Preload files = engine.assets().preload(scene.file_names);
    Builder builder(engine, scene);
    std::vector<GameObject*> made;
    if (!builder.build_scene(made)) {
        why = builder.error();
        return false;
    }
    if (roots) *roots = made;
    return true;
}

bool SceneLoader::load(Engine& engine, const std::string& path, std::string& why,
                       std::vector<GameObject*>* roots) {
    auto parsed = parse(engine.assets().content_root(), path, why);
    if (!parsed) return false;
    Scene::Build batch(engine.scene());
    if (!build(engine, *parsed, why, roots)) {
        batch.cancel();
        return false;
    }
    return true;
}

GameObject* SceneLoader::instantiate_template(Engine& engine, const std::string& path,
                                              GameObject* parent, std::string& why) {
    ParsedScene parsed;
    parsed.path = path;
    std::vector<std::string> chain;
    NamedFiles placement;
    placement.templates = {path};
    std::map<std::string, std::vector<std::string>> assets;
    if (!gather_templates(engine.assets().content_root(), placement, path, parsed.templates, assets,
                          chain, why))
        return nullptr;
    Scene::Build batch(engine.scene());
    Builder builder(engine, parsed);
    GameObject* made = nullptr;
    if (!builder.build_template(path, parent, made)) {
        why = builder.error();
        batch.cancel();
        return nullptr;
    }
    return made;
}

void SceneLoader::register_scene(Engine& engine, int index, const std::string& path) {
    const std::filesystem::path root = engine.assets().content_root();
    auto files = std::make_shared<ParsedOnce>();
    auto pattern = std::make_shared<ReloadPattern>();
    engine.scenes().add(
        index, path,
        [root, path, files](std::string& why) -> std::shared_ptr<void> {
            return files->get(root, path, why);
        },
        [pattern](Engine& e, const std::shared_ptr<void>& prepared, std::string& why) {
            return pattern->build(e, prepared, why);
        });
}

bool SceneLoader::check(Engine& engine, const std::string& path, std::string& why) {
    auto parsed = parse(engine.assets().content_root(), path, why);
    if (!parsed) return false;
    Scene::Build batch(engine.scene());
    bool ok;
    if (parsed->root.is_object() && parsed->root.contains("objects")) {
        ok = build(engine, *parsed, why);
    } else {
        parsed->templates[path] = parsed->root;
        Builder builder(engine, *parsed);
        GameObject* made = nullptr;
        ok = builder.build_template(path, nullptr, made);
        if (!ok) why = builder.error();
    }
    batch.cancel();
    return ok;
}

}  // namespace bi
