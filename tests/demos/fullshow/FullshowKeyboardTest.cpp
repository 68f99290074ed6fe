// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The advanced demo without a mouse: Tab reaches the cloud, whose first tag
// becomes the current one (announced to assistive technology and shown in
// the status bar); arrows walk the tags, Enter clicks (the increment of
// "Increment on click:" is added), Page Down turns the page and the page
// tabs follow.
#include "FullshowTestSupport.h"
#include "support/AccessibleSupport.h"

namespace {

class FullshowKeyboard : public FullshowWindow
{
protected:
    // Tab from the filter box until the cloud has the focus (false when it
    // never does).
    bool TabToCloud()
    {
        QApplication::setActiveWindow(form->Widget());
        form->edFilter->SetFocus();
        for (int i = 0; i < 40 && !form->WordSwarm->Focused(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return form->WordSwarm->Focused();
    }
    void Key(Qt::Key key) { QTest::keyClick(cloud(), key); }

    AccessibleSpy spy;
};

} // namespace

TEST_F(FullshowKeyboard, TabReachesTheCloudAndKeysWorkItsTags)
{
    EXPECT_TRUE(form->WordSwarm->TabStop());
    ASSERT_TRUE(TabToCloud());
    TWordSwarmItem *first = form->WordSwarm->HoverItem();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, form->WordSwarm->PageItems().front());
    EXPECT_EQ(panel(4), QStringLiteral("%1: %2").arg(first->Caption()).arg(first->Value()));
    QAccessibleInterface *list = AccessibleOf(form->WordSwarm);
    EXPECT_EQ(list->focusChild(), list->child(0));
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), first->Caption());

    Key(Qt::Key_Right);
    TWordSwarmItem *second = form->WordSwarm->HoverItem();
    ASSERT_NE(second, first);
    EXPECT_EQ(panel(4), QStringLiteral("%1: %2").arg(second->Caption()).arg(second->Value()));

    click(form->cbIncr);
    form->edIncr->SetText(QStringLiteral("5"));
    ASSERT_TRUE(TabToCloud());
    TWordSwarmItem *current = form->WordSwarm->HoverItem();
    ASSERT_NE(current, nullptr);
    const Int64 before = current->Value();
    Key(Qt::Key_Return);
    EXPECT_EQ(current->Value(), before + 5);
}

TEST_F(FullshowKeyboard, PageDownTurnsThePageAndThePageTabsFollow)
{
    if (form->WordSwarm->PageCount() < 2)
        click(form->sbHugeCSV);
    settle();
    ASSERT_GT(form->WordSwarm->PageCount(), 1);
    ASSERT_TRUE(TabToCloud());
    Key(Qt::Key_PageDown);
    EXPECT_EQ(form->WordSwarm->PageIndex(), 1);
    EXPECT_EQ(form->tsPages->TabIndex(), 1);
    EXPECT_TRUE(panel(0).startsWith(QStringLiteral("Page: 2/")));
    EXPECT_EQ(form->WordSwarm->HoverItem(), form->WordSwarm->PageItems().front());
    Key(Qt::Key_PageUp);
    EXPECT_EQ(form->tsPages->TabIndex(), 0);
}
