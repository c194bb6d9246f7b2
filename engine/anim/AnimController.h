#pragma once
// A controller: the parameters, layers, states and transitions an animator runs, read from
// assets/anim/controllers/<name>.json (docs/animation.md has the format). Immutable once read;
// clip names are resolved by the library when the controller is loaded.
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

struct AnimClip;

enum class ParamType { Bool, Int, Float };

struct AnimParameter {
    std::string name;
    ParamType type = ParamType::Float;
    float defaultValue = 0.0f;  ///< bools as 0 / 1, ints exactly
};

enum class ConditionOp { True, False, Greater, Less, Equals, NotEquals };

struct AnimCondition {
    int parameter = -1;  ///< index into the controller's parameters
    ConditionOp op = ConditionOp::True;
    float value = 0.0f;
};

struct AnimTransition {
    int from = -1;  ///< state index in the layer; -1 = from any state
    int to = -1;
    /// Normalized time of the source state from which the transition may be taken; < 0 = none.
    float exitTime = -1.0f;
    std::vector<AnimCondition> conditions;  ///< all must hold
};

struct AnimState {
    std::string name;
    std::string clipName;
    const AnimClip* clip = nullptr;  ///< null: an empty state that keys nothing
    float speed = 1.0f;
};

struct AnimLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  ///< tried in order; the first that holds is taken

    int findState(const std::string& n) const;
};

struct AnimController {
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimLayer> layers;

    int findParameter(const std::string& n) const;
    /// Reads a controller; false with a message naming what is wrong. Clips stay unresolved.
    static bool parse(const Json& j, AnimController& out, std::string& error);
};

}  // namespace eng
