// What every drawn thing shares: a material (shared, or this object's own instance) and a tint.
#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace platform {

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(const Renderer& other);
    Renderer& operator=(const Renderer&) = delete;

    // The material drawn with: this object's own instance if it took one, else the shared one.
    const Material* material() const { return instance_ ? instance_.get() : shared_.get(); }
    // Replaces the material (e.g. a piece's material put on a clone); drops any own instance.
    void setMaterial(std::shared_ptr<const Material> material);
    // This object's own copy of its material, made on first use, so a tint reaches no other object.
    Material& materialInstance();

    void onCreate() override;

    std::string materialPath;  // resource path of the shared material (".mat")
    Color tint;                // multiplies the material's colour

private:
    std::shared_ptr<const Material> shared_;
    std::shared_ptr<Material> instance_;
};

}  // namespace platform
