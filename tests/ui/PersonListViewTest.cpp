/*
 * Checks that a ToggleListView over a PersonListModel shows the names of a PersonList decoded
 * through a code page, and that plain clicks and the Space key toggle single entries in the list
 * itself. The fixture fills the list with three names, the first given as raw windows-1251 bytes,
 * attaches the model and shows the view so that clicks land on laid-out rows. The tests drive the
 * view and read the selection back from the list. They also change the list directly and read
 * check state, the selected role and the background back through the model.
 */
#include "controls/ToggleListView.h"
#include "data/PersonList.h"
#include "platform/qt/CodePages.h"
#include "ui/dialog/PersonListModel.h"

#include <QAbstractItemModel>
#include <QGuiApplication>
#include <QPalette>
#include <QTest>

#include <gtest/gtest.h>

namespace movrik {
namespace {

class PersonListViewTest : public ::testing::Test {
protected:
    PersonListViewTest() {
        list.add("\xc0\xed\xed\xe0");
        list.add("Boris");
        list.add("Clara");
        // Resizing and showing the view lays its rows out, so visualRect gives places a simulated
        // click can reach.
        view.setModel(&model);
        view.resize(200, 200);
        view.show();
    }

    // Clicks the centre of the row's rectangle in viewport coordinates with no modifier keys, so
    // any keeping of other entries must come from the view itself.
    void click(int row) {
        const QRect place = view.visualRect(model.index(row));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, place.center());
    }

    // The model is built from list and codePages, so both are declared above it and exist before
    // it is initialised.
    CodePages codePages{"windows-1251"};
    PersonList list;
    PersonListModel model{list, codePages};
    ToggleListView view;
};

TEST_F(PersonListViewTest, ShowsTheNamesAndAClickTogglesOneEntry) {
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("Анна"));
    // Plain clicks toggle only the clicked row: row 1 on, row 2 on while row 1 stays, then row 1
    // off again; row 0 is never touched.
    click(1);
    EXPECT_TRUE(list.isSelected(1));
    click(2);
    EXPECT_TRUE(list.isSelected(1)) << "no Shift or Ctrl needed to keep the others";
    EXPECT_TRUE(list.isSelected(2));
    click(1);
    EXPECT_FALSE(list.isSelected(1));
    EXPECT_FALSE(list.isSelected(0));

    // Space toggles the current row, here row 0.
    view.setCurrentIndex(model.index(0));
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_TRUE(list.isSelected(0));
}

TEST_F(PersonListViewTest, AMarkedEntryIsCheckedNotOnlyColoured) {
    auto checkState = [&](int row) {
        return model.index(row).data(Qt::CheckStateRole).value<Qt::CheckState>();
    };
    EXPECT_EQ(checkState(1), Qt::Unchecked);
    // A click on the check mark itself toggles the entry once, as anywhere on the row.
    const QRect place = view.visualRect(model.index(1));
    // Eight pixels from the left edge is where the test places the check mark; if the click were
    // handled twice, the entry would end up unselected.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(place.left() + 8, place.center().y()));
    EXPECT_TRUE(list.isSelected(1));
    EXPECT_EQ(checkState(1), Qt::Checked);
    // A change made on the list, not through the view, must reach the model's check state.
    list.selectNone();
    EXPECT_EQ(checkState(1), Qt::Unchecked);
}

TEST_F(PersonListViewTest, FollowsTheListsOwnChanges) {
    list.selectAll();
    // Selected rows take the application palette's highlight brush as background; after selectNone
    // the background role holds no value at all, and clear empties the model's rows too.
    const QBrush highlight = QGuiApplication::palette().highlight();
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(model.index(row).data(ToggleListView::SelectedRole).toBool());
        EXPECT_EQ(model.index(row).data(Qt::BackgroundRole).value<QBrush>(), highlight);
    }
    list.selectNone();
    EXPECT_FALSE(model.index(0).data(Qt::BackgroundRole).isValid());
    list.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
} // namespace movrik
