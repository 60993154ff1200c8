// Resources: files under the resource folder, found by a path without extension.
//
// A resource path is relative to assets/resources/. A path that would leave that folder (a ".."
// part, an absolute path, a link that points outside) is treated as missing, as is a file of
// another kind. Loaded resources are cached for the run and shared.
//
// A resource type T declares `static constexpr const char* kExtension` and
// `static std::shared_ptr<T> load(const std::filesystem::path& file, Resources&)`, which throws
// ContentError when the file cannot be used.
#pragma once

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_error.h"

namespace platform {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // The resources of the running game (set by the app or a test), for components and game code.
    static Resources* current();
    static void setCurrent(Resources* resources);

    const std::filesystem::path& root() const { return root_; }
    // The file for `path` + `extension`, or nothing when it is missing or outside the folder.
    std::optional<std::filesystem::path> resolve(std::string_view path, std::string_view extension) const;
    // The path of `file` relative to the resource folder, without `extension`.
    std::string pathOf(const std::filesystem::path& file, std::string_view extension) const;

    // The cached resource, or nullptr when missing. A file that exists but cannot be used is
    // named once on stderr and then treated as missing.
    template <class T>
    std::shared_ptr<const T> load(std::string_view path) {
        try {
            return loadOrThrow<T>(path);
        } catch (const ContentError& e) {
            std::cerr << "ironpaw: " << e.what() << "\n";
            cache_[key<T>(path)] = nullptr;
            return nullptr;
        }
    }
    // As load(), but a file that cannot be used throws (validation at start and check-assets).
    // A resource that needs itself while it loads (a template instancing itself, directly or
    // through others) throws, naming the loop.
    template <class T>
    std::shared_ptr<const T> loadOrThrow(std::string_view path) {
        std::string k = key<T>(path);
        if (auto it = cache_.find(k); it != cache_.end())
            return std::static_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> value;
        if (auto file = resolve(path, T::kExtension)) {
            Loading loading(*this, k, path);
            value = T::load(*file, *this);
        }
        cache_[k] = value;
        return value;
    }

private:
    // Marks a resource as loading for the time of its load; throws when it already is.
    class Loading {
    public:
        Loading(Resources& resources, const std::string& key, std::string_view path);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

    private:
        Resources& resources_;
    };
    struct LoadingEntry {
        std::string key, path;
    };

    template <class T>
    static std::string key(std::string_view path) {
        return std::string(T::kExtension) + "|" + std::string(path);
    }
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::map<std::string, std::shared_ptr<const void>> cache_;
    std::vector<LoadingEntry> loading_;  // the resources being loaded, outermost first
};

}  // namespace platform
