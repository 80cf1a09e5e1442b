/*
 * Tests loading and saving card files against a temporary directory, a person store, a selection
 * list and scripted dialogs, all supplied by TransferFixture. A load reads bracketed sections into
 * the store and asks before it replaces a person the store already holds. A save writes the
 * selected persons into a file, keeps the other sections' bytes and replaces the file whole. Each
 * test writes its input files and drives the transfer by listing, selecting and
 * ProcessSelectedPersons or the whole-file helpers. It then checks the store, the file bytes, the
 * selection, the redraw count and the questions asked.
 */
#include "platform/FileError.h"
#include "support/FileSizeLimit.h"
#include "support/TransferFixture.h"

#include <algorithm>

namespace movrik {
namespace {

using test::readBytes;
using Strings = std::vector<std::string>;

// Adds nothing to the fixture; it only gives these tests their suite name.
class TransferTest : public test::TransferFixture {};

TEST_F(TransferTest, LoadsEveryPersonInFileOrderAndRedrawsOnce) {
    // Boris's section has no lines, so his lists must come out empty rather than keep anything
    // from Anna's section before it.
    dir.write("x.KVE", "[Anna]\r\nPhone=\"1\"\r\n[Boris]\r\n[Clara]\r\nEMail=\"c@x\"\r\n");
    loadWholeFile("x.KVE");
    EXPECT_EQ(storeNames(), (Strings{"Anna", "Boris", "Clara"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"1"});
    EXPECT_TRUE(store.person(2).Phones.empty());
    EXPECT_EQ(store.person(3).EMails, Strings{"c@x"});
    EXPECT_EQ(selectedCount(), 0);
    // Loading clears each entry's selection but leaves the entry in the list.
    EXPECT_EQ(listed(), (Strings{"Anna", "Boris", "Clara"})) << "entries stay in the list";
    // A file of three persons causes a single redraw, not one per person.
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(TransferTest, AnEmptyFileListsAndLoadsNothingAndDoesNotRedraw) {
    dir.write("x.KVE", "");
    loadWholeFile("x.KVE");
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(store.PersonCount(), 0);
    // With nothing loaded there is nothing to show, so the counter stays at zero.
    EXPECT_EQ(redraws, 0);
}

TEST_F(TransferTest, APrefixNameNeverReadsTheLongerNamesSection) {
    // "Ann" is a prefix of "Anna", and [Anna] comes first; the search must match the whole
    // bracketed name to reach Ann's own phone.
    dir.write("x.KVE", "[Anna]\r\nPhone=\"anna\"\r\n[Ann]\r\nPhone=\"ann\"\r\n");
    transfer.setTransferFilePath("x.KVE");
    transfer.LoadPerson("Ann");
    ASSERT_EQ(storeNames(), Strings{"Ann"});
    EXPECT_EQ(store.person(1).Phones, Strings{"ann"});
}

TEST_F(TransferTest, ARepeatedSectionIsListedAndLoadedOnceFromItsFirstSection) {
    // The store does not yet hold A when the file is read, so the second [A] raises no question
    // and its phone is never read.
    dir.write("x.KVE", "[A]\r\nPhone=\"first\"\r\n[B]\r\n[A]\r\nPhone=\"second\"\r\n");
    loadWholeFile("x.KVE");
    EXPECT_EQ(listed(), (Strings{"A", "B"}));
    EXPECT_EQ(storeNames(), (Strings{"A", "B"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"first"});
    EXPECT_TRUE(dialogs.shown().empty()) << "the file's own repetition asks nothing";
}

TEST_F(TransferTest, ImportAnsweredNoKeepsTheStoresPersonAndGoesOn) {
    dir.write("mine.KVE", "[A]\r\nPhone=\"mine\"\r\n");
    dir.write("other.KVE", "[B]\r\n[A]\r\nPhone=\"theirs\"\r\n[C]\r\n[D]\r\nPhone=\"d\"\r\n");
    loadWholeFile("mine.KVE");
    // This edit exists in the store only, so finding it afterwards proves that No left the record
    // untouched rather than reloading it.
    store.person(1).EMails = {"edited"};
    // A is the only known name, so one answer is enough; B, C and D are new and are appended after
    // A.
    dialogs.answer(Answer::No);
    loadWholeFile("other.KVE");
    EXPECT_EQ(storeNames(), (Strings{"A", "B", "C", "D"}));
    EXPECT_EQ(store.person(1).Phones, Strings{"mine"});
    EXPECT_EQ(store.person(1).EMails, Strings{"edited"});
    // D comes after the refused A in the file, so its data show the load went on past the refusal.
    EXPECT_EQ(store.person(4).Phones, Strings{"d"});
}

TEST_F(TransferTest, ReplacingKeepsThePersonsPlace) {
    dir.write("x.KVE", "[A]\r\n[B]\r\nPhone=\"old\"\r\n[C]\r\n");
    dir.write("y.KVE", "[B]\r\nEMail=\"new\"\r\n");
    loadWholeFile("x.KVE");
    dialogs.answer(Answer::Yes);
    // B is replaced at index 2, so the order stays A, B, C instead of B moving to the end.
    loadWholeFile("y.KVE");
    EXPECT_EQ(storeNames(), (Strings{"A", "B", "C"}));
    EXPECT_TRUE(store.person(2).Phones.empty()) << "the old data are cleared first";
    EXPECT_EQ(store.person(2).EMails, Strings{"new"});
}

TEST_F(TransferTest, QuestionsComeInListOrderBeforeTheFileIsRead) {
    dir.write("x.KVE", "[A]\r\n[B]\r\n");
    loadWholeFile("x.KVE");
    // Queued answers are taken in the order the questions are shown, so A gets No and B gets Yes.
    dialogs.answer(Answer::No);
    dialogs.answer(Answer::Yes);
    loadWholeFile("x.KVE");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    // The question text is the name, CRLF, then "already exists".
    EXPECT_EQ(dialogs.shown()[0].text, "A\r\nalready exists");
    EXPECT_EQ(dialogs.shown()[1].text, "B\r\nalready exists");

    // A name the store holds is asked about even when the file lacks its section; the
    // answer then changes nothing.
    dir.write("other.KVE", "");
    transfer.setTransferFilePath("other.KVE");
    dialogs.answer(Answer::Yes);
    transfer.LoadPerson("A");
    EXPECT_EQ(storeNames(), (Strings{"A", "B"}));
}

TEST_F(TransferTest, AnImportOfSeveralPersonsOffersAnAnswerForAllOfThem) {
    struct Case {
        Answer first;
        int questions;
        Strings phones; // of A, B and C afterwards
    };
    // YesToAll or NoToAll on the first question settles A, B and C at once, so only one question
    // is shown; a plain Yes leaves B and C to be asked, and both get No.
    const Case cases[] = {
        {Answer::YesToAll, 1, {"new", "new", "new"}},
        {Answer::NoToAll, 1, {"old", "old", "old"}},
        {Answer::Yes, 3, {"new", "old", "old"}}, // then No, No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.questions);
        // Each case starts from an empty store and a dialog script with nothing queued and nothing
        // shown.
        store.reset();
        dialogs = test::ScriptedDialogs{};
        dir.write("mine.KVE", "[A]\r\nPhone=\"old\"\r\n[B]\r\nPhone=\"old\"\r\n"
                              "[C]\r\nPhone=\"old\"\r\n");
        dir.write("other.KVE", "[A]\r\nPhone=\"new\"\r\n[B]\r\nPhone=\"new\"\r\n"
                               "[C]\r\nPhone=\"new\"\r\n[D]\r\n");
        loadWholeFile("mine.KVE");
        dialogs.answer(c.first);
        for (int i = 1; i < c.questions; ++i)
            dialogs.answer(Answer::No);
        loadWholeFile("other.KVE");
        ASSERT_EQ(dialogs.shown().size(), static_cast<std::size_t>(c.questions));
        EXPECT_EQ(dialogs.shown()[0].kind, "YesNoToAll");
        // The last question shown offers No as its default answer.
        EXPECT_EQ(dialogs.lastDefaultAnswer(), Answer::No);
        EXPECT_EQ(storeNames(), (Strings{"A", "B", "C", "D"}));
        EXPECT_EQ((Strings{store.person(1).Phones[0], store.person(2).Phones[0],
                           store.person(3).Phones[0]}),
                  c.phones);
        // Each replaced person and the new D count as loaded: YesToAll gives 3 + 1 = 4, NoToAll 0
        // + 1 = 1, and Yes, No, No 1 + 1 = 2.
        EXPECT_EQ(transfer.personsLoaded(), static_cast<int>(std::count(
                                                c.phones.begin(), c.phones.end(), "new")) + 1);
    }
}

TEST_F(TransferTest, SavingIntoAFileAddsEachSelectedNameOnceAfterWhatItHolds) {
    store.appendPerson("X");
    store.person(1).Phones = {"first"};
    // Two store entries share the name X; only the first one's data may reach the file.
    store.appendPerson("X");
    store.person(2).Phones = {"second"};
    dir.write("out.KVE", "[Old]\r\n");
    transfer.listStorePersons();
    transfer.SelectAllPersons();
    transfer.setTransferFilePath("out.KVE");
    transfer.ProcessSelectedPersons(SaveMode);
    // [Old] stays first, and X is written once with "first"; the second X's phone never appears.
    EXPECT_EQ(readBytes(dir / "out.KVE"), "[Old]\r\n[X]\r\nPhone=\"first\"\r\n");
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(redraws, 1);
}

// Saving persons into a card file that already holds some: a reader of the file must see
// exactly the saved persons' new data and every other person as before.
TEST_F(TransferTest, SavingIntoAFileLeavesEveryPersonReadable) {
    // Byte 26 comes right after the Old person's data and is followed by 300 more bytes, which the
    // save must carry over unchanged.
    const std::string early26 = "[Old]\r\nPhone=\"o\"\r\n\x1a" + std::string(300, 'j') + "\r\n";
    struct Case {
        const char* label;
        std::string before;
        std::string after;
    } cases[] = {
        {"a byte 26 and what follows it stay after the new section", early26,
         "[Old]\r\nPhone=\"o\"\r\n[A]\r\nPhone=\"new\"\r\n\x1a" + std::string(300, 'j') + "\r\n"},
        {"the person's section is replaced, the others kept byte for byte",
         "[B]\r\nodd line\n\r\n[A]\r\nPhone=\"old\"\r\nEMail=\"old\"\r\n[C]\r",
         "[B]\r\nodd line\n\r\n[A]\r\nPhone=\"new\"\r\n[C]\r"},
        {"only the first section of the name was ever read, and only it is replaced",
         "[A]\r\nPhone=\"old\"\r\n[A]\r\nPhone=\"shadowed\"\r\n",
         "[A]\r\nPhone=\"new\"\r\n[A]\r\nPhone=\"shadowed\"\r\n"},
    };
    // A, with the phone "new", is the only store person, so it is the one person saved in every
    // case.
    store.appendPerson("A");
    store.person(1).Phones = {"new"};
    for (const Case& c : cases) {
        dir.write("out.KVE", c.before);
        // The save clears the selection, so every case lists and selects the store again.
        transfer.listStorePersons();
        transfer.SelectAllPersons();
        transfer.setTransferFilePath("out.KVE");
        transfer.ProcessSelectedPersons(SaveMode);
        EXPECT_EQ(readBytes(dir / "out.KVE"), c.after) << c.label;
        // Exactly one entry in the directory: no temporary or backup file remains beside out.KVE.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
            << c.label << ": the file is written anew and renamed, with no copy left";
    }
}

TEST_F(TransferTest, SavePersonCreatesTheFileEvenForAnUnknownName) {
    transfer.setTransferFilePath("new.KVE");
    // The store holds no "nobody", yet the file is still created, with no bytes.
    transfer.SavePerson("nobody");
    EXPECT_TRUE(std::filesystem::exists(dir / "new.KVE"));
    EXPECT_EQ(readBytes(dir / "new.KVE"), "");
}

TEST_F(TransferTest, SaveCardFileWritesEveryPersonInStoreOrderOverTheOldFile) {
    const std::string original =
        "[Z]\r\nPhone=\"z\"\r\nAddress=\"moved\"\r\n[A]\r\n[Z]\r\nPhone=\"later\"\r\n";
    dir.write("x.KVE", original);
    loadWholeFile("x.KVE");
    transfer.SaveCardFile("x.KVE", cardFile);
    EXPECT_EQ(readBytes(dir / "x.KVE"), original)
        << "persons nobody changed keep their bytes, and the second [Z] stays unread in [A]";
    // Saving the whole card file also makes it the transfer path.
    EXPECT_EQ(transfer.TransferFilePath(), "x.KVE");

    store.person(2).Phones = {"a"};
    // Both persons are edited, so both are rewritten; Z's Address line now comes before Phone.
    store.person(1).Phones = {"z2"};
    transfer.SaveCardFile("x.KVE", cardFile);
    EXPECT_EQ(readBytes(dir / "x.KVE"), "[Z]\r\nAddress=\"moved\"\r\nPhone=\"z2\"\r\n"
                                        "[A]\r\nPhone=\"a\"\r\n[Z]\r\nPhone=\"later\"\r\n")
        << "an edited person is written in the program's order";

    store.empty();
    transfer.SaveCardFile("x.KVE", cardFile);
    EXPECT_TRUE(std::filesystem::exists(dir / "x.KVE"));
    EXPECT_EQ(readBytes(dir / "x.KVE"), "") << "an empty store leaves an empty card file";
}

TEST_F(TransferTest, SavingSelectedPersonsAsAFileReplacesItWithExactlyThem) {
    // The slash in the name is written into the brackets as it stands.
    store.appendPerson("A/B");
    store.person(1).Phones = {"1"};
    store.appendPerson("C");
    dir.write("one.KVE", "[Old]\r\n");
    transfer.listStorePersons();
    // Only index 0, A/B, is selected; C stays out of the file.
    list.setSelected(0, true);
    transfer.SaveSelectedPersonsAs("one.KVE");
    // [Old] is gone: save-as replaces the file's content instead of adding to it.
    EXPECT_EQ(readBytes(dir / "one.KVE"), "[A/B]\r\nPhone=\"1\"\r\n");
    EXPECT_EQ(selectedCount(), 0);
}

TEST_F(TransferTest, AFailedWholeFileSaveLeavesTheCardFileAsItWas) {
    std::string original;
    // Each section is about 26 bytes, so the 50 sections make a file far larger than the limit set
    // below.
    for (int i = 0; i < 50; ++i)
        original += "[P" + std::to_string(i) + "]\r\nPhone=\"0123456789\"\r\n";
    dir.write("x.KVE", original);
    loadWholeFile("x.KVE");
    store.person(1).Phones = {"changed"};
    {
        // The limit holds only inside these braces and makes the write throw partway through.
        test::FileSizeLimit diskFull(100);
        EXPECT_THROW(transfer.SaveCardFile("x.KVE", cardFile), FileError);
    }
    EXPECT_EQ(readBytes(dir / "x.KVE"), original);
    // All 50 loaded entries stay selected, because none was saved.
    EXPECT_EQ(selectedCount(), 50) << "no entry counts as saved";
    // The failed write leaves only the original file in the directory.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(TransferTest, AnUnreadableFileEndsTheTransferWithSelectionKept) {
    // A directory with a card-file name cannot be read as a file.
    std::filesystem::create_directory(dir / "folder.KVE");
    list.add("A");
    list.add("B");
    transfer.SelectAllPersons();
    transfer.setTransferFilePath("folder.KVE");
    try {
        transfer.ProcessSelectedPersons(LoadMode);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        // The error carries the full path under the test directory, not the relative name.
        EXPECT_EQ(error.path(), dir / "folder.KVE");
    }
    EXPECT_EQ(selectedCount(), 2);
    // The transfer ends at the error, before any person is handled, so there is no redraw.
    EXPECT_EQ(redraws, 0);
    EXPECT_THROW(transfer.LoadList("folder.KVE"), FileError);
    EXPECT_TRUE(listed().empty()) << "the list is emptied before the file is read";
}

TEST_F(TransferTest, OnlySelectedEntriesAreProcessed) {
    dir.write("x.KVE", "[A]\r\n[B]\r\n[C]\r\n");
    transfer.LoadList("x.KVE");
    transfer.setTransferFilePath("x.KVE");
    // Only index 1, B, is selected.
    list.setSelected(1, true);
    transfer.ProcessSelectedPersons(LoadMode);
    EXPECT_EQ(storeNames(), Strings{"B"});

    // Nothing selected: only the redraw.
    transfer.ProcessSelectedPersons(LoadMode);
    // The second run finds nothing selected and still redraws, bringing the count from 1 to 2.
    EXPECT_EQ(redraws, 2);

    // Deleting, and an unknown mode that only unselects.
    list.selectAll();
    // Mode 7 matches no known mode: the entries are only unselected and the store keeps B; this
    // run redraws a third time.
    transfer.ProcessSelectedPersons(static_cast<TransferMode>(7));
    EXPECT_EQ(selectedCount(), 0);
    EXPECT_EQ(storeNames(), Strings{"B"});
    list.selectAll();
    transfer.ProcessSelectedPersons(DeleteMode);
    EXPECT_EQ(store.PersonCount(), 0);
    // Deleting empties the store, and an empty store gets no redraw, so the count stays at 3.
    EXPECT_EQ(redraws, 3) << "an emptied store is not redrawn";
}

// Only saving writes: deleting, or loading with nothing selected, leaves no file behind
// at the transfer path.
TEST_F(TransferTest, ATransferThatSavesNothingCreatesNoFile) {
    store.appendPerson("A");
    transfer.setTransferFilePath("ghost.KVE");
    transfer.listStorePersons();
    // The entry is listed but not selected, so this load reads nothing.
    transfer.ProcessSelectedPersons(LoadMode);
    transfer.SelectAllPersons();
    transfer.ProcessSelectedPersons(DeleteMode);
    EXPECT_EQ(store.PersonCount(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "ghost.KVE"));
}

TEST_F(TransferTest, AtTheStoreLimitTheRestIsNotLoadedAndOneMessageSaysHowMany) {
    std::string file;
    // 1005 sections, five more than the store's Capacity of 1000.
    for (int i = 1; i <= 1005; ++i)
        file += "[P" + std::to_string(i) + "]\r\n";
    dir.write("big.KVE", file);
    loadWholeFile("big.KVE");
    EXPECT_EQ(store.PersonCount(), PersonStore::Capacity);
    EXPECT_EQ(store.person(1000).Name, "P1000");
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, "Message");
    EXPECT_NE(dialogs.shown()[0].text.find("big.KVE\r\n"), std::string::npos);
    // The one message names the file, then CRLF, and gives 1005 − 1000 = 5 as the number not
    // loaded.
    EXPECT_NE(dialogs.shown()[0].text.find(" 5 "), std::string::npos);
}

} // namespace
} // namespace movrik
