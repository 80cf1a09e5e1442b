#pragma once

#include "platform/Desktop.h"

#include <string>
#include <vector>

namespace movrik::test {

// A desktop that opens nothing and registers nothing: it records what it was asked.
class ScriptedDesktop : public Desktop {
public:
    void open(const std::string& uri) override { opened.push_back(uri); }
    void registerFileTypes() override { ++registrations; }

    std::vector<std::string> opened;
    int registrations = 0;
};

} // namespace movrik::test
