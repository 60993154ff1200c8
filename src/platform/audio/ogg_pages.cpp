/*
 * Walks a sound file page by page, checking each page's marker, size, version and checksum before
 * using its contents. The lacing values then cut the page body into segments, which are joined
 * into packets across page borders. Only the first two packets are kept, and once the walk reaches
 * the end of the file the second is checked as a Vorbis comment header. The first failure throws
 * ContentError, so a normal return means that the whole file was walked.
 */
#include "platform/audio/ogg_pages.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/content/content_error.h"

namespace platform {

namespace {

constexpr std::size_t kPageHeader = 27;  // up to the segment count, which the lacing values follow

// The Ogg checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting from zero.
const std::array<std::uint32_t, 256>& crcTable() {
    // Built once, on the first call. Entry 1 shows the step: the bit reaches the top after seven
    // shifts, and the eighth drops it and leaves 0x04C11DB7.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

std::uint32_t u32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The first packets of the stream, put together from their segments across pages.
struct Packets {
    std::vector<std::vector<std::uint8_t>> whole;
    std::vector<std::uint8_t> open;

    void add(const std::uint8_t* data, std::size_t size, bool ends) {
        if (whole.size() >= 2) return;  // only the identification and comment headers are read here
        open.insert(open.end(), data, data + size);
        if (!ends) return;
        whole.push_back(std::move(open));
        // A moved-from vector has no promised contents, so it is emptied before the next packet.
        open.clear();
    }
};

void checkCommentHeader(const std::vector<std::uint8_t>& packet) {
    const std::uint8_t kind[7] = {3, 'v', 'o', 'r', 'b', 'i', 's'};
    if (packet.size() < 7 || std::memcmp(packet.data(), kind, 7) != 0)
        throw ContentError("damaged: the second packet is not a Vorbis comment header");
    std::size_t pos = 7;
    auto length = [&](const char* what) {
        // pos stays within the packet, so this subtraction cannot wrap below zero.
        if (packet.size() - pos < 4)
            throw ContentError(std::string("damaged: the comment header ends inside ") + what);
        std::uint32_t n = u32(packet.data() + pos);
        pos += 4;
        return static_cast<std::size_t>(n);
    };
    auto text = [&](const char* what) {
        std::size_t n = length(what);
        // Compared with what is left rather than as pos + n, which could overflow where size_t is
        // 32 bits.
        if (n > packet.size() - pos)
            throw ContentError(std::string("damaged: the comment header's ") + what + " runs past its end");
        pos += n;
    };
    text("vendor text");
    std::size_t comments = length("its comment count");
    // Each comment takes at least its 4-byte length, so 40 bytes left can hold 10 at most; a
    // larger count is refused before the loop.
    if (comments > (packet.size() - pos) / 4)
        throw ContentError("damaged: the comment header counts more comments than it holds");
    for (std::size_t i = 0; i < comments; ++i) text("comment");
}

}  // namespace

std::uint32_t oggPageChecksum(std::span<const std::uint8_t> page) {
    const auto& table = crcTable();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        std::uint8_t byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

void checkOggPages(std::span<const std::uint8_t> bytes) {
    // Tells another format from a damaged file, and also refuses empty input, which would skip the
    // loop below.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        throw ContentError("not an Ogg Vorbis file (no Ogg page at its start)");
    Packets packets;
    std::size_t pos = 0, page = 0;
    while (pos < bytes.size()) {
        ++page;
        std::size_t left = bytes.size() - pos;
        const std::uint8_t* head = bytes.data() + pos;
        if (left < 4 || std::memcmp(head, "OggS", 4) != 0)
            throw ContentError("damaged: no Ogg page where page " + std::to_string(page) + " should begin");
        // The first test guards the read of head[26], the segment count; the second makes sure the
        // lacing values can be read.
        if (left < kPageHeader || left < kPageHeader + head[26])
            throw ContentError("truncated: the file ends inside the header of page " + std::to_string(page));
        if (head[4] != 0) throw ContentError("unsupported Ogg version " + std::to_string(head[4]));
        std::size_t segments = head[26], body = 0;
        for (std::size_t s = 0; s < segments; ++s) body += head[kPageHeader + s];
        std::size_t size = kPageHeader + segments + body;
        // Must come before the checksum, which reads the whole page. It also keeps pos from
        // passing the end.
        if (size > left) throw ContentError("truncated: the file ends inside page " + std::to_string(page));
        if (oggPageChecksum(bytes.subspan(pos, size)) != u32(head + 22))
            throw ContentError("damaged: page " + std::to_string(page) + " fails its checksum");
        const std::uint8_t* data = head + kPageHeader + segments;
        for (std::size_t s = 0; s < segments; ++s) {
            std::uint8_t lace = head[kPageHeader + s];
            // A value below 255 ends a packet: 600 bytes are laced 255, 255, 90, and 510 bytes as
            // 255, 255, 0. A page ending on 255 leaves the packet open for the next one.
            packets.add(data, lace, lace < 255);
            data += lace;
        }
        pos += size;
    }
    if (packets.whole.size() < 2) throw ContentError("truncated: the file ends inside its headers");
    checkCommentHeader(packets.whole[1]);
}

}  // namespace platform
