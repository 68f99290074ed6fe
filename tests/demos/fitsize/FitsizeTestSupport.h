// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// The automatic font scaling demo's window as the program creates it, for
// tests: read from its form description, OnCreate run with a known random
// seed, shown on the offscreen platform, with messages caught.
#include "demos/fitsize/Main.h"
#include "framework/controls/Dialogs.h"
#include "framework/core/Random.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class FitsizeWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previousHandler = SetShowMessageHandler([this](const String &m) { messages << m; });
        form = open(Seed);
        // The pointer starts beside the cloud, wherever the last test left it.
        QTest::mouseMove(form->pLeft->Widget(), QPoint(2, form->pLeft->Height() - 2));
        settle();
    }
    void TearDown() override
    {
        form.reset();
        SetShowMessageHandler(previousHandler);
    }
    static std::unique_ptr<TfrmMain> open(Integer seed)
    {
        SetRandSeed(seed);
        auto f = std::make_unique<TfrmMain>(nullptr);
        f->AfterConstruction();
        f->Show();
        return f;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    TWordSwarm *tags() const { return form->tags; }
    std::vector<TWordSwarmItem *> items() const
    {
        std::vector<TWordSwarmItem *> out;
        for (Integer i = 0; i < tags()->Items()->Count(); ++i)
            out.push_back(tags()->Items()->Items(i));
        return out;
    }
    std::vector<Integer> fontSizes() const
    {
        std::vector<Integer> out;
        for (TWordSwarmItem *it : items())
            out.push_back(it->FontSize);
        return out;
    }
    Integer smallestFont() const
    {
        const auto s = fontSizes();
        return *std::min_element(s.begin(), s.end());
    }
    Integer largestFont() const
    {
        const auto s = fontSizes();
        return *std::max_element(s.begin(), s.end());
    }
    // The area items are laid out in: the client area less Padding.
    TRect pageRect() const
    {
        TRect r = tags()->ClientRect();
        InflateRect(r, -12, -12);
        return r;
    }
    static QPoint centre(const TRect &r) { return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }
    QWidget *cloud() const { return tags()->Widget(); }

    static void click(TCheckBox *box)
    {
        QTest::mouseClick(box->Widget(), Qt::LeftButton, {}, QPoint(6, box->Height() / 2));
    }
    static void click(TButton *button) { QTest::mouseClick(button->Widget(), Qt::LeftButton); }

    static constexpr Integer Seed = 20240601;
    std::unique_ptr<TfrmMain> form;
    QStringList messages;
    TShowMessageHandler previousHandler;
};
