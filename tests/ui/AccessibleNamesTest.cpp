/*
 * Starts the program headless in each shipped language and walks Qt's accessibility tree of the
 * main window and of every panel of the auxiliary dialog. It fails for any operable control a
 * screen reader could not name. A further test checks that the names, values and descriptions that
 * depend on the person and photo shown follow the name box and the photo slider. Each test gets
 * its own program folder from StartupFixture.
 */
#include "platform/TextFile.h"
#include "support/StartupFixture.h"
#include "support/TestPictures.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include <string>
#include <vector>

namespace movrik {
namespace {

// A control the user operates, which a screen reader must be able to name.
bool operable(QAccessible::Role role) {
    // Only roles a user acts on count; any other node is walked through for its children instead.
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
        return true;
    default:
        return false;
    }
}

using Names = std::vector<std::string>;

std::string describe(QAccessibleInterface* node) {
    const QObject* object = node->object();
    // A node without an object shows as ?, and the role is given as its number.
    return (object != nullptr ? object->objectName().toStdString() : std::string("?")) + " (role " +
           std::to_string(static_cast<int>(node->role())) + ")";
}

// Walks the shown part of the accessibility tree below node: every operable control
// without a name goes into unnamed, and every drop-down list named only by the value it
// holds. The entries of lists and boxes are their own business.
void collectUnnamed(QAccessibleInterface* node, Names& unnamed) {
    // Hidden nodes and their subtrees are skipped, so panels not on show are not checked; a window
    // must be shown to be walked at all.
    if (node == nullptr || node->state().invisible)
        return;
    if (operable(node->role())) {
        const QString name = node->text(QAccessible::Name).trimmed();
        // An empty name counts, and so does a combo box whose name equals its value, as its name
        // then says nothing beyond what it holds.
        if (name.isEmpty())
            unnamed.push_back(describe(node));
        else if (node->role() == QAccessible::ComboBox &&
                 name == node->text(QAccessible::Value).trimmed())
            unnamed.push_back(describe(node) + " named by its value");
        // Children of an operable control, such as list entries, are not walked.
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), unnamed);
}

Names unnamedIn(QWidget* window) {
    Names unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), unnamed);
    return unnamed;
}

// Each panel of the auxiliary dialog, with the command that opens it.
struct PanelOpening {
    const char* opener;
    const char* panel;
};

const PanelOpening Panels[] = {
    {"movrik_lib", "PanelLibrary"},           {"file_export_group", "PanelManipulation"},
    {"options_phone_edit", "PanelEdit"},      {"movrik_search", "PanelSearch"},
    {"options_natural_size", "PanelNatural"}, {"help_about", "PanelAbout"},
    {"movrik_regroup", "PanelReGroup"},       {"movrik_birthdays", "PanelBirthdays"},
};

// The program in a shipped language, on a card file of two persons with two photos each.
class AccessibleNamesTest : public test::StartupFixture,
                            public ::testing::WithParamInterface<const char*> {
protected:
    AccessibleNamesTest() {
        const std::string language = GetParam();
        // Copies the shipped language file into the program folder; the settings below name it
        // together with cards.KVE.
        writeInProgram(language, test::readBytes(std::filesystem::path(MOVRIK_RESOURCES_DIR) /
                                                 "lang" / language));
        writeInProgram("movrik.INI", "Movrik=\"cards.KVE\"\r\nLanguage=\"" + language + "\"\r\n");
        writeInProgram("anna.png", test::pictureBytes(test::cornerPicture(QSize(20, 20)), "PNG"));
        writeInProgram("boris.png", test::pictureBytes(test::cornerPicture(QSize(20, 20)), "PNG"));
        writeInProgram("Movrik.KVL", "Cards\r\n cards.KVE\r\n");
        startOn("[Anna]\r\nAddress=\"Main street 1\"\r\nBirthday=\"19710215\"\r\n"
                "Phone=\"123\"\r\nEMail=\"anna@example.org\"\r\nHTTP=\"example.org\"\r\n"
                "Picture=\"anna.png\"\r\nPicture=\"boris.png\"\r\n[Boris]\r\n");
        // Shown, because the walk skips invisible nodes.
        windows.form1->show();
        auto* names = inMain<QComboBox>("Name");
        names->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's
        // choice would send it, to bring up the first person.
        emit names->activated(0);
    }
};

TEST_P(AccessibleNamesTest, EveryControlOfTheMainWindowHasAName) {
    EXPECT_EQ(unnamedIn(windows.form1.get()), Names());
}

TEST_P(AccessibleNamesTest, EveryControlOfEachPanelHasAName) {
    for (const PanelOpening& row : Panels) {
        SCOPED_TRACE(row.panel);
        Names unnamed;
        bool opened = false;
        // The script receives the dialog, and opened shows afterwards whether it ran.
        windows.form2->setModalScript([&](TForm2& dialog) {
            opened = true;
            unnamed = unnamedIn(&dialog);
        });
        windows.form1->setDialogOpener(inMain<QAction>(row.opener));
        // After this call the script must have run, or opened stays false and the test fails for
        // this panel.
        windows.form1->SetFormSettings(inDialog(row.panel), 1, 1, 1, 1);
        EXPECT_TRUE(opened);
        EXPECT_EQ(unnamed, Names());
    }
}

TEST_P(AccessibleNamesTest, TellWhatChangesWithThePerson) {
    // Every other parameter is expected to read in Russian.
    const bool english = std::string(GetParam()) == "English.LNG";
    auto* image = inMain("Image");
    auto* names = inMain<QComboBox>("Name");
    const auto reader = [](QWidget* control, QAccessible::Text kind) {
        return QAccessible::queryAccessibleInterface(control)->text(kind);
    };
    EXPECT_EQ(reader(image, QAccessible::Description),
              english ? "Photo 1 of 2: anna.png" : "Фотография 1 из 2: anna.png");
    EXPECT_EQ(reader(inMain("tStatus"), QAccessible::Name),
              english ? "Person 1 of 2" : "Человек 1 из 2");
    EXPECT_EQ(reader(inMain("cPhone"), QAccessible::Name),
              english ? "Phone numbers: 1" : "Телефонов: 1");
    EXPECT_EQ(reader(names, QAccessible::Name),
              english ? "Name, Person 1 of 2" : "Имя, Человек 1 из 2");
    EXPECT_EQ(reader(names, QAccessible::Value), "Anna");
    EXPECT_EQ(reader(inMain("Phone"), QAccessible::Name), english ? "Phone" : "Телефон");
    EXPECT_EQ(reader(inMain("Phone"), QAccessible::Value), "123");

    // Slider values start at 0, so 1 is the second photo.
    inMain<QSlider>("PhotoBar")->setValue(1);
    EXPECT_EQ(reader(image, QAccessible::Description),
              english ? "Photo 2 of 2: boris.png" : "Фотография 2 из 2: boris.png");

    // The name box's name and value change events reach a reader only through the
    // platform's accessibility bridge, which the headless platform does not have.
    names->setCurrentIndex(1);
    // Boris has no fields and no pictures, so the photo description and the phone count fall to
    // none.
    emit names->activated(1);
    EXPECT_EQ(reader(image, QAccessible::Description), english ? "No photo" : "Нет фотографии");
    EXPECT_EQ(reader(names, QAccessible::Name),
              english ? "Name, Person 2 of 2" : "Имя, Человек 2 из 2");
    EXPECT_EQ(reader(names, QAccessible::Value), "Boris");
    EXPECT_EQ(reader(inMain("cPhone"), QAccessible::Name),
              english ? "Phone numbers: 0" : "Телефонов: 0");
}

INSTANTIATE_TEST_SUITE_P(ShippedLanguages, AccessibleNamesTest,
                         ::testing::Values("English.LNG", "Russian.LNG"), [](const auto& info) {
                             // Test names come from the parameter's first seven characters:
                             // English.LNG gives English, anything else Russian.
                             return std::string(info.param).substr(0, 7) == "English"
                                        ? std::string("English")
                                        : std::string("Russian");
                         });

} // namespace
} // namespace movrik
