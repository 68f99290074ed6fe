// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// libs: WordSwarm::PrmStyler
// Style files: the bytes after the first are a style file, loaded into the
// styler's Params as a file would be (byte-order marks, line ends) and so
// applied to a linked tag cloud; the look is then captured with StoreStyle
// and applied to a fresh cloud. The first byte picks the setting: a parent
// form (layout passes and a paint), IgnoreDimensions, the cloud's own
// ParentColor / ParentFont, and custom scale ranges before the style.
//
// Checked: the update brackets are closed and the style was applied once
// per change; numbers stay within what the cloud lays out (font sizes,
// lengths, glow) and enumerations and the cursor hold known values; the
// capture leaves the source's look as it was; the fresh cloud gets exactly
// that look (ranges that share a start excepted: the unstable range sort
// swaps them); the captured list names no style.
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/controls/Form.h"
#include "framework/core/Streams.h"
#include "framework/graphics/GlowText.h"
#include "framework/streaming/PropertyAccess.h"
#include "fuzz/FuzzSupport.h"
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

QApplication *app = nullptr;

// Ranges that start at one value: the range sort is not stable and swaps
// them each time it runs, so such ranges cannot come back in their order.
bool SharedRangeStarts(TCustomWordSwarm *c)
{
    const TWordSwarmCustomScale *s = c->CustomScale();
    for (Integer i = 0; i + 1 < s->Count(); ++i)
        if (s->GetItem(i)->ValueFrom() == s->GetItem(i + 1)->ValueFrom())
            return true;
    return false;
}

// Every property a style carries, in one comparable list (the ranges only
// counted when asked to leave them out).
QStringList LookOf(TCustomWordSwarm *c, bool withRanges = true)
{
    QStringList out;
    auto add = [&](Int64 v) { out << QString::number(v); };
    add(c->ParentColor());
    add(c->Color());
    add(c->ParentFont());
    out << c->Font()->Name();
    add(c->Font()->Size());
    add(c->Font()->Color());
    add(Int64(c->Font()->Style().Bits()));
    add(Int64(c->HoverStyle().Bits()));
    add(c->HoverColor());
    add(c->HoverCursor());
    add(c->SelectedColor());
    add(c->AutoShrinkRows());
    add(c->HoverEnlarge());
    add(c->Transparent());
    add(c->ShrinkDiacritic());
    add(c->LogScale());
    add(c->ColSpacing());
    add(c->RowSpacing());
    add(c->FixedColCount());
    add(c->FixedColWidth());
    add(c->FixedColFullFrame());
    add(c->MaxFontSize());
    add(c->Padding()->Left());
    add(c->Padding()->Top());
    add(c->Padding()->Right());
    add(c->Padding()->Bottom());
    add(c->GlowSize());
    add(c->Alignment());
    add(c->Direction());
    for (const TTagItemFrame *f : {c->ItemFrame(), c->HoverFrame(), c->SelectedFrame()}) {
        add(f->BackColor());
        add(f->FrameColor());
        add(f->FrameMargin());
        add(f->FrameSize());
        add(f->FrameStyle());
        add(f->RoundedSize());
    }
    for (Integer i = 0; i < c->Colors()->Count(); ++i) {
        const TTagColorItem *l = c->Colors()->GetItem(i);
        add(l->Color());
        add(l->BackColor());
        add(l->FrameColor());
    }
    add(c->CustomScale()->Count());
    for (Integer i = 0; withRanges && i < c->CustomScale()->Count(); ++i) {
        const TTagCustomScaleItem *r = c->CustomScale()->GetItem(i);
        add(r->ValueFrom());
        add(r->ValueTo());
        add(r->FontSize());
        add(r->Color());
        add(r->BackColor());
        add(r->FrameColor());
    }
    return out;
}

void CheckBounds(TCustomWordSwarm *c)
{
    FUZZ_CHECK(c->Items()->UpdateCount() == 0);
    FUZZ_CHECK(c->Colors()->UpdateCount() == 0);
    FUZZ_CHECK(c->CustomScale()->UpdateCount() == 0);
    FUZZ_CHECK(c->GlowSize() >= 0 && c->GlowSize() <= MaxGlowSize);
    FUZZ_CHECK(c->Font()->Size() >= 0 && c->Font()->Size() <= MaxTagFontSize);
    FUZZ_CHECK(c->MaxFontSize() >= c->Font()->Size() && c->MaxFontSize() <= MaxTagFontSize);
    FUZZ_CHECK(c->ColSpacing() >= 0 && c->ColSpacing() <= MaxTagExtent);
    FUZZ_CHECK(c->RowSpacing() >= -MaxTagExtent && c->RowSpacing() <= MaxTagExtent);
    FUZZ_CHECK(c->FixedColCount() >= 0 && c->FixedColCount() <= MaxTagExtent);
    for (const TTagItemFrame *f : {c->ItemFrame(), c->HoverFrame(), c->SelectedFrame()}) {
        FUZZ_CHECK(f->FrameSize() >= 0 && f->FrameSize() <= MaxTagExtent);
        FUZZ_CHECK(f->FrameMargin() >= 0 && f->FrameMargin() <= MaxTagExtent);
        FUZZ_CHECK(f->RoundedSize() >= 0 && f->RoundedSize() <= MaxTagExtent);
        FUZZ_CHECK(f->FrameStyle() >= psSolid && f->FrameStyle() <= psAlternate);
    }
    FUZZ_CHECK(c->Alignment() >= taLeftJustify && c->Alignment() <= taCenter);
    FUZZ_CHECK(c->Direction() == wsdHorizontal || c->Direction() == wsdVertical);
    String ident;
    FUZZ_CHECK(CursorToIdent(c->HoverCursor(), ident));
    for (Integer i = 0; i < c->CustomScale()->Count(); ++i) {
        const TTagCustomScaleItem *r = c->CustomScale()->GetItem(i);
        FUZZ_CHECK(r->ValueFrom() <= r->ValueTo());
        FUZZ_CHECK(r->FontSize() >= 0 && r->FontSize() <= MaxTagFontSize);
    }
}

// Names the first entry in which two looks differ, then fails.
void CheckSameLook(const QStringList &got, const QStringList &want)
{
    if (got == want)
        return;
    for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
        if (got.value(i) != want.value(i)) {
            std::fprintf(stderr, "look entry %d: %s instead of %s\n", int(i), qPrintable(got.value(i)),
                         qPrintable(want.value(i)));
            break;
        }
    FUZZ_CHECK(got == want);
}

TWordSwarm *MakeCloud(TForm *form, Integer left)
{
    auto *ws = new TWordSwarm(form);
    ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
    ws->SetBounds(left, 0, 150, 120);
    ws->Items()->BeginUpdate();
    for (int i = 1; i <= 6; ++i) {
        TWordSwarmItem *item = ws->Items()->Add();
        item->SetCaption(QStringLiteral("tag%1").arg(i));
        item->SetValue(Int64(i) * i * 10);
    }
    ws->Items()->EndUpdate();
    return ws;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    app = new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    const bool withParent = flags & 1, ignore = flags & 2, ownLook = flags & 4, ranges = flags & 8;
    const bool paint = flags & 16;

    TForm form(nullptr);
    form.SetBounds(0, 0, 320, 130);
    TWordSwarm *source = MakeCloud(&form, 0);
    TWordSwarm *fresh = MakeCloud(&form, 160);
    if (withParent) {
        source->SetParent(&form);
        fresh->SetParent(&form);
    }
    if (ownLook) {
        source->SetParentColor(false);
        source->SetParentFont(false);
        fresh->SetParentColor(false);
        fresh->SetParentFont(false);
    }
    if (ranges) {
        source->CustomScale()->AddRange(0, 100, 9, clRed);
        source->CustomScale()->AddRange(100, 400, 14, clBlue);
    }

    auto *styler = new TWordSwarmPrmStyler(&form);
    int applications = 0;
    styler->SetOnStyleApplied([&](TObject *sender) {
        FUZZ_CHECK(sender == source || sender == fresh);
        ++applications;
    });
    styler->SetIgnoreDimensions(ignore);
    source->SetStyler(styler);
    FUZZ_CHECK(applications == 1);

    // The style file.
    TMemoryStream stream;
    stream.WriteBuffer(in.Rest(), Int64(in.RestSize()));
    stream.SetPosition(0);
    styler->Params()->LoadFromStream(stream);
    FUZZ_CHECK(applications == 2);
    CheckBounds(source);
    if (withParent && paint)
        FUZZ_CHECK(!form.Widget()->grab().toImage().isNull());

    // Captured from the linked source: its look stays, the fresh cloud gets it.
    styler->SetIgnoreDimensions(false);
    const QStringList look = LookOf(source);
    styler->StoreStyle(source);
    FUZZ_CHECK(applications == 3);
    FUZZ_CHECK(styler->StyleName().isEmpty());
    CheckSameLook(LookOf(source), look);
    fresh->SetStyler(styler);
    FUZZ_CHECK(applications == 4);
    CheckBounds(fresh);
    const bool ordered = !SharedRangeStarts(source);
    CheckSameLook(LookOf(fresh, ordered), LookOf(source, ordered));
    return 0;
}
