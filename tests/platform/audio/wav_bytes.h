// Builds WAV files byte by byte for the audio tests, including broken ones.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wavbytes {

using Bytes = std::vector<std::uint8_t>;

inline void put16(Bytes& b, std::uint16_t v) {
    b.push_back(v & 0xFF);
    b.push_back(v >> 8);
}
inline void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

struct Chunk {
    std::string id;
    Bytes body;
    std::uint32_t claimedSize = 0;  // 0: the body's size
};

// A format chunk; blockAlign 0 means channels * bits / 8. The extensible form names `code` in
// its sub-format.
inline Chunk fmt(std::uint16_t code, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::uint16_t blockAlign = 0, bool extensible = false) {
    if (blockAlign == 0) blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
    Bytes b;
    put16(b, extensible ? 0xFFFE : code);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * blockAlign);
    put16(b, blockAlign);
    put16(b, bits);
    if (extensible) {
        put16(b, 22);  // extension size
        put16(b, bits);
        put32(b, channels == 2 ? 3 : 4);  // speaker mask
        put16(b, code);
        for (int i = 0; i < 14; ++i) b.push_back(0);  // rest of the GUID
    }
    return {"fmt ", b};
}

inline Chunk pcm16(const std::vector<std::int16_t>& samples) {
    Bytes b;
    for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
    return {"data", b};
}

inline Chunk float32(const std::vector<float>& samples) {
    Bytes b;
    for (float s : samples) {
        std::uint32_t raw;
        std::memcpy(&raw, &s, 4);
        put32(b, raw);
    }
    return {"data", b};
}

inline Chunk silence16(std::size_t frames) {
    return {"data", Bytes(frames * 2, 0)};
}

inline Bytes riff(const std::vector<Chunk>& chunks) {
    Bytes b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    for (const Chunk& c : chunks) {
        b.insert(b.end(), c.id.begin(), c.id.end());
        put32(b, c.claimedSize ? c.claimedSize : static_cast<std::uint32_t>(c.body.size()));
        b.insert(b.end(), c.body.begin(), c.body.end());
        if (c.body.size() % 2) b.push_back(0);
    }
    std::uint32_t size = static_cast<std::uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = (size >> (8 * i)) & 0xFF;
    return b;
}

inline void write(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& label) {
        static int counter = 0;
        // Test cases may run as parallel processes: the process id keeps their folders apart.
        path = std::filesystem::temp_directory_path() /
               ("ironpaw-" + label + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace wavbytes
