#pragma once
// A quick 64-bit hash of bytes, to tell whether what a prepared file was made from has changed
// (not for security: anyone can make two inputs collide on purpose). The same on every run and
// machine for the same bytes.

#include <cstdint>
#include <cstring>
#include <string_view>

namespace bi {

constexpr uint64_t content_hash_start = 0xcbf29ce484222325ull;

// FNV-1a over eight bytes at a time, folded so high bits reach the low ones; `h` chains hashes.
inline uint64_t content_hash(const void* data, size_t size, uint64_t h = content_hash_start) {
    constexpr uint64_t prime = 0x100000001b3ull;
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * prime;
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * prime;
    return h;
}

inline uint64_t content_hash(std::string_view text, uint64_t h = content_hash_start) {
    return content_hash(text.data(), text.size(), h);
}

}  // namespace bi
