#pragma once

#include "platform/Desktop.h"

#include <string>
#include <vector>

namespace movrik::test {

// A desktop that opens nothing and registers nothing: it records what it was asked, and
// answers that a program took each address unless told otherwise.
class ScriptedDesktop : public Desktop {
public:
    bool open(const std::string& uri) override {
        opened.push_back(uri);
        return programFound;
    }
    void registerFileTypes() override { ++registrations; }

    bool programFound = true;
    std::vector<std::string> opened;
    int registrations = 0;
};

} // namespace movrik::test
