/*
 * Maps resource paths to files under one root folder and tracks which loads are in progress. The
 * header's loadOrThrow calls resolve() first, then holds a Loading while the type's own load runs,
 * so nested loads push and pop loading_ in stack order.
 */
#include "platform/content/resources.h"

#include <algorithm>

namespace platform {

namespace fs = std::filesystem;

namespace {
// Not owned: the object must outlive its use through current().
Resources* currentResources = nullptr;
}

Resources* Resources::current() {
    return currentResources;
}
void Resources::setCurrent(Resources* resources) {
    currentResources = resources;
}

Resources::Resources(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    // Resolved once for comparison with canonical file paths; a root reached through a link would
    // otherwise match none of them.
    canonicalRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_;
}

std::optional<fs::path> Resources::resolve(std::string_view path, std::string_view extension) const {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    fs::path rel{std::string(path) + std::string(extension)};
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    fs::path file = root_ / rel;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // Follow links: the real file must still be inside the resource folder.
    fs::path real = fs::canonical(file, ec);
    if (ec) return std::nullopt;
    // Compares whole path parts, not characters: with root /a/res, the file /a/res2/x.json differs
    // at res2 and is refused.
    auto [rootEnd, realIt] =
        std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), real.begin(), real.end());
    if (rootEnd != canonicalRoot_.end()) return std::nullopt;
    return file;
}

Resources::Loading::Loading(Resources& resources, const std::string& key, std::string_view path)
    : resources_(resources) {
    auto& loading = resources_.loading_;
    auto first =
        std::find_if(loading.begin(), loading.end(), [&](const LoadingEntry& e) { return e.key == key; });
    if (first != loading.end()) {
        // With A, B and C loading and B requested again, the text reads B -> C -> B; A is outside
        // the loop.
        std::string loop;
        for (auto it = first; it != loading.end(); ++it) loop += it->path + " -> ";
        throw ContentError("\"" + std::string(path) + "\" contains itself (" + loop + std::string(path) +
                           ")");
    }
    // Pushed last: when the constructor throws, the destructor does not run, so nothing may be on
    // the stack yet.
    loading.push_back({key, std::string(path)});
}

Resources::Loading::~Loading() {
    resources_.loading_.pop_back();
}

std::string Resources::pathOf(const fs::path& file, std::string_view extension) const {
    std::string rel = fs::relative(file, root_).generic_string();
    if (rel.size() >= extension.size() &&
        rel.compare(rel.size() - extension.size(), extension.size(), extension) == 0)
        rel.resize(rel.size() - extension.size());
    return rel;
}

}  // namespace platform
