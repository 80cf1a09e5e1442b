#pragma once

#include "Settings.h"
#include "data/PersonList.h"
#include "data/PersonStore.h"
#include "data/Transfer.h"
#include "i18n/LangTexts.h"
#include "platform/Clock.h"
#include "platform/ProgramLocation.h"

#include <string>

namespace movrik {

class Dialogs;
class PathResolver;

// Everything the program keeps from start-up to its end, shared by both windows.
struct ProgramState {
    ProgramState(ProgramLocation programLocation, const PathResolver& resolver,
                 Dialogs& dialogBoxes, const Clock& today = systemClock())
        : location(std::move(programLocation)), dialogs(dialogBoxes), clock(today),
          transfer(store, personList, resolver, dialogBoxes, texts) {}

    const ProgramLocation location;
    Dialogs& dialogs;
    // Today's date, for the birthdays.
    const Clock& clock;
    // The card file named on the command line, absolute; empty when none was named.
    std::string StartupFile;
    Settings settings;
    PersonStore store;
    PersonList personList;
    LangTexts texts;
    Transfer transfer;
    // The picture of the shown person on the card: a position in its picture list.
    int CurrentPhoto = 0;
    // The store holds changes not yet written to the card file.
    bool CardModified = false;
};

} // namespace movrik
