// Inst: clones and destroys scene objects for the dressing of the bear. It sits on the object
// named "Inst" in every scene that dresses a bear and has no fields.
#pragma once

#include "platform/content/fields.h"
#include "platform/core/component.h"

class Inst : public platform::ComponentOf<Inst> {
public:
    static constexpr const char* kTypeName = "Inst";
    static void describe(platform::TypeBuilder<Inst>&) {}

    // A clone of `source` (a scene object or a loaded template) at the top level of this scene,
    // with the same world pose as the source.
    platform::Object& obj(const platform::Object& source);
    // Destroys the object when there is one; nothing for an absent object.
    void destroy(platform::Object* target);
};
