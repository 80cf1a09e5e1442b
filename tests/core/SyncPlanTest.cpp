// What one sync does with each person and card, decided from both sides.
#include "sync/SyncPlan.h"

#include <gtest/gtest.h>

namespace movrik {
namespace {

using A = SyncAction;

// One case holds both sides and the last sync's entries, plus the hrefs the server reported
// removed. expected lists the steps planSync must return, in order; each step's three indexes
// point into persons, entries and cards, and -1 means that side has none.
struct PlanCase {
    const char* what;
    std::vector<PlanPerson> persons;
    std::vector<PlanEntry> entries;
    std::vector<PlanCard> cards;
    std::vector<std::string> removed;
    std::vector<SyncStep> expected;
};

// Anna as the last sync left her: person hash p1, card hash c1, values v1.
const PlanEntry Anna{"anna", "anna.vcf", "p1", "c1"};
// AnnaAsBefore carries the entry's person hash p1, so nothing changed here; AnnaEdited carries p2
// and values v2.
const PlanPerson AnnaAsBefore{"anna", "Anna", "p1", "v1"};
const PlanPerson AnnaEdited{"anna", "Anna", "p2", "v2"};
// AnnaCardEdited carries hash c3 and values v3, unlike both the entry and AnnaEdited.
const PlanCard AnnaCardRewritten{"anna.vcf", "anna", "Anna", "c1", "v1"};
const PlanCard AnnaCardEdited{"anna.vcf", "anna", "Anna", "c3", "v3"};
const PlanCard AnnaCardLikeEdit{"anna.vcf", "anna", "Anna", "c2", "v2"};

TEST(SyncPlanTest, EachCaseOneStep) {
    // AnnaCardRewritten keeps the entry's card hash c1, so a listed card with that hash counts as
    // unchanged there. AnnaCardLikeEdit has a new hash c2 but values v2, the same as AnnaEdited's,
    // which is how an edit made alike on both sides is told from a conflict. A person or card left
    // out of its list, with no href in removed, counts as unchanged on that side.
    const std::vector<PlanCase> cases = {
        {"nothing changed", {AnnaAsBefore}, {Anna}, {}, {}, {}},
        {"changed here", {AnnaEdited}, {Anna}, {}, {}, {{A::UploadChanged, 0, 0, -1}}},
        {"changed here, the card only rewritten",
         {AnnaEdited},
         {Anna},
         {AnnaCardRewritten},
         {},
         {{A::UploadChanged, 0, 0, 0}}},
        {"changed there",
         {AnnaAsBefore},
         {Anna},
         {AnnaCardEdited},
         {},
         {{A::DownloadChanged, 0, 0, 0}}},
        {"the server rewrote the card or gave a new ETag: no change",
         {AnnaAsBefore},
         {Anna},
         {AnnaCardRewritten},
         {},
         {{A::Refresh, 0, 0, 0}}},
        {"changed on both sides",
         {AnnaEdited},
         {Anna},
         {AnnaCardEdited},
         {},
         {{A::Conflict, 0, 0, 0}}},
        {"changed alike on both sides (a sync cut off after the upload)",
         {AnnaEdited},
         {Anna},
         {AnnaCardLikeEdit},
         {},
         {{A::Refresh, 0, 0, 0}}},
        {"deleted here", {}, {Anna}, {}, {}, {{A::DeleteThere, -1, 0, -1}}},
        {"deleted here, changed there: restored here",
         {},
         {Anna},
         {AnnaCardEdited},
         {},
         {{A::DownloadNew, -1, 0, 0}}},
        {"deleted there", {AnnaAsBefore}, {Anna}, {}, {"anna.vcf"}, {{A::DeleteHere, 0, 0, -1}}},
        {"deleted there, changed here: uploaded again",
         {AnnaEdited},
         {Anna},
         {},
         {"anna.vcf"},
         {{A::UploadNew, 0, 0, -1}}},
        {"deleted on both sides", {}, {Anna}, {}, {"anna.vcf"}, {{A::Forget, -1, 0, -1}}},
        {"new here", {AnnaAsBefore}, {}, {}, {}, {{A::UploadNew, 0, -1, -1}}},
        {"new there", {}, {}, {AnnaCardEdited}, {}, {{A::DownloadNew, -1, -1, 0}}},
        {"first sync: the same UID and values",
         {AnnaEdited},
         {},
         {AnnaCardLikeEdit},
         {},
         {{A::Pair, 0, -1, 0}}},
        {"first sync: the same UID, other values",
         {AnnaEdited},
         {},
         {AnnaCardEdited},
         {},
         {{A::PairMerge, 0, -1, 0}}},
        {"first sync: the same name, no UID on the card",
         {{"x", "Boris", "p", "v"}},
         {},
         {{"b.vcf", "", "Boris", "c", "v"}},
         {},
         {{A::Pair, 0, -1, 0}}},
        {"first sync: UID goes before name",
         {{"x", "Boris", "p", "v"}, {"y", "Boris", "q", "w"}},
         {},
         {{"b.vcf", "y", "Boris", "c", "w"}, {"c.vcf", "", "Boris", "d", "v"}},
         {},
         {{A::Pair, 1, -1, 0}, {A::Pair, 0, -1, 1}}},
        {"a later sync pairs by UID (its own upload, cut off before the state was written)",
         {AnnaAsBefore, AnnaEdited},
         {{"other", "o.vcf", "p", "c"}},
         {AnnaCardRewritten},
         {},
         {{A::DeleteThere, -1, 0, -1}, {A::Pair, 0, -1, 0}, {A::UploadNew, 1, -1, -1}}},
        {"a later sync does not pair by name",
         {{"x", "Boris", "p", "v"}},
         {{"other", "o.vcf", "p", "c"}},
         {{"b.vcf", "", "Boris", "c", "v"}},
         {},
         {{A::DeleteThere, -1, 0, -1}, {A::DownloadNew, -1, -1, 0}, {A::UploadNew, 0, -1, -1}}},
        {"a card removed that was never paired", {}, {}, {}, {"x.vcf"}, {}},
    };
    // SCOPED_TRACE puts the case's text into every failure report, so a failing case is named in
    // the output.
    for (const PlanCase& each : cases) {
        SCOPED_TRACE(each.what);
        const std::vector<SyncStep> steps =
            planSync(each.persons, each.entries, each.cards, each.removed);
        // Checked first, and fatally, so the loop below never indexes past the end of either list.
        ASSERT_EQ(steps.size(), each.expected.size());
        // The steps are compared index by index, so planSync must return them in exactly the
        // listed order, not just the same set.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // Streaming i names the failing step's index within the case.
            EXPECT_EQ(steps[i].action, each.expected[i].action) << i;
            EXPECT_EQ(steps[i].person, each.expected[i].person) << i;
            EXPECT_EQ(steps[i].entry, each.expected[i].entry) << i;
            EXPECT_EQ(steps[i].card, each.expected[i].card) << i;
        }
    }
}

} // namespace
} // namespace movrik
