// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Fixture of the layout tests: a tag cloud on a form (the layout pass runs
// only with a parent), in DejaVu Sans, with helpers that read the same font's
// metrics and text widths through the framework, so that expected geometry
// follows from the installed font instead of fixed pixel values.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include "framework/graphics/TextMetrics.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class LayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 800, 600);
        ws = new TWordSwarm(form.get());
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->Font()->SetSize(8);
        ws->SetMaxFontSize(17);
        ws->SetBounds(0, 0, 300, 200);
        ws->SetParent(form.get());
        ws->SetOnShow([this](TObject *) { ++shows; });
        ws->SetOnPageCountChanged([this](TObject *) { ++pageCountChanges; });
    }
    void TearDown() override { form.reset(); }

    // Adds items inside one update bracket (one layout pass at the end).
    void AddItems(std::initializer_list<std::pair<const char *, Int64>> items)
    {
        ws->Items()->BeginUpdate();
        for (const auto &[caption, value] : items) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromUtf8(caption));
            item->SetValue(value);
        }
        ws->Items()->EndUpdate();
    }
    // n items "w0" .. "w<n-1>", all with the same value.
    void AddWords(int n, Int64 value = 1)
    {
        ws->Items()->BeginUpdate();
        for (int i = 0; i < n; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QStringLiteral("w%1").arg(i));
            item->SetValue(value);
        }
        ws->Items()->EndUpdate();
    }

    TWordSwarmItem *Item(int i) const { return ws->Items()->Items(i); }
    int Count() const { return ws->Items()->Count(); }

    // Metrics and text widths of the control's font at a point size.
    TTextMetric M(int size, TFontStyles style = {}) const
    {
        TFont f;
        fontAt(f, size, style);
        return GetTextMetrics(f);
    }
    int TextW(const QString &s, int size, TFontStyles style = {}) const
    {
        TFont f;
        fontAt(f, size, style);
        return GetTextWidth(f, s);
    }

    // Row height of the pass without frames: the largest font's cell plus
    // RowSpacing, less its internal leading with ShrinkDiacritic.
    int RowHeight(int maxFont = 17) const
    {
        const TTextMetric m = M(maxFont);
        return m.tmHeight + ws->RowSpacing() - (ws->ShrinkDiacritic() ? m.tmInternalLeading : 0);
    }

    void fontAt(TFont &f, int size, TFontStyles style) const
    {
        f.Assign(const_cast<TFont *>(ws->Font()));
        f.SetSize(size);
        f.SetStyle(style);
    }

    std::unique_ptr<TForm> form;
    TWordSwarm *ws = nullptr;
    int shows = 0;
    int pageCountChanges = 0;
};
