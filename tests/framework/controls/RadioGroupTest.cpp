// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TRadioGroup: buttons placed in columns, the user's choice and ItemIndex
// from code both raising OnClick, and the choice kept across item changes.
#include "framework/controls/RadioGroup.h"
#include "ControlsTestSupport.h"
#include <QGroupBox>
#include <QRadioButton>
#include <vector>

namespace {

class RadioGroupTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        group = new TRadioGroup(form);
        group->SetParent(form);
        group->SetBounds(10, 10, 200, 130);
        group->SetCaption(QStringLiteral("Alignment"));
        // The handler checks the sender and records ItemIndex as it stands when OnClick runs, so
        // the tests compare sequences of choices and also confirm that ItemIndex is already
        // updated at that moment.
        group->SetOnClick([this](TObject *s) {
            EXPECT_EQ(s, group);
            clicks.push_back(group->ItemIndex());
        });
        ShowForm();
    }
    // Clears first, so each call replaces the whole item list; each string becomes one button, in
    // order.
    void setItems(std::initializer_list<const char *> items)
    {
        group->Items()->Clear();
        for (const char *s : items)
            group->Items()->Add(QString::fromLatin1(s));
    }
    QRect button(int i) const { return group->Buttons(i)->geometry(); }
    int checkedCount() const
    {
        int n = 0;
        for (int i = 0; i < group->ButtonCount(); ++i)
            n += group->Buttons(i)->isChecked() ? 1 : 0;
        return n;
    }
    // Presses at x = 8, half way down the button, near its left edge. That point lies inside the
    // button for any column width the layout gives it.
    void clickButton(int i)
    {
        QRadioButton *b = group->Buttons(i);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }

    TRadioGroup *group = nullptr;
    std::vector<Integer> clicks;
};

TEST_F(RadioGroupTest, ButtonsFillColumnsTopToBottomThenLeftToRight)
{
    // perColumn is count / columns rounded up. For example, 7 items in 3 columns give 3 per
    // column, and 2 items in 5 columns give 1 per column, leaving the other columns empty.
    struct Case
    {
        int count, columns, perColumn;
    } cases[] = {{3, 1, 3}, {5, 2, 3}, {4, 4, 1}, {7, 3, 3}, {2, 5, 1}};
    for (const Case &c : cases) {
        group->Items()->Clear();
        for (int i = 0; i < c.count; ++i)
            group->Items()->Add(QStringLiteral("item %1").arg(i));
        group->SetColumns(c.columns);
        ASSERT_EQ(group->ButtonCount(), c.count);
        // The group's 200 pixels less 10 of frame are shared by the columns. Two columns give 190
        // / 2 = 95 each, so with 5 items and 3 per column, item 4 is in column 1 and has its left
        // at 8 + 95 = 103.
        const int width = (200 - 10) / c.columns;
        for (int i = 0; i < c.count; ++i) {
            const QRect r = button(i);
            EXPECT_EQ(r.left(), 8 + (i / c.perColumn) * width) << c.count << "/" << c.columns << " #" << i;
            EXPECT_EQ(r.width(), width);
            // i % perColumn is the row. Each button must share its top with the button in the same
            // row of the first column.
            EXPECT_EQ(r.top(), button(i % c.perColumn).top()) << "rows line up across columns";
            if (i % c.perColumn > 0) {
                // Within a column the rows touch, because QRect::bottom is top + height - 1.
                EXPECT_EQ(r.top(), button(i - 1).bottom() + 1) << "rows follow each other";
            }
            EXPECT_GT(r.top(), 8) << "below the caption";
            EXPECT_LE(r.bottom(), 130) << "inside the group";
            EXPECT_EQ(group->Buttons(i)->text(), QStringLiteral("item %1").arg(i));
        }
    }
    // Right-to-left: the first column stands at the right.
    group->SetColumns(2);
    group->SetBiDiMode(bdRightToLeft);
    EXPECT_GT(button(0).left(), button(group->ButtonCount() - 1).left());
    // Mirrored, the first column ends 8 pixels from the right edge. QRect::right is inclusive,
    // which gives 200 - 8 - 1 = 191.
    EXPECT_EQ(button(0).right(), 200 - 8 - 1);
    // Out-of-range column counts are clamped.
    group->SetColumns(0);
    // The column count is held between 1 and 16: 0 becomes 1 and 99 becomes 16.
    EXPECT_EQ(group->Columns(), 1);
    group->SetColumns(99);
    EXPECT_EQ(group->Columns(), 16);
}

TEST_F(RadioGroupTest, UserChoiceChecksOneButtonAndRaisesOnClick)
{
    setItems({"Left", "Center", "Right"});
    EXPECT_EQ(group->GroupBox()->title(), QStringLiteral("Alignment"));
    // A new group has no choice: ItemIndex is -1 and no button is checked.
    EXPECT_EQ(group->ItemIndex(), -1);
    EXPECT_EQ(checkedCount(), 0);

    clickButton(2);
    EXPECT_EQ(group->ItemIndex(), 2);
    EXPECT_EQ(clicks, std::vector<Integer>({2})) << "ItemIndex is already the new one in OnClick";
    clickButton(0);
    EXPECT_EQ(clicks, std::vector<Integer>({2, 0}));
    EXPECT_EQ(checkedCount(), 1);
    // The checked button again: nothing changes.
    clickButton(0);
    EXPECT_EQ(clicks, std::vector<Integer>({2, 0}));
    EXPECT_TRUE(group->Buttons(0)->isChecked());

    // The keyboard moves the choice as well.
    group->Buttons(0)->setFocus();
    // Arrow keys move the check from button 0 to button 1 and raise OnClick just as a mouse press
    // does.
    QTest::keyClick(group->Buttons(0), Qt::Key_Down);
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(clicks, std::vector<Integer>({2, 0, 1}));

    // Presses on the frame or the caption are no choice.
    QTest::mouseClick(group->Widget(), Qt::LeftButton, {}, QPoint(100, 3));
    QTest::mouseClick(group->Widget(), Qt::LeftButton, {}, QPoint(3, 120));
    EXPECT_EQ(clicks, std::vector<Integer>({2, 0, 1}));
}

TEST_F(RadioGroupTest, ItemIndexFromCodeRaisesOnClickWhenAButtonBecomesChecked)
{
    setItems({"Top", "Center", "Bottom"});
    // set is the value given to SetItemIndex, expected is the ItemIndex that results, and click
    // says whether exactly one OnClick must follow. OnClick follows only when a button becomes
    // newly checked.
    struct Step
    {
        Integer set, expected;
        bool click;
    } steps[] = {
        {1, 1, true},    // a new choice: as a user's click
        {1, 1, false},   // unchanged
        {-1, -1, false}, // none checked: nothing to report
        {9, 2, true},    // clamped to the last button
        {-7, -1, false}, // clamped to none
        {0, 0, true},
    };
    for (const Step &s : steps) {
        clicks.clear();
        group->SetItemIndex(s.set);
        EXPECT_EQ(group->ItemIndex(), s.expected) << s.set;
        EXPECT_EQ(clicks.size(), s.click ? 1u : 0u) << s.set;
        // After each step exactly one button is checked, or none when the result is -1.
        EXPECT_EQ(checkedCount(), s.expected >= 0 ? 1 : 0) << s.set;
        if (s.expected >= 0) {
            EXPECT_TRUE(group->Buttons(s.expected)->isChecked()) << s.set;
        }
    }
}

TEST_F(RadioGroupTest, ChangingTheItemsKeepsTheChoiceWhereItStillExists)
{
    setItems({"a", "b", "c", "d"});
    group->SetItemIndex(3);
    clicks.clear();

    // Put replaces a line's text in place; the button is relabelled and the choice stays at 3.
    group->Items()->Put(0, QStringLiteral("A"));
    EXPECT_EQ(group->Buttons(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(group->ItemIndex(), 3);

    group->Items()->Delete(3);
    EXPECT_EQ(group->ButtonCount(), 3);
    EXPECT_EQ(group->ItemIndex(), 2) << "the last line now";
    EXPECT_TRUE(group->Buttons(2)->isChecked());

    // After the Delete the items are A, b, c with choice 2 ("c"). Inserting at 0 gives new, A, b,
    // c. The choice keeps the number 2, which now labels "b", not "c".
    group->Items()->Insert(0, QStringLiteral("new"));
    EXPECT_EQ(group->ItemIndex(), 2) << "an index, not a line";
    EXPECT_TRUE(group->Buttons(2)->isChecked());
    EXPECT_EQ(checkedCount(), 1);

    group->Items()->Clear();
    EXPECT_EQ(group->ButtonCount(), 0);
    EXPECT_EQ(group->ItemIndex(), -1);
    // Put, Delete, Insert and Clear together added nothing to the click list.
    EXPECT_TRUE(clicks.empty()) << "item changes report no choice";

    // The new buttons work like the first ones.
    setItems({"x", "y"});
    // Buttons rebuilt after a Clear must be wired to OnClick like the first ones.
    clickButton(1);
    EXPECT_EQ(clicks, std::vector<Integer>({1}));
}

TEST_F(RadioGroupTest, FontAndCaptionReachTheWidgets)
{
    setItems({"one", "two"});
    group->Font()->SetSize(14);
    // Button fonts follow the group's font: after SetSize(14), a button's pixel size equals that
    // of the group font's handle.
    EXPECT_EQ(group->Buttons(1)->font().pixelSize(), group->Font()->Handle().pixelSize());
    const int rowHeight = button(1).top() - button(0).top();
    group->SetHeight(200);
    // Rows are spread over the group's height, so a taller group puts more distance between them.
    EXPECT_GT(button(1).top() - button(0).top(), rowHeight) << "rows share the new height";
    group->SetCaption(QStringLiteral("Vertical alignment"));
    EXPECT_EQ(group->GroupBox()->title(), QStringLiteral("Vertical alignment"));
}

// The handler destroys every button, including the one whose click is being handled. The group
// must survive this and accept new items and clicks afterwards.
TEST_F(RadioGroupTest, OnClickMayReplaceTheItemsOfTheButtonJustClicked)
{
    setItems({"a", "b", "c"});
    group->SetOnClick([this](TObject *) {
        if (group->ItemIndex() == 2)
            group->Items()->Clear();
    });
    clickButton(2);
    Drain();
    EXPECT_EQ(group->ButtonCount(), 0);
    EXPECT_EQ(group->ItemIndex(), -1);
    setItems({"x"});
    clickButton(0);
    EXPECT_EQ(group->ItemIndex(), 0);
}

} // namespace
