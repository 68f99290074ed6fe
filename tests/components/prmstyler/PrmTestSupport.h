// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// Fixture of the styler tests: two tag clouds in DejaVu Sans on a real
// (offscreen) form and a parameter-list styler owned by the form, with
// counters of layout passes (OnShow) and of applied styles in order.
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/controls/Form.h"
#include "framework/core/Colors.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

// The lines of a list, for comparisons with readable failures.
inline QStringList Lines(const TStrings &list)
{
    return list.ToStringList();
}

inline void SetLines(TStrings &list, std::initializer_list<const char *> lines)
{
    list.BeginUpdate();
    list.Clear();
    for (const char *l : lines)
        list.Add(QString::fromUtf8(l));
    list.EndUpdate();
}

// Writes bytes to a file of the directory; returns its path.
inline QString WriteFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    return path;
}

// The worked example of the styles demo.
inline const std::initializer_list<const char *> MustangLines = {
    "_stylename=Mustang",
    "Color=#2E2A1E",
    "Colors_0_Color=#8C8361",
    "Colors_1_Color=#9D9578",
    "Colors_2_Color=#A49E83",
    "Colors_3_Color=#BFBEAC",
    "Colors_4_Color=#E2E0D7",
    "Colors_5_Color=#F9F9F7",
    "Font_Color=#8C8361",
    "Font_Name=Trebuchet MS",
    "Font_Style=",
    "HoverColor=clNone",
    "HoverEnlarge=0",
    "HoverFrame_BackColor=clNone",
    "HoverFrame_FrameColor=clNone",
    "HoverFrame_FrameMargin=0",
    "HoverFrame_FrameSize=0",
    "HoverFrame_FrameStyle=0",
    "HoverFrame_RoundedSize=0",
    "HoverStyle=underline",
    "ItemFrame_BackColor=clNone",
    "ItemFrame_FrameColor=clNone",
    "ItemFrame_FrameMargin=0",
    "ItemFrame_FrameSize=0",
    "ItemFrame_FrameStyle=0",
    "ItemFrame_RoundedSize=0",
    "SelectedColor=clNone",
    "SelectedFrame_BackColor=clNone",
    "SelectedFrame_FrameColor=clNone",
    "SelectedFrame_FrameMargin=0",
    "SelectedFrame_FrameSize=0",
    "SelectedFrame_FrameStyle=0",
    "SelectedFrame_RoundedSize=0",
    "",
    "AutoShrinkRows=1",
    "ColSpacing=6",
    "Direction=0",
    "Font_Size=8",
    "MaxFontSize=26",
    "RowSpacing=0",
};

// Members are public so that tables of cases can reach them.
class StylerFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 500, 300);
        a = MakeCloud(0);
        b = MakeCloud(250);
        styler = new TWordSwarmPrmStyler(form.get());
        styler->SetOnStyleApplied([this](TObject *sender) { applied.push_back(sender); });
        ResetCounters();
    }
    void TearDown() override { form.reset(); }

    TWordSwarm *MakeCloud(int left)
    {
        auto *ws = new TWordSwarm(form.get());
        ws->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws->SetBounds(left, 0, 240, 300);
        ws->SetParent(form.get());
        ws->SetOnShow([this, ws](TObject *) { ++shows[ws]; });
        ws->Items()->BeginUpdate();
        for (int i = 1; i <= 12; ++i) {
            TWordSwarmItem *item = ws->Items()->Add();
            item->SetCaption(QStringLiteral("tag%1").arg(i));
            item->SetValue(i * 10);
        }
        ws->Items()->EndUpdate();
        return ws;
    }

    void Link(std::initializer_list<TWordSwarm *> clouds)
    {
        for (TWordSwarm *ws : clouds)
            ws->SetStyler(styler);
        ResetCounters();
    }

    void ResetCounters()
    {
        applied.clear();
        shows.clear();
    }

    std::unique_ptr<TForm> form;
    TWordSwarm *a = nullptr;
    TWordSwarm *b = nullptr;
    TWordSwarmPrmStyler *styler = nullptr;
    std::vector<TObject *> applied;
    std::map<TObject *, int> shows;
};
