/*
 * Draws one frame of the 3D scene. render() gathers the shown objects into lists, sets up the
 * view, drops parts outside it and gives the rest a depth, a level of detail and a batch key.
 * Opaque parts and the sky come first, either whole or as a kept backdrop with only the other
 * parts drawn over it; transparent parts, then shadows, particles and sprites are blended on top.
 * The steps share view_, the light, the environment and the GL state, so their order matters. The
 * lists hold pointers into the world, which must keep those objects until render() returns.
 */
#include "platform/render/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/gl/frustum.h"
#include "platform/render/gl/part_detail.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/gl/software_renderer.h"
#include "platform/render/light.h"
#include "platform/render/main_camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/skinned_mesh.h"
#include "platform/render/sprite_renderer.h"

namespace platform::gl {

namespace {

// In spite of its name this only reports: when the build fails the reason goes to stderr and the
// caller carries on with the shader unbuilt.
void buildOrDie(Shader& s, const char* vs, const char* fs, const char* name) {
    std::string error;
    if (!s.build(vs, fs, error))
        std::cerr << "ironpaw: the " << name << " shader does not build: " << error << "\n";
}

View makeView(const Object& cameraObject, const Camera& camera, float aspect) {
    View v;
    // The scale is fixed at one, so a scaled camera object neither stretches nor shrinks the
    // picture.
    Mat4 world = Mat4::trs(cameraObject.position(), cameraObject.rotation(), {1, 1, 1});
    v.view = world.inverse();
    v.projection = Mat4::perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip);
    v.viewProjection = v.projection * v.view;
    v.eye = cameraObject.position();
    v.right = cameraObject.rotation().rotate({1, 0, 0});
    v.up = cameraObject.rotation().rotate({0, 1, 0});
    v.forward = cameraObject.rotation().rotate({0, 0, 1});
    v.valid = true;
    return v;
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures), flushesInParts_(drawsOnTheProcessor()) {
    buildOrDie(skyShader_, shaders::kSkyVertex, shaders::kSkyFragment, "sky");
    buildOrDie(quadShader_, shaders::kQuadVertex, shaders::kQuadFragment, "quad");
    // No attributes are ever set up in this vertex array: drawSky() asks for four vertices and the
    // vertex shader has to place them itself.
    glGenVertexArrays(1, &skyVao_);
    opaque_.reserve(1024);
    transparent_.reserve(256);
    particles_.reserve(32);
    sprites_.reserve(32);
    shadows_.reserve(32);
}

// Sorts a part into the opaque or the transparent list. The material is kept as a bare pointer,
// read again in prepare() and drawBatch().
void SceneRenderer::addPart(const Mat4& model, Shape shape, Color color, const Material* material,
                            PartMotion motion) {
    MeshItem item{model, color, material, shape, 0, MeshDetail::Full};
    item.motion = motion;
    // Nearly full alpha counts as opaque: 0.9995 goes on to the opaque list, 0.99 is blended. A
    // transparent part leaves here before it gets a place, so it never enters the backdrop, which
    // is opaque parts and sky alone.
    if (color.a < 0.999f) return transparent_.push_back(item);
    // The place is this part's index into inBackdrop_ later on. Animated parts get none and are
    // drawn afresh every frame.
    if (motion == PartMotion::Still) item.place = still_.add(model, color, material, shape);
    opaque_.push_back(item);
}

namespace {

// A member that is drawn this frame: enabled, on an object that is active with its parents.
template <class T>
bool shown(const T& c) {
    return c.enabled() && c.object().activeInHierarchy();
}

}  // namespace

// Refills the lists from the world. The camera is looked up before the early return, so a world
// with a camera but no RenderSystem still gets its sky.
void SceneRenderer::collect(World& world) {
    opaque_.clear();
    transparent_.clear();
    particles_.clear();
    sprites_.clear();
    shadows_.clear();
    still_.beginFrame();
    camera_ = mainCamera(world);  // the same camera the driver's taps project through
    light_ = nullptr;
    environment_ = nullptr;
    const RenderSystem* drawn = world.system<RenderSystem>();
    if (!drawn) return;
    static std::uint64_t frames = 0;
    // A new number for each call, counted across every renderer in the process, so matrices asked
    // for in one frame never carry the stamp of another.
    const std::uint64_t stamp = ++frames;
    // What is drawn: shown, and not within the part of the tree the frame bench leaves out.
    auto visible = [this](const auto& c) { return shown(c) && !(hidden_ && c.object().isWithin(hidden_)); };
    auto worldOf = [stamp](const Component& c) -> const Mat4& { return c.object().worldMatrixAt(stamp); };
    // The first shown light wins. Lights and environments are tested with shown() alone, so
    // leaving out a part of the tree does not change how the rest is lit. With no light,
    // lightWorld_ keeps its last value and light_ stays null.
    for (const Light* light : drawn->members<Light>()) {
        if (!shown(*light)) continue;
        light_ = light, lightWorld_ = worldOf(*light);
        break;
    }
    for (const Environment* env : drawn->members<Environment>())
        if (shown(*env)) environment_ = env;  // the last one loaded, the level's over the hub's
    for (const MeshRenderer* mr : drawn->members<MeshRenderer>()) {
        if (!visible(*mr)) continue;
        const Material* m = mr->material();
        const Color base = (m ? m->color : Color{}) * mr->tint;
        const Mat4& at = worldOf(*mr);
        for (const MeshPart& p : mr->parts)
            addPart(at * p.local(), p.shape, base * p.color, m, PartMotion::Still);
    }
    for (SkinnedMesh* sk : drawn->members<SkinnedMesh>()) {
        if (!visible(*sk)) continue;
        const Material* m = sk->material();
        const Color base = (m ? m->color : Color{}) * sk->tint;
        const auto& parts = *sk->mesh();
        for (std::size_t k = 0; k < parts.size(); ++k) {
            // Part k hangs on bone k. A missing or inactive bone leaves out its own part only, and
            // the figure's other parts are still drawn.
            Object* bone = sk->bone(k);
            if (!bone || !bone->activeInHierarchy()) continue;
            addPart(bone->worldMatrixAt(stamp) * parts[k].part.local(), parts[k].part.shape,
                    base * parts[k].part.color, m, PartMotion::Animated);
        }
    }
    if (const auto* runner = world.system<ParticleRunner>())
        for (const ParticleSystem* ps : runner->systems())
            if (visible(*ps) && !ps->particles().empty()) particles_.push_back(ps);
    for (const SpriteRenderer* sr : drawn->members<SpriteRenderer>())
        if (visible(*sr)) sprites_.push_back({worldOf(*sr), sr});
    for (const BlobShadow* bs : drawn->members<BlobShadow>()) {
        if (!visible(*bs)) continue;
        const Mat4& at = worldOf(*bs);
        shadows_.push_back({Vec3{at.at(0, 3), at.at(1, 3), at.at(2, 3)}, bs});
    }
}

// Puts one variant's source together from the bits of `v`. The version line has to open a GLSL
// source, so it is added here, ahead of the defines, and the shared bodies must not bring their
// own.
void SceneRenderer::buildMeshProgram(int v) {
    std::string defines = "#version 300 es\n";
    if (v & kMeshTextured) defines += "#define TEXTURED\n";
    if (v & kMeshRim) defines += "#define RIM\n";
    if (v & kMeshFog) defines += "#define FOG\n";
    if (v & kMeshUnlit) defines += "#define UNLIT\n";
    buildOrDie(meshShaders_[v], (defines + shaders::kMeshVertexBody).c_str(),
               (defines + shaders::kMeshFragmentBody).c_str(), "mesh");
    // Set whether or not the build succeeded, so a variant that fails is reported once and not
    // again on every frame.
    meshProgramBuilt_[v] = true;
}

// Makes the variant's program current and returns it, ready for this frame.
const Shader& SceneRenderer::useMeshProgram(int variant) {
    // Built on first use: a scene needs a few of the variants, and each costs the driver memory.
    if (!meshProgramBuilt_[variant]) buildMeshProgram(variant);
    const Shader& shader = meshShaders_[variant];
    shader.use();
    ++stats_.programSwitches;
    // Uniforms stay with their program, so light and view are sent once per variant and frame, at
    // its first use. This must follow use(), as glUniform calls write to the program in use.
    if (!meshProgramReady_[variant]) {
        setLighting(shader);
        meshProgramReady_[variant] = true;
    }
    return shader;
}

// Sends the frame's light, view and fog to the program in use. What is read here and can change
// the picture must also be in look(), or a kept backdrop would go on showing the old value.
void SceneRenderer::setLighting(const Shader& shader) {
    World* w = World::current();
    auto* settings = w ? w->system<RenderSettings>() : nullptr;
    Color amb = settings ? settings->ambientLight : Color{0.5f, 0.5f, 0.5f, 1};
    Vec3 dir = normalized(lightWorld_.transformVector({0, 0, 1}));
    Color lc = light_ ? light_->color : Color{0, 0, 0, 1};
    float li = light_ ? light_->intensity : 0.0f;
    // With no light the colour sent is black, and this replaces the direction left over from an
    // earlier light.
    if (!light_) dir = {0, -1, 0};
    glUniform3f(shader.uniform("uAmbient"), amb.r, amb.g, amb.b);
    glUniform3f(shader.uniform("uLightDir"), dir.x, dir.y, dir.z);
    glUniform3f(shader.uniform("uLightColor"), lc.r * li, lc.g * li, lc.b * li);
    glUniform3f(shader.uniform("uEye"), view_.eye.x, view_.eye.y, view_.eye.z);
    glUniform3f(shader.uniform("uForward"), view_.forward.x, view_.forward.y, view_.forward.z);
    glUniformMatrix4fv(shader.uniform("uViewProj"), 1, GL_FALSE, view_.viewProjection.m);
    Environment fallback;
    const Environment& env = environment_ ? *environment_ : fallback;
    glUniform3f(shader.uniform("uFogColor"), env.fogColor.r, env.fogColor.g, env.fogColor.b);
    glUniform2f(shader.uniform("uFog"), env.fogStart, env.fogEnd);
    glUniform1i(shader.uniform("uTex"), 0);
}

// Works out what drawing a part needs: its depth along the view, its detail, its texture and the
// key it is sorted and batched by. view_ and detailDepthScale_ must be this frame's.
void SceneRenderer::prepare(MeshItem& it, Vec3 forward, bool fog) {
    const Mat4& m = it.model;
    it.depth = dot(Vec3{m.at(0, 3), m.at(1, 3), m.at(2, 3)} - view_.eye, forward);
    // On a 1440-pixel-high picture the scale is 0.5, so a still part of size 0.5 at depth 10 is
    // judged at 5: the medium limit is 0.07 × 5 = 0.35 and it gets the full mesh. At 720 pixels
    // the limit is 0.7 and it gets the medium one. A centre behind the eye has a negative depth,
    // which no size falls below, so it gets the full mesh too.
    it.detail = partDetail(it.shape, m, it.depth * detailDepthScale_, it.motion);
    // A mirrored part (a negative scale, like the right boot) winds its faces the other way.
    float det = m.at(0, 0) * (m.at(1, 1) * m.at(2, 2) - m.at(1, 2) * m.at(2, 1)) -
                m.at(0, 1) * (m.at(1, 0) * m.at(2, 2) - m.at(1, 2) * m.at(2, 0)) +
                m.at(0, 2) * (m.at(1, 0) * m.at(2, 1) - m.at(1, 1) * m.at(2, 0));
    const Material* mat = it.material;
    const GLuint texture = mat ? textures_.get(mat->texture).id : 0;  // untextured: no lookup
    it.texture = texture;
    float rim = mat ? mat->rim : 0.0f;
    // The rim bit is set only when there is a material, which is why drawBatch() can read the rim
    // without a null check.
    int variant = (texture ? kMeshTextured : 0) | (rim > 0 ? kMeshRim : 0) | (fog ? kMeshFog : 0) |
                  (mat && !mat->shaded ? kMeshUnlit : 0);
    // Parts that share all of this draw together; the program leads, as switching it costs most.
    auto rimStep = static_cast<std::uint64_t>(std::clamp(rim, 0.0f, 4.0f) * 255.0f);
    // The key, from the top: variant in bits 60 to 63, texture in 40 to 59, rim from 16, mirrored
    // at 8, shape in 3 to 7, detail in 0 to 2. A rim of 0.5 becomes step 127. A field that
    // outgrows its bits would run into its neighbour; drawBatch() reads the variant and the
    // mirrored bit back by these positions.
    it.batch = static_cast<std::uint64_t>(variant) << 60 |
               static_cast<std::uint64_t>(texture & 0xFFFFF) << 40 | rimStep << 16 |
               static_cast<std::uint64_t>(det < 0) << 8 | static_cast<std::uint64_t>(it.shape) << 3 |
               static_cast<std::uint64_t>(it.detail);
}

// Sorts the given items in place and draws each run of equal keys as one instanced draw. Only the
// span is reordered, so a caller that passes one part of opaque_ keeps the split between the two
// parts.
void SceneRenderer::drawMeshes(std::span<MeshItem> items, bool transparent) {
    if (items.empty()) return;
    // Transparent parts back to front, so they blend right, drawing together only neighbours
    // that match; opaque ones by batch, each batch front to back, so the depth test spares some
    // of the shading of what is hidden.
    if (transparent)
        std::sort(items.begin(), items.end(),
                  [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    else
        std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
            return a.batch != b.batch ? a.batch < b.batch : a.depth < b.depth;
        });
    auto& instances = instances_.instances();
    instances.clear();
    // Filled after the sort, one instance for each item in the same order, so that an item's index
    // is also its instance's.
    for (const MeshItem& it : items) instances.push_back(meshInstance(it.model, it.color));
    instances_.upload();
    glActiveTexture(GL_TEXTURE0);
    // No variant matches -1, so the first batch always makes its program current, whatever the sky
    // or the quads left in use.
    int program = -1;
    for (std::size_t first = 0; first < items.size();) {
        // Keys 7, 7, 9 give two draws: items 0 and 1, then item 2.
        std::size_t end = first + 1;
        while (end < items.size() && items[end].batch == items[first].batch) ++end;
        drawBatch(items[first], first, end - first, program);
        first = end;
    }
    // The last batch may have been a mirrored one; what is drawn next expects the usual winding.
    glFrontFace(GL_CW);
}

void SceneRenderer::drawBatch(const MeshItem& lead, std::size_t first, std::size_t count, int& program) {
    const int variant = static_cast<int>(lead.batch >> 60);
    if (variant != program) {
        program = variant;
        const Shader& sh = useMeshProgram(variant);
        // A uniform's location belongs to one program, so it is looked up again with each switch.
        uRim_ = sh.uniform("uRim");
    }
    const Material* mat = lead.material;
    if (variant & kMeshTextured) glBindTexture(GL_TEXTURE_2D, lead.texture);
    if (variant & kMeshRim) glUniform1f(uRim_, mat->rim);
    glFrontFace(lead.batch >> 8 & 1 ? GL_CCW : GL_CW);
    const GpuMesh& mesh = meshes_.mesh(lead.shape, lead.detail);
    glBindVertexArray(mesh.vao);
    // ES 3.0 has no draw call that starts at a given instance, so the attribute pointers are moved
    // to `first` instead. They are recorded in the bound vertex array, hence the mesh's is bound
    // before this.
    instances_.bindFrom(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    const long triangles = static_cast<long>(mesh.indexCount / 3) * static_cast<long>(count);
    stats_.draw(triangles);
    // Counts indices, not distinct vertices: a mesh of 36 indices drawn 10 times adds 360 here and
    // 120 triangles to the stats.
    meshVertices_ += static_cast<long>(mesh.indexCount) * static_cast<long>(count);
    sendInParts(triangles);
}

// On a renderer that draws on the processor, hands GL the work so far whenever enough triangles
// have gathered, so that it can start on them while later batches are prepared. A batch is never
// split, so a part may run over the limit, and the count carries on into the next frame.
void SceneRenderer::sendInParts(long triangles) {
    if (!flushesInParts_) return;
    trianglesUnsent_ += triangles;
    if (trianglesUnsent_ < kTrianglesPerPart) return;
    glFlush();
    trianglesUnsent_ = 0;
}

// Draws the shadows and particles in one call, shadows first so that particles blend over them,
// then each sprite in a call of its own. The vertices are not cleared here: every call counts on
// drawQuads() of the stream buffer leaving them empty.
void SceneRenderer::drawQuads() {
    quadShader_.use();
    ++stats_.programSwitches;
    glUniformMatrix4fv(quadShader_.uniform("uViewProj"), 1, GL_FALSE, view_.viewProjection.m);
    glUniform1i(quadShader_.uniform("uTex"), 0);
    glUniform1f(quadShader_.uniform("uUseTex"), 0.0f);
    auto& v = stream_.vertices();
    // Blob shadows lie flat on the ground.
    for (const auto& [pos, s] : shadows_) {
        // Only the object's position is used, not its turn or scale: a radius of 0.5 at x = 2
        // covers 1.5 to 2.5.
        float r = s->radius, y = pos.y + s->height;
        Color c{0, 0, 0, s->opacity};
        v.push_back({pos.x - r, y, pos.z - r, 0, 0, c.r, c.g, c.b, c.a});
        v.push_back({pos.x - r, y, pos.z + r, 0, 1, c.r, c.g, c.b, c.a});
        v.push_back({pos.x + r, y, pos.z + r, 1, 1, c.r, c.g, c.b, c.a});
        v.push_back({pos.x + r, y, pos.z - r, 1, 0, c.r, c.g, c.b, c.a});
    }
    // Particles face the camera.
    for (const ParticleSystem* ps : particles_) {
        for (const Particle& p : ps->particles()) {
            float t = p.age / p.lifetime;
            float size = ps->startSize + (ps->endSize - ps->startSize) * t;
            Color c = ps->startColor;
            // endAlpha is a share of the starting alpha, not an alpha itself: from 0.8 with
            // endAlpha 0, a particle halfway through its life has 0.8 × 0.5 = 0.4.
            c.a *= 1 + (ps->endAlpha - 1) * t;
            Vec3 rx = view_.right * (size * 0.5f), uy = view_.up * (size * 0.5f);
            Vec3 a = p.position - rx - uy, b = p.position - rx + uy, d = p.position + rx + uy,
                 e = p.position + rx - uy;
            v.push_back({a.x, a.y, a.z, 0, 0, c.r, c.g, c.b, c.a});
            v.push_back({b.x, b.y, b.z, 0, 1, c.r, c.g, c.b, c.a});
            v.push_back({d.x, d.y, d.z, 1, 1, c.r, c.g, c.b, c.a});
            v.push_back({e.x, e.y, e.z, 1, 0, c.r, c.g, c.b, c.a});
        }
    }
    if (std::size_t quads = stream_.drawQuads()) stats_.draw(static_cast<long>(quads) * 2);
    // Sprites, each with its own texture.
    for (const auto& [world, sr] : sprites_) {
        const Texture& tex = textures_.get(sr->sprite);
        glUniform1f(quadShader_.uniform("uUseTex"), tex.id ? 1.0f : 0.0f);
        if (tex.id) glBindTexture(GL_TEXTURE_2D, tex.id);
        Vec3 p{world.at(0, 3), world.at(1, 3), world.at(2, 3)};
        Vec3 rx = view_.right * (sr->size.x * 0.5f), uy = view_.up * (sr->size.y * 0.5f);
        Color c = sr->color;
        Vec3 a = p - rx - uy, b = p - rx + uy, d = p + rx + uy, e = p + rx - uy;
        // v runs down from the top edge here, the other way round from the particles above.
        v.push_back({a.x, a.y, a.z, 0, 1, c.r, c.g, c.b, c.a});
        v.push_back({b.x, b.y, b.z, 0, 0, c.r, c.g, c.b, c.a});
        v.push_back({d.x, d.y, d.z, 1, 0, c.r, c.g, c.b, c.a});
        v.push_back({e.x, e.y, e.z, 1, 1, c.r, c.g, c.b, c.a});
        stats_.draw(static_cast<long>(stream_.drawQuads()) * 2);
    }
}

void SceneRenderer::drawSky() {
    // After the opaque parts, at the far plane without writing depth: the depth test leaves only
    // the pixels that nothing covers to shade, which a software renderer feels.
    Environment fallback;
    const Environment& env = environment_ ? *environment_ : fallback;
    skyShader_.use();
    ++stats_.programSwitches;
    glUniform3f(skyShader_.uniform("uTop"), env.skyTop.r, env.skyTop.g, env.skyTop.b);
    glUniform3f(skyShader_.uniform("uBottom"), env.skyBottom.r, env.skyBottom.g, env.skyBottom.b);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    stats_.draw(2);
    // Culling and depth writes go back on for what follows: after a backdrop is made, the moving
    // parts are drawn next and need both.
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

// Gathers the values that backdrops are compared by. With a light, settings and an environment it
// fills 2 + 3 + 4 + 3 + 9 + 2 = 23 of the 24 places in `setting`, so more than one further value
// needs a larger array.
FrameLook SceneRenderer::look(int width, int height) const {
    FrameLook k;
    k.eye = view_.eye, k.forward = view_.forward, k.up = view_.up;
    std::copy(std::begin(view_.projection.m), std::end(view_.projection.m), k.projection.begin());
    std::size_t n = 0;
    auto put = [&](float v) { k.setting[n++] = v; };
    auto putColor = [&](Color c) { put(c.r), put(c.g), put(c.b); };
    put(static_cast<float>(width)), put(static_cast<float>(height));
    // Put in even without a light: the matrix then keeps its old value, so it does not upset the
    // comparison between frames.
    for (int r = 0; r < 3; ++r) put(lightWorld_.at(r, 2));
    if (light_) putColor(light_->color), put(light_->intensity);
    World* w = World::current();
    if (auto* settings = w ? w->system<RenderSettings>() : nullptr) putColor(settings->ambientLight);
    if (environment_) {
        putColor(environment_->skyTop), putColor(environment_->skyBottom), putColor(environment_->fogColor);
        put(environment_->fogStart), put(environment_->fogEnd);
    }
    return k;
}

// Whether the parts drawn into the backdrop are still as they were. A different number of parts
// means places may no longer stand for the same ones. Parts outside the backdrop do not count: one
// that came to rest later is simply drawn over it until the next is made.
bool SceneRenderer::backdropStands() const {
    if (inBackdrop_.size() != still_.size()) return false;
    for (std::uint32_t place = 0; place < inBackdrop_.size(); ++place)
        if (inBackdrop_[place] && !still_.still(place)) return false;
    return true;
}

void SceneRenderer::drawOpaque() {
    drawMeshes(opaque_, false);
    drawSky();
}

void SceneRenderer::drawBackdrop(int width, int height, const FrameLook& look) {
    // The parts that stood since the last frame go into the backdrop, with the sky behind them.
    inBackdrop_.assign(still_.size(), 0);
    for (std::uint32_t place = 0; place < still_.size(); ++place) inBackdrop_[place] = still_.still(place);
    // On failure backdropHolds_ stays false, as it was when this was called, and the frame is
    // drawn whole.
    if (!backdrop_.beginDrawing(width, height)) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawMeshes(std::span<MeshItem>(opaque_).first(partsInBackdropFirst()), false);
    drawSky();
    backdrop_.endDrawing();
    backdropHolds_ = true;
    backdropLook_ = look;
}

// Moves the backdrop's parts to the front of opaque_ and returns how many there are. The partition
// need not keep their order, since drawMeshes() sorts each side.
std::size_t SceneRenderer::partsInBackdropFirst() {
    auto moving = std::partition(opaque_.begin(), opaque_.end(), [&](const MeshItem& it) {
        // kMoves is no index, so it has to be ruled out before the lookup.
        return it.place != kMoves && inBackdrop_[it.place];
    });
    return static_cast<std::size_t>(moving - opaque_.begin());
}

// Draws the opaque pass from the backdrop, making a new one first if the old no longer fits and
// the view has settled. Returns false when there is none to use; the caller then has to clear and
// draw everything.
bool SceneRenderer::drawOpaqueOverBackdrop(int width, int height, const FrameLook& look, bool lookStands) {
    // Compared with the look the backdrop was made with, not the last frame's, so small steps add
    // up. A camera drifting by 0.0002 a frame is 0.0006 off after three, past the limit of 0.0005,
    // and the backdrop is made again.
    backdropHolds_ = backdropHolds_ && looksTheSame(look, backdropLook_) && backdropStands();
    if (!backdropHolds_ && lookStands && backdropAllowed_ && backdrop_.usable())
        drawBackdrop(width, height, look);
    // The copy brings the sky and the still parts' depths with it, so only the remaining parts are
    // drawn, tested against those depths.
    if (!backdropHolds_ || !backdrop_.copyOut()) return backdropHolds_ = false;
    drawMeshes(std::span<MeshItem>(opaque_).subspan(partsInBackdropFirst()), false);
    return true;
}

// Draws into the framebuffer bound by the caller. The view returned is this object's own and is
// overwritten by the next call; without a camera it is marked invalid and the picture is one plain
// colour.
const View& SceneRenderer::render(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    stats_ = {};
    meshVertices_ = 0;
    collect(world);
    if (!camera_) {
        view_.valid = false;
        glClearColor(0.08f, 0.09f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return view_;
    }
    view_ = makeView(camera_->object(), *camera_, static_cast<float>(width) / static_cast<float>(height));
    detailDepthScale_ = kDetailSharesHeight / static_cast<float>(height);
    // Parts wholly outside the view cost no draw; the rest get their depths against the view, and
    // a round part that stands small on the screen is drawn with the coarse mesh.
    const Frustum frustum = Frustum::of(view_.viewProjection);
    // An end at or before the start means no fog, and the variant without it is used.
    const bool fog = environment_ && environment_->fogEnd > environment_->fogStart;
    const Vec3 forward = view_.forward;
    for (auto* list : {&opaque_, &transparent_}) {
        // Comes after collect() has registered the still parts, so one that leaves the view does
        // not change their number and spoil the backdrop.
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [&](const MeshItem& it) {
                                       Vec3 at{it.model.at(0, 3), it.model.at(1, 3), it.model.at(2, 3)};
                                       return !frustum.mayShow(at, boundingRadius(it.model));
                                   }),
                    list->end());
        for (MeshItem& it : *list) prepare(it, forward, fog);
    }

    // Clearing colour too lets a tiled software renderer skip reading the old frame back.
    glClearColor(0, 0, 0, 1);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    // The sky lies at the depth the buffer is cleared to; a strict less-than would reject it.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    glDepthMask(GL_TRUE);
    for (bool& ready : meshProgramReady_) ready = false;  // this frame's light and view
    const FrameLook now = look(width, height);
    // Taken before lastLook_ is overwritten, or the look would always match itself. A backdrop is
    // made only once two frames running look alike, so a moving camera does not pay for one each
    // frame.
    const bool lookStands = looksTheSame(now, lastLook_);
    lastLook_ = now;
    if (!drawOpaqueOverBackdrop(width, height, now, lookStands)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawOpaque();
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended parts are still hidden by opaque ones but write no depth, so they cannot cut out
    // others drawn after them.
    glDepthMask(GL_FALSE);
    drawMeshes(transparent_, true);
    glDisable(GL_CULL_FACE);
    drawQuads();
    // glClear leaves depths alone while writing them is off, and the frame without a camera clears
    // without setting this first.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return view_;
}

}  // namespace platform::gl
