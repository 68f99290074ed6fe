// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// TEdit, TMemo, TButton, TCheckBox and TComboBox driven through their
// widgets with real events.
#include "framework/controls/Application.h"
#include "framework/controls/Dialogs.h"
#include "framework/controls/Form.h"
#include "framework/controls/StdCtrls.h"
#include "support/TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class StdControlsInput : public ::testing::Test
{
protected:
    // Each test gets a new form of 400x300 pixels. The form is shown so that the focus calls and
    // the key and mouse events sent with QTest can reach its widgets.
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        form->Show();
    }
    // The control is created with the form as its constructor argument and as its parent, then
    // placed at left/top with its default size. Tests keep the returned pointer and never delete
    // it themselves.
    template <class T> T *make(Integer left, Integer top)
    {
        auto *c = new T(form.get());
        c->SetParent(form.get());
        c->SetLeft(left);
        c->SetTop(top);
        return c;
    }
    std::unique_ptr<TForm> form;
};

// ---------------------------------------------------------------- TEdit

TEST_F(StdControlsInput, EditRaisesOnChangeOncePerChangeFromUserAndCode)
{
    // The counts trace one change per edit: typing "abc" is three keystrokes and gives 3,
    // SetText("xyz") gives 4, the same text again stays at 4, and Clear gives 5.
    TEdit *edit = make<TEdit>(10, 10);
    int changes = 0;
    String seen;
    edit->SetOnChange([&](TObject *) {
        ++changes;
        seen = edit->Text();
    });
    edit->SetFocus();
    QTest::keyClicks(edit->LineEdit(), QStringLiteral("abc"));
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(edit->Text(), QStringLiteral("abc"));
    EXPECT_EQ(seen, QStringLiteral("abc")); // Text() is current inside the handler

    edit->SetText(QStringLiteral("xyz"));
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(edit->LineEdit()->text(), QStringLiteral("xyz"));
    edit->SetText(QStringLiteral("xyz"));
    EXPECT_EQ(changes, 4) << "setting the same text is no change";
    edit->Clear();
    EXPECT_EQ(changes, 5);
    EXPECT_TRUE(edit->Text().isEmpty());
}

TEST_F(StdControlsInput, EditCharCaseConvertsTypedText)
{
    TEdit *edit = make<TEdit>(10, 10);
    // With ecUpperCase the mixed-case keystrokes "aBc" arrive as "ABC". This holds both through
    // Text and in the QLineEdit underneath.
    edit->SetCharCase(ecUpperCase);
    edit->SetFocus();
    QTest::keyClicks(edit->LineEdit(), QStringLiteral("aBc"));
    EXPECT_EQ(edit->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(edit->LineEdit()->text(), QStringLiteral("ABC"));
}

// ---------------------------------------------------------------- TMemo

TEST_F(StdControlsInput, MemoLinesCountTheWayTheTextReads)
{
    TMemo *memo = make<TMemo>(10, 10);
    // Each case gives the text to set, the Lines count it must give, and the last line, or nullptr
    // when there is none. "a\n" is one line because a final break ends a line instead of starting
    // one. "\n" is one empty line, "a\n\n" ends in an empty second line, and a lone "\r" in "x\ry"
    // also splits lines.
    struct Case
    {
        const char *text;
        int count;
        const char *last;
    } cases[] = {
        {"", 0, nullptr},       {"a", 1, "a"}, {"a\n", 1, "a"},  {"a\nb", 2, "b"},
        {"a\r\nb\r\n", 2, "b"}, {"\n", 1, ""}, {"a\n\n", 2, ""}, {"x\ry", 2, "y"},
    };
    for (const Case &c : cases) {
        memo->SetText(QString::fromUtf8(c.text));
        // SCOPED_TRACE labels any failure below with the input text, so a failing case of the
        // table can be told apart.
        SCOPED_TRACE(c.text);
        // ASSERT stops the test on a wrong count, so Get below never runs with an index the count
        // did not confirm.
        ASSERT_EQ(memo->Lines()->Count(), c.count);
        if (c.last) {
            EXPECT_EQ(memo->Lines()->Get(c.count - 1), QString::fromUtf8(c.last));
        }
    }
}

// Lines is a live view of the memo's document: Add, Insert, Put and Delete show up at once in
// Text.
TEST_F(StdControlsInput, MemoLinesEditTheDocument)
{
    TMemo *memo = make<TMemo>(10, 10);
    int changes = 0;
    memo->SetOnChange([&](TObject *) { ++changes; });
    TStrings *lines = memo->Lines();
    lines->Add(QStringLiteral("one"));
    lines->Add(QStringLiteral("two"));
    lines->Insert(0, QStringLiteral("zero"));
    EXPECT_EQ(memo->Text(), QStringLiteral("zero\none\ntwo"));
    lines->Put(1, QStringLiteral("ONE"));
    lines->Delete(2);
    EXPECT_EQ(memo->Text(), QStringLiteral("zero\nONE"));
    lines->Delete(0);
    EXPECT_EQ(memo->TextEdit()->toPlainText(), QStringLiteral("ONE"));
    // Add, Add, Insert, Put and Delete are five edits; the test only demands at least one OnChange
    // per edit.
    EXPECT_GE(changes, 5);
    // Only "ONE" is left, so Count is 1. Get(1) and Delete(-1) fall outside the list, and so does
    // Insert at 3; each of these throws EListError.
    EXPECT_THROW(lines->Get(1), EListError);
    EXPECT_THROW(lines->Delete(-1), EListError);
    EXPECT_THROW(lines->Insert(3, QStringLiteral("x")), EListError);

    // A text with a final line break gets the next line after it, not after
    // an empty one.
    memo->SetText(QStringLiteral("a\n"));
    lines->Add(QStringLiteral("b"));
    EXPECT_EQ(memo->Text(), QStringLiteral("a\nb"));
    // Clear leaves both no lines and an empty text, not one empty line.
    lines->Clear();
    EXPECT_EQ(lines->Count(), 0);
    EXPECT_TRUE(memo->Text().isEmpty());
}

// The set text splits into "a", "The" and " of", with no extra line from the final break. IndexOf
// matches whole lines regardless of case, so "the" gives 1 and " OF" gives 2.
TEST_F(StdControlsInput, MemoIndexOfComparesWholeLinesWithoutCase)
{
    TMemo *memo = make<TMemo>(10, 10);
    memo->Lines()->SetText(QStringLiteral("a\nThe\n of\n"));
    EXPECT_EQ(memo->Lines()->IndexOf(QStringLiteral("the")), 1);
    EXPECT_EQ(memo->Lines()->IndexOf(QStringLiteral("of")), -1) << "a leading blank is part of the line";
    EXPECT_EQ(memo->Lines()->IndexOf(QStringLiteral(" OF")), 2);
}

// "ab", Return and "c" are four keystrokes and give four changes. Return starts a second line, so
// Text reads "ab\nc". ssVertical shows up on the widget as ScrollBarAlwaysOn.
TEST_F(StdControlsInput, MemoTypingKeepsTextAndLinesCurrent)
{
    TMemo *memo = make<TMemo>(10, 10);
    memo->SetScrollBars(ssVertical);
    int changes = 0;
    memo->SetOnChange([&](TObject *) { ++changes; });
    memo->SetFocus();
    QTest::keyClicks(memo->TextEdit(), QStringLiteral("ab"));
    QTest::keyClick(memo->TextEdit(), Qt::Key_Return);
    QTest::keyClicks(memo->TextEdit(), QStringLiteral("c"));
    EXPECT_EQ(memo->Text(), QStringLiteral("ab\nc"));
    EXPECT_EQ(memo->Lines()->Count(), 2);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(memo->TextEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Both lines change here, from "Some\nWords" to "some\nwords", yet the whole-text SetText counts
// as a single OnChange.
TEST_F(StdControlsInput, MemoReplacingTheWholeTextIsOneChange)
{
    TMemo *memo = make<TMemo>(10, 10);
    memo->SetText(QStringLiteral("Some\nWords"));
    int changes = 0;
    memo->SetOnChange([&](TObject *) { ++changes; });
    memo->SetText(memo->Text().toLower());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(memo->Lines()->Get(1), QStringLiteral("words"));
}

// ---------------------------------------------------------------- TButton

TEST_F(StdControlsInput, ButtonClickRaisesOnClickExactlyOnce)
{
    // The caption reaches the QPushButton. OnClick gets the TButton as Sender, and it is raised
    // once for a mouse click and once for Space while focused. Once the button is disabled, a
    // click adds nothing.
    TButton *button = make<TButton>(10, 10);
    button->SetCaption(QStringLiteral("Parse"));
    EXPECT_EQ(button->PushButton()->text(), QStringLiteral("Parse"));
    int clicks = 0;
    button->SetOnClick([&](TObject *s) {
        EXPECT_EQ(s, button);
        ++clicks;
    });
    QTest::mouseClick(button->PushButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    button->SetFocus();
    QTest::keyClick(button->PushButton(), Qt::Key_Space);
    EXPECT_EQ(clicks, 2);
    button->SetEnabled(false);
    QTest::mouseClick(button->PushButton(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

// The exception thrown in the handler does not leave mouseClick; its message goes to the
// show-message handler instead. The old handler is put back before the asserts, so a failing
// ASSERT cannot leave the collector installed.
TEST_F(StdControlsInput, ErrorInAHandlerIsReportedAndTheProgramGoesOn)
{
    TButton *button = make<TButton>(10, 10);
    button->SetOnClick([](TObject *) { throw EFOpenError(QStringLiteral("Cannot open file \"x.csv\".")); });
    QStringList messages;
    TShowMessageHandler old = SetShowMessageHandler([&](const String &m) { messages << m; });
    QTest::mouseClick(button->PushButton(), Qt::LeftButton);
    SetShowMessageHandler(old);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Cannot open file \"x.csv\"."));
}

// ---------------------------------------------------------------- TCheckBox

TEST_F(StdControlsInput, CheckBoxCheckedFromCodeRaisesOnClickLikeAUserClick)
{
    // SetChecked from code raises OnClick only when the state changes, and the handler reads the
    // state it has just changed to.
    TCheckBox *box = make<TCheckBox>(10, 10);
    box->SetCaption(QStringLiteral("Use color levels"));
    std::vector<bool> seen;
    box->SetOnClick([&](TObject *) { seen.push_back(box->Checked()); });
    box->SetChecked(true);
    box->SetChecked(true);
    ASSERT_EQ(seen.size(), 1u) << "no change, no click";
    EXPECT_TRUE(seen[0]) << "the handler sees the new state";

    // The click lands 6 pixels from the left edge, halfway down the box. It turns the box back
    // off, which raises the second OnClick.
    QTest::mouseClick(box->CheckBox(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1]);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(box->CheckBox()->checkState(), Qt::Unchecked);
}

TEST_F(StdControlsInput, CheckBoxHandlersMayUncheckOtherBoxes)
{
    // Two exclusive boxes whose handlers call each other through Checked.
    TCheckBox *a = make<TCheckBox>(10, 10);
    TCheckBox *b = make<TCheckBox>(10, 40);
    a->SetChecked(true);
    int aClicks = 0, bClicks = 0;
    a->SetOnClick([&](TObject *) {
        ++aClicks;
        if (a->Checked())
            b->SetChecked(false);
    });
    b->SetOnClick([&](TObject *) {
        ++bClicks;
        if (b->Checked())
            a->SetChecked(false);
    });
    // Trace: the click checks b, and b's handler calls a->SetChecked(false). That raises a's
    // OnClick once, and since a is now unchecked it leaves b alone. The loop ends with one click
    // each.
    QTest::mouseClick(b->CheckBox(), Qt::LeftButton, {}, QPoint(6, b->Height() / 2));
    EXPECT_TRUE(b->Checked());
    EXPECT_FALSE(a->Checked());
    EXPECT_EQ(aClicks, 1);
    EXPECT_EQ(bClicks, 1);
}

// SetChecked between BeginLoading and Loaded stores the state without raising OnClick. After
// Loaded, changes raise it again.
TEST_F(StdControlsInput, CheckBoxRaisesNothingWhileLoading)
{
    TCheckBox *box = make<TCheckBox>(10, 10);
    int clicks = 0;
    box->SetOnClick([&](TObject *) { ++clicks; });
    box->BeginLoading();
    box->SetChecked(true);
    box->Loaded();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(box->Checked());
    box->SetChecked(false);
    EXPECT_EQ(clicks, 1);
}

// ---------------------------------------------------------------- TComboBox

TEST_F(StdControlsInput, DropDownListChoosesFromItsItemsOnly)
{
    // csDropDownList makes the combo not editable, and adding items selects none. SetItemIndex(7)
    // is out of range and gives -1 with empty text rather than an exception. SetText("Right")
    // selects the matching item, index 1. None of these code changes raise OnChange; the Down key
    // while focused moves from 1 to 2 and raises exactly one.
    TComboBox *combo = make<TComboBox>(10, 10);
    combo->SetStyle(csDropDownList);
    int changes = 0;
    combo->SetOnChange([&](TObject *) { ++changes; });
    combo->Items()->Add(QStringLiteral("Left"));
    combo->Items()->Add(QStringLiteral("Right"));
    combo->Items()->Add(QStringLiteral("Center"));
    EXPECT_FALSE(combo->ComboBox()->isEditable());
    EXPECT_EQ(combo->ItemIndex(), -1) << "adding items chooses none";
    combo->SetItemIndex(2);
    EXPECT_EQ(combo->Text(), QStringLiteral("Center"));
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_TRUE(combo->Text().isEmpty());
    combo->SetText(QStringLiteral("Right"));
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(changes, 0) << "changes from code raise nothing";

    combo->SetFocus();
    QTest::keyClick(combo->ComboBox(), Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
}

// During loading, ItemIndex 2 is kept even though no items exist yet. Loaded applies it once the
// three items are there, so "Center" is shown.
TEST_F(StdControlsInput, ComboItemIndexStoredBeforeItsItemsAppliesAtLoaded)
{
    TComboBox *combo = make<TComboBox>(10, 10);
    combo->BeginLoading();
    combo->SetStyle(csDropDownList);
    combo->SetItemIndex(2);
    combo->Items()->SetText(QStringLiteral("Left\nRight\nCenter"));
    combo->Loaded();
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->ComboBox()->currentText(), QStringLiteral("Center"));
}

TEST_F(StdControlsInput, ComboWheelWithoutFocusChangesNothing)
{
    TComboBox *combo = make<TComboBox>(10, 10);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText(QStringLiteral("a\nb\nc"));
    combo->SetItemIndex(0);
    // The vertical delta of -120 is one standard wheel notch downwards. It is sent straight to the
    // combo, which does not have the focus.
    QWheelEvent wheel(QPointF(5, 5), combo->ComboBox()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo->ComboBox(), &wheel);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

// The default style is editable. Typing "be" gives two changes, and Text returns the typed text,
// not the matching item "beta".
TEST_F(StdControlsInput, EditableComboReportsTypedText)
{
    TComboBox *combo = make<TComboBox>(10, 10);
    combo->Items()->SetText(QStringLiteral("alpha\nbeta"));
    int changes = 0;
    combo->SetOnChange([&](TObject *) { ++changes; });
    combo->SetFocus();
    QTest::keyClicks(combo->ComboBox()->lineEdit(), QStringLiteral("be"));
    EXPECT_EQ(combo->Text(), QStringLiteral("be"));
    EXPECT_EQ(changes, 2);
}

} // namespace
