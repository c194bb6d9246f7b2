/*
 * Names the kind of value held, asking a held object for its class name.
 */
#include "engine/platform/JavaValue.h"

namespace eng {

std::string JavaValue::typeName() const {
    if (isBool()) return "Boolean";
    if (isInt()) return "Integer";
    if (isString()) return "String";
    if (isObject()) return std::get<JavaRef>(v_)->className();
    return "null";
}

}  // namespace eng
