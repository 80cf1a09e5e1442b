#pragma once

#include <string>
#include <vector>

namespace movrik {

// One person's record. Every text is kept in the program's 8-bit code page, byte for byte
// as the card file holds it.
struct TMovrik {
    std::string Name;
    std::string Birthday; // YYYYMMDD, or empty when unknown
    std::vector<std::string> Phones;
    std::vector<std::string> WebAddresses;
    std::vector<std::string> EMails;
    std::vector<std::string> AddressLines;
    std::vector<std::string> Pictures;
    // The identifier of the vCard the person came from, given back when the person is
    // exported again; empty for a person never imported.
    std::string Uid;

    // Makes this a person with the given name and no data.
    void clear(std::string name);
    // Keeps the name and drops every other datum.
    void clearData();
};

} // namespace movrik
