// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Seeded random operations on a keyword index (labels, items, choices,
// pointer moves and clicks, sizes, positions and styles), checking after
// each one what must always hold: the chosen and hot indexes are valid, the
// chosen prefix decides exactly which items show, checked labels agree with
// the items, and the page number boxes lie within their row.
#include "KeyShelfTestSupport.h"
#include <limits>
#include <random>

namespace {

class MonkeyTest : public ShelfTest
{
protected:
    // Uses ASSERT, so the first failure returns from this helper only; the test loop checks
    // HasFatalFailure to stop.
    void CheckInvariants(int step)
    {
        SCOPED_TRACE(step);
        const Integer count = ks->LabelCount();
        // -1 means no choice; with no labels only -1 passes.
        ASSERT_GE(ks->SelectedIndex(), -1);
        ASSERT_LT(ks->SelectedIndex(), count);
        ASSERT_GE(ks->HotLabel(), -1);
        ASSERT_LT(ks->HotLabel(), count);
        if (ks->HotLabel() >= 0) {
            ASSERT_FALSE(ks->LabelMetrics(ks->HotLabel())->Separator);
        }
        if (ks->SelectedIndex() >= 0) {
            ASSERT_FALSE(ks->LabelMetrics(ks->SelectedIndex())->Separator);
            // The chosen label's prefix must equal the filter under KSSameText.
            ASSERT_TRUE(KSSameText(ks->LabelMetrics(ks->SelectedIndex())->Prefix, ks->Filter()));
        }
        // Only the lower bound is checked for the hot page.
        ASSERT_GE(ks->HotPage(), -1);
        // Visibility follows the prefix, also for items added or renamed
        // after the choice.
        const String filter = ks->Filter();
        // With an empty filter item visibility is not constrained.
        if (!filter.isEmpty())
            for (Integer i = 0; i < ks->Items()->Count(); ++i) {
                TWordSwarmItem *item = ks->Items()->Items(i);
                ASSERT_EQ(item->Visible(), KSStartsWith(item->Caption(), filter))
                    << item->Caption().toStdString();
            }
        if (ks->AutoCheckLabels())
            for (Integer l = 0; l < count; ++l) {
                const TKSGuideMetrics *m = ks->LabelMetrics(l);
                // A label is enabled exactly when its prefix is empty, it is a separator, or some
                // item's caption starts with its prefix; the loop stops at the first match.
                bool expected = m->Prefix.isEmpty() || m->Separator;
                for (Integer i = 0; i < ks->Items()->Count() && !expected; ++i)
                    expected = KSStartsWith(ks->Items()->Items(i)->Caption(), m->Prefix);
                ASSERT_EQ(m->Enabled, expected) << ks->LabelCaption(l).toStdString();
            }
        const TRect row = ks->PageNumbersRect();
        // Starting at the minimum leaves the first box free; each later box must begin at or after
        // the previous right edge and end before the row's right gap.
        Integer lastRight = std::numeric_limits<Integer>::min();
        for (const auto &b : ks->PageBoxes()) {
            ASSERT_GE(b.Page, 0);
            ASSERT_LT(b.Page, ks->PageCount());
            ASSERT_GE(b.Box.Left, lastRight);
            ASSERT_LT(b.Box.Right, row.Right - ks->Gaps().Right);
            lastRight = b.Box.Right;
        }
    }
};

} // namespace

TEST_F(MonkeyTest, RandomOperationsKeepTheIndexConsistent)
{
    // A fixed seed makes the 600 steps repeat, so a failing step number reproduces.
    std::mt19937 random(20261216);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Covers no labels, a separator, bare bars, an empty line and captions differing only in case.
    const std::vector<QStringList> labelSets = {
        {},
        {"All|", "  ||", "A", "B", "C"},
        {"Numbers|1", "Fruit|a", "Fruit|b", "|||", "|c", ""},
        {"ab", "Ab|a", "x||", "zz"},
    };
    // Upper case, a digit and an accented letter mixed in; short words from nine letters repeat
    // often.
    const QString letters = QStringLiteral("abcxyz1Aé");
    auto word = [&] {
        QString w;
        for (int i = 0, n = 1 + pick(5); i < n; ++i)
            w += letters[pick(int(letters.size()))];
        return w;
    };
    for (int step = 0; step < 600; ++step) {
        // Fourteen operations; adding items and pointer moves each have two cases, so they come
        // twice as often.
        switch (pick(14)) {
        case 0:
            SetLabels(labelSets[size_t(pick(int(labelSets.size())))]);
            break;
        case 1:
        case 2:
            ks->Items()->AddOrUpdate(word(), QString(), 1 + pick(50), 0, 0);
            break;
        case 3:
            if (ks->Items()->Count() > 0)
                ks->Items()->Delete(pick(ks->Items()->Count()));
            break;
        case 4:
            if (ks->Items()->Count() > 0)
                ks->Items()->Items(pick(ks->Items()->Count()))->SetCaption(word());
            break;
        case 5: {
            // Includes values matching no label, an empty one and blanks.
            const QStringList values{"", "A", "a", "Fruit", "Numbers", "1", "zz", "All", "nothing", "  "};
            ks->SetSelectedLabel(values[pick(int(values.size()))]);
            break;
        }
        case 6:
        case 7:
            // Coordinates range from -5 to four past each edge.
            MoveTo(pick(ks->ClientWidth() + 10) - 5, pick(ks->ClientHeight() + 10) - 5);
            break;
        case 8:
            Press(Point(pick(ks->ClientWidth()), pick(ks->ClientHeight())));
            break;
        case 9:
            // Width 40 to 499, height 30 to 329.
            ks->SetBounds(20, 20, 40 + pick(460), 30 + pick(300));
            break;
        case 10:
            ks->SetLabelsPosition(TKSLabelsPosition(pick(3)));
            break;
        case 11:
            ks->SetPageNumberStyle(TKSPageNumberStyle(pick(2)));
            // Page numbers shown in three steps out of four.
            ks->SetShowPageNumbers(pick(4) != 0);
            break;
        case 12:
            ks->SetAutoCheckLabels(pick(3) != 0);
            break;
        case 13:
            // One time in three the pointer leaves; otherwise forty items are added in one update,
            // the index suffix keeping them distinct within the batch.
            if (pick(3) == 0)
                LeaveControl();
            else {
                ks->Items()->BeginUpdate();
                for (int i = 0; i < 40; ++i)
                    ks->Items()->AddOrUpdate(word() + QString::number(i), QString(), 1, 0, 0);
                ks->Items()->EndUpdate();
            }
            break;
        }
        CheckInvariants(step);
        if (HasFatalFailure())
            return;
    }
    // Painting whatever state was reached works.
    EXPECT_FALSE(Render().isNull());
}
