// The Ogg framing of a sound file, checked before the Vorbis decoder sees it: every page whole and
// with a matching checksum, so that a damaged or cut file is refused with its reason, and the
// comment header's lengths inside their packet (the decoder trusts them when it copies the text).
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Throws ContentError with the reason (without a file name).
void checkOggPages(std::span<const std::uint8_t> bytes);

// The checksum of one whole page, its own checksum field counted as zero.
std::uint32_t oggPageChecksum(std::span<const std::uint8_t> page);

}  // namespace platform
