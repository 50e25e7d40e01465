/*
 * Turns the JSON entries into factories that build fighters, projectiles and effects on demand.
 * LoadText picks a maker per kind, the maker wraps the entry in a closure, Check runs that closure
 * once on a probe object, and only when all entries have passed are the factories registered. The
 * closures read their JSON again at each spawn and look parts up by name in a shared table, so
 * parts should be registered before loading, or the check already reports them as unknown.
 */
#include "battle/BattleTemplates.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "battle/BuffSkill.h"
#include "battle/BulletMove.h"
#include "battle/BulletStatus.h"
#include "battle/HPBar.h"
#include "battle/Status.h"
#include "battle/SummonSkill.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/engine/physics/Body.h"
#include "platform/engine/physics/Collider.h"
#include "platform/runtime/LoadError.h"
#include "platform/runtime/Log.h"

namespace arpg::battle {

namespace {

using nlohmann::json;

// Removes an effect after its lifetime.
class TimedRemoval : public engine::Component {
public:
    explicit TimedRemoval(float seconds) : seconds_(seconds) {}
    void OnStart() override { StartRoutine("Remove", Remove()); }

private:
    engine::Routine Remove() {
        co_await engine::WaitSeconds(seconds_);
        Object().Destroy();
    }
    float seconds_;
};

// The table is a function-local static, built on first use, so a part can be registered during
// static initialisation of another source file without depending on the order.
std::map<std::string, BattleTemplates::PartFactory, std::less<>>& Parts() {
    static std::map<std::string, BattleTemplates::PartFactory, std::less<>> parts = [] {
        std::map<std::string, BattleTemplates::PartFactory, std::less<>> builtIn;
        builtIn["BuffSkill"] = [](engine::GameObject& root, const json&) { root.Add<BuffSkill>(); };
        builtIn["SummonSkill"] = [](engine::GameObject& root, const json& s) {
            SummonSkill& skill = root.Add<SummonSkill>();
            // The component's current value serves as the default, so an absent setting leaves it
            // unchanged.
            skill.heroCompanion = s.value("heroCompanion", skill.heroCompanion);
            skill.opponentCompanion = s.value("opponentCompanion", skill.opponentCompanion);
        };
        return builtIn;
    }();
    return parts;
}

// The parts of an entry, added when the template spawns. A part nobody registered is
// logged once per template and left out, so the rest of the template still works.
void AddParts(engine::GameObject& root, const std::string& path, const json& parts) {
    // Keyed by template and part together, so the same missing part is logged again for a
    // different template, but not for each spawn.
    static std::set<std::string> reported;
    if (!parts.is_object()) throw json::type_error::create(302, "parts is not an object", &parts);
    for (const auto& [name, settings] : parts.items()) {
        // The lookup happens at spawn time, so a part registered again later also takes effect in
        // templates that are already loaded.
        auto it = Parts().find(name);
        if (it == Parts().end() || !it->second) {
            if (reported.insert(path + "|" + name).second)
                runtime::LogError("template {}: no part named {}; it is left out", path, name);
            continue;
        }
        it->second(root, settings);
    }
}

void AddCollider(engine::GameObject& root, const json& entry, bool trigger) {
    engine::Collider* collider = nullptr;
    // A box takes precedence: when `size` is present, `radius` is not read. With neither, the
    // shape is a circle of radius 0.5.
    if (entry.contains("size")) {
        const auto size = entry.at("size").get<std::vector<float>>();
        if (size.size() != 2) throw json::type_error::create(302, "size must hold two numbers", &entry);
        collider = &root.Add<engine::BoxShape>(engine::Vec2{size[0], size[1]});
    } else {
        collider = &root.Add<engine::CircleShape>(entry.value("radius", 0.5f));
    }
    collider->SetTrigger(trigger);
}

// Each maker checks every field once at load (reading it as the factory will), so a
// factory never meets a field of the wrong type.
engine::TemplateFactory Projectile(const std::string& path, const json& entry) {
    // Path and entry are captured by value because the parsed document is gone once LoadText
    // returns, while the factory lives on.
    return [path, entry](engine::GameObject& root) {
        auto& body = root.Add<engine::Body>();
        body.SetGravityScale(0.0f);
        // A trigger collider reports overlaps without pushing bodies apart; fighters below get a
        // solid one instead.
        AddCollider(root, entry, true);
        if (entry.contains("sound"))
            root.Add<engine::AudioSource>().clip = entry.at("sound").get<std::string>();
        BulletStatus& bullet = root.Add<BulletStatus>();
        bullet.Popup = entry.value("popup", bullet.Popup);
        bullet.hitEffect = entry.value("hitEffect", bullet.hitEffect);
        bullet.effectAtTarget = entry.value("effectAtTarget", bullet.effectAtTarget);
        bullet.knockBackForces = entry.value("knockBackForces", bullet.knockBackForces);
        bullet.AttackType = static_cast<model::BattleType::attackType>(entry.value("attackType", 1));
        bullet.IsDmg = entry.value("isDmg", bullet.IsDmg);
        bullet.Buff = static_cast<model::Const::buff>(entry.value("buff", 0));
        bullet.fwdPlusAfterSpawn = entry.value("fwdPlusAfterSpawn", bullet.fwdPlusAfterSpawn);
        if (entry.contains("bomb")) {
            const json& bomb = entry.at("bomb");
            bullet.bombHitSetting.enable = true;
            bullet.bombHitSetting.bombRadius = bomb.value("radius", bullet.bombHitSetting.bombRadius);
            bullet.bombHitSetting.bombEffect = bomb.value("effect", std::string());
        }
        if (entry.contains("child")) {
            // Inside `child` the template is required: `at` throws when it is missing, and
            // LoadText reports that as a load error.
            const json& child = entry.at("child");
            bullet.spawnChildWhenHit = BulletStatus::BulletChildStat{
                true, child.at("template").get<std::string>(), child.value("maximumSpawn", 1)};
        }
        BulletMove& move = root.Add<BulletMove>();
        move.speed = entry.value("speed", move.speed);
        move.duration = entry.value("duration", move.duration);
        move.passthroughWall = entry.value("passthroughWall", move.passthroughWall);
        // Parts come last, so their factories find the body, collider and projectile components
        // already on the root.
        AddParts(root, path, entry.value("parts", json::object()));
    };
}

engine::TemplateFactory Fighter(const std::string& path, const json& entry) {
    return [path, entry](engine::GameObject& root) {
        root.SetTag(entry.value("tag", std::string("Enemy")));
        root.SetLayer(entry.value("layer", 8));
        auto& body = root.Add<engine::Body>();
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(true);
        AddCollider(root, entry, false);
        auto& animator = root.Add<engine::Animator>();
        // The object is kept in a named local because items() only refers to it; looping over a
        // temporary would leave that reference dangling.
        const json states = entry.value("states", json::object());
        for (const auto& [state, seconds] : states.items())
            animator.SetStateLength(state, seconds.get<float>());
        auto& icon = root.Add<engine::SpriteRenderer>();
        Status& status = root.Add<Status>();
        // Status is given the animator and renderer just added to the same root, so these must be
        // created before it is wired.
        status.mainSprite = &animator;
        status.mIcon = &icon;
        status.hurtVoice = entry.value("hurtVoice", std::string());
        // The audio source is added only for a fighter that has a hurt sound to play.
        if (!status.hurtVoice.empty()) root.Add<engine::AudioSource>();
        if (entry.value("bars", true)) {
            // The bars sit on a child object of the fighter, and both renderers belong to that
            // child rather than to the root.
            engine::GameObject& bars = engine::World::Create("HPBar", &root.GetTransform());
            HPBar& bar = bars.Add<HPBar>();
            bar.HPbar = &bars.Add<engine::SpriteRenderer>();
            bar.MPbar = &bars.Add<engine::SpriteRenderer>();
        }
        AddParts(root, path, entry.value("parts", json::object()));
    };
}

engine::TemplateFactory Effect(const std::string& path, const json& entry) {
    return [path, entry](engine::GameObject& root) {
        const float lifetime = entry.value("lifetime", 0.5f);
        // A lifetime of zero or less adds no timer, so the effect stays until something else
        // removes it.
        if (lifetime > 0.0f) root.Add<TimedRemoval>(lifetime);
        AddParts(root, path, entry.value("parts", json::object()));
    };
}

using Maker = engine::TemplateFactory (*)(const std::string&, const json&);

// Builds one throwaway object from the factory so every field is read once, inside a
// scope whose objects are removed at once; a wrong type throws here, not in a battle.
void Check(const engine::TemplateFactory& factory) {
    engine::GameObject* probe = nullptr;
    {
        engine::BuildScope build;
        probe = &engine::World::Create("template check");
        probe->SetActive(false);
        // Registered part factories run here too, so they must cope with a probe that never enters
        // a battle.
        factory(*probe);
    }
    probe->Destroy();
    engine::World::FlushDestroys();
}

}  // namespace

// An empty factory is stored as given, but AddParts treats it like a name nobody registered.
void BattleTemplates::RegisterPart(std::string name, PartFactory factory) {
    Parts()[std::move(name)] = std::move(factory);
}

void BattleTemplates::Load() {
    const auto text = engine::Resources::ReadText(kFile);
    if (!text) throw runtime::LoadError(fmt::format("{}: not found", kFile));
    LoadText(kFile, *text);
}

void BattleTemplates::LoadText(std::string_view fileName, std::string_view text) {
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // turns into a LoadError.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw runtime::LoadError(fmt::format("{}: not a JSON object", fileName));
    const std::pair<const char*, Maker> kinds[] = {
        {"projectiles", &Projectile}, {"fighters", &Fighter}, {"effects", &Effect}};
    // Factories are collected first and registered after the loops. If the third entry fails, the
    // first two have not been registered either.
    std::vector<std::pair<std::string, engine::TemplateFactory>> made;
    for (const auto& [kind, maker] : kinds) {
        // A kind missing from the file is skipped, so a file with effects alone is valid.
        if (!doc.contains(kind)) continue;
        const json& entries = doc.at(kind);
        if (!entries.is_object())
            throw runtime::LoadError(fmt::format("{}: {} is not an object", fileName, kind));
        for (const auto& [path, entry] : entries.items()) {
            // Only JSON errors are rewritten to name the kind and path; another exception from a
            // factory leaves LoadText unchanged.
            try {
                if (!entry.is_object())
                    throw json::type_error::create(302, "the entry is not an object", &entry);
                engine::TemplateFactory factory = maker(path, entry);
                Check(factory);
                made.emplace_back(path, std::move(factory));
            } catch (const json::exception& e) {
                throw runtime::LoadError(fmt::format("{}: {} {}: {}", fileName, kind, path, e.what()));
            }
        }
    }
    for (auto& [path, factory] : made)
        engine::Templates::Register(path, std::move(factory));
}

}  // namespace arpg::battle
