#pragma once

#include <filesystem>
#include <string>

class QObject;
class QToolButton;

namespace movrik {

class StoredPaths;
class TForm1;
struct ProgramState;
struct TMovrik;

// The picture commands of the card: add, delete and change a picture of the shown person,
// copy the shown picture into the photo folder or delete it there, and show it at its
// natural size. Each command that changes a picture list marks the card as changed.
class PhotoCommands {
public:
    PhotoCommands(TForm1& window, ProgramState& state, const StoredPaths& paths);

    // Add, delete or change: the command of the picture button given (its menu item runs
    // it too).
    void bPhoto_Click(QToolButton* button);
    // Copy into the photo folder (bPhotoCopy2PHOTO) or delete from it (bPhotoDel2PHOTO).
    void bPHOTOClick(QObject* sender);
    // The picture the card shows, at its natural size in the auxiliary dialog.
    void ShowNatural();

private:
    void deletePicture(TMovrik& person, std::size_t position);
    void addOrChangePicture(QToolButton* button, TMovrik& person, std::size_t position);
    // These return false when the user said No, which ends the command without a redraw.
    bool copyIntoPhotoFolder(std::string& entry);
    bool deleteFromPhotoFolder(const std::string& entry);

    // Deletes a file the user agreed to delete; a refusal is reported, naming the file.
    // Returns whether the file is gone.
    bool deleteAgreed(const std::filesystem::path& file);
    // The question before a file may be deleted names the file in full.
    std::string aboutFile(const std::filesystem::path& file, const char* textKey) const;

    TForm1& window_;
    ProgramState& state_;
    const StoredPaths& paths_;
};

} // namespace movrik
