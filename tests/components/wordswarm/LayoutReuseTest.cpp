// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// A pass in which no item was measured and no shaping setting changed (a
// resize) keeps each item's boxes from the last pass and only places them
// again. Whatever the settings, its results must be exactly those of a
// control that lays the same items out from scratch.
#include "LayoutTestSupport.h"
#include <functional>
#include <sstream>
#include <string>

namespace {

struct Look
{
    const char *Name;
    std::function<void(TWordSwarm &)> Apply;
};

void Frames(TWordSwarm &ws, Integer size, Integer margin, Integer hoverMargin)
{
    ws.ItemFrame()->SetFrameSize(size);
    ws.ItemFrame()->SetFrameMargin(margin);
    ws.HoverFrame()->SetFrameSize(size);
    ws.HoverFrame()->SetFrameMargin(hoverMargin);
}

const std::vector<Look> &Looks()
{
    static const std::vector<Look> looks{
        {"plain", [](TWordSwarm &) {}},
        {"shrunk rows, diacritic room, enlarged bold hover",
         [](TWordSwarm &ws) {
             ws.SetAutoShrinkRows(true);
             ws.SetShrinkDiacritic(true);
             ws.SetHoverEnlarge(true);
             ws.SetHoverStyle(TFontStyles{fsBold, fsUnderline});
         }},
        {"frames, hover frames wider, enlarged hover",
         [](TWordSwarm &ws) {
             Frames(ws, 1, 2, 4);
             ws.SetHoverEnlarge(true);
         }},
        {"frames, hover frames narrower, bold hover, right aligned",
         [](TWordSwarm &ws) {
             Frames(ws, 2, 5, 1);
             ws.SetHoverStyle(TFontStyles{fsBold});
             ws.SetAlignment(taRightJustify);
         }},
        {"frames centred with shrunk rows",
         [](TWordSwarm &ws) {
             Frames(ws, 1, 3, 3);
             ws.SetAutoShrinkRows(true);
             ws.SetHoverEnlarge(true);
         }},
        {"three fixed columns with frames",
         [](TWordSwarm &ws) {
             Frames(ws, 1, 2, 2);
             ws.SetFixedColCount(3);
         }},
        {"fixed column width, full frame, left aligned",
         [](TWordSwarm &ws) {
             ws.SetFixedColWidth(70);
             ws.SetFixedColFullFrame(true);
             ws.SetAlignment(taLeftJustify);
         }},
        {"fixed columns read right to left",
         [](TWordSwarm &ws) {
             Frames(ws, 1, 2, 3);
             ws.SetFixedColWidth(60);
             ws.SetBiDiMode(bdRightToLeft);
             ws.SetHoverEnlarge(true);
         }},
        {"vertical fixed columns",
         [](TWordSwarm &ws) {
             ws.SetFixedColWidth(80);
             ws.SetDirection(wsdVertical);
         }},
        {"bottom aligned pages, tight spacing",
         [](TWordSwarm &ws) {
             ws.SetVerticalAlignment(taAlignBottom);
             ws.SetRowSpacing(-3);
             ws.SetColSpacing(0);
         }},
        {"centred pages with shrunk rows",
         [](TWordSwarm &ws) {
             ws.SetVerticalAlignment(taVerticalCenter);
             ws.SetAutoShrinkRows(true);
         }},
        {"items taller than the page",
         [](TWordSwarm &ws) {
             ws.SetMaxFontSize(120);
             ws.SetAutoShrinkRows(true);
         }},
        {"auto size", [](TWordSwarm &ws) { ws.SetAutoSize(true); }},
    };
    return looks;
}

// Every result a pass leaves, as text, so that a difference shows where.
// Rows: only the row flow numbers rows, so after a switch to vertical
// columns items keep the numbers of the last row flow.
std::string Results(TWordSwarm &ws, bool Rows = true)
{
    std::ostringstream out;
    auto rect = [&](const TRect &r) {
        out << ' ' << r.Left << ',' << r.Top << ',' << r.Right << ',' << r.Bottom;
    };
    out << "pages " << ws.PageCount() << " rows " << ws.RowCount() << " first " << ws.FirstIndex() << " last "
        << ws.LastIndex() << " size " << ws.Width() << 'x' << ws.Height() << '\n';
    for (Integer i = 0; i < ws.Items()->Count(); ++i) {
        TWordSwarmItem *it = ws.Items()->Items(i);
        out << i << " p" << it->Page();
        if (Rows)
            out << " r" << it->Row();
        for (const TRect &r : {it->ItemRect(), it->HoverItemRect(), it->TextRect(), it->HoverTextRect(),
                               it->FrameRect(), it->HoverFrameRect()})
            rect(r);
        out << '\n';
    }
    return out.str();
}

class LayoutReuseTest : public LayoutTest
{
protected:
    // A cloud at the given width with the look and the fixture's items.
    TWordSwarm *Make(const Look &look, Integer width)
    {
        auto *w = new TWordSwarm(form.get());
        w->Font()->SetName(QStringLiteral("DejaVu Sans"));
        w->Font()->SetSize(8);
        w->SetMaxFontSize(17);
        w->SetBounds(0, 0, width, 200);
        look.Apply(*w);
        w->SetParent(form.get());
        Fill(*w);
        return w;
    }

    // Words of many sizes, a few long ones, an empty caption, hidden items.
    static void Fill(TWordSwarm &w)
    {
        w.Items()->BeginUpdate();
        for (int i = 0; i < 90; ++i) {
            TWordSwarmItem *item = w.Items()->Add();
            QString caption = QStringLiteral("w%1").arg(i * 37 % 1000);
            if (i % 17 == 3)
                caption = QStringLiteral("a rather long caption number %1").arg(i);
            if (i == 40)
                caption.clear();
            item->SetCaption(caption);
            item->SetValue(1 + (i * 7919) % 50);
            if (i % 23 == 5)
                item->SetVisible(false);
        }
        w.Items()->EndUpdate();
    }
};

TEST_F(LayoutReuseTest, ResizedAsLaidOutFromScratch)
{
    for (const Look &look : Looks()) {
        SCOPED_TRACE(look.Name);
        TWordSwarm *resized = Make(look, 300);
        for (Integer width : {237, 410, 300, 151}) {
            SCOPED_TRACE(width);
            resized->SetBounds(0, 0, width, resized->Height());
            TWordSwarm *fresh = Make(look, width);
            if (resized->AutoSize())
                fresh->SetBounds(0, 0, width, resized->Height());
            EXPECT_EQ(Results(*resized), Results(*fresh));
            delete fresh;
        }
        delete resized;
    }
}

// A setting changed between passes gives new boxes, as a new control would.
TEST_F(LayoutReuseTest, ChangedLookAsLaidOutFromScratch)
{
    const Look &plain = Looks().front();
    for (const Look &look : Looks()) {
        SCOPED_TRACE(look.Name);
        TWordSwarm *changed = Make(plain, 300);
        look.Apply(*changed);
        changed->SetBounds(0, 0, 300, 200);
        TWordSwarm *fresh = Make(look, 300);
        const bool rows = changed->Direction() != wsdVertical;
        EXPECT_EQ(Results(*changed, rows), Results(*fresh, rows));
        delete fresh;
        delete changed;
    }
}

// With frames and a wider hover look, each item moves left into the gap
// until its hover frame is ColSpacing from the previous normal frame, as
// far as its own normal frame allows: normal frames stay ColSpacing apart.
TEST_F(LayoutReuseTest, HoverFramesReachIntoTheGap)
{
    for (Integer width : {300, 237}) {
        TWordSwarm *w = Make(Looks()[2], 300);
        w->SetBounds(0, 0, width, 200);
        const Integer cs = w->ColSpacing();
        int packed = 0;
        for (Integer i = 0; i + 1 < w->Items()->Count(); ++i) {
            TWordSwarmItem *a = w->Items()->Items(i), *b = w->Items()->Items(i + 1);
            if (!a->Visible() || !b->Visible() || a->Row() != b->Row() || a->Page() != b->Page())
                continue;
            const Integer g = std::min(a->HoverFrameRect().Right - a->FrameRect().Right,
                                       b->FrameRect().Left - b->HoverFrameRect().Left);
            EXPECT_EQ(b->HoverFrameRect().Left, a->HoverFrameRect().Right + cs - g) << i;
            EXPECT_GE(b->FrameRect().Left - a->FrameRect().Right, cs) << i;
            packed += g > 0;
        }
        EXPECT_GT(packed, 10);
        delete w;
    }
}

// Results set by hand, and extents changed by hand, last until the next
// pass, which lays the item out as before.
TEST_F(LayoutReuseTest, ResultsSetByHandAreReplacedByTheNextPass)
{
    const Look &look = Looks()[2];
    TWordSwarm *w = Make(look, 300);
    const std::string before = Results(*w);
    TWordSwarmItem *a = w->Items()->Items(4), *b = w->Items()->Items(9);
    a->SetItemRect({1, 2, 3, 4});
    a->SetHoverFrameRect({-2147483647, 5, 2147483647, 6});
    b->SetTextWidth(b->TextWidth() + 40);
    b->SetHoverTextWidth(b->HoverTextWidth() + 40);
    EXPECT_EQ(a->ItemRect(), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(a->HoverFrameRect(), (TRect{-2147483647, 5, 2147483647, 6}));
    w->SetBounds(0, 0, 301, 200);
    w->SetBounds(0, 0, 300, 200);
    EXPECT_NE(Results(*w), before); // b is wider now
    b->SetNeedsMeasure(true);
    w->SetBounds(0, 0, 301, 200);
    w->SetBounds(0, 0, 300, 200);
    EXPECT_EQ(Results(*w), before);
}

} // namespace
