#pragma once

namespace movrik {

// The program: start-up, then the window message loop until the main window closes.
int runMovrik(int argc, char* argv[]);

} // namespace movrik
