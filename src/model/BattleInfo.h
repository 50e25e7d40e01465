#pragma once
// The records of a turn-based battle report: who fought, and each action of each round
// with its effects. The shared vocabulary of the game service's battle reports; the
// real-time client neither fills nor reads them and no message carries them. Plain
// values with their get and set operations; codes are BattleType's and Const's. An index
// outside a list throws std::out_of_range. Any thread that owns the value.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace arpg::model {

class BattleInfo {
public:
    // A fighter of the report.
    class Character {
    public:
        [[nodiscard]] int32_t getType() const { return type_; }  // Const::roleType
        [[nodiscard]] int32_t getId() const { return id_; }
        [[nodiscard]] int32_t getItemId() const { return itemId_; }  // config id
        [[nodiscard]] int32_t getPos() const { return pos_; }
        [[nodiscard]] int32_t getLevel() const { return level_; }
        [[nodiscard]] const std::string& getName() const { return name_; }
        [[nodiscard]] int64_t getHp() const { return hp_; }
        [[nodiscard]] int64_t getMp() const { return mp_; }
        [[nodiscard]] int32_t getState() const { return state_; }  // BattleType::personState
        void setType(int32_t v) { type_ = v; }
        void setId(int32_t v) { id_ = v; }
        void setLevel(int32_t v) { level_ = v; }
        void setName(std::string v) { name_ = std::move(v); }
        void setHp(int64_t v) { hp_ = v; }
        void setMp(int64_t v) { mp_ = v; }
        void setState(int32_t v) { state_ = v; }
        void setItemId(int32_t v) { itemId_ = v; }
        void setPos(int32_t v) { pos_ = v; }

    private:
        int32_t type_ = 0;
        int32_t id_ = 0;
        int32_t itemId_ = 0;
        int32_t pos_ = 0;
        int32_t level_ = 0;
        std::string name_;
        int64_t hp_ = 0;
        int64_t mp_ = 0;
        int32_t state_ = 0;
    };

    class BuffInfo {
    public:
        [[nodiscard]] int32_t getBuffId() const { return buffId_; }        // Const::buff
        [[nodiscard]] int32_t getBuffRound() const { return buffRound_; }  // rounds left
        void setBuffId(int32_t v) { buffId_ = v; }
        void setBuffRound(int32_t v) { buffRound_ = v; }

    private:
        int32_t buffId_ = 0;
        int32_t buffRound_ = 0;
    };

    // The report gives an effect no setters: it is made whole.
    class ActionEffect {
    public:
        ActionEffect() = default;
        ActionEffect(int32_t effectType, int32_t effectValue)
            : effectType_(effectType), effectValue_(effectValue) {}
        [[nodiscard]] int32_t getEffectType() const { return effectType_; }  // BattleType::effectType
        [[nodiscard]] int32_t getEffectValue() const { return effectValue_; }

    private:
        int32_t effectType_ = 0;
        int32_t effectValue_ = 0;
    };

    // A fighter's state after an action.
    class Person {
    public:
        [[nodiscard]] int32_t getPos() const { return pos_; }
        [[nodiscard]] int64_t getHp() const { return hp_; }
        [[nodiscard]] int64_t getMp() const { return mp_; }
        [[nodiscard]] int32_t getStatus() const { return status_; }  // BattleType::personState
        [[nodiscard]] const ActionEffect& getEffect() const { return effect_; }
        [[nodiscard]] const std::vector<BuffInfo>& getBuffInfoList() const { return buffInfo_; }
        [[nodiscard]] int32_t getBuffInfoCount() const { return static_cast<int32_t>(buffInfo_.size()); }
        [[nodiscard]] const BuffInfo& getBuffInfo(int32_t index) const { return buffInfo_.at(size_t(index)); }
        void setStatus(int32_t v) { status_ = v; }
        void setPos(int32_t v) { pos_ = v; }
        void setMp(int64_t v) { mp_ = v; }
        void setHp(int64_t v) { hp_ = v; }
        void setEffect(ActionEffect v) { effect_ = v; }
        void addBuffInfo(BuffInfo v) { buffInfo_.push_back(v); }
        void clearBuffInfo() { buffInfo_.clear(); }

    private:
        int32_t pos_ = 0;
        int64_t hp_ = 0;
        int64_t mp_ = 0;
        int32_t status_ = 0;
        ActionEffect effect_;
        std::vector<BuffInfo> buffInfo_;
    };

    // One action: the actor and its targets.
    class Action {
    public:
        [[nodiscard]] int32_t getRound() const { return round_; }
        [[nodiscard]] int32_t getType() const { return type_; }  // BattleType::actionType
        [[nodiscard]] int32_t getCostTime() const { return costTime_; }
        [[nodiscard]] int32_t getSkillId() const { return skillId_; }
        [[nodiscard]] int32_t getBuffId() const { return buffId_; }
        [[nodiscard]] int32_t getAvoidType() const { return avoidType_; }
        [[nodiscard]] const Person& getActive() const { return active_; }
        [[nodiscard]] const std::vector<Person>& getPassiveList() const { return passive_; }
        [[nodiscard]] int32_t getPassiveCount() const { return static_cast<int32_t>(passive_.size()); }
        [[nodiscard]] const Person& getPassive(int32_t index) const { return passive_.at(size_t(index)); }
        // Whoever builds a report fills it through these; the report names no builder.
        void setRound(int32_t v) { round_ = v; }
        void setType(int32_t v) { type_ = v; }
        void setCostTime(int32_t v) { costTime_ = v; }
        void setSkillId(int32_t v) { skillId_ = v; }
        void setBuffId(int32_t v) { buffId_ = v; }
        void setAvoidType(int32_t v) { avoidType_ = v; }
        void setActive(Person v) { active_ = std::move(v); }
        void addPassive(Person v) { passive_.push_back(std::move(v)); }

    private:
        int32_t round_ = 0;
        int32_t type_ = 0;
        int32_t costTime_ = 0;
        int32_t skillId_ = 0;
        int32_t buffId_ = 0;
        int32_t avoidType_ = 0;
        Person active_;
        std::vector<Person> passive_;
    };

    // The whole report.
    class Versus {
    public:
        [[nodiscard]] const std::vector<Character>& getCharacterList() const { return character_; }
        [[nodiscard]] int32_t getCharacterCount() const { return static_cast<int32_t>(character_.size()); }
        [[nodiscard]] const Character& getCharacter(int32_t index) const {
            return character_.at(size_t(index));
        }
        [[nodiscard]] const std::vector<Action>& getActionsList() const { return actions_; }
        [[nodiscard]] int32_t getActionsCount() const { return static_cast<int32_t>(actions_.size()); }
        [[nodiscard]] const Action& getActions(int32_t index) const { return actions_.at(size_t(index)); }
        void addCharacter(Character v) { character_.push_back(std::move(v)); }
        void addActions(Action v) { actions_.push_back(std::move(v)); }

    private:
        std::vector<Character> character_;
        std::vector<Action> actions_;
    };
};

}  // namespace arpg::model
