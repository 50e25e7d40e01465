#pragma once
// The battle's editor data: the fighter, projectile and effect templates that the
// battle manager, the AIs and the projectiles spawn by path, read from a JSON file of
// the assets folder ("battle/templates.json") and registered as template factories.
// The file names the engine pieces and the battle components each template carries;
// components of other subsystems (the AIs, the attack controller, the popup) are
// "parts" that their owners register by name and that read their own settings.
// Loaded once at start-up; main thread only.
//
// File layout, one object per kind, each entry keyed by its template path:
//   "projectiles": { path: { "radius" | "size": [w, h], "speed", "duration",
//       "passthroughWall", "popup", "hitEffect", "effectAtTarget", "knockBackForces",
//       "attackType", "isDmg", "buff", "fwdPlusAfterSpawn", "sound",
//       "bomb": { "radius", "effect" }, "child": { "template", "maximumSpawn" },
//       "parts": { name: settings } } }
//   "fighters": { path: { "tag", "layer", "radius", "hurtVoice", "bars",
//       "states": { animator state: seconds }, "parts": { name: settings } } }
//   "effects": { path: { "lifetime", "parts": { name: settings } } }
// Every field is optional and takes the component's default when absent.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Fwd.h"

namespace arpg::battle {

class BattleTemplates {
public:
    static constexpr const char* kFile = "battle/templates.json";

    // Adds a named component to a template's root from its settings. The battle
    // registers "BuffSkill" and "SummonSkill" itself; registering a name again replaces it.
    using PartFactory = std::function<void(engine::GameObject& root, const nlohmann::json& settings)>;
    static void RegisterPart(std::string name, PartFactory factory);

    // Reads kFile from the assets folder and registers every entry. Throws
    // runtime::LoadError naming the file and the entry for a missing file, bad JSON or
    // a field of the wrong type; nothing is registered then.
    static void Load();
    // The same from text; `fileName` names it in errors.
    static void LoadText(std::string_view fileName, std::string_view text);
};

}  // namespace arpg::battle
