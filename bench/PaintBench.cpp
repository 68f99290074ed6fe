// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Painting:
//   BM_PaintPage   the first page of the 2,000-tag control (about 650 tags)
//                  drawn by the control into an offscreen bitmap
//   BM_PaintFloor  the same captions in the same fonts, colours and places
//                  drawn straight with the text engine (QPainter::drawText)
//   BM_HoverMove   the pointer moving from one tag to its neighbour and
//                  back on the shown form, each move with its repaint
// Counters: tags = tags drawn per paint; for the hover move, rects and
// area_px = item areas the control asked to repaint per move, painted =
// tags drawn per move.
#include "BenchSupport.h"
#include "framework/graphics/Bitmap.h"
#include "framework/graphics/QtConvert.h"
#include <QCoreApplication>
#include <QImage>
#include <QPainter>

using namespace wsbench;

namespace {

constexpr size_t PageTags = 2000;

// The tags of the current page, in drawing order.
std::vector<TWordSwarmItem *> PageItems(BenchSwarm &ws)
{
    std::vector<TWordSwarmItem *> page;
    for (Integer i = std::max(ws.FirstIndex(), 0); i < ws.Items()->Count(); ++i) {
        TWordSwarmItem *item = ws.Items()->Items(i);
        if (item->Visible() && item->Page() == ws.PageIndex())
            page.push_back(item);
        else if (item->Page() > ws.PageIndex())
            break;
    }
    return page;
}

void BM_PaintPage(benchmark::State &state)
{
    BenchSwarm &ws = *Swarm(PageTags).Swarm;
    TBitmap bitmap;
    bitmap.SetSize(ws.ClientWidth(), ws.ClientHeight());
    const TRect all = ws.ClientRect();
    for (auto _ : state)
        ws.PaintTo(bitmap.Canvas(), all, true);
    state.counters["tags"] = double(PageItems(ws).size());
}
BENCHMARK(BM_PaintPage)->Unit(benchmark::kMicrosecond);

void BM_PaintFloor(benchmark::State &state)
{
    BenchSwarm &ws = *Swarm(PageTags).Swarm;
    struct Job
    {
        const QFont *Font;
        QColor Color;
        QPoint Baseline;
        const QString *Caption;
    };
    std::vector<std::unique_ptr<TFont>> fonts;
    std::vector<Job> jobs;
    for (TWordSwarmItem *item : PageItems(ws)) {
        auto f = std::make_unique<TFont>();
        f->SetName(BenchFontName);
        f->SetSize(item->FontSize);
        jobs.push_back({&f->Handle(), ColorToQColor(item->Color),
                        QPoint(item->TextRect().Left, item->TextRect().Bottom), &item->Caption()});
        fonts.push_back(std::move(f));
    }
    QImage image(ws.ClientWidth(), ws.ClientHeight(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (auto _ : state)
        for (const Job &j : jobs) {
            painter.setFont(*j.Font);
            painter.setPen(j.Color);
            painter.drawText(j.Baseline, *j.Caption);
        }
    state.counters["tags"] = double(jobs.size());
}
BENCHMARK(BM_PaintFloor)->Unit(benchmark::kMicrosecond);

TPoint Middle(const TRect &r)
{
    return Point((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// Two neighbouring tags near the middle of the page and a point in each that
// hits it and lies outside the other's hover area (moving onto the second
// then changes the hover item).
bool HoverPair(BenchSwarm &ws, TPoint &a, TPoint &b)
{
    const std::vector<TWordSwarmItem *> page = PageItems(ws);
    for (size_t k = page.size() / 2; k + 1 < page.size(); ++k) {
        TWordSwarmItem *p = page[k], *q = page[k + 1];
        if (p->Row() != q->Row())
            continue;
        const TPoint pa = Middle(p->TextRect()), pb = Middle(q->TextRect());
        if (ws.ItemAtPos(pa.X, pa.Y) == p && ws.ItemAtPos(pb.X, pb.Y) == q &&
            !PtInRect(p->HoverFrameRect(), pb) && !PtInRect(q->HoverFrameRect(), pa)) {
            a = pa;
            b = pb;
            return true;
        }
    }
    return false;
}

void BM_HoverMove(benchmark::State &state)
{
    BenchSwarm &ws = *Swarm(PageTags).Swarm;
    TPoint a, b;
    if (!HoverPair(ws, a, b)) {
        state.SkipWithError("no pair of neighbouring tags to hover");
        return;
    }
    auto flush = [&ws] { ws.Update(); };
    ws.MouseMove({}, a.X, a.Y);
    flush();

    // One move counted by a drawing probe, outside the timing.
    Integer painted = 0;
    ws.SetOnAdvancedCustomDrawItem([&painted](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &, TRect &,
                                              Cardinal &, bool &) { ++painted; });
    flush();
    painted = 0;
    ws.MouseMove({}, b.X, b.Y);
    flush();
    const Integer paintedPerMove = painted;
    ws.SetOnAdvancedCustomDrawItem(nullptr);
    ws.MouseMove({}, a.X, a.Y);
    flush();

    ws.ResetInvalidated();
    bool atA = true;
    for (auto _ : state) {
        const TPoint &to = atA ? b : a;
        ws.MouseMove({}, to.X, to.Y);
        flush();
        atA = !atA;
    }
    const double moves = double(state.iterations());
    state.counters["rects"] = double(ws.InvalidatedRects) / moves;
    state.counters["area_px"] = double(ws.InvalidatedArea) / moves;
    state.counters["painted"] = paintedPerMove;
    ws.CMMouseLeave();
    flush();
}
BENCHMARK(BM_HoverMove)->Unit(benchmark::kMicrosecond);

} // namespace
