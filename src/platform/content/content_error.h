// A content file that cannot be used: which file, which object, and why.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(std::string reason) : ContentError("", "", std::move(reason)) {}
    ContentError(std::string file, std::string objectPath, std::string reason)
        : std::runtime_error(compose(file, objectPath, reason)),
          file_(std::move(file)),
          objectPath_(std::move(objectPath)),
          reason_(std::move(reason)) {}

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& reason() const { return reason_; }
    // The same error, placed: the file and object path are filled in where still empty.
    ContentError at(const std::string& file, const std::string& objectPath) const {
        return ContentError(file_.empty() ? file : file_, objectPath_.empty() ? objectPath : objectPath_,
                            reason_);
    }

private:
    static std::string compose(const std::string& file, const std::string& path, const std::string& reason) {
        std::string s = file.empty() ? "" : file + ": ";
        if (!path.empty()) s += "object \"" + path + "\": ";
        return s + reason;
    }
    std::string file_, objectPath_, reason_;
};

}  // namespace platform
