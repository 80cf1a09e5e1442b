#pragma once

#include "data/CardFileState.h"
#include "data/PersonList.h"
#include "data/PersonStore.h"
#include "data/Transfer.h"
#include "i18n/LangTexts.h"
#include "support/PlainPathResolver.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace movrik::test {

// A store, a person list and the transfer routines working in a temporary folder.
class TransferFixture : public ::testing::Test {
protected:
    TransferFixture() {
        texts.set("Attention", "Attention");
        texts.set("PersonAlreadyExists", "already exists");
        transfer.setRedraw([this] { ++redraws; });
    }

    // Lists the card file and loads every person in it, as start-up does, and keeps what
    // the load learnt about the file in cardFile.
    void loadWholeFile(const std::string& file) {
        transfer.LoadList(file);
        transfer.setTransferFilePath(file);
        transfer.SelectAllPersons();
        transfer.ProcessSelectedPersons(LoadMode);
        cardFile = transfer.cardFileState(file);
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> names;
        for (int i = 0; i < list.count(); ++i)
            names.push_back(list.name(i));
        return names;
    }

    std::vector<std::string> storeNames() const {
        std::vector<std::string> names;
        for (int n = 1; n <= store.PersonCount(); ++n)
            names.push_back(store.person(n).Name);
        return names;
    }

    int selectedCount() const { return list.selectedCount(); }

    TempDir dir;
    PlainPathResolver paths{dir.path()};
    PersonStore store;
    PersonList list;
    ScriptedDialogs dialogs;
    LangTexts texts;
    Transfer transfer{store, list, paths, dialogs, texts};
    CardFileState cardFile;
    int redraws = 0;
};

} // namespace movrik::test
