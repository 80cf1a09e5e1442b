/*
 * Derives a person's UID as a name-based UUID: a local SHA-1 hasher takes the namespace bytes, the
 * card file's name, a NUL and the person's name, and the digest's first 16 bytes, with version and
 * variant bits set, are written as lowercase hex. Sha1 buffers bytes into 64-byte blocks and
 * compresses each full one; finish pads the message and must be its last call.
 */
#include "PersonUid.h"

#include <array>
#include <cstdint>

namespace movrik {

namespace {

// SHA-1 as FIPS 180-4 gives it; only for name-based UUIDs, never for anything secret.
class Sha1 {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            block_[blockUsed_++] = static_cast<std::uint8_t>(c);
            if (blockUsed_ == block_.size())
                compress();
        }
        // length_ counts message bytes; finish reads it before padding, which also passes through
        // add.
        length_ += bytes.size();
    }

    std::array<std::uint8_t, 20> finish() {
        const std::uint64_t bits = length_ * 8;
        add(std::string_view("\x80", 1));
        // Padding is 0x80, zeros until 56 block bytes are used, then the bit count high byte
        // first, whose last byte fills and compresses the block. Example: after 60 message bytes
        // the 0x80 makes 61, so zeros run to 64, compressing, and on to 56 in a new block.
        while (blockUsed_ != 56)
            add(std::string_view("\0", 1));
        for (int shift = 56; shift >= 0; shift -= 8)
            add(std::string(1, static_cast<char>(bits >> shift)));
        std::array<std::uint8_t, 20> digest{};
        for (std::size_t i = 0; i < digest.size(); ++i)
            digest[i] = static_cast<std::uint8_t>(state_[i / 4] >> (24 - 8 * (i % 4)));
        return digest;
    }

private:
    static std::uint32_t rotated(std::uint32_t value, int by) {
        // by is only 1, 5 or 30 here, so neither shift reaches 32.
        return (value << by) | (value >> (32 - by));
    }

    void compress() {
        std::array<std::uint32_t, 80> w{};
        for (std::size_t i = 0; i < 16; ++i)
            w[i] = std::uint32_t(block_[4 * i]) << 24 | std::uint32_t(block_[4 * i + 1]) << 16 |
                   std::uint32_t(block_[4 * i + 2]) << 8 | std::uint32_t(block_[4 * i + 3]);
        for (std::size_t i = 16; i < 80; ++i)
            w[i] = rotated(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3], e = state_[4];
        for (std::size_t i = 0; i < 80; ++i) {
            std::uint32_t f = 0;
            std::uint32_t k = 0;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5A827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ED9EBA1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8F1BBCDC;
            } else {
                f = b ^ c ^ d;
                k = 0xCA62C1D6;
            }
            const std::uint32_t next = rotated(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = rotated(b, 30);
            b = a;
            a = next;
        }
        state_[0] += a;
        state_[1] += b;
        state_[2] += c;
        state_[3] += d;
        state_[4] += e;
        blockUsed_ = 0;
    }

    std::array<std::uint32_t, 5> state_{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t length_ = 0;
};

// The namespace of this program's UIDs, itself a UUID.
constexpr std::string_view UidNamespace =
    "\x6b\x1f\x3c\x52\x8e\x4d\x4a\x0b\x9c\x77\x2d\x51\x0e\x93\xa8\x44";

} // namespace

std::string derivedUid(std::string_view cardFileName, std::string_view personName) {
    Sha1 hash;
    hash.add(UidNamespace);
    hash.add(cardFileName);
    // The card file's name never holds a NUL, so the two names cannot run into each other.
    hash.add(std::string_view("\0", 1));
    hash.add(personName);
    std::array<std::uint8_t, 20> digest = hash.finish();
    // Sets the high nibble of byte 6 to version 5 and the top two bits of byte 8 to the variant
    // bits 10; digest bytes 16 to 19 are dropped.
    digest[6] = static_cast<std::uint8_t>((digest[6] & 0x0F) | 0x50);
    digest[8] = static_cast<std::uint8_t>((digest[8] & 0x3F) | 0x80);
    constexpr std::string_view Hex = "0123456789abcdef";
    std::string uid;
    for (std::size_t i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            uid += '-';
        uid += Hex[digest[i] >> 4];
        uid += Hex[digest[i] & 0x0F];
    }
    return uid;
}

std::string_view cardFileNameOf(std::string_view path) {
    // Both separators count: "C:\cards\family.crd" gives "family.crd", a path ending in a
    // separator gives an empty name, and the result is a view into path.
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

} // namespace movrik
