#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace eng {

// Handlers by method name, one table per class, filled where the class registers them.
// A class exposes its table by overriding Component::messages() (ENG_MESSAGE_TABLE).
class MessageTable {
public:
    using Handler = std::function<void(Component&, const std::any&)>;

    template <class T> static MessageTable& of() {
        static MessageTable table;
        return table;
    }

    // A handler without data, or one taking the message's data (any type it carries).
    template <class T> MessageTable& add(std::string name, void (T::*method)()) {
        handlers_[std::move(name)] = [method](Component& c, const std::any&) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    template <class T> MessageTable& add(std::string name, void (T::*method)(const std::any&)) {
        handlers_[std::move(name)] = [method](Component& c, const std::any& a) {
            (static_cast<T&>(c).*method)(a);
        };
        return *this;
    }
    template <class T, class A> MessageTable& add(std::string name, void (T::*method)(A)) {
        handlers_[std::move(name)] = [method](Component& c, const std::any& a) {
            using V = std::remove_cvref_t<A>;
            if (const V* v = std::any_cast<V>(&a))
                (static_cast<T&>(c).*method)(*v);
            else
                (static_cast<T&>(c).*method)(V{});
        };
        return *this;
    }

    bool has(std::string_view name) const { return handlers_.find(name) != handlers_.end(); }
    bool call(Component& c, std::string_view name, const std::any& arg) const {
        auto it = handlers_.find(name);
        if (it == handlers_.end()) return false;
        it->second(c, arg);
        return true;
    }

private:
    std::map<std::string, Handler, std::less<>> handlers_;
};

} // namespace eng

// Inside a component class: answer messages through the table of `Class`.
#define ENG_MESSAGE_TABLE(Class)                                                                             \
    const ::eng::MessageTable* messages() const override {                                                   \
        return &::eng::MessageTable::of<Class>();                                                            \
    }
