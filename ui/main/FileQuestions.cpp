/*
 * Builds the questions asked before a card file is taken over, merged into or thinned by deletion,
 * each with No as the default button. The counts in each question come from the names the transfer
 * reads from the file. When that read throws FileError the count shows as a question mark and the
 * user is still asked. A card file that does not exist, or an empty selection for deletion, loses
 * nothing, so those cases return true without asking.
 */
#include "FileQuestions.h"

#include "platform/Dialogs.h"
#include "platform/FileError.h"
#include "platform/TextFile.h"
#include "platform/qt/StoredPaths.h"
#include "state/ProgramState.h"

#include <set>
#include <vector>

namespace movrik {

namespace {

constexpr std::string_view LineBreak = "\r\n";
// Stands for a count of persons of a file that could not be read.
constexpr std::string_view UnknownCount = "?";

// Counts the rows marked selected; an empty list gives 0.
int selectedCount(const PersonList& list) {
    int selected = 0;
    for (int i = 0; i < list.count(); ++i)
        selected += list.isSelected(i) ? 1 : 0;
    return selected;
}

} // namespace

bool FileQuestions::exists(const std::string& cardFile) const {
    return fileExists(paths_.resolve(cardFile));
}

bool FileQuestions::agreed(const std::string& question) {
    return state_.dialogs.askYesNo(state_.texts.text("Attention"), question, Answer::No) ==
           Answer::Yes;
}

bool FileQuestions::mayTakeNameOf(const std::string& cardFile) {
    if (!exists(cardFile))
        return true;
    std::string count(UnknownCount);
    try {
        count = std::to_string(state_.transfer.namesInFile(cardFile).size());
    } catch (const FileError&) {
        // Asked all the same: the file is there, whatever it holds.
    }
    return agreed(cardFile + std::string(LineBreak) +
                  state_.texts.text(OwnText::NewFileExists, {count}));
}

bool FileQuestions::maySaveSelectedInto(const std::string& cardFile) {
    if (!exists(cardFile))
        return true;
    std::string held(UnknownCount);
    std::string replaced(UnknownCount);
    try {
        const std::vector<std::string> names = state_.transfer.namesInFile(cardFile);
        // A set lets each selected name be looked up quickly, and the transparent comparator
        // accepts any string type. Example: file names A, B, C with B and D selected gives held 3
        // and replaced 1. Duplicate names in the file count once here, but every one of them
        // counts in held.
        const std::set<std::string, std::less<>> inFile(names.begin(), names.end());
        const PersonList& list = state_.personList;
        int same = 0;
        for (int i = 0; i < list.count(); ++i)
            same += list.isSelected(i) && inFile.contains(list.name(i)) ? 1 : 0;
        held = std::to_string(names.size());
        replaced = std::to_string(same);
    } catch (const FileError&) {
        // The save reports the file that cannot be read.
    }
    return agreed(cardFile + std::string(LineBreak) +
                  state_.texts.text(OwnText::SaveIntoExisting, {held, replaced}));
}

bool FileQuestions::mayDeleteSelected() {
    const int selected = selectedCount(state_.personList);
    if (selected == 0)
        return true;
    return agreed(state_.texts.text(OwnText::DeleteGroup, {std::to_string(selected)}));
}

} // namespace movrik
