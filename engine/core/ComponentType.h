#pragma once
// The table next to every component class: its name, its public fields (name -> member) and its
// named operations (name -> member function). Scene loading, template instantiation, level
// properties, animation events and delayed calls by name all go through this table.
//
//   class Coin : public eng::Component {
//   public:
//       int value = 1;
//       void Collect();
//       static void describe(eng::TypeBuilder<Coin>& t) {
//           t.field("value", &Coin::value).op("Collect", &Coin::Collect);
//       }
//   };
//   registry.add<Coin>("Coin");
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"

namespace eng {

class Component;

struct FieldInfo {
    std::string name;
    std::function<bool(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
};

/// Empties a component's references into freed objects (see FreedObjects).
using ForgetFreed = std::function<void(Component&, const FreedObjects&)>;

/// Whether a member of this type is a reference the runtime keeps from dangling.
template <class M>
concept ForgettableRef = requires(M& m, const FreedObjects& f) { FieldCodec<M>::forget(m, f); };

struct OperationInfo {
    std::string name;
    std::function<void(Component&)> call;
    /// Set for an operation that takes one argument (a button wired with "arg"): reads the
    /// argument from JSON; false when it has the wrong type. Its plain `call` passes the type's
    /// default value.
    std::function<bool(Component&, const Json&)> callWith;
};

class ComponentType {
public:
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    /// One entry per reference member (scene fields and those named with `reference`).
    std::vector<ForgetFreed> references;

    const FieldInfo* field(const std::string& n) const;
    const OperationInfo* operation(const std::string& n) const;
    /// Calls the named operation; false when this kind has none of that name.
    bool call(Component& c, const std::string& op) const;
    /// Sets the named field from JSON; false (with a message in ctx) when unknown or ill-typed.
    bool set(Component& c, const std::string& fieldName, const Json& value, LoadContext& ctx) const;
    /// All fields as one JSON object (for reports and tests).
    Json dump(const Component& c) const;
    /// Empties every reference of `c` that points into `freed`.
    void forgetFreed(Component& c, const FreedObjects& freed) const {
        for (const auto& r : references) r(c, freed);
    }
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : type_(t) {}

    template <class M>
    TypeBuilder& field(std::string name, M C::*member) {
        type_.fields.push_back(FieldInfo{
            std::move(name),
            [member](Component& c, const Json& j, LoadContext& ctx) {
                return FieldCodec<M>::read(j, static_cast<C&>(c).*member, ctx);
            },
            [member](const Component& c) {
                return FieldCodec<M>::write(static_cast<const C&>(c).*member);
            }});
        // A scene's list keeps its length: a dead entry reads as null in its place.
        if constexpr (ForgettableRef<M>)
            type_.references.push_back([member](Component& c, const FreedObjects& freed) {
                FieldCodec<M>::forget(static_cast<C&>(c).*member, freed);
            });
        return *this;
    }

    /// A reference the component keeps for itself (not set by scenes): the runtime empties it
    /// when what it points at is freed, as it does for reference fields. A list of its own
    /// simply loses the dead entries.
    template <class M>
        requires ForgettableRef<M>
    TypeBuilder& reference(M C::*member) {
        type_.references.push_back([member](Component& c, const FreedObjects& freed) {
            M& m = static_cast<C&>(c).*member;
            if constexpr (requires { typename M::value_type; m.begin(); }) {
                std::erase_if(m, [&freed](auto& e) {
                    return FieldCodec<std::remove_cvref_t<decltype(e)>>::forget(e, freed);
                });
            } else {
                FieldCodec<M>::forget(m, freed);
            }
        });
        return *this;
    }

    TypeBuilder& op(std::string name, void (C::*fn)()) {
        type_.operations.push_back(
            OperationInfo{std::move(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(); }, {}});
        return *this;
    }

    /// An operation with one argument of a loadable type (int, float, bool, text...).
    template <class A>
    TypeBuilder& op(std::string name, void (C::*fn)(A)) {
        using V = std::decay_t<A>;
        type_.operations.push_back(OperationInfo{
            std::move(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(V{}); },
            [fn](Component& c, const Json& j) {
                V v{};
                LoadContext ignored;
                if (!FieldCodec<V>::read(j, v, ignored)) return false;
                (static_cast<C&>(c).*fn)(v);
                return true;
            }});
        return *this;
    }

    /// Fields and operations of a base class, so a derived kind answers to them too.
    template <class Base>
    TypeBuilder& inherit() {
        TypeBuilder<Base> b(type_);
        Base::describe(b);
        return *this;
    }

private:
    ComponentType& type_;
};

/// Every component kind the program knows, by name and by C++ type.
class Registry {
public:
    template <class C>
    const ComponentType& add(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->type = typeid(C);
        t->create = [] {
            auto c = std::make_unique<C>();
            c->template hooksOf<C>();
            return std::unique_ptr<Component>(std::move(c));
        };
        TypeBuilder<C> b(*t);
        C::describe(b);
        const ComponentType& ref = *t;
        byName_[ref.name] = &ref;
        byType_[ref.type] = &ref;
        types_.push_back(std::move(t));
        return ref;
    }

    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    template <class C>
    const ComponentType* of() const { return find(typeid(C)); }
    const ComponentType* typeOf(const Component& c) const;

private:
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace eng
