// The component registry: type names as scene files write them, mapped to classes.
#pragma once

#include <map>
#include <string>

#include "platform/content/fields.h"

namespace platform {

class Registry {
public:
    // The process-wide registry that scene files are read with.
    static Registry& global();

    // Registers T under T::kTypeName with the fields that T::describe declares.
    template <class T>
    void add() {
        ComponentType type;
        type.name = T::kTypeName;
        type.make = [] { return std::make_unique<T>(); };
        TypeBuilder<T> builder(type);
        T::describe(builder);
        types_[type.name] = std::move(type);
    }
    const ComponentType* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : &it->second;
    }
    const std::map<std::string, ComponentType>& types() const { return types_; }

private:
    std::map<std::string, ComponentType> types_;
};

}  // namespace platform
