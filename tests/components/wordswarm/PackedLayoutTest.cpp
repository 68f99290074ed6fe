// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The packed arrangement: items packed around the page's centre by their
// drawn shapes. Each item is painted alone (through OnCustomDrawItem) onto
// a PNG page at scales 1 and 2, and no pixel of the page is inked by two
// items; nothing leaves its page, every visible item is on some page, two
// runs give the same places, a relayout after a resize renders no glyph
// again, and the property goes through form files.
#include "PaintTestSupport.h"
#include "components/wordswarm/WordSwarmInternal.h"
#include "components/wordswarm/WordSwarmPackedPass.h"
#include "framework/controls/ControlPicture.h"
#include "framework/graphics/ExportCanvas.h"
#include "framework/streaming/FormReader.h"
#include "framework/streaming/FormWriter.h"
#include <QApplication>

namespace {

// Captions of many lengths and shapes (ascenders, descenders, capitals).
QString CaptionOf(int i)
{
    static const char *const parts[] = {"ka", "lo", "mi", "ny", "pe", "qu", "ra", "sh", "ti", "vo",
                                        "Wy", "xe", "gy", "ju", "fl", "Ob", "da", "ze", "hi", "po"};
    QString w;
    for (int k = 0, n = 1 + i % 4; k < n; ++k)
        w += QString::fromLatin1(parts[(i * 7 + k * 13) % 20]);
    return w + QString::number(i);
}

class PackedLayoutTest : public PaintTestBase
{
protected:
    void SetUp() override
    {
        PaintTestBase::SetUp();
        ws->SetTransparent(false);
        ws->SetColor(clWhite);
        ws->SetMaxFontSize(40);
        ws->Font()->SetSize(8);
        ws->SetArrangement(waPacked);
    }

    // n items with values spread so that font sizes range from 8 to 40.
    void AddWords(int n)
    {
        ws->Items()->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(CaptionOf(i));
            item->SetValue(1 + (i * 37) % 97);
        }
        ws->Items()->EndUpdate();
    }

    // The current page with only Only drawn (no item when null), on a PNG
    // page at scale s.
    QImage PaintPage(int s, TWordSwarmItem *only)
    {
        ws->SetOnCustomDrawItem([only](TObject *, TCanvas *, TWordSwarmItem *Item, TRect, TRect &, Cardinal &,
                                       bool &DefaultDraw) { DefaultDraw = Item == only; });
        TExportCanvas page(efPng, ws->Width(), ws->Height(), s);
        PaintControl(ws, &page);
        page.Finish();
        ws->SetOnCustomDrawItem(nullptr);
        return page.SourceImage()->convertToFormat(QImage::Format_RGB32);
    }

    std::vector<TWordSwarmItem *> OnPage(Integer p) const
    {
        std::vector<TWordSwarmItem *> list;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            if (Item(i)->Visible() && Item(i)->Page() == p)
                list.push_back(Item(i));
        return list;
    }

    struct Place
    {
        Integer Page;
        TRect Rect;
        bool Turned;
        bool operator==(const Place &) const = default;
    };
    std::vector<Place> Places() const
    {
        std::vector<Place> places;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            places.push_back({Item(i)->Page(), Item(i)->ItemRect(), Item(i)->Turned()});
        return places;
    }
};

} // namespace

// No pixel is inked by two items, on every page, at scales 1 and 2, with
// and without frames, and no item's ink or rectangle leaves the page.
TEST_F(PackedLayoutTest, ItemsInkNeverOverlapsAndStaysOnThePage)
{
    struct Case
    {
        int Scale;
        bool Frames;
        Integer Rotation;
    };
    for (const Case c : {Case{1, false, 0}, Case{2, false, 50}, Case{1, true, 30}}) {
        SCOPED_TRACE(testing::Message()
                     << "scale " << c.Scale << ", frames " << c.Frames << ", turned " << c.Rotation << "%");
        ws->Items()->Clear();
        ws->SetPackedRotation(c.Rotation);
        ws->ItemFrame()->SetFrameSize(c.Frames ? 1 : 0);
        ws->ItemFrame()->SetFrameMargin(c.Frames ? 2 : 0);
        ws->ItemFrame()->SetFrameColor(clRed);
        AddWords(90);
        ASSERT_GE(ws->PageCount(), 2);
        TRect pageRect;
        ws->GetPageRect(pageRect);
        const int s = c.Scale;
        Integer checked = 0;
        for (Integer p = 0; p < std::min<Integer>(ws->PageCount(), 3); ++p) {
            ws->SetPageIndex(p);
            const std::vector<TWordSwarmItem *> items = OnPage(p);
            ASSERT_FALSE(items.empty());
            const QImage blank = PaintPage(s, nullptr);
            std::vector<uint8_t> inkedBy(size_t(blank.width()) * size_t(blank.height()), 0);
            for (TWordSwarmItem *item : items) {
                SCOPED_TRACE(item->Caption().toStdString());
                const TRect r = item->FrameRect();
                EXPECT_GE(item->ItemRect().Left, pageRect.Left);
                EXPECT_GE(item->ItemRect().Top, pageRect.Top);
                EXPECT_LE(item->ItemRect().Right, pageRect.Right);
                EXPECT_LE(item->ItemRect().Bottom, pageRect.Bottom);
                const QImage alone = PaintPage(s, item);
                int ink = 0, overlaps = 0, outside = 0;
                for (int y = 0; y < alone.height(); ++y)
                    for (int x = 0; x < alone.width(); ++x) {
                        if (alone.pixel(x, y) == blank.pixel(x, y))
                            continue;
                        ++ink;
                        uint8_t &n = inkedBy[size_t(y) * size_t(alone.width()) + size_t(x)];
                        if (n)
                            ++overlaps;
                        n = 1;
                        if (x < pageRect.Left * s || x >= pageRect.Right * s || y < pageRect.Top * s ||
                            y >= pageRect.Bottom * s)
                            ++outside;
                    }
                EXPECT_GT(ink, 0) << "at " << r.Left << "," << r.Top;
                EXPECT_EQ(overlaps, 0) << "at " << r.Left << "," << r.Top;
                EXPECT_EQ(outside, 0);
                ++checked;
            }
        }
        EXPECT_GT(checked, 40);
    }
}

// Every visible item is on a page within the page count, each page is
// counted by paging, and hidden items are on none.
TEST_F(PackedLayoutTest, EveryVisibleItemIsOnSomePage)
{
    AddWords(200);
    ws->Items()->BeginUpdate();
    for (int i = 0; i < 200; i += 9)
        Item(i)->SetVisible(false);
    ws->Items()->EndUpdate();
    ASSERT_GE(ws->PageCount(), 2);
    Integer displayed = 0;
    for (Integer p = 0; p < ws->PageCount(); ++p) {
        ws->SetPageIndex(p);
        EXPECT_EQ(ws->PageIndex(), p);
        EXPECT_GT(ws->DisplayedCount(), 0) << "page " << p;
        EXPECT_EQ(ws->DisplayedCount(), Integer(OnPage(p).size()));
        displayed += ws->DisplayedCount();
    }
    EXPECT_EQ(displayed, ws->VisibleCount());
    for (Integer i = 0; i < ws->Items()->Count(); ++i) {
        if (Item(i)->Visible()) {
            EXPECT_GE(Item(i)->Page(), 0) << i;
            EXPECT_LT(Item(i)->Page(), ws->PageCount()) << i;
        } else
            EXPECT_EQ(Item(i)->Page(), -1) << i;
    }
}

// The largest item is placed first, at the centre of the first page.
TEST_F(PackedLayoutTest, LargestItemSitsAtTheCentre)
{
    AddWords(40);
    TWordSwarmItem *largest = Item(0);
    for (Integer i = 1; i < ws->Items()->Count(); ++i)
        if (Item(i)->FontSize > largest->FontSize)
            largest = Item(i);
    TRect pageRect;
    ws->GetPageRect(pageRect);
    EXPECT_EQ(largest->Page(), 0);
    EXPECT_TRUE(PtInRect(largest->ItemRect(), Centre(pageRect)));
}

// Two controls with the same items and size place them identically, and a
// control resized away and back places them as before.
TEST_F(PackedLayoutTest, SameItemsAndSizeGiveTheSamePlaces)
{
    AddWords(150);
    const std::vector<Place> first = Places();

    PaintProbeSwarm *other = new PaintProbeSwarm(form.get());
    other->Font()->SetName(QStringLiteral("DejaVu Sans"));
    other->Font()->SetSize(8);
    other->SetMaxFontSize(40);
    other->SetBounds(20, 20, 440, 280);
    other->SetArrangement(waPacked);
    other->SetParent(form.get());
    other->Items()->BeginUpdate();
    for (int i = 0; i < 150; ++i) {
        TWordSwarmItem *item = other->Items()->Add();
        item->SetCaption(CaptionOf(i));
        item->SetValue(1 + (i * 37) % 97);
    }
    other->Items()->EndUpdate();
    std::swap(ws, other);
    EXPECT_TRUE(Places() == first);
    std::swap(ws, other);

    ws->SetBounds(20, 20, 300, 200);
    EXPECT_FALSE(Places() == first);
    ws->SetBounds(20, 20, 440, 280);
    EXPECT_TRUE(Places() == first);
}

// Going back to rows gives the flow's places again.
TEST_F(PackedLayoutTest, BackToFlowGivesTheRowsAgain)
{
    ws->SetArrangement(waFlow);
    AddWords(60);
    const std::vector<Place> rows = Places();
    ws->SetArrangement(waPacked);
    EXPECT_FALSE(Places() == rows);
    ws->SetArrangement(waFlow);
    EXPECT_TRUE(Places() == rows);
}

// The pass on its own with a glyph cache: a second pass at another page
// size renders no glyph again, and places every item.
TEST_F(PackedLayoutTest, RelayoutAfterAResizeRendersNoGlyphAgain)
{
    AddWords(120);
    struct Host final : TWordSwarmLayoutHost
    {
        TWordSwarmFontMetrics &metrics;
        const TFont &font;
        TWordSwarmLayoutSettings snapshot;
        const TWordSwarm &control;
        Host(TWordSwarmFontMetrics &m, const TFont &f, const TWordSwarm &c) : metrics(m), font(f), control(c)
        {}
        TWordSwarmLayoutSettings Settings(Int64, Int64) override
        {
            if (!metrics.Covers(snapshot.MinFont, snapshot.MaxFont))
                metrics.Rebuild(font, snapshot.MinFont, snapshot.MaxFont);
            return snapshot;
        }
        void FixedColWidthChanged(Integer) override {}
        bool ScaleItem(TWordSwarmItem &Item, Integer, Integer) override
        {
            Item.FontSize = control.Items()->Items(Item.Index())->FontSize;
            return false;
        }
        void ClearHoverItem() override {}
        bool ResizingToContent() override { return false; }
        TSize ControlSize() override { return {}; }
        TRect PaddingWidths() override { return {}; }
        void ResizeToContent(Integer, Integer) override {}
        void ShowPage(Integer) override {}
        void PassEnded(bool, bool) override {}
    };
    TWordSwarmItems items(nullptr);
    for (Integer i = 0; i < ws->Items()->Count(); ++i) {
        TWordSwarmItem *item = items.Add();
        item->SetCaption(Item(i)->Caption());
        item->SetValue(Item(i)->Value());
    }
    TWordSwarmFontMetrics metrics;
    TWordSwarmGlyphCache cache;
    Host host(metrics, *ws->Font(), *ws);
    ws->GetFontRange(host.snapshot.MinFont, host.snapshot.MaxFont);
    host.snapshot.RemeasureAll = true;
    host.snapshot.Glyphs = &cache;
    host.snapshot.PageRect = {0, 0, 500, 300};
    Integer pageCount = 1, first = 0, last = -1, displayed = 0, visible = 0, rows = 0, pageRows = 0,
            pageIndex = 0;
    long double factor = 1;
    TWordSwarmItem *hover = nullptr;
    const TWordSwarmLayoutState state{pageCount, first,    last,   displayed, visible,
                                      rows,      pageRows, factor, pageIndex, hover};
    TWordSwarmPackedPass(items.ItemList().List(), items.LayoutTable(InternalKey), metrics, state, host)
        .Run(false, false, true);
    const Integer rendered = cache.RenderCount();
    EXPECT_EQ(rendered, 120);
    host.snapshot.RemeasureAll = false;
    host.snapshot.PageRect = {0, 0, 420, 360};
    TWordSwarmPackedPass(items.ItemList().List(), items.LayoutTable(InternalKey), metrics, state, host)
        .Run(false, false, true);
    EXPECT_EQ(cache.RenderCount(), rendered);
    EXPECT_EQ(visible, 120);
    for (Integer i = 0; i < items.Count(); ++i) {
        EXPECT_GE(items.Items(i)->Page(), 0);
        EXPECT_LE(items.Items(i)->ItemRect().Right, 420);
        EXPECT_LE(items.Items(i)->ItemRect().Bottom, 360);
    }
}

// Arrangement and PackedRotation go to a form file only when they differ
// from their defaults, and come back from it.
TEST_F(PackedLayoutTest, FormFileKeepsTheArrangement)
{
    ws->SetName(QStringLiteral("Cloud"));
    ws->SetArrangement(waFlow);
    String text = WriteComponent(ws);
    EXPECT_FALSE(text.contains(QStringLiteral("Arrangement")));
    EXPECT_FALSE(text.contains(QStringLiteral("PackedRotation")));

    ws->SetArrangement(waPacked);
    ws->SetPackedRotation(140);
    EXPECT_EQ(ws->PackedRotation(), 100);
    ws->SetPackedRotation(30);
    text = WriteComponent(ws);
    EXPECT_TRUE(text.contains(QStringLiteral("Arrangement = waPacked"))) << text.toStdString();
    TForm other(nullptr);
    auto *copy =
        dynamic_cast<TWordSwarm *>(ReadComponent(text, &other, nullptr, QStringLiteral("cloud.dfm")));
    ASSERT_NE(copy, nullptr) << text.toStdString();
    EXPECT_EQ(copy->Arrangement(), waPacked);
    EXPECT_EQ(copy->PackedRotation(), 30);
}

// A turned item reads bottom to top inside its turned rectangle, at scales
// 1 and 2, and the pointer finds it there and only there.
TEST_F(PackedLayoutTest, TurnedItemsDrawAndHitTestInTheirTurnedRectangles)
{
    ws->SetPackedRotation(100);
    AddItems({"turnedcaption", "short"});
    TWordSwarmItem *item = Item(0);
    ASSERT_TRUE(item->Turned());
    const TRect r = item->ItemRect();
    EXPECT_EQ(r.Width(), item->TextHeight());
    EXPECT_EQ(r.Height(), item->TextWidth());
    for (int s : {1, 2}) {
        SCOPED_TRACE(s);
        const QImage blank = PaintPage(s, nullptr);
        const QImage alone = PaintPage(s, item);
        int x0 = alone.width(), y0 = alone.height(), x1 = -1, y1 = -1;
        for (int y = 0; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                if (alone.pixel(x, y) != blank.pixel(x, y)) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0);
        EXPECT_GT(y1 - y0, 3 * (x1 - x0)) << "the caption runs up the page";
        EXPECT_GE(x0, (r.Left - 1) * s);
        EXPECT_LE(x1, r.Right * s);
        EXPECT_GE(y0, (r.Top - 1) * s);
        EXPECT_LE(y1, r.Bottom * s);
    }
    MoveTo(Centre(r).X, r.Top + 2);
    EXPECT_EQ(ws->HoverItem(), item);
    MoveTo(Centre(r).X, r.Bottom - 2);
    EXPECT_EQ(ws->HoverItem(), item);
    EXPECT_NE(ws->ItemAtPos(r.Left + item->TextWidth() - 2, r.Top + 2), item)
        << "not where the unturned caption would lie";
}

// Turned captions stay text in a vector document.
TEST_F(PackedLayoutTest, TurnedCaptionsStayTextInSvg)
{
    ws->SetPackedRotation(100);
    AddItems({"upward"});
    ASSERT_TRUE(Item(0)->Turned());
    TExportCanvas page(efSvg, ws->Width(), ws->Height());
    PaintControl(ws, &page);
    const QByteArray svg = page.Finish();
    EXPECT_TRUE(svg.contains(">upward<")) << svg.toStdString();
    EXPECT_TRUE(svg.contains("matrix(0,-1,1,0,")) << svg.toStdString();
}

// The keyboard reads a packed page from the top down, line by line from
// the left, in the order the accessibility list gives.
TEST_F(PackedLayoutTest, KeyboardReadsThePageInReadingOrder)
{
    AddWords(25);
    ws->SetTabStop(true);
    QApplication::setActiveWindow(form->Widget());
    ws->SetFocus();
    ASSERT_TRUE(ws->Focused());
    const std::vector<TWordSwarmItem *> order = ws->PageItems();
    ASSERT_GT(order.size(), 5u);
    // The first line is the topmost item's: the first item's middle lies
    // within it.
    TRect top = order.front()->ItemRect();
    for (TWordSwarmItem *item : order)
        if (item->ItemRect().Top < top.Top)
            top = item->ItemRect();
    const TRect first = order.front()->ItemRect();
    EXPECT_GE((first.Top + first.Bottom) / 2, top.Top);
    EXPECT_LT((first.Top + first.Bottom) / 2, top.Bottom);
    QTest::keyClick(ws->Widget(), Qt::Key_Home);
    std::vector<TWordSwarmItem *> visited{ws->HoverItem()};
    for (size_t k = 1; k < order.size(); ++k) {
        QTest::keyClick(ws->Widget(), Qt::Key_Right);
        visited.push_back(ws->HoverItem());
    }
    EXPECT_EQ(visited, order);
}

// With a mask, ink lies only where the mask is not white: here its left half.
TEST_F(PackedLayoutTest, MaskKeepsTheItemsInItsShape)
{
    QImage shape(40, 20, QImage::Format_RGB32);
    shape.fill(Qt::white);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            shape.setPixel(x, y, qRgb(0, 0, 0));
    TBitmap bitmap;
    bitmap.SetImage(shape);
    ws->PackedMask()->SetBitmap(&bitmap);
    // Every caption fits the shape (one wider than it would stand alone on a
    // page of its own, wherever it fits the page).
    ws->SetMaxFontSize(16);
    AddWords(40);
    const int half = ws->Width() / 2;
    for (Integer p = 0; p < ws->PageCount(); ++p) {
        ws->SetPageIndex(p);
        TExportCanvas page(efPng, ws->Width(), ws->Height(), 1);
        PaintControl(ws, &page);
        page.Finish();
        const QImage image = page.SourceImage()->convertToFormat(QImage::Format_RGB32);
        int right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = half + 2; x < image.width(); ++x)
                right += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(right, 0) << "page " << p;
    }
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        EXPECT_GE(Item(i)->Page(), 0);
    // An empty picture is the whole page again.
    ws->SetPackedMask(nullptr);
    bool anyRight = false;
    for (Integer i = 0; i < ws->Items()->Count(); ++i)
        anyRight = anyRight || Item(i)->ItemRect().Left > half;
    EXPECT_TRUE(anyRight);
}

// AutoSize: the control grows in height until every item is on one page.
TEST_F(PackedLayoutTest, AutoSizeGrowsToOnePage)
{
    AddWords(120);
    ASSERT_GT(ws->PageCount(), 1);
    const Integer before = ws->Height();
    ws->SetAutoSize(true);
    EXPECT_EQ(ws->PageCount(), 1);
    EXPECT_GT(ws->Height(), before);
    EXPECT_EQ(ws->Width(), 440);
    for (Integer i = 0; i < ws->Items()->Count(); ++i) {
        EXPECT_EQ(Item(i)->Page(), 0);
        EXPECT_LE(Item(i)->ItemRect().Bottom, ws->Height());
    }
}
