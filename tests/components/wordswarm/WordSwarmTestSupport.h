// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// A tag cloud on a real (offscreen) form, with counters for what a change
// costs: layout passes (OnShow), re-measured items (OnTagColor runs once per
// item whose look is computed), and repaints.
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <memory>

class SpySwarm : public TWordSwarm
{
public:
    explicit SpySwarm(TComponent *AOwner) : TWordSwarm(AOwner) {}

    void Invalidate() override
    {
        ++Invalidates;
        TWordSwarm::Invalidate();
    }

    int Invalidates = 0;
    int ItemInvalidates = 0;

    // Layout internals the tests look at.
    using TCustomWordSwarm::GetPageRect;

protected:
    void InvalidateItemRect(const TRect &R) override
    {
        ++ItemInvalidates;
        TWordSwarm::InvalidateItemRect(R);
    }
};

class SwarmFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        ws = new SpySwarm(form.get());
        ws->SetParent(form.get());
        ws->SetOnShow([this](TObject *) { ++shows; });
        ws->SetOnPageCountChanged([this](TObject *) { ++pageCountChanges; });
        ws->SetOnTagColor([this](TObject *, TWordSwarmItem *, TColor &) { ++colored; });
        ResetCounters();
    }

    void TearDown() override { form.reset(); }

    void ResetCounters()
    {
        shows = 0;
        pageCountChanges = 0;
        colored = 0;
        ws->Invalidates = 0;
        ws->ItemInvalidates = 0;
    }
    int Repaints() const { return ws->Invalidates + ws->ItemInvalidates; }

    // Adds captions (with values 1, 2, ...) inside one update bracket.
    void AddItems(std::initializer_list<const char *> captions)
    {
        ws->Items()->BeginUpdate();
        Int64 v = 1;
        for (const char *c : captions) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QString::fromUtf8(c));
            item->SetValue(v++);
        }
        ws->Items()->EndUpdate();
    }

    QStringList Captions() const
    {
        QStringList out;
        for (Integer i = 0; i < ws->Items()->Count(); ++i)
            out << ws->Items()->GetItem(i)->Caption();
        return out;
    }

    std::unique_ptr<TForm> form;
    SpySwarm *ws = nullptr;
    int shows = 0;
    int pageCountChanges = 0;
    int colored = 0;
};
