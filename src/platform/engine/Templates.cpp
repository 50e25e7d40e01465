/*
 * Builds objects from factories looked up by resource path. Both Spawn overloads end in Build,
 * which creates the root, lets the factory fill it inside a build scope and then applies the
 * requested pose. TrySpawn turns a failure into a log line and null. The registry is a static of
 * the process, not part of the engine context.
 */
#include "platform/engine/Templates.h"

#include <map>

#include "platform/engine/World.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"

namespace arpg::engine {

namespace {

std::map<std::string, TemplateFactory, std::less<>>& Registry() {
    static std::map<std::string, TemplateFactory, std::less<>> registry;
    return registry;
}

// "qelt/juese/guaiwu/Guai/12" gives "12"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
    const auto slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

void Templates::Register(std::string path, TemplateFactory factory) {
    Registry()[std::move(path)] = std::move(factory);
}

bool Templates::Exists(std::string_view path) {
    return Registry().find(path) != Registry().end();
}

namespace {

// The factory's own placement stands unless a pose is given (world space).
GameObject& Build(std::string_view path, Transform* parent, const Vec3* position, const Vec3* euler) {
    auto it = Registry().find(path);
    if (it == Registry().end() || !it->second) {
        throw runtime::LoadError(fmt::format("template not found: {}", path));
    }
    const TemplateFactory factory = it->second;  // a factory may register templates
    // Open until Build returns, so the pose set below is in place before the components wake.
    BuildScope build;
    GameObject& root = World::Create(LastSegment(path), parent);
    try {
        factory(root);
    } catch (const runtime::LoadError&) {
        // A LoadError from a nested spawn passes through unwrapped, so its message keeps the path
        // that failed.
        root.Destroy();
        throw;
    } catch (const std::exception& e) {
        root.Destroy();
        throw runtime::LoadError(fmt::format("template {}: {}", path, e.what()));
    }
    if (position) root.GetTransform().SetPosition(*position);
    if (euler) root.GetTransform().SetEulerAngles(*euler);
    return root;
}

}  // namespace

GameObject& Templates::Spawn(std::string_view path, Transform* parent) {
    return Build(path, parent, nullptr, nullptr);
}

GameObject& Templates::Spawn(std::string_view path, Vec3 position, Vec3 eulerDegrees, Transform* parent) {
    return Build(path, parent, &position, &eulerDegrees);
}

GameObject* Templates::TrySpawn(std::string_view path, Vec3 position) {
    try {
        // Picks the overload with a pose, so the factory's own position and rotation are replaced,
        // the rotation by zero.
        return &Spawn(path, position);
    } catch (const std::exception& e) {
        runtime::LogError("{}", e.what());
        return nullptr;
    }
}

std::vector<std::string> Templates::Paths() {
    std::vector<std::string> out;
    for (const auto& [path, factory] : Registry())
        out.push_back(path);
    return out;
}

void Templates::ClearRegistry() {
    Registry().clear();
}

}  // namespace arpg::engine
