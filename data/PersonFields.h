#pragma once

#include "TMovrik.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace movrik {

// A person's fields, in the order the card shows them and the search offers them.
enum class PersonField { Name, Address, Birthday, Phones, EMails, WebAddresses, Pictures, Uid };

// How a field holds its value.
enum class FieldKind {
    Text,     // one text
    Lines,    // the lines of one value (an address), empty lines included
    List,     // a list of values, one line each
    Birthday, // YYYYMMDD, or empty when unknown
    Pictures, // the stored paths of picture files
};

// What the program knows of one field: where each part of the program finds it.
struct PersonFieldInfo {
    PersonField field;
    FieldKind kind;
    // The key of its value lines in a card file's section; empty for the name, which heads
    // the section.
    std::string_view cardKey;
    // The language key of its label on the card; empty when the card shows no label.
    std::string_view labelKey;
    // Whether the search offers it.
    bool searched;
    // The vCard property that carries it.
    std::string_view vCardProperty;
    // Where the person keeps it: one text for Text and Birthday, a list for the others.
    std::string TMovrik::*text = nullptr;
    std::vector<std::string> TMovrik::*values = nullptr;
};

// Every field of a person, in the order of PersonField.
inline constexpr std::array<PersonFieldInfo, 8> PersonFields{{
    {PersonField::Name, FieldKind::Text, "", "Name", true, "FN", &TMovrik::Name},
    {PersonField::Address, FieldKind::Lines, "Address", "Address", true, "ADR", nullptr,
     &TMovrik::AddressLines},
    {PersonField::Birthday, FieldKind::Birthday, "Birthday", "Birthday", true, "BDAY",
     &TMovrik::Birthday},
    {PersonField::Phones, FieldKind::List, "Phone", "Phone", true, "TEL", nullptr,
     &TMovrik::Phones},
    {PersonField::EMails, FieldKind::List, "EMail", "EMail", true, "EMAIL", nullptr,
     &TMovrik::EMails},
    {PersonField::WebAddresses, FieldKind::List, "HTTP", "HTTP", true, "URL", nullptr,
     &TMovrik::WebAddresses},
    {PersonField::Pictures, FieldKind::Pictures, "Picture", "", false, "PHOTO", nullptr,
     &TMovrik::Pictures},
    // The identifier of the vCard the person came from.
    {PersonField::Uid, FieldKind::Text, "UID", "", false, "UID", &TMovrik::Uid},
}};

constexpr const PersonFieldInfo& personField(PersonField field) {
    return PersonFields[static_cast<std::size_t>(field)];
}

static_assert(std::ranges::all_of(PersonFields,
                                  [](const PersonFieldInfo& info) {
                                      return &personField(info.field) == &info &&
                                             (info.text == nullptr) != (info.values == nullptr);
                                  }),
              "each field in its place, kept in one member of the person");

// The fields with value lines in the order a card file's section lists them, which stays
// as the first card files had it. UID comes last, so that older programs, which pass over
// keys they do not know, lose nothing else.
inline constexpr std::array<PersonField, 7> CardFileOrder{
    PersonField::Address,  PersonField::Phones,   PersonField::EMails, PersonField::WebAddresses,
    PersonField::Pictures, PersonField::Birthday, PersonField::Uid,
};

static_assert(std::ranges::all_of(PersonFields,
                                  [](const PersonFieldInfo& info) {
                                      return info.cardKey.empty() ==
                                             (std::ranges::count(CardFileOrder, info.field) == 0);
                                  }),
              "every field with a card file key has one place in a section");

// The fields the search offers, in the order it offers them.
inline constexpr auto SearchedFields = [] {
    std::array<PersonField, std::ranges::count_if(PersonFields, &PersonFieldInfo::searched)>
        searched{};
    std::size_t next = 0;
    for (const PersonFieldInfo& info : PersonFields) {
        if (info.searched)
            searched[next++] = info.field;
    }
    return searched;
}();

} // namespace movrik
