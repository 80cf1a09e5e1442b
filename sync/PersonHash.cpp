#include "PersonHash.h"

#include "data/TMovrik.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace movrik {

namespace {

// 64-bit FNV-1a: short, fixed, and enough to tell two versions of one person apart.
class Fnv1a {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ ^= static_cast<unsigned char>(c);
            hash_ *= 0x100000001b3ULL;
        }
        // Every text ends in a byte no text holds, so that texts never run into each other.
        hash_ ^= 0x100;
        hash_ *= 0x100000001b3ULL;
    }
    void add(const std::vector<std::string>& texts) {
        add(std::to_string(texts.size()));
        for (const std::string& text : texts)
            add(text);
    }
    std::string hex() const {
        constexpr std::string_view Digits = "0123456789abcdef";
        std::string text(16, '0');
        for (int i = 0; i < 16; ++i)
            text[15 - i] = Digits[(hash_ >> (4 * i)) & 0xF];
        return text;
    }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

Fnv1a valuesOf(const TMovrik& person) {
    Fnv1a hash;
    hash.add(person.Name);
    hash.add(person.Birthday);
    hash.add(person.AddressLines);
    hash.add(person.Phones);
    hash.add(person.EMails);
    hash.add(person.WebAddresses);
    hash.add(person.Uid);
    return hash;
}

} // namespace

std::string personHash(const TMovrik& person) {
    Fnv1a hash = valuesOf(person);
    hash.add(person.Pictures);
    return hash.hex();
}

std::string valuesHash(const TMovrik& person) {
    return valuesOf(person).hex();
}

} // namespace movrik
