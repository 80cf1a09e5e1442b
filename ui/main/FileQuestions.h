#pragma once

#include <string>

namespace movrik {

class StoredPaths;
struct ProgramState;

// The questions asked before a command takes the name of a card file that exists, merges
// persons into one, or deletes persons of the store. Each names what would be lost, and No,
// its default, keeps everything as it is.
class FileQuestions {
public:
    FileQuestions(ProgramState& state, const StoredPaths& paths) : state_(state), paths_(paths) {}

    // A new card file named after a file that exists would replace that file at its first
    // save: whether the user agrees, told how many persons the file holds.
    bool mayTakeNameOf(const std::string& cardFile);
    // Saving the selected persons of PersonList into a card file that exists replaces its
    // persons of the same names: whether the user agrees, told how many those are.
    bool maySaveSelectedInto(const std::string& cardFile);
    // Whether the user agrees to delete the selected persons of PersonList from the store.
    bool mayDeleteSelected();

private:
    bool exists(const std::string& cardFile) const;
    bool agreed(const std::string& question);

    ProgramState& state_;
    const StoredPaths& paths_;
};

} // namespace movrik
