/*
 * Reads a controller from JSON and turns the names in it into indices. The order of reading
 * carries this: parameters come first, then the states of each layer, then that layer's
 * transitions, whose conditions look up parameters and whose ends look up states. Clip names are
 * only stored, so each state's clip pointer is still null after parse. A reader that fails returns
 * false with a message in error, and parse adds the layer's index when the failure lies in a
 * layer.
 */
#include "engine/anim/AnimController.h"

#include <cmath>

#include "engine/anim/AnimJson.h"
#include "engine/core/JsonLimits.h"

namespace eng {
namespace {

// One accepted spelling of a condition's test.
struct OpName {
    const char* name;
    ConditionOp op;
};

// Each number test has a word and a symbol; the two bool tests have only a word.
constexpr OpName kOps[] = {
    {"true", ConditionOp::True},         {"false", ConditionOp::False},
    {"greater", ConditionOp::Greater},   {">", ConditionOp::Greater},
    {"less", ConditionOp::Less},         {"<", ConditionOp::Less},
    {"equals", ConditionOp::Equals},     {"==", ConditionOp::Equals},
    {"notEquals", ConditionOp::NotEquals}, {"!=", ConditionOp::NotEquals},
};

// Appends the declared parameters to out. The list may be missing, which leaves a controller
// without parameters. Defaults of all three types are stored as float.
bool readParameters(const Json& j, AnimController& out, std::string& error) {
    auto params = j.find("parameters");
    if (params == j.end()) return true;
    if (!params->is_array()) {
        error = "\"parameters\" must be a list";
        return false;
    }
    for (const Json& pj : *params) {
        AnimParameter p;
        std::string type;
        if (!pj.is_object() || !animjson::text(pj, "name", "", p.name, error) ||
            !animjson::text(pj, "type", "", type, error) || p.name.empty()) {
            error = "parameter " + eng::jsonExcerpt(pj) + ": " + (error.empty() ? "needs a name and a type" : error);
            return false;
        }
        // Lookups return the first match, so a second parameter with the same name could never be
        // reached.
        if (out.findParameter(p.name) >= 0) {
            error = "parameter \"" + p.name + "\" is declared twice";
            return false;
        }
        auto def = pj.find("default");
        if (type == "bool") {
            p.type = ParamType::Bool;
            if (def != pj.end() && !def->is_boolean()) {
                error = "parameter \"" + p.name + "\": a bool's default is true or false";
                return false;
            }
            // A missing default counts as false.
            p.defaultValue = def != pj.end() && def->get<bool>() ? 1.0f : 0.0f;
        } else if (type == "int" || type == "float") {
            p.type = type == "int" ? ParamType::Int : ParamType::Float;
            // An int's default must be written as an integer: 2 is accepted, while 2.0 is a JSON
            // float and is refused.
            if (def != pj.end() &&
                (!def->is_number() || (p.type == ParamType::Int && !def->is_number_integer()))) {
                error = "parameter \"" + p.name + "\": the default must be " +
                        (p.type == ParamType::Int ? "an integer" : "a number");
                return false;
            }
            p.defaultValue = def != pj.end() ? def->get<float>() : 0.0f;
        } else {
            error = "parameter \"" + p.name + "\": type must be \"bool\", \"int\" or \"float\"";
            return false;
        }
        out.parameters.push_back(std::move(p));
    }
    return true;
}

// Reads one condition and replaces its parameter name with an index into c.parameters, which must
// therefore be complete. A missing "value" is read as 0.
bool readCondition(const Json& cj, const AnimController& c, AnimCondition& out,
                   std::string& error) {
    std::string param, op;
    if (!cj.is_object() || !animjson::text(cj, "parameter", "", param, error) ||
        !animjson::text(cj, "op", "", op, error) ||
        !animjson::number(cj, "value", 0.0f, out.value, error)) {
        if (error.empty()) error = "a condition is an object";
        return false;
    }
    out.parameter = c.findParameter(param);
    if (out.parameter < 0) {
        error = "a condition names the undeclared parameter \"" + param + "\"";
        return false;
    }
    bool found = false;
    for (const auto& o : kOps)
        if (op == o.name) {
            out.op = o.op;
            found = true;
        }
    // A missing "op" is read as an empty text, matches nothing in the table and is refused here
    // too.
    if (!found) {
        error = "unknown condition \"" + op + "\" (true, false, greater, less, equals, notEquals)";
        return false;
    }
    // Bools take only "true" and "false", numbers only the comparisons. A bool tested with
    // "greater" gives isBool true and boolOp false, and a float tested with "true" gives the
    // reverse; either mismatch is an error.
    bool isBool = c.parameters[static_cast<size_t>(out.parameter)].type == ParamType::Bool;
    bool boolOp = out.op == ConditionOp::True || out.op == ConditionOp::False;
    if (isBool != boolOp) {
        error = "parameter \"" + param + "\" cannot be tested with \"" + op + "\"";
        return false;
    }
    return true;
}

// Resolves both ends against layer.states, so every state must have been read before. A missing
// "from" means any state, like "*".
bool readTransition(const Json& tj, const AnimController& c, const AnimLayer& layer,
                    AnimTransition& out, std::string& error) {
    std::string from, to;
    if (!tj.is_object() || !animjson::text(tj, "from", "*", from, error) ||
        !animjson::text(tj, "to", "", to, error) ||
        !animjson::number(tj, "exitTime", -1.0f, out.exitTime, error)) {
        if (error.empty()) error = "a transition is an object";
        return false;
    }
    // -1 has two meanings here: any state for "*", and not found when it comes from findState. The
    // next test compares the text as well, since otherwise a misspelt source would become a
    // transition from any state.
    out.from = from == "*" ? -1 : layer.findState(from);
    out.to = layer.findState(to);
    if ((from != "*" && out.from < 0) || out.to < 0) {
        error = "a transition names the unknown state \"" + (out.to < 0 ? to : from) + "\"";
        return false;
    }
    if (auto conds = tj.find("conditions"); conds != tj.end()) {
        if (!conds->is_array()) {
            error = "\"conditions\" must be a list";
            return false;
        }
        for (const Json& cj : *conds) {
            AnimCondition cond;
            if (!readCondition(cj, c, cond, error)) return false;
            out.conditions.push_back(cond);
        }
    }
    // A missing exitTime is read as -1, meaning none. An exitTime of 0 passes without conditions.
    if (out.conditions.empty() && out.exitTime < 0.0f) {
        error = "a transition from \"" + from + "\" to \"" + to +
                "\" has neither conditions nor an exit time, so it would be taken at once";
        return false;
    }
    return true;
}

// Reads the states, then the default state, then the transitions, as the last two refer to states
// by name. The parameters in c must already be complete for the transitions' conditions.
bool readLayer(const Json& lj, const AnimController& c, AnimLayer& layer, std::string& error) {
    std::string defaultState;
    if (!lj.is_object() || !animjson::text(lj, "name", "", layer.name, error) ||
        !animjson::text(lj, "default", "", defaultState, error)) {
        if (error.empty()) error = "a layer is an object";
        return false;
    }
    auto states = lj.find("states");
    if (states == lj.end() || !states->is_array() || states->empty()) {
        error = "a layer needs a non-empty list of \"states\"";
        return false;
    }
    for (const Json& sj : *states) {
        AnimState s;
        // The clip may be left out, which makes an empty state; only the name is required.
        if (!sj.is_object() || !animjson::text(sj, "name", "", s.name, error) ||
            !animjson::text(sj, "clip", "", s.clipName, error) ||
            !animjson::number(sj, "speed", 1.0f, s.speed, error) || s.name.empty()) {
            if (error.empty()) error = "a state needs a name";
            return false;
        }
        // Transitions and the default find a state by name, so a name has to point to a single
        // state within its layer. Other layers may use it again.
        if (layer.findState(s.name) >= 0) {
            error = "state \"" + s.name + "\" appears twice";
            return false;
        }
        layer.states.push_back(std::move(s));
    }
    // Without a named default the layer starts in the first state listed, which exists because an
    // empty list was refused above.
    layer.defaultState = defaultState.empty() ? 0 : layer.findState(defaultState);
    if (layer.defaultState < 0) {
        error = "the default state \"" + defaultState + "\" is not a state of the layer";
        return false;
    }
    if (auto trans = lj.find("transitions"); trans != lj.end()) {
        if (!trans->is_array()) {
            error = "\"transitions\" must be a list";
            return false;
        }
        for (const Json& tj : *trans) {
            AnimTransition t;
            if (!readTransition(tj, c, layer, t, error)) return false;
            layer.transitions.push_back(std::move(t));
        }
    }
    return true;
}

}  // namespace

// Returns the position in states, or -1 when there is no such name. Transitions store these
// positions, so reordering the states afterwards would break them.
int AnimLayer::findState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

// Returns the position in parameters, or -1 when the name is not declared. Conditions keep this
// index.
int AnimController::findParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// Expects a fresh out, because parameters and layers are appended to what it holds. After a
// failure out can be partly filled and should be dropped.
bool AnimController::parse(const Json& j, AnimController& out, std::string& error) {
    if (!j.is_object()) {
        error = "a controller is one JSON object";
        return false;
    }
    if (!readParameters(j, out, error)) return false;
    auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        error = "a controller needs a non-empty list of \"layers\"";
        return false;
    }
    for (size_t i = 0; i < layers->size(); ++i) {
        AnimLayer layer;
        // out is passed as the controller to look parameters up in, which works because
        // readParameters has already filled it.
        if (!readLayer((*layers)[i], out, layer, error)) {
            error = "layer " + std::to_string(i) + ": " + error;
            return false;
        }
        out.layers.push_back(std::move(layer));
    }
    return true;
}

}  // namespace eng
