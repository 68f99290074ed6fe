// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// What the benchmarks share: the generated data as Qt strings, a tag cloud
// on a form set up like the fullshow demo's default look, and a probe
// subclass that opens the painting and mouse entry points and counts the
// areas the control asks to repaint.
//
// The control: 800 x 600 on a form, DejaVu Sans (the font the peers use) at
// Font.Size 8, MaxFontSize 42, linear scale, HoverEnlarge with the hover
// style bold + underline, ShrinkDiacritic, AutoShrinkRows, ColSpacing 4,
// RowSpacing 2, Padding 8/4/8/4, Sorted with UseSpeedSort, transparent, the
// four colour levels, no frames, no custom drawing.
//
// Controls are built once per size and kept for the whole run (building the
// 200,000-tag control measures every caption); a benchmark that changes one
// leaves it as it found it.
#include "WordGen.h"
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Form.h"
#include <QString>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <vector>

namespace wsbench {

struct TagData
{
    std::vector<QString> Captions;
    std::vector<Int64> Values;
};

// The GenerateWords list of n words with the default seed, converted once.
const TagData &Tags(size_t n);

class BenchSwarm : public TWordSwarm
{
public:
    using TCustomWordSwarm::CMMouseLeave;
    using TCustomWordSwarm::MouseMove;
    using TCustomWordSwarm::PaintTo;
    using TWordSwarm::TWordSwarm;

    // Repaint requests for single item areas since the last reset.
    Integer InvalidatedRects = 0;
    Int64 InvalidatedArea = 0;
    void ResetInvalidated()
    {
        InvalidatedRects = 0;
        InvalidatedArea = 0;
    }

protected:
    void InvalidateItemRect(const TRect &R) override
    {
        ++InvalidatedRects;
        InvalidatedArea += Int64(R.Width()) * R.Height();
        TWordSwarm::InvalidateItemRect(R);
    }
};

struct SwarmSetup
{
    std::unique_ptr<TForm> Form;
    BenchSwarm *Swarm = nullptr;
};

inline constexpr Integer ControlWidth = 800;
inline constexpr Integer ControlHeight = 600;
inline const QString BenchFontName = QStringLiteral("DejaVu Sans");

// A new form with an empty tag cloud in the benchmark look. Without a parent
// (Parented false) the control lays nothing out, which is how a loader is
// timed without the layout pass that follows it.
SwarmSetup MakeSwarm(bool Parented = true);
// Fills the control with the n generated tags in one update bracket.
void Fill(BenchSwarm &Swarm, size_t n);
// The cached control with n tags, laid out, first page shown; the form is
// shown on the offscreen platform.
SwarmSetup &Swarm(size_t n);
// Frees the cached controls; main() calls it while the application lives.
void ReleaseSwarms();
// Registers a release of another benchmark file's cached controls, run by
// ReleaseSwarms.
void AtRelease(std::function<void()> Release);

// The sizes every per-size benchmark runs at.
inline void TagSizes(benchmark::internal::Benchmark *b)
{
    for (int n : {64, 2000, 20000, 200000})
        b->Arg(n);
}

} // namespace wsbench
