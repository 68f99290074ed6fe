// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The tag cloud for screen readers and the keyboard, on the offscreen
// platform: the accessible tree read through Qt's interfaces (the tags of
// the current page as list items with their texts and states, the press
// action), the announcements, and real key events (walking a page, rows,
// pages, right-to-left, clicks) once TabStop lets the control take the focus.
#include "PaintTestSupport.h"
#include "framework/controls/StdControls.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/FormWriter.h"
#include "support/AccessibleSupport.h"
#include <QApplication>
#include <QStringList>

namespace {

class SwarmAccessTest : public PaintTestBase
{
protected:
    void SetUp() override
    {
        PaintTestBase::SetUp();
        ws->SetOnTagClick([this](TObject *, TWordSwarmItem *i) { events << "tag " + i->Caption(); });
        ws->SetOnClick([this](TObject *) { events << QStringLiteral("click"); });
        ws->SetOnHoverChange([this](TObject *, TWordSwarmItem *i) {
            events << "hover " + (i ? i->Caption() : QStringLiteral("-"));
        });
    }

    // n items w00, w01, ... of rising value in one layout pass.
    void AddWords(int n)
    {
        ws->Items()->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')));
            item->SetHint(QStringLiteral("hint %1").arg(i));
            item->SetValue(i + 1);
        }
        ws->Items()->EndUpdate();
    }
    // The captions of the current page in collection order.
    std::vector<QString> PageCaptions() const
    {
        std::vector<QString> out;
        for (TWordSwarmItem *item : ws->PageItems())
            out.push_back(item->Caption());
        return out;
    }
    void TakeFocus()
    {
        ws->SetTabStop(true);
        QApplication::setActiveWindow(form->Widget());
        ws->SetFocus();
        ASSERT_TRUE(ws->Focused());
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(ws->Widget(), Qt::Key(key), mods);
    }
    QString Current() const { return ws->HoverItem() ? ws->HoverItem()->Caption() : QString(); }
    QAccessible::State ChildState(int i) { return AccessibleOf(ws)->child(i)->state(); }

    AccessibleSpy spy;
    QStringList events;
};

} // namespace

TEST_F(SwarmAccessTest, TreeIsAListOfThePageTagsWithCaptionHintAndValue)
{
    ws->SetBounds(20, 20, 200, 90); // several pages
    AddWords(30);
    ASSERT_GT(ws->PageCount(), 1);
    QAccessibleInterface *list = AccessibleOf(ws);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->text(QAccessible::Description), QStringLiteral("Page 1 of %1").arg(ws->PageCount()));

    for (int page = 0; page < ws->PageCount(); ++page) {
        ws->SetPageIndex(page);
        const std::vector<QString> captions = PageCaptions();
        ASSERT_FALSE(captions.empty());
        EXPECT_EQ(ChildNames(ws), captions) << "page " << page;
    }
    ws->SetPageIndex(0);
    TWordSwarmItem *item = ws->PageItems()[2];
    QAccessibleInterface *child = list->child(2);
    EXPECT_EQ(child->role(), QAccessible::ListItem);
    // The value follows the hint in the description, which readers speak.
    EXPECT_EQ(child->text(QAccessible::Description), QStringLiteral("hint 2, value 3"));
    EXPECT_EQ(child->text(QAccessible::Value), QString::number(item->Value()));
    item->SetHint(QString());
    EXPECT_EQ(child->text(QAccessible::Description), QStringLiteral("value 3"));
    EXPECT_EQ(child->parent(), list);
    EXPECT_EQ(list->indexOfChild(child), 2);
    // Screen positions: the child's rectangle is the tag's, and hit testing
    // finds it there.
    const QRect r = child->rect();
    const QPoint origin = ws->Widget()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(r.topLeft() - origin, QPoint(item->ItemRect().Left, item->ItemRect().Top));
    EXPECT_EQ(list->childAt(r.center().x(), r.center().y()), child);
    EXPECT_EQ(list->child(list->childCount()), nullptr);
}

TEST_F(SwarmAccessTest, StatesFollowHoverSelectionAndEnabled)
{
    AddWords(5);
    TWordSwarmItem *w1 = Item(1), *w3 = Item(3);
    EXPECT_FALSE(ChildState(1).hotTracked);
    MoveTo(Centre(w1->TextRect()));
    EXPECT_TRUE(ChildState(1).hotTracked);
    EXPECT_FALSE(ChildState(0).hotTracked);
    LeaveControl();
    EXPECT_FALSE(ChildState(1).hotTracked);

    ws->SetSelectedItem(w3);
    EXPECT_TRUE(ChildState(3).selected);
    w1->SetSelected(true);
    EXPECT_TRUE(ChildState(1).selected);
    EXPECT_FALSE(ChildState(2).selected);
    EXPECT_TRUE(ChildState(2).selectable);
    // The announcements name the tags that changed.
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Selection), std::vector<int>{3});
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::SelectionAdd), std::vector<int>{1});
    w1->SetSelected(false);
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::SelectionRemove), std::vector<int>{1});

    EXPECT_FALSE(ChildState(0).disabled);
    ws->SetEnabled(false);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(ChildState(i).disabled) << i;
        // A disabled tag offers no press (a click would do nothing).
        EXPECT_TRUE(AccessibleOf(ws)->child(i)->actionInterface()->actionNames().isEmpty()) << i;
    }
}

// Tags outside the part of the control the form shows are not showing.
TEST_F(SwarmAccessTest, TagsOutOfSightAreOffscreen)
{
    AddWords(40);
    ASSERT_EQ(ws->PageCount(), 1);
    ws->SetLeft(-300); // the left part of the control lies beyond the form
    QAccessibleInterface *list = AccessibleOf(ws);
    int hidden = 0, shown = 0;
    for (int i = 0; i < list->childCount(); ++i) {
        const TRect r = ws->PageItems()[static_cast<size_t>(i)]->ItemRect();
        const bool out = r.Right + ws->Left() <= 0;
        const bool in = r.Left + ws->Left() >= 0;
        if (out) {
            EXPECT_TRUE(ChildState(i).offscreen) << i;
            ++hidden;
        } else if (in) {
            EXPECT_FALSE(ChildState(i).offscreen) << i;
            ++shown;
        }
    }
    EXPECT_GT(hidden, 0);
    EXPECT_GT(shown, 0);
}

TEST_F(SwarmAccessTest, PressDoesWhatAClickDoesOnce)
{
    AddWords(5);
    // A real click: the pointer comes over the tag, then press and release.
    MoveTo(Centre(Item(2)->TextRect()));
    QTest::mouseClick(ws->Widget(), Qt::LeftButton, {},
                      QPoint(Centre(Item(2)->TextRect()).X, Centre(Item(2)->TextRect()).Y));
    const QStringList byMouse = events;
    EXPECT_EQ(byMouse, QStringList({"hover w02", "tag w02", "click"}));
    LeaveControl();
    events.clear();

    PressChild(ws, 2);
    EXPECT_EQ(events, byMouse);
    events.clear();
    PressChild(ws, 2); // the tag is the hover item already
    EXPECT_EQ(events, QStringList({"tag w02", "click"}));

    // A disabled control does nothing.
    events.clear();
    ws->SetEnabled(false);
    PressChild(ws, 4);
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
}

TEST_F(SwarmAccessTest, PageChangesAreAnnounced)
{
    ws->SetBounds(20, 20, 200, 90);
    AddWords(30);
    ASSERT_GT(ws->PageCount(), 2);
    AccessibleSpy::Clear();
    ws->SetPageIndex(1);
    EXPECT_EQ(AccessibleSpy::Count(QAccessible::ObjectReorder), 1);
    EXPECT_EQ(AccessibleSpy::Count(QAccessible::DescriptionChanged), 1);
    EXPECT_EQ(AccessibleOf(ws)->text(QAccessible::Description),
              QStringLiteral("Page 2 of %1").arg(ws->PageCount()));
    AccessibleSpy::Clear();
    ws->SetPageIndex(ws->PageCount()); // ignored: nothing to announce
    EXPECT_TRUE(AccessibleSpy::Notes().empty());
}

TEST_F(SwarmAccessTest, TabStopIsOffByDefaultAndTabReachesTheCloudOnceOn)
{
    auto *before = new TEdit(form.get());
    before->SetParent(form.get());
    before->SetBounds(0, 0, 15, 15);
    AddWords(5);
    EXPECT_FALSE(ws->TabStop());
    QApplication::setActiveWindow(form->Widget());
    before->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(ws->Focused());
    EXPECT_TRUE(events.isEmpty());

    ws->SetTabStop(true);
    before->SetFocus();
    AccessibleSpy::Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ws->Focused());
    // Reached by the keyboard, the first tag is the current one, announced
    // as the focused child.
    EXPECT_EQ(Current(), QStringLiteral("w00"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !AccessibleSpy::Children(QAccessible::Focus).empty(); }));
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Focus).back(), 0);
    EXPECT_EQ(AccessibleOf(ws)->focusChild(), AccessibleOf(ws)->child(0));
    EXPECT_TRUE(ChildState(0).focused);

    // Leaving takes the keyboard's tag away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(ws->Focused());
    EXPECT_EQ(ws->HoverItem(), nullptr);
}

TEST_F(SwarmAccessTest, ArrowWalkVisitsEveryTagOfThePageOnceInReadingOrder)
{
    AddWords(40);
    ASSERT_EQ(ws->PageCount(), 1);
    ASSERT_GT(ws->RowCount(), 2);
    TakeFocus();
    const std::vector<QString> page = PageCaptions();
    Key(Qt::Key_Home);
    std::vector<QString> walk{Current()};
    for (size_t i = 1; i < page.size() + 3; ++i) {
        Key(Qt::Key_Right);
        if (Current() != walk.back())
            walk.push_back(Current());
    }
    EXPECT_EQ(walk, page); // stops at the last tag
    Key(Qt::Key_Home);
    EXPECT_EQ(Current(), page.front());
    Key(Qt::Key_End);
    EXPECT_EQ(Current(), page.back());
    std::vector<QString> back{Current()};
    for (size_t i = 1; i < page.size(); ++i) {
        Key(Qt::Key_Left);
        back.push_back(Current());
    }
    EXPECT_EQ(back, std::vector<QString>(page.rbegin(), page.rend()));
}

TEST_F(SwarmAccessTest, UpAndDownGoToTheNearestTagOfTheNeighbouringRow)
{
    AddWords(40);
    TakeFocus();
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    TWordSwarmItem *from = ws->HoverItem();
    Key(Qt::Key_Down);
    TWordSwarmItem *below = ws->HoverItem();
    ASSERT_NE(below, from);
    EXPECT_GE(below->ItemRect().Top, from->ItemRect().Bottom);
    // No tag of the next row lies nearer (centre to centre, across).
    const int mid = from->ItemRect().Left + from->ItemRect().Right;
    for (TWordSwarmItem *item : ws->PageItems())
        if (item->ItemRect().Top == below->ItemRect().Top) {
            EXPECT_GE(std::abs(item->ItemRect().Left + item->ItemRect().Right - mid),
                      std::abs(below->ItemRect().Left + below->ItemRect().Right - mid))
                << item->Caption().toStdString();
        }
    Key(Qt::Key_Up);
    EXPECT_EQ(ws->HoverItem(), from);
    // Above the first row there is nothing: the tag stays.
    Key(Qt::Key_Up);
    EXPECT_EQ(ws->HoverItem(), from);
}

TEST_F(SwarmAccessTest, RightToLeftMirrorsLeftAndRight)
{
    ws->SetBiDiMode(bdRightToLeft);
    ws->SetFixedColWidth(50); // fixed columns are placed from the right
    AddWords(12);
    TakeFocus();
    Key(Qt::Key_Home);
    TWordSwarmItem *first = ws->HoverItem();
    Key(Qt::Key_Left);
    TWordSwarmItem *second = ws->HoverItem();
    ASSERT_NE(first, second);
    // Reading goes right to left: Left moves on along the row.
    EXPECT_LT(second->ItemRect().Left, first->ItemRect().Left);
    EXPECT_EQ(second->ItemRect().Top, first->ItemRect().Top);
    Key(Qt::Key_Right);
    EXPECT_EQ(ws->HoverItem(), first);
    // A whole walk with Left still visits every tag once.
    std::vector<QString> walk{Current()};
    for (size_t i = 1; i < PageCaptions().size(); ++i) {
        Key(Qt::Key_Left);
        walk.push_back(Current());
    }
    std::vector<QString> sorted = walk;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(walk.size(), PageCaptions().size());
}

TEST_F(SwarmAccessTest, PageKeysTurnPagesAndEnterAndSpaceClick)
{
    ws->SetBounds(20, 20, 200, 90);
    AddWords(30);
    const int pages = ws->PageCount();
    ASSERT_GT(pages, 2);
    int shows = 0;
    ws->SetOnShow([&](TObject *) { ++shows; });
    TakeFocus();
    Key(Qt::Key_PageDown);
    EXPECT_EQ(ws->PageIndex(), 1);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Current(), PageCaptions().front());
    Key(Qt::Key_PageUp);
    Key(Qt::Key_PageUp); // already on the first page
    EXPECT_EQ(ws->PageIndex(), 0);
    EXPECT_EQ(shows, 2);
    for (int i = 0; i < pages + 2; ++i)
        Key(Qt::Key_PageDown);
    EXPECT_EQ(ws->PageIndex(), pages - 1);

    Key(Qt::Key_Home);
    events.clear();
    Key(Qt::Key_Return);
    Key(Qt::Key_Space);
    const QString tag = "tag " + Current();
    EXPECT_EQ(events, QStringList({tag, "click", tag, "click"}));
}

TEST_F(SwarmAccessTest, FocusedTagIsMarked)
{
    AddWords(5);
    ws->SetTabStop(true);
    auto *before = new TEdit(form.get());
    before->SetParent(form.get());
    before->SetBounds(0, 0, 15, 15);
    QApplication::setActiveWindow(form->Widget());
    before->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // the keyboard brings the focus
    ASSERT_TRUE(ws->Focused());
    TWordSwarmItem *item = ws->HoverItem();
    ASSERT_NE(item, nullptr);
    const TRect frame = item->HoverFrameRect();
    const QImage focused = Render();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_FALSE(ws->Focused());
    MoveTo(Centre(item->TextRect())); // the same look under the pointer, without the focus
    ASSERT_EQ(ws->HoverItem(), item);
    const QImage plain = Render();
    // The mark runs along the edge of the tag's hover frame.
    int marked = 0;
    for (int x = frame.Left; x < frame.Right; ++x)
        if (At(focused, x, frame.Top) != At(plain, x, frame.Top))
            ++marked;
    EXPECT_GT(marked, (frame.Right - frame.Left) / 2);
}

// Tabbing in, the reader hears the list first and the current tag last: the
// toolkit announces the widget's focus when the focus change is done (at the
// end of the Tab key's handling), so the tag's announcement waits for the
// events after it.
TEST_F(SwarmAccessTest, TabInAnnouncesTheCurrentTagAfterTheList)
{
    auto *before = new TEdit(form.get());
    before->SetParent(form.get());
    before->SetBounds(0, 0, 15, 15);
    AddWords(5);
    ws->SetTabStop(true);
    // The current tag, whatever the pointer did before.
    ws->SetHoverItem(Item(0));
    QApplication::setActiveWindow(form->Widget());
    before->SetFocus();
    AccessibleSpy::Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ws->Focused());
    EXPECT_EQ(AccessibleSpy::Count(QAccessible::Focus), 0);
    ASSERT_TRUE(QTest::qWaitFor([] { return AccessibleSpy::Count(QAccessible::Focus) > 0; }));
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Focus), std::vector<int>{0});
    EXPECT_EQ(LastNote(QAccessible::Focus).Name, QStringLiteral("w00"));

    // Gone before its turn, the control's focus announces nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ws->Focused());
    AccessibleSpy::Clear();
    before->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(AccessibleSpy::Count(QAccessible::Focus), 0);
}

// A tag is one accessible object for as long as it is shown, whatever its
// place among the page's tags; another tag at that place is another object,
// and the object of a tag no longer shown reads as invalid, never with the
// texts of the tag that took its place.
TEST_F(SwarmAccessTest, EachTagIsItsOwnObject)
{
    ws->SetBounds(20, 20, 200, 90);
    AddWords(30);
    ASSERT_GT(ws->PageCount(), 1);
    QAccessibleInterface *list = AccessibleOf(ws);
    const QAccessible::Id first = QAccessible::uniqueId(list->child(0));
    const QAccessible::Id second = QAccessible::uniqueId(list->child(1));
    EXPECT_EQ(QAccessible::uniqueId(list->child(0)), first);

    // A new tag placed first: the others keep their objects at their new
    // places, the new tag is a new object.
    TWordSwarmItem *fresh = ws->Items()->Insert(0);
    fresh->SetCaption(QStringLiteral("a-new"));
    ASSERT_EQ(ws->PageItems().front(), fresh);
    EXPECT_EQ(list->child(0)->text(QAccessible::Name), QStringLiteral("a-new"));
    EXPECT_NE(QAccessible::uniqueId(list->child(0)), first);
    EXPECT_NE(QAccessible::uniqueId(list->child(0)), second);
    EXPECT_EQ(QAccessible::uniqueId(list->child(1)), first);
    EXPECT_EQ(list->indexOfChild(QAccessible::accessibleInterface(first)), 1);

    // Another page: other tags, other objects; the old ones are gone.
    const QString before = list->child(1)->text(QAccessible::Name);
    ws->SetPageIndex(1);
    const QAccessible::Id there = QAccessible::uniqueId(list->child(1));
    EXPECT_NE(there, first);
    EXPECT_NE(list->child(1)->text(QAccessible::Name), before);
    QAccessibleInterface *old = QAccessible::accessibleInterface(first);
    EXPECT_TRUE(!old || (!old->isValid() && old->text(QAccessible::Name).isEmpty()));

    // A tag that goes away while shown leaves an invalid object until the
    // next layout lets go of it.
    ws->Items()->BeginUpdate();
    TWordSwarmItem *gone = ws->PageItems()[1];
    QAccessibleInterface *goneChild = list->child(1);
    delete gone;
    EXPECT_FALSE(goneChild->isValid());
    EXPECT_TRUE(goneChild->text(QAccessible::Name).isEmpty());
    ws->Items()->EndUpdate();
    EXPECT_EQ(QAccessible::accessibleInterface(there), nullptr);
}

// Page turns bring a new current tag, which the reader hears of as a new
// object with its own name (a reader keeps quiet about an object it has
// just spoken).
TEST_F(SwarmAccessTest, PageTurnsAnnounceTheNewCurrentTag)
{
    ws->SetBounds(20, 20, 200, 90);
    AddWords(30);
    ASSERT_GT(ws->PageCount(), 2);
    TakeFocus();
    struct Step
    {
        int Key;
        int Page;
    };
    const Step steps[] = {
        {Qt::Key_Home, 0}, {Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}};
    QAccessible::Id previous = 0;
    for (const Step &step : steps) {
        AccessibleSpy::Clear();
        Key(step.Key);
        ASSERT_EQ(ws->PageIndex(), step.Page);
        const AccessibleNote focus = LastNote(QAccessible::Focus);
        ASSERT_EQ(focus.Child, 0) << step.Key;
        EXPECT_EQ(focus.Name, PageCaptions().front()) << step.Key;
        EXPECT_NE(focus.Id, previous) << step.Key;
        EXPECT_EQ(AccessibleOf(ws)->focusChild(), QAccessible::accessibleInterface(focus.Id));
        previous = focus.Id;
    }
}

TEST(SwarmTabStopForm, WrittenOnlyWhenOnAndReadBack)
{
    RegisterWordSwarmClasses();
    TForm form(nullptr);
    auto *ws = new TWordSwarm(&form);
    ws->SetName(QStringLiteral("Cloud"));
    EXPECT_FALSE(WriteComponent(ws).contains(QStringLiteral("TabStop")));
    ws->SetTabStop(true);
    const String text = WriteComponent(ws);
    EXPECT_TRUE(text.contains(QStringLiteral("TabStop = True"))) << text.toStdString();
    TForm other(nullptr);
    auto *copy =
        dynamic_cast<TWordSwarm *>(ReadComponent(text, &other, nullptr, QStringLiteral("cloud.dfm")));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->TabStop());
}
