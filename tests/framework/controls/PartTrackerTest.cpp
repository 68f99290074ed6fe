// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The part tracker on a small control with four square parts in a row,
// driven by real mouse and key events on the offscreen platform: the hot
// part follows the pointer and the keys, the cursor is swapped while a part
// is hot and given back afterwards, a part that goes away never stays hot,
// and the focused part is announced.
#include "framework/controls/PartTracker.h"
#include "ControlsTestSupport.h"
#include "framework/controls/KeyCodes.h"
#include "support/AccessibleSupport.h"
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

struct ProbePart
{
    String Name;
    TRect Rect;
    bool Reachable = true;
};

// Parts A, B, C, D of 20 x 20 pixels, 10 apart, from (10, 10) of the
// control; every change of the hot part is logged as "old>new".
class PartsProbe : public TGraphicControl
{
public:
    explicit PartsProbe(TComponent *owner) : TGraphicControl(owner)
    {
        for (int i = 0; i < 4; ++i)
            parts.push_back(std::make_unique<ProbePart>(
                ProbePart{QString(QChar('A' + i)), TRect{10 + 30 * i, 10, 30 + 30 * i, 30}}));
        hot.SetOnChange([this](ProbePart *old) {
            // The old part is looked at: a part freed while hot would be
            // caught here by the address sanitizer.
            log << QStringLiteral("%1>%2").arg(NameOf(old), NameOf(hot.Hot()));
            if (failChange)
                throw std::runtime_error("change handler failed");
        });
        hot.SetAccessibleIndex([this](ProbePart *part) { return IndexOf(part); });
    }

    static String NameOf(const ProbePart *part) { return part ? part->Name : QStringLiteral("-"); }
    Integer IndexOf(const ProbePart *part) const
    {
        for (size_t i = 0; i < parts.size(); ++i)
            if (parts[i].get() == part)
                return static_cast<Integer>(i);
        return -1;
    }
    ProbePart *PartAt(Integer x, Integer y) const
    {
        for (const auto &part : parts)
            if (PtInRect(part->Rect, TPoint{x, y}))
                return part.get();
        return nullptr;
    }
    // Frees part Index the way a control must: the tracker hears first.
    void RemovePart(size_t index)
    {
        hot.Removing(parts[index].get());
        parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(index));
    }

    std::vector<std::unique_ptr<ProbePart>> parts;
    TPartTracker<ProbePart *> hot{*this, nullptr};
    QStringList log;
    bool failChange = false;

protected:
    void MouseMove(TShiftState shift, Integer x, Integer y) override
    {
        TGraphicControl::MouseMove(shift, x, y);
        if (hot.HasHot() && PtInRect(hot.Hot()->Rect, TPoint{x, y}))
            return;
        hot.SetHot(PartAt(x, y), crHandPoint);
    }
    void CMMouseLeave() override
    {
        hot.ClearHot();
        TGraphicControl::CMMouseLeave();
    }
    void KeyDown(Word &key, TShiftState shift) override
    {
        TGraphicControl::KeyDown(key, shift);
        const TPartMove move = PartMoveForKey(key, shift, pfLeftToRight);
        if (move == pmNone || move == pmPress)
            return;
        key = 0;
        const Integer to = StepAlong(static_cast<Integer>(parts.size()), IndexOf(hot.Hot()), move,
                                     [this](Integer i) { return parts[static_cast<size_t>(i)]->Reachable; });
        hot.Focus(to >= 0 ? parts[static_cast<size_t>(to)].get() : nullptr, crHandPoint);
    }
    void DoEnter() override
    {
        TGraphicControl::DoEnter();
        hot.FocusEntered(
            [this] {
                const Integer first = StepAlong(static_cast<Integer>(parts.size()), -1, pmFirst);
                return first >= 0 ? parts[static_cast<size_t>(first)].get() : nullptr;
            },
            crHandPoint);
    }
    void DoExit() override
    {
        TGraphicControl::DoExit();
        hot.FocusLeft();
    }
};

class PartTrackerTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        probe = new PartsProbe(form);
        probe->SetParent(form);
        probe->SetBounds(10, 10, 140, 40);
        ShowForm();
        // The pointer starts outside the control. It passes over the control
        // first: a new window may have put it there without the toolkit
        // noticing it leave.
        QTest::mouseMove(form->Widget(), QPoint(250, 150));
        HoverGap();
        Hover(-1);
        probe->log.clear();
    }
    // Over part Index of the control; -1: outside the control.
    void Hover(int index)
    {
        if (index < 0) {
            QTest::mouseMove(form->Widget(), QPoint(250, 150));
            Drain();
            return;
        }
        const TRect r = probe->parts[static_cast<size_t>(index)]->Rect;
        QTest::mouseMove(probe->Widget(), QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }
    // Between parts A and B, inside the control.
    void HoverGap() { QTest::mouseMove(probe->Widget(), QPoint(35, 20)); }
    String HotName() const { return PartsProbe::NameOf(probe->hot.Hot()); }
    Qt::CursorShape Shape() const { return probe->Widget()->cursor().shape(); }
    void TakeFocus()
    {
        probe->SetTabStop(true);
        QApplication::setActiveWindow(form->Widget());
        probe->SetFocus();
        ASSERT_TRUE(probe->Focused());
    }
    void Key(Qt::Key key) { QTest::keyClick(probe->Widget(), key); }

    PartsProbe *probe = nullptr;
};

// ---------------------------------------------------------------- hover and cursor

struct HoverCase
{
    const char *name;
    TCursor ownCursor;     // the control's cursor before the pointer comes
    std::vector<int> path; // parts the pointer visits; -1 outside, -2 the gap between A and B
    QStringList log;       // the changes the control is told of
    TCursor cursorAfter;   // the control's cursor at the end
};

class PartTrackerHover : public PartTrackerTest, public ::testing::WithParamInterface<HoverCase>
{
};

TEST_P(PartTrackerHover, HotPartFollowsThePointerAndTheCursorComesBack)
{
    const HoverCase &c = GetParam();
    probe->SetCursor(c.ownCursor);
    for (const int step : c.path) {
        if (step == -2)
            HoverGap();
        else
            Hover(step);
        // While a part is hot the hover cursor shows, on the widget as well.
        if (probe->hot.HasHot()) {
            EXPECT_EQ(probe->Cursor(), crHandPoint) << c.name;
            EXPECT_EQ(Shape(), Qt::PointingHandCursor) << c.name;
        } else
            EXPECT_EQ(probe->Cursor(), c.ownCursor) << c.name;
    }
    EXPECT_EQ(probe->log, c.log) << c.name;
    EXPECT_EQ(probe->Cursor(), c.cursorAfter) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PartTrackerHover,
    ::testing::Values(
        HoverCase{"over one part and out", crDefault, {0, -1}, {"->A", "A>-"}, crDefault},
        HoverCase{"along the row", crCross, {0, 1, 2, 3, -1}, {"->A", "A>B", "B>C", "C>D", "D>-"}, crCross},
        HoverCase{"a part, the gap, back", crIBeam, {0, -2, 0, -1}, {"->A", "A>-", "->A", "A>-"}, crIBeam},
        HoverCase{"moving within the hot part tells nothing", crCross, {1, 1, 1}, {"->B"}, crHandPoint},
        HoverCase{"there and back", crCross, {0, 1, 0, -1}, {"->A", "A>B", "B>A", "A>-"}, crCross},
        HoverCase{"only the gap", crCross, {-2, -1}, {}, crCross}),
    [](const auto &info) { return std::to_string(info.index); });

TEST_F(PartTrackerTest, CursorSetWhileAPartIsHotIsTheOneGivenBack)
{
    probe->SetCursor(crCross);
    Hover(0);
    EXPECT_EQ(probe->hot.Cursor().Saved(), crCross);
    // The program changes the cursor while A is hot; the next part keeps it.
    probe->SetCursor(crIBeam);
    Hover(1);
    EXPECT_EQ(probe->Cursor(), crHandPoint);
    Hover(-1);
    EXPECT_EQ(probe->Cursor(), crIBeam);
}

// Two kinds of part share one cursor: handing the hover cursor from one to
// the other still gives the control's own cursor back at the end.
TEST_F(PartTrackerTest, TrackersSharingACursorGiveBackTheControlsOwn)
{
    probe->SetCursor(crCross);
    THoverCursor shared(*probe);
    TPartTracker<int> labels(*probe, -1, &shared);
    TPartTracker<int> pages(*probe, -1, &shared);
    pages.SetHot(2, crHandPoint);
    labels.SetHot(0, crHandPoint);
    labels.ClearHot();
    EXPECT_EQ(probe->Cursor(), crCross);
    pages.ClearHot();
    EXPECT_EQ(probe->Cursor(), crCross);
    EXPECT_EQ(&labels.Cursor(), &pages.Cursor());
}

// ---------------------------------------------------------------- parts that go away

struct RemovalCase
{
    const char *name;
    int hotBefore; // -1: none
    size_t removed;
    bool handlerFails;
    QStringList log; // told after the hover
    const char *hotAfter;
};

class PartTrackerRemoval : public PartTrackerTest, public ::testing::WithParamInterface<RemovalCase>
{
};

TEST_P(PartTrackerRemoval, APartThatGoesNeverStaysHot)
{
    const RemovalCase &c = GetParam();
    probe->SetCursor(crCross);
    Hover(c.hotBefore);
    probe->log.clear();
    probe->failChange = c.handlerFails;
    if (c.handlerFails)
        EXPECT_THROW(probe->RemovePart(c.removed), std::runtime_error) << c.name;
    else
        probe->RemovePart(c.removed);
    probe->failChange = false;
    EXPECT_EQ(probe->log, c.log) << c.name;
    EXPECT_EQ(HotName(), QString::fromLatin1(c.hotAfter)) << c.name;
    EXPECT_EQ(probe->Cursor(), c.hotAfter == QStringLiteral("-") ? crCross : crHandPoint) << c.name;
    // The pointer moving on finds the parts that are left.
    HoverGap();
    Hover(0);
    EXPECT_EQ(HotName(), probe->parts[0]->Name) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Parts, PartTrackerRemoval,
                         ::testing::Values(RemovalCase{"the hot part", 1, 1, false, {"B>-"}, "-"},
                                           RemovalCase{"another part", 1, 2, false, {}, "B"},
                                           RemovalCase{"with no part hot", -1, 0, false, {}, "-"},
                                           RemovalCase{
                                               "the hot part, the handler fails", 2, 2, true, {"C>-"}, "-"}),
                         [](const auto &info) { return std::to_string(info.index); });

TEST_F(PartTrackerTest, DropAndForgetTellNothing)
{
    probe->SetCursor(crCross);
    Hover(3);
    probe->log.clear();
    probe->hot.Drop();
    EXPECT_FALSE(probe->hot.HasHot());
    EXPECT_EQ(probe->Cursor(), crCross);
    Hover(-1);
    Hover(3);
    probe->log.clear();
    probe->hot.Forget();
    EXPECT_FALSE(probe->hot.HasHot());
    // Forget leaves the control alone, cursor included.
    EXPECT_EQ(probe->Cursor(), crHandPoint);
    EXPECT_TRUE(probe->log.isEmpty());
}

// ---------------------------------------------------------------- keys and steps

struct StepCase
{
    Integer count, current;
    TPartMove move;
    std::vector<bool> reachable; // empty: every part
    Integer expected;
};

class PartSteps : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(PartSteps, StepAlongStopsAtTheEdgesAndPassesOverUnreachableParts)
{
    const StepCase &c = GetParam();
    const Integer to = StepAlong(c.count, c.current, c.move, [&](Integer i) {
        return c.reachable.empty() || c.reachable[static_cast<size_t>(i)];
    });
    EXPECT_EQ(to, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PartSteps,
    ::testing::Values(StepCase{4, 1, pmNext, {}, 2}, StepCase{4, 1, pmPrevious, {}, 0},
                      // edges: no wrapping
                      StepCase{4, 3, pmNext, {}, -1}, StepCase{4, 0, pmPrevious, {}, -1},
                      // without a current part: the first / the last
                      StepCase{4, -1, pmNext, {}, 0}, StepCase{4, -1, pmPrevious, {}, 3},
                      StepCase{4, 7, pmNext, {}, 0}, StepCase{4, 1, pmFirst, {}, 0},
                      StepCase{4, 1, pmLast, {}, 3},
                      // unreachable parts are passed over, also by First / Last
                      StepCase{4, 0, pmNext, {true, false, true, true}, 2},
                      StepCase{4, -1, pmFirst, {false, false, true, false}, 2},
                      StepCase{4, -1, pmLast, {false, true, false, false}, 1},
                      StepCase{4, 2, pmNext, {true, true, true, false}, -1},
                      // an unreachable current part still counts as the place to step from
                      StepCase{4, 1, pmPrevious, {true, false, true, true}, 0},
                      // nothing reachable, nothing at all, and moves that are not along the line
                      StepCase{3, -1, pmFirst, {false, false, false}, -1}, StepCase{0, -1, pmNext, {}, -1},
                      StepCase{4, 1, pmNextLine, {}, -1}, StepCase{4, 1, pmPress, {}, -1}));

struct KeyCase
{
    Word key;
    TShiftState shift;
    TPartFlow flow;
    TPartMove expected;
};

class PartKeys : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(PartKeys, KeysAskForMovesAlongTheFlow)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(PartMoveForKey(c.key, c.shift, c.flow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PartKeys,
    ::testing::Values(
        KeyCase{VK_RIGHT, {}, pfLeftToRight, pmNext}, KeyCase{VK_LEFT, {}, pfLeftToRight, pmPrevious},
        KeyCase{VK_LEFT, {}, pfRightToLeft, pmNext}, KeyCase{VK_RIGHT, {}, pfRightToLeft, pmPrevious},
        KeyCase{VK_DOWN, {}, pfLeftToRight, pmNextLine}, KeyCase{VK_UP, {}, pfRightToLeft, pmPreviousLine},
        KeyCase{VK_DOWN, {}, pfTopToBottom, pmNext}, KeyCase{VK_UP, {}, pfTopToBottom, pmPrevious},
        KeyCase{VK_RIGHT, {}, pfTopToBottom, pmNextLine}, KeyCase{VK_LEFT, {}, pfTopToBottom, pmPreviousLine},
        KeyCase{VK_HOME, {}, pfTopToBottom, pmFirst}, KeyCase{VK_END, {}, pfRightToLeft, pmLast},
        KeyCase{VK_NEXT, {}, pfLeftToRight, pmNextPage}, KeyCase{VK_PRIOR, {}, pfLeftToRight, pmPreviousPage},
        KeyCase{VK_RETURN, {}, pfLeftToRight, pmPress}, KeyCase{VK_SPACE, {}, pfLeftToRight, pmPress},
        // Shift changes nothing; Ctrl and Alt belong to others
        KeyCase{VK_RIGHT, TShiftState{ssShift}, pfLeftToRight, pmNext},
        KeyCase{VK_RIGHT, TShiftState{ssCtrl}, pfLeftToRight, pmNone},
        KeyCase{VK_HOME, TShiftState{ssAlt}, pfLeftToRight, pmNone},
        KeyCase{Word('A'), {}, pfLeftToRight, pmNone}));

// The keyboard on the probe: the focus brings the first part, arrows step
// and stop at the edges, every step is announced as the focused part, and
// leaving takes the keyboard's part away.
TEST_F(PartTrackerTest, KeyboardStepsAndAnnouncesTheFocusedPart)
{
    AccessibleSpy spy;
    probe->parts[2]->Reachable = false;
    TakeFocus();
    // The part is announced after the control's own focus, on the next turn
    // of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AccessibleSpy::Children(QAccessible::Focus).empty(); }, 2000));
    EXPECT_EQ(HotName(), "A");
    for (const Qt::Key key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Home, Qt::Key_End})
        Key(key);
    EXPECT_EQ(probe->log, QStringList({"->A", "A>B", "B>D", "D>A", "A>D"}));
    // The first part on entering, then every step that moved; a step past
    // the edge moves nothing and tells nothing.
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Focus), (std::vector<int>{0, 1, 3, 0, 3}));
    EXPECT_EQ(probe->Cursor(), crHandPoint);

    probe->log.clear();
    auto *edit = Edit(form, "other");
    edit->SetFocus();
    EXPECT_FALSE(probe->hot.HasHot());
    EXPECT_EQ(probe->log, QStringList({"D>-"}));
    EXPECT_EQ(probe->Cursor(), crDefault);
}

TEST_F(PartTrackerTest, FocusKeepsThePointersPartAndAnnouncesIt)
{
    AccessibleSpy spy;
    Hover(1);
    TakeFocus();
    // The part is announced after the control's own focus, on the next turn
    // of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([] { return !AccessibleSpy::Children(QAccessible::Focus).empty(); }, 2000));
    EXPECT_EQ(HotName(), "B");
    EXPECT_EQ(AccessibleSpy::Children(QAccessible::Focus), std::vector<int>{1});
    // Losing the focus while the pointer is over the control keeps its part.
    auto *edit = Edit(form, "other");
    edit->SetFocus();
    EXPECT_EQ(HotName(), "B");
}

TEST_F(PartTrackerTest, SelectionAnnouncementsNameTheAccessiblePart)
{
    AccessibleSpy spy;
    ProbePart *c = probe->parts[2].get();
    probe->hot.AnnounceSelection(c);
    probe->hot.AnnounceSelection(nullptr);
    probe->hot.AnnounceSelectionChange(c, true);
    probe->hot.AnnounceSelectionChange(c, false);
    probe->hot.AnnounceSelectionChange(nullptr, true);
    std::vector<std::pair<QAccessible::Event, int>> seen;
    for (const AccessibleNote &n : AccessibleSpy::Notes())
        seen.emplace_back(n.Type, n.Child);
    EXPECT_EQ(seen, (std::vector<std::pair<QAccessible::Event, int>>{{QAccessible::Selection, 2},
                                                                     {QAccessible::SelectionWithin, -1},
                                                                     {QAccessible::SelectionAdd, 2},
                                                                     {QAccessible::SelectionRemove, 2},
                                                                     {QAccessible::SelectionWithin, -1}}));
}

} // namespace
