// Reading, validating and sampling clips.
#include "platform/anim/clip.h"

#include <algorithm>

#include "platform/content/object_tree.h"

namespace platform {

namespace {

// Fills one track from its JSON and throws ContentError at the first fault, counting tracks from 1
// in the message. On return the track has a known property and at least one key, which sample()
// and the default length in parse() rely on.
void readTrack(const Json& desc, std::size_t index, const AnimProperties& properties, AnimTrack& track) {
    std::string where = "track " + std::to_string(index + 1);
    if (!desc.is_object()) throw ContentError(where + ": expected {\"path\", \"property\", \"keys\"}");
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (it.key() != "path" && it.key() != "property" && it.key() != "keys")
            throw ContentError(where + ": unknown key \"" + it.key() + "\"");
    std::string why, name;
    if (desc.contains("path") && !readValue(desc["path"], track.path, why))
        throw ContentError(where + ", \"path\": " + why);
    if (!desc.contains("property") || !readValue(desc["property"], name, why))
        throw ContentError(where + ": \"property\" must name an animatable property");
    // Looked up before the keys are read, because the property's kind decides what form their
    // values must take.
    track.property = properties.find(name);
    if (!track.property)
        throw ContentError(where + ": unknown property \"" + name + "\" (known: " + properties.names() + ")");
    if (!desc.contains("keys") || !desc["keys"].is_array() || desc["keys"].empty())
        throw ContentError(where + ": \"keys\" must be a non-empty list of [time, value]");
    for (const auto& k : desc["keys"]) {
        AnimKey key;
        if (!k.is_array() || k.size() != 2 || !readValue(k[0], key.time, why))
            throw ContentError(where + ": each key is [time, value]");
        if (!readKeyValue(k[1], track.property->kind, key.value, why))
            throw ContentError(where + ", key at " + std::to_string(key.time) + ": " + why);
        // Equal times pass, which allows a jump: with keys [0, 0], [1, 0], [1, 5] the value is 0
        // up to time 1 and 5 from then on.
        if (key.time < 0 || (!track.keys.empty() && key.time < track.keys.back().time))
            throw ContentError(where + ": key times must be ascending and not negative");
        track.keys.push_back(key);
    }
}

}  // namespace

// Finds the first key later than t and works from it and the key before. Outside the keys the
// nearest end value holds, and a flag keeps the value of the last key reached.
AnimValue AnimTrack::sample(float t) const {
    auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimKey& k) { return v < k.time; });
    AnimKind kind = property->kind;
    if (after == keys.begin()) return toPose(kind, keys.front().value);
    if (after == keys.end() || kind == AnimKind::Bool) return toPose(kind, (after - 1)->value);
    const AnimKey& a = *(after - 1);
    const AnimKey& b = *after;
    // Here a.time <= t < b.time, so the divisor is above zero. For keys [0, 0] and [0.3, 1], t =
    // 0.15 gives u = 0.5 and the value 0.5.
    float u = (t - a.time) / (b.time - a.time);
    AnimValue v;
    // Blends the values as written and converts afterwards, so a rotation is interpolated in Euler
    // angles.
    for (int i = 0; i < 4; ++i) v.v[i] = a.value.v[i] + (b.value.v[i] - a.value.v[i]) * u;
    return toPose(kind, v);
}

AnimationClip AnimationClip::parse(const Json& desc, const std::string& defaultName,
                                   const AnimProperties& properties) {
    if (!desc.is_object()) throw ContentError("a clip is {\"name\", \"length\", \"loop\", \"tracks\"}");
    AnimationClip clip;
    clip.name = defaultName;
    bool hasLength = false;
    std::string why;
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "name") {
            if (!readValue(*it, clip.name, why) || clip.name.empty())
                throw ContentError("clip \"name\" must be a non-empty text");
        } else if (key == "length") {
            if (!readValue(*it, clip.length, why) || clip.length < 0)
                throw ContentError("clip \"length\" must be a number of seconds, not negative");
            hasLength = true;
        } else if (key == "loop") {
            if (!readValue(*it, clip.loop, why)) throw ContentError("clip \"loop\": " + why);
        } else if (key == "tracks") {
            if (!it->is_array()) throw ContentError("clip \"tracks\" must be a list");
            // Each track is filled in place at the end of the list; if one throws, the whole clip
            // is abandoned.
            for (std::size_t i = 0; i < it->size(); ++i)
                readTrack((*it)[i], i, properties, clip.tracks.emplace_back());
        } else {
            throw ContentError("clip: unknown key \"" + key + "\"");
        }
    }
    if (clip.name.empty()) throw ContentError("an inline clip needs a \"name\"");
    // Times ascend, so a track's last key is its latest. Tracks ending at 0.3 and 0.5 give 0.5,
    // and no tracks give 0. A written length stands even when the keys run past it.
    if (!hasLength)
        for (const auto& t : clip.tracks) clip.length = std::max(clip.length, t.keys.back().time);
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::load(const std::filesystem::path& file, Resources& resources) {
    std::string label = "assets/resources/" + resources.pathOf(file, "");
    Json desc = TreeReader::parseFile(file, label);
    try {
        // The file name without its extension is the default clip name. parse() does not know the
        // file, so its errors get the label added below.
        return std::make_shared<AnimationClip>(parse(desc, file.stem().string()));
    } catch (const ContentError& e) {
        throw e.at(label, "");
    }
}

std::shared_ptr<const AnimationClip> readClipRef(const Json& j, LoadContext& ctx) {
    // An inline clip has no file name to fall back on, so the empty default makes parse() insist
    // on a "name". Each reading builds a separate clip.
    if (j.is_object()) return std::make_shared<AnimationClip>(AnimationClip::parse(j, ""));
    if (!j.is_string()) throw ContentError("a clip is a clip resource path or a clip description");
    std::string path = j.get<std::string>();
    std::shared_ptr<const AnimationClip> clip;
    // With no resources in the context the clip stays null, and the path is reported as missing.
    if (ctx.resources) clip = ctx.resources->loadOrThrow<AnimationClip>(path);
    if (!clip) throw ContentError("missing clip resource \"" + path + "\"");
    return clip;
}

Json writeClipRef(const AnimationClip& clip) {
    return clip.name;
}

}  // namespace platform
