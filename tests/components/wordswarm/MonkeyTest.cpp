// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Monkey test of the tag cloud: a cloud on a shown offscreen form driven by a
// seeded random sequence of operations (real pointer events, item and
// property changes with absurd values, filters, pages, loads, update
// brackets left open or broken by exceptions from event handlers), with the
// control's invariants checked after every step.
//
// A failing seed is shrunk by delta debugging over its operation list and
// the shortest sequence that still fails is printed, one operation a line.
//
// Environment: WS_MONKEY_OPS sets the operations per seed (default below),
// WS_MONKEY_SEED runs one extra seed, WS_MONKEY_TRACE=1 prints every
// operation before it runs (for failures the checks cannot catch, such as a
// sanitizer report).
//
// Sections: operations - the run (fixture, operations, invariants) -
// shrinking - tests
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Application.h"
#include "framework/controls/Form.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"
#include "support/TestSupport.h"
#include <QHelpEvent>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- operations

enum class OpKind {
    MouseMove,
    Click,
    DblClick,
    Leave,
    Hint,
    Paint,
    AddItem,
    InsertItem,
    AddOrIncrement,
    AddOrUpdate,
    DeleteItem,
    Clear,
    SetValue,
    SetCaption,
    SetVisible,
    SetSelected,
    SetHint,
    SelectItem,
    ClearSelection,
    SetProp,
    SetFilter,
    SetHandler,
    PageIndex,
    LoadRows,
    LoadMissingFile,
    BeginUpdate,
    EndUpdate,
    RaiseInBracket,
    ArmRaise,
    SortItems,
    AssignItems,
    Detach,
    Recreate,
    // Not an operation: it sizes OpNames and OpWeights, and GenerateOps never yields it, because
    // its draw always stops at an index that has a weight.
    Count
};

// Names in enum order, indexed by int(kind) in Describe and in the failure report, so a printed
// sequence reads as operations.
const char *const OpNames[] = {
    "MouseMove",       "Click",       "DblClick",       "Leave",          "Hint",       "Paint",
    "AddItem",         "InsertItem",  "AddOrIncrement", "AddOrUpdate",    "DeleteItem", "Clear",
    "SetValue",        "SetCaption",  "SetVisible",     "SetSelected",    "SetHint",    "SelectItem",
    "ClearSelection",  "SetProp",     "SetFilter",      "SetHandler",     "PageIndex",  "LoadRows",
    "LoadMissingFile", "BeginUpdate", "EndUpdate",      "RaiseInBracket", "ArmRaise",   "SortItems",
    "AssignItems",     "Detach",      "Recreate"};
// Keeps the names in step with the enum: adding an operation without a name fails to compile.
static_assert(std::size(OpNames) == size_t(OpKind::Count));

// How often each operation is drawn (per thousand, roughly).
const int OpWeights[] = {
    /*MouseMove*/ 180,     /*Click*/ 40,         /*DblClick*/ 15,
    /*Leave*/ 25,          /*Hint*/ 8,
    /*Paint*/ 6,           /*AddItem*/ 70,       /*InsertItem*/ 15,
    /*AddOrIncrement*/ 30,
    /*AddOrUpdate*/ 20,    /*DeleteItem*/ 60,    /*Clear*/ 6,
    /*SetValue*/ 50,       /*SetCaption*/ 30,
    /*SetVisible*/ 35,     /*SetSelected*/ 25,   /*SetHint*/ 10,
    /*SelectItem*/ 25,     /*ClearSelection*/ 6,
    /*SetProp*/ 110,       /*SetFilter*/ 20,     /*SetHandler*/ 15,
    /*PageIndex*/ 30,      /*LoadRows*/ 10,
    /*LoadMissingFile*/ 3, /*BeginUpdate*/ 20,   /*EndUpdate*/ 22,
    /*RaiseInBracket*/ 8,  /*ArmRaise*/ 15,
    /*SortItems*/ 6,       /*AssignItems*/ 3,    /*Detach*/ 3,
    /*Recreate*/ 2};
// Keeps the weights in step with the enum: without an entry for a new operation, GenerateOps would
// read past the table.
static_assert(std::size(OpWeights) == size_t(OpKind::Count));

// One drawn step: a kind and three random words that Apply reduces modulo the size of whatever
// pool or range it needs. The four numbers replay the step exactly, which MonkeyReplay relies on.
struct Op
{
    OpKind kind;
    // Raw words, not yet reduced: the same word may pick a caption in one operation and an index
    // or a flag in another.
    uint32_t a, b, c;
};

// Deterministic on every platform (the standard distributions are not).
class SplitMix
{
public:
    // The seed is the whole state, so one seed always gives the same operation list.
    explicit SplitMix(uint64_t seed) : s_(seed) {}
    // Each call advances the state by a fixed step and scrambles the result with xor-shifts and
    // multiplications, using only unsigned 64-bit arithmetic, whose wrap-around is defined. The
    // output is therefore the same on every compiler and platform.
    uint64_t Next()
    {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A draw in 0..n-1 by plain modulo. n must not be 0. The slight bias toward small values does
    // not matter for picking from pools.
    uint32_t Below(uint32_t n) { return uint32_t(Next() % n); }

private:
    uint64_t s_;
};

// Draws count operations from one generator. Each operation takes four values, one for the kind
// and three for its words, so operation i depends on every draw before it. Changing a weight or
// adding a kind changes every later operation of every seed.
std::vector<Op> GenerateOps(uint64_t seed, int count)
{
    SplitMix rng(seed);
    // The weights add up to 1007, so each weight is close to a share per thousand.
    int total = 0;
    for (int w : OpWeights)
        total += w;
    std::vector<Op> ops;
    ops.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Weighted choice: subtract weights in enum order until the rest falls below the current
        // one. For example, a pick of 200 passes MouseMove (180), leaves 20, and stops at Click
        // (40). Since pick < total, k never reaches Count.
        int pick = int(rng.Below(uint32_t(total)));
        int k = 0;
        while (pick >= OpWeights[k])
            pick -= OpWeights[k++];
        ops.push_back({OpKind(k), uint32_t(rng.Next()), uint32_t(rng.Next()), uint32_t(rng.Next())});
    }
    return ops;
}

// ---- value pools (absurd values on purpose)

String Caption(uint32_t k)
{
    // Captions chosen to stress text handling: an empty string, a combining accent, right-to-left
    // and CJK scripts, a tab, an emoji outside the basic plane, an unpaired surrogate, an embedded
    // NUL, a 300-character run, captions that differ only in case or in surrounding spaces, and
    // one wider than a small page.
    static const QStringList pool = {
        QStringLiteral("alpha"),
        QStringLiteral("Beta"),
        QStringLiteral("gamma"),
        QStringLiteral("DELTA"),
        QStringLiteral("épée"),
        QStringLiteral("Ärger"),
        QString(),
        QStringLiteral("x"),
        QStringLiteral("a much longer caption that runs well past the width of a small page"),
        QStringLiteral("日本語"),
        QStringLiteral("עברית"),
        QStringLiteral("e\u0301"),
        QStringLiteral("tab\there"),
        QStringLiteral("\U0001F600 emoji"),
        QString(QChar(0xD800)) + QStringLiteral("z"),
        QString(QStringLiteral("NUL")) + QChar(u'\0') + QStringLiteral("inside"),
        QString(300, u'w'),
        QStringLiteral("Zebra"),
        QStringLiteral("mixed Case"),
        QStringLiteral("12345"),
        QStringLiteral("ALPHA"),
        QStringLiteral("  spaced  "),
    };
    // Any word picks one of the 22 entries. The same word always picks the same caption, which
    // keeps Describe's output in line with what Apply did.
    return pool[qsizetype(k % uint32_t(pool.size()))];
}

// Mixes the extremes of Int64 with ordinary values. k % 22 below 11 picks from the pool. Otherwise
// the value is (k >> 8) % 100. For example, k = 5 gives pool[5] = 2, and k = 300 (300 % 22 = 14)
// gives (300 >> 8) % 100 = 1.
Int64 Value(uint32_t k)
{
    static const Int64 pool[] = {std::numeric_limits<Int64>::min(),
                                 std::numeric_limits<Int64>::max(),
                                 0,
                                 -1,
                                 1,
                                 2,
                                 10,
                                 1000,
                                 1000000000,
                                 1000000000000000,
                                 -77};
    const uint32_t n = std::size(pool);
    // Small ordinary values as often as the absurd ones.
    return k % (2 * n) < n ? pool[k % n] : Int64((k >> 8) % 100);
}

// Reduces a word to a pool entry. An entry listed twice, such as 440 in Sizes or 8 in FontSizes,
// is drawn twice as often.
template <typename T, size_t N> T Pick(const T (&pool)[N], uint32_t k)
{
    return pool[k % N];
}

// The properties SetProp can change, one case each. An operation picks one by op.a and the value
// by op.b.
enum class Prop {
    Width,
    Height,
    FontSize,
    MaxFontSize,
    ColSpacing,
    RowSpacing,
    Padding,
    FixedColCount,
    FixedColWidth,
    Direction,
    Alignment,
    VerticalAlignment,
    AutoSize,
    AutoScaleFont,
    AutoShrinkRows,
    HoverEnlarge,
    HoverStyle,
    HoverColSpace,
    ShrinkDiacritic,
    LogScale,
    Sorted,
    UseSpeedSort,
    BiDiMode,
    ItemFrameSize,
    ItemFrameMargin,
    ItemBackColor,
    HoverFrameSize,
    HoverFrameMargin,
    SelectedFrameSize,
    ColorLevels,
    CustomScale,
    GlowSize,
    Transparent,
    ShowHint,
    ControlVisible,
    FixedColFullFrame,
    // Not a property: it bounds the modulo in Apply and Describe and sizes PropNames.
    Count
};
// Printed names in enum order, spelt like the control's properties (sub-objects with a dot), for
// readable failure reports.
const char *const PropNames[] = {"Width",
                                 "Height",
                                 "Font.Size",
                                 "MaxFontSize",
                                 "ColSpacing",
                                 "RowSpacing",
                                 "Padding",
                                 "FixedColCount",
                                 "FixedColWidth",
                                 "Direction",
                                 "Alignment",
                                 "VerticalAlignment",
                                 "AutoSize",
                                 "AutoScaleFont",
                                 "AutoShrinkRows",
                                 "HoverEnlarge",
                                 "HoverStyle",
                                 "HoverColSpace",
                                 "ShrinkDiacritic",
                                 "LogScale",
                                 "Sorted",
                                 "UseSpeedSort",
                                 "BiDiMode",
                                 "ItemFrame.FrameSize",
                                 "ItemFrame.FrameMargin",
                                 "ItemFrame.BackColor",
                                 "HoverFrame.FrameSize",
                                 "HoverFrame.FrameMargin",
                                 "SelectedFrame.FrameSize",
                                 "Colors",
                                 "CustomScale",
                                 "GlowSize",
                                 "Transparent",
                                 "ShowHint",
                                 "Visible",
                                 "FixedColFullFrame"};
// Keeps the names in step with the Prop enum.
static_assert(std::size(PropNames) == size_t(Prop::Count));

// Control lengths from negative through zero to far larger than the form, so layout must cope with
// no room and with huge pages.
const Integer Sizes[] = {-40, 0, 1, 3, 20, 60, 200, 440, 440, 300, 2000, 40000};
const Integer FontSizes[] = {-12, 0, 1, 6, 8, 8, 12, 20, 60, 400};
const Integer MaxFontSizes[] = {-5, 0, 8, 17, 17, 30, 120, 5000};
const Integer Spacings[] = {-20, 0, 1, 4, 8, 30, 1000};
// Row spacings reach -1000, so a row step may be negative: rows can overlap or move upward.
const Integer RowSpacings[] = {-1000, -30, -5, 0, 4, 4, 40, 1000};
const Integer Paddings[] = {-20, 0, 0, 5, 100, 10000};
// Column counts include negative values, zero (listed three times, so fixed columns are mostly
// off) and far more columns than fit.
const Integer ColCounts[] = {-3, 0, 0, 0, 1, 3, 7, 500};
const Integer ColWidths[] = {-10, 0, 0, 0, 1, 50, 5000};
const Integer FrameSizes[] = {-3, 0, 0, 1, 4, 200};
const Integer Margins[] = {-5, 0, 0, 2, 50};
const Integer Glows[] = {-5, 0, 0, 3, 500};
// The empty filter is listed twice, so a quarter of SetFilter operations remove the filter again.
const char *const Filters[] = {"", "", "a", "E", "zz", "é", "ALPHA", " "};

// The handlers SetHandler installs or removes. Each has three modes, chosen by op.b % 3.
enum class Handler { Compare, Filter, Positioning, CustomDraw, Count };
const char *const HandlerNames[] = {"OnCompareItems", "OnFilter", "OnTagPositioning", "OnCustomDrawItem"};

// Event handlers that can be made to raise once.
enum class Raise {
    None,
    Show,
    HoverChange,
    PageCountChanged,
    Compare,
    Filter,
    Positioning,
    TagColor,
    TagClick,
    Count
};
// Index 0 is never printed, because Describe and Apply both map op.a to 1..8.
const char *const RaiseNames[] = {
    "-",        "OnShow",           "OnHoverChange", "OnPageCountChanged", "OnCompareItems",
    "OnFilter", "OnTagPositioning", "OnTagColor",    "OnTagClick"};

// One line per operation for traces and reports. For SetProp it prints the raw value word, because
// the value depends on the pool of that property. Captions are cut to 20 characters, and cases
// without their own format print the raw words.
std::string Describe(const Op &op)
{
    std::ostringstream s;
    s << OpNames[int(op.kind)];
    switch (op.kind) {
    case OpKind::SetProp: {
        // The same reduction Apply uses, so the printed property is the one that was set.
        const Prop p = Prop(op.a % uint32_t(Prop::Count));
        s << ' ' << PropNames[int(p)] << " #" << op.b;
        break;
    }
    case OpKind::SetHandler:
        s << ' ' << HandlerNames[op.a % uint32_t(Handler::Count)] << " mode " << op.b % 3;
        break;
    case OpKind::ArmRaise:
        // Skips None with the formula ArmRaise uses: 1 + a % 8 gives 1..8.
        s << ' ' << RaiseNames[1 + op.a % (uint32_t(Raise::Count) - 1)];
        break;
    case OpKind::SetFilter:
        s << " \"" << Filters[op.a % std::size(Filters)] << '"';
        break;
    case OpKind::AddItem:
    case OpKind::InsertItem:
    case OpKind::AddOrUpdate:
    case OpKind::AddOrIncrement:
        // Caption(op.a) and Value(op.b) are the values AddItem and InsertItem use. AddOrUpdate and
        // AddOrIncrement use c too, so it is printed raw.
        s << " \"" << Caption(op.a).left(20).toStdString() << "\" value " << Value(op.b) << " (" << op.c
          << ')';
        break;
    case OpKind::SetCaption:
        s << " item #" << op.a << " \"" << Caption(op.b).left(20).toStdString() << '"';
        break;
    case OpKind::SetValue:
        s << " item #" << op.a << " = " << Value(op.b);
        break;
    default:
        s << ' ' << op.a << ' ' << op.b << ' ' << op.c;
    }
    return s.str();
}

// ---------------------------------------------------------------- the run

struct MonkeyRaise : Exception
{
    MonkeyRaise() : Exception(QStringLiteral("raised by the monkey")) {}
};

// Publishes the protected GetPageRect for CheckInsidePage and keeps every constructor of the
// control.
class MonkeySwarm : public TWordSwarm
{
public:
    using TCustomWordSwarm::GetPageRect;
    using TWordSwarm::TWordSwarm;
};

struct Failure
{
    // Fail stores 0; Execute puts in the real index before returning.
    size_t index; // operation after which the check failed
    std::string check;
    std::string detail;
};

// One monkey session: a shown form holding the control under test, a parentless donor control
// whose items AssignItems copies, and the bookkeeping that tells Check what state to expect. The
// bookkeeping covers open brackets, stale layout, installed handlers, the armed error and the last
// pointer position.
class MonkeyRun
{
public:
    // The exception handler is installed before the form is shown, so errors that escape handlers
    // during any later event reach it. Create runs last, once the form exists to parent the
    // control.
    MonkeyRun()
    {
        savedOnException_ = Application->OnException();
        // Real pointer events run the control's handlers inside the event loop, so their errors
        // arrive here, not in Execute's try block. raised_ is set for every error so that Recover
        // lays out again. Only errors other than the planted ones and EListError count as
        // failures.
        Application->SetOnException([this](TObject *, const std::exception &e) {
            // Errors that escaped an event handler during real pointer events.
            if (!dynamic_cast<const MonkeyRaise *>(&e) && !dynamic_cast<const EListError *>(&e))
                unexpected_ = e.what();
            raised_ = true;
        });
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(0, 0, 480, 360);
        form_->Show();
        if (!QTest::qWaitForWindowExposed(form_->Widget()))
            ADD_FAILURE() << "the form did not show";
        // Three items with hints, values and extra fields, so that SetItems copies more than
        // captions.
        donor_ = std::make_unique<TWordSwarm>(nullptr);
        for (const char *c : {"one", "two", "three"})
            donor_->Items()->AddOrUpdate(QString::fromUtf8(c), QStringLiteral("hint"), 5, 1, 2);
        Create();
    }
    // Disarms first, so that the layout passes of the closing EndUpdate calls cannot throw a
    // planted error, then closes every bracket the run left open. It swallows their errors, then
    // drops the form, cancels any hint and restores the application's handler.
    ~MonkeyRun()
    {
        armed_ = Raise::None;
        while (depth_ > 0) {
            --depth_;
            try {
                ws_->Items()->EndUpdate();
            } catch (const Exception &) {
            }
        }
        form_.reset();
        Application->CancelHint();
        Application->SetOnException(savedOnException_);
    }

    // Runs the operations, checking after each; the first failure, if any.
    std::optional<Failure> Execute(const std::vector<Op> &ops, bool trace)
    {
        for (size_t i = 0; i < ops.size(); ++i) {
            if (trace)
                std::fprintf(stderr, "monkey op %zu: %s\n", i, Describe(ops[i]).c_str());
            // Per-operation state: a flag or message left from the previous operation would blame
            // the wrong step.
            raised_ = false;
            unexpected_.clear();
            failure_.reset();
            try {
                Apply(ops[i]);
            } catch (const MonkeyRaise &) {
                // A planted error is expected, but the layout it cut short must be redone before
                // the checks.
                raised_ = true;
            } catch (const EListError &) {
                // Only an inconsistent comparison may walk the sort off the list.
                if (compareMode_ != 2)
                    Fail("exception", "EListError without an inconsistent comparison");
                // An inconsistent comparison may make sorting step outside the list; only compare
                // mode 2 is inconsistent.
                raised_ = true;
            } catch (const std::exception &e) {
                Fail("exception", e.what());
            }
            // An error that escaped a handler during a real pointer event fails the run even
            // though Apply returned normally.
            if (!unexpected_.empty())
                Fail("exception", "escaped an event handler: " + unexpected_);
            // Recover comes before Check, so the layout checks see the state an application would
            // have after handling the error.
            if (raised_)
                Recover();
            // Check only runs when nothing has failed yet, so the first failure is the one
            // reported.
            if (!failure_)
                Check(ops[i]);
            if (trace)
                std::fprintf(stderr, "  -> %s\n", State().c_str());
            if (failure_) {
                failure_->index = i;
                return failure_;
            }
        }
        return std::nullopt;
    }

    // OnShow calls over the whole run, counting every control Recreate made, since Create does not
    // reset the count.
    long Passes() const { return passes_; }

    // The control's layout state in one line (for traces).
    std::string State() const
    {
        // Prints only getters and the run's own flags, so a trace line never changes the control's
        // layout.
        std::ostringstream out;
        out << "depth " << depth_ << (stale_ ? " stale" : "") << ", page " << ws_->PageIndex() << "/"
            << ws_->PageCount() << ", first/last " << ws_->FirstIndex() << "/" << ws_->LastIndex()
            << ", visible " << ws_->VisibleCount() << ", rows " << ws_->RowCount() << ", bounds "
            << ws_->Width() << "x" << ws_->Height() << ", font " << ws_->Font()->Size() << ".."
            << ws_->MaxFontSize() << (ws_->AutoSize() ? " autosize" : "")
            << (ws_->AutoScaleFont() ? " autoscale" : "") << ", count " << Count() << ", items:";
        // At most 12 items, so a trace line stays readable with large collections.
        for (Integer i = 0; i < Count() && i < 12; ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            out << " [" << (it->Visible() ? "" : "hidden ") << "p" << it->Page() << " r" << it->Row() << "]";
        }
        return out.str();
    }

private:
    // ---- set-up

    void Create()
    {
        // Each handler counts or raises through Maybe, so any of them can be made to throw once.
        // The new control has no open brackets or custom handlers, so the bookkeeping that mirrors
        // them starts over.
        ws_ = new MonkeySwarm(form_.get());
        ws_->Font()->SetName(QStringLiteral("DejaVu Sans"));
        ws_->SetBounds(20, 20, 440, 300);
        ws_->SetParent(form_.get());
        ws_->SetOnShow([this](TObject *) {
            ++passes_;
            Maybe(Raise::Show);
        });
        ws_->SetOnHoverChange([this](TObject *, TWordSwarmItem *) { Maybe(Raise::HoverChange); });
        ws_->SetOnPageCountChanged([this](TObject *) { Maybe(Raise::PageCountChanged); });
        ws_->SetOnTagColor([this](TObject *, TWordSwarmItem *, TColor &) { Maybe(Raise::TagColor); });
        ws_->SetOnTagClick([this](TObject *, TWordSwarmItem *) { Maybe(Raise::TagClick); });
        depth_ = 0;
        compareMode_ = 0;
        positioning_ = false;
        stale_ = false;
    }

    // One-shot: disarming before the throw makes the next call of the same handler run normally.
    void Maybe(Raise r)
    {
        if (armed_ == r) {
            armed_ = Raise::None;
            throw MonkeyRaise();
        }
    }

    // After an exception the last layout may be incomplete: the application
    // lays out again (outside update brackets), as it would after an error.
    void Recover()
    {
        // If still inside a bracket or detached, the layout cannot be redone yet. stale_ stays
        // set, so Check skips the layout checks until EndUpdate or reattaching refreshes the
        // layout.
        stale_ = true;
        if (depth_ > 0 || !ws_->Parent())
            return;
        try {
            // If this pass raises too, stale_ stays true and the layout checks wait for a later
            // pass.
            ws_->UpdateLayout(true);
            stale_ = false;
        } catch (const MonkeyRaise &) {
        } catch (const EListError &) {
        }
    }

    TWordSwarmItems *Items() const { return ws_->Items(); }
    Integer Count() const { return Items()->Count(); }
    TWordSwarmItem *ItemAt(uint32_t k) const
    {
        // Null on an empty collection. Otherwise the word is reduced to a valid index, so item
        // operations never index past the end.
        return Count() ? Items()->Items(Integer(k % uint32_t(Count()))) : nullptr;
    }

    // A point in (or just around) the control, within the form.
    QPoint PointFor(uint32_t a, uint32_t b) const
    {
        // Lengths are clamped to 600 and widened by 40, and the point is shifted by -20, so it
        // falls up to 20 pixels around the control. For example, a width of 440 gives x in
        // -20..459.
        const int w = std::clamp(ws_->Width(), 0, 600) + 40;
        const int h = std::clamp(ws_->Height(), 0, 600) + 40;
        // Unsigned modulo before the shift, so negative sizes clamped to 0 still give a 40-pixel
        // range around the origin.
        const QPoint p(int(a % uint32_t(w)) - 20, int(b % uint32_t(h)) - 20);
        // QTest takes the point (0, 0) for "the middle of the widget".
        return p.isNull() ? QPoint(0, 1) : p;
    }
    // p is in the control's coordinates; f is the same point in the form's. The point counts as on
    // the control only while the control is shown and parented, and where the form also covers it.
    bool OnControl(const QPoint &p) const
    {
        const QPoint f(p.x() + ws_->Left(), p.y() + ws_->Top());
        return ws_->Visible() && ws_->Parent() && p.x() >= 0 && p.y() >= 0 && p.x() < ws_->Width() &&
               p.y() < ws_->Height() && f.x() < form_->Width() && f.y() < form_->Height();
    }
    // Notes the pointer's new place (client coordinates of the control);
    // false when it stays where it was.
    bool Moved(const QPoint &p)
    {
        // lastPointer_ mirrors where Qt believes the pointer is, so MouseMove can tell whether Qt
        // will deliver the move.
        const bool moved = p != lastPointer_;
        lastPointer_ = p;
        return moved;
    }
    void Press(const QPoint &p, bool dbl)
    {
        // Events go to the control's widget, so p is in its client coordinates.
        QWidget *w = ws_->Widget();
        if (dbl)
            QTest::mouseDClick(w, Qt::LeftButton, {}, p);
        else
            QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    }

    // ---- operations

    void Apply(const Op &op)
    {
        const uint32_t a = op.a, b = op.b, c = op.c;
        switch (op.kind) {
        // Moves the pointer. When the move really happened, it checks the hover item against the
        // item under the pointer.
        case OpKind::MouseMove: {
            const QPoint p = PointFor(a, b);
            // Taken before the move, so the check can accept an item that keeps the hover while
            // the pointer stays in its frame.
            TWordSwarmItem *before = ws_->HoverItem();
            // Qt drops a move that does not move the pointer.
            const bool moved = Moved(p);
            QTest::mouseMove(ws_->Widget(), p);
            if (moved)
                CheckHoverAfterMove(p, before);
            break;
        }
        case OpKind::Click: {
            const QPoint p = PointFor(a, b);
            // A press also moves the pointer, so lastPointer_ must follow, or the next MouseMove
            // would be judged wrongly.
            Moved(p);
            Press(p, false);
            break;
        }
        case OpKind::DblClick: {
            const QPoint p = PointFor(a, b);
            Moved(p);
            // A press and release followed by a double-click press and release, the order of
            // events a real double click delivers.
            Press(p, false);
            Press(p, true);
            break;
        }
        case OpKind::Leave: {
            // Evaluated before the move: a pointer that was already off the control gives no
            // reason to expect the hover to clear.
            const bool wasOn = OnControl(lastPointer_);
            // The form point (2, 2) in the control's coordinates, so a later move back onto the
            // control is seen as a move.
            Moved(QPoint(2 - ws_->Left(), 2 - ws_->Top()));
            QTest::mouseMove(form_->Widget(), QPoint(2, 2));
            // Skipped when a handler raised, because the error may have cut the hover update
            // short.
            if (wasOn && !raised_ && ws_->HoverItem())
                Fail("hover", "a hover item is left after the pointer left the control");
            break;
        }
        // Sends a tooltip request for a point; hints are switched on first so the request is not
        // ignored.
        case OpKind::Hint: {
            const QPoint p = PointFor(a, b);
            ws_->SetShowHint(true);
            QHelpEvent event(QEvent::ToolTip, p, ws_->Widget()->mapToGlobal(p));
            QCoreApplication::sendEvent(ws_->Widget(), &event);
            // Cancelled at once, so no hint window outlives the operation.
            Application->CancelHint();
            break;
        }
        case OpKind::Paint:
            // Grabbing renders the whole form, which runs the control's paint code without showing
            // anything new.
            form_->Widget()->grab();
            break;
        case OpKind::AddItem: {
            // Each setter outside a bracket may lay out the control, so one added item can cause
            // up to three passes on the way.
            TWordSwarmItem *item = Items()->Add();
            item->SetCaption(Caption(a));
            item->SetValue(Value(b));
            break;
        }
        case OpKind::InsertItem: {
            // c % (Count + 1) allows insertion after the last item. The value is set before the
            // caption, the reverse of AddItem, so both orders get tested.
            TWordSwarmItem *item = Items()->Insert(Integer(c % uint32_t(Count() + 1)));
            item->SetValue(Value(b));
            item->SetCaption(Caption(a));
            break;
        }
        case OpKind::AddOrIncrement:
            // The middle argument is the low bit of c; Value(b) is the amount.
            Items()->AddOrIncrement(Caption(a), c & 1, Value(b));
            break;
        case OpKind::AddOrUpdate:
            // Also reuses c and a as raw numbers for the two integer fields, so these receive
            // large and arbitrary values.
            Items()->AddOrUpdate(Caption(a), Caption(c), Value(b), Integer(c), Integer(a));
            break;
        case OpKind::DeleteItem:
            // Delete on an empty collection is not attempted, so an EListError from an index would
            // not count as a failure.
            if (Count())
                Items()->Delete(Integer(a % uint32_t(Count())));
            break;
        case OpKind::Clear:
            Items()->Clear();
            break;
        case OpKind::SetValue:
            if (TWordSwarmItem *item = ItemAt(a))
                item->SetValue(Value(b));
            break;
        case OpKind::SetCaption:
            if (TWordSwarmItem *item = ItemAt(a))
                item->SetCaption(Caption(b));
            break;
        case OpKind::SetVisible:
            // Visible in two cases out of three, hidden in one.
            if (TWordSwarmItem *item = ItemAt(a))
                item->SetVisible(b % 3 != 0);
            break;
        case OpKind::SetSelected:
            if (TWordSwarmItem *item = ItemAt(a))
                item->SetSelected(b & 1);
            break;
        case OpKind::SetHint:
            if (TWordSwarmItem *item = ItemAt(a))
                item->SetHint(Caption(b));
            break;
        case OpKind::SelectItem:
            // One time in five, the selection is cleared through a null item rather than
            // ClearSelection.
            ws_->SetSelectedItem(b % 5 == 0 ? nullptr : ItemAt(a));
            break;
        case OpKind::ClearSelection:
            ws_->ClearSelection();
            break;
        case OpKind::SetProp:
            SetProp(Prop(a % uint32_t(Prop::Count)), b);
            break;
        case OpKind::SetFilter:
            ws_->SetFilter(QString::fromUtf8(Filters[a % std::size(Filters)]));
            break;
        case OpKind::SetHandler:
            SetHandler(Handler(a % uint32_t(Handler::Count)), b % 3);
            break;
        case OpKind::PageIndex: {
            const Integer pages = ws_->PageCount();
            // Out-of-range choices (-1, PageCount, PageCount + 5) test the setter's bounds: Check
            // requires PageIndex to end inside 0..PageCount-1 whatever was asked.
            const Integer choices[] = {-1, 0, 1, 2, pages - 1, pages, pages + 5, Integer(b % 8)};
            ws_->SetPageIndex(Pick(choices, a));
            break;
        }
        case OpKind::LoadRows:
            LoadRows(a, b, c);
            break;
        case OpKind::LoadMissingFile: {
            // The item pointers before the failed load. The same list afterwards shows that no
            // item was replaced, freed or reordered.
            std::vector<TWordSwarmItem *> before;
            for (Integer i = 0; i < Count(); ++i)
                before.push_back(Items()->Items(i));
            bool failed = false;
            try {
                ws_->LoadFromFile(QStringLiteral("/nonexistent/monkey/rows.csv"));
            } catch (const EFOpenError &) {
                failed = true;
            }
            std::vector<TWordSwarmItem *> after;
            for (Integer i = 0; i < Count(); ++i)
                after.push_back(Items()->Items(i));
            if (!failed || before != after)
                Fail("load", "a missing file did not raise EFOpenError with the items kept");
            break;
        }
        case OpKind::BeginUpdate:
            // At most four nested brackets. depth_ mirrors UpdateCount, which Check compares after
            // every step.
            if (depth_ < 4) {
                Items()->BeginUpdate();
                ++depth_;
            }
            break;
        case OpKind::EndUpdate:
            // depth_ drops before EndUpdate, so a planted error from the layout pass at the end
            // still leaves the count right.
            if (depth_ > 0) {
                --depth_;
                Items()->EndUpdate();
                if (depth_ == 0)
                    stale_ = false;
            } else
                Items()->EndUpdate(); // a stray EndUpdate changes nothing
            break;
        // Always ends by throwing, so no break follows. The error reaches Execute, which catches
        // it and calls Recover.
        case OpKind::RaiseInBracket: {
            // Application code with the bracket closed in a finally block,
            // broken off by an error in the middle.
            Items()->BeginUpdate();
            // Counted before anything can throw, so the catch can undo it.
            ++depth_;
            try {
                if (TWordSwarmItem *item = ItemAt(a))
                    item->SetValue(Value(b));
                Items()->Add()->SetCaption(Caption(c));
                throw MonkeyRaise();
            } catch (...) {
                // Here too depth_ drops before EndUpdate: if the closing pass raises a planted
                // error instead, that error replaces this one and the count still matches.
                --depth_;
                Items()->EndUpdate();
                throw;
            }
        }
        case OpKind::ArmRaise:
            // Never None, so every ArmRaise arms a handler. The error fires on that handler's next
            // call, possibly many operations later.
            armed_ = Raise(1 + a % (uint32_t(Raise::Count) - 1));
            break;
        case OpKind::SortItems:
            ws_->SortItems();
            break;
        case OpKind::AssignItems:
            // The odd case copies the donor's three items; the even case assigns the collection to
            // itself.
            ws_->SetItems(a & 1 ? donor_->Items() : Items());
            break;
        case OpKind::Detach:
            // Detaching leaves the layout stale, since the pass runs only with a parent.
            // Reattaching forces a pass that counts as fresh only outside brackets.
            if (ws_->Parent()) {
                ws_->SetParent(nullptr);
                stale_ = true;
            } else {
                ws_->SetParent(form_.get());
                ws_->UpdateLayout(true);
                stale_ = depth_ > 0;
            }
            break;
        case OpKind::Recreate:
            // Disarmed first, because the deleted control's handlers can no longer take the error.
            // Create resets the rest of the bookkeeping.
            armed_ = Raise::None;
            delete ws_;
            Create();
            break;
        case OpKind::Count:
            break;
        }
    }

    // Sets one property from its pool or flag. Each case reduces k on its own, so one word can
    // reach every entry of any pool.
    void SetProp(Prop p, uint32_t k)
    {
        TWordSwarm &w = *ws_;
        switch (p) {
        case Prop::Width:
            // Only one length changes; the position stays at the control's current offset on the
            // form.
            w.SetBounds(w.Left(), w.Top(), Pick(Sizes, k), w.Height());
            break;
        case Prop::Height:
            w.SetBounds(w.Left(), w.Top(), w.Width(), Pick(Sizes, k));
            break;
        case Prop::FontSize:
            w.Font()->SetSize(Pick(FontSizes, k));
            break;
        case Prop::MaxFontSize:
            w.SetMaxFontSize(Pick(MaxFontSizes, k));
            break;
        case Prop::ColSpacing:
            w.SetColSpacing(Pick(Spacings, k));
            break;
        case Prop::RowSpacing:
            w.SetRowSpacing(Pick(RowSpacings, k));
            break;
        case Prop::Padding: {
            TPadding pad;
            pad.SetLeft(Pick(Paddings, k));
            // Each side uses different bits of k. For example, k = 0x123 gives 291 % 6 = 3 (5) for
            // left, 18 % 6 = 0 (-20) for top, 1 (0) for right and 0 (-20) for bottom.
            pad.SetTop(Pick(Paddings, k >> 4));
            pad.SetRight(Pick(Paddings, k >> 8));
            pad.SetBottom(Pick(Paddings, k >> 12));
            w.SetPadding(&pad);
            break;
        }
        case Prop::FixedColCount:
            w.SetFixedColCount(Pick(ColCounts, k));
            break;
        case Prop::FixedColWidth:
            w.SetFixedColWidth(Pick(ColWidths, k));
            break;
        case Prop::Direction:
            // Enum values are cast from k % 3 or k % 4, so every value of the enum is reached.
            w.SetDirection(k & 1 ? wsdVertical : wsdHorizontal);
            break;
        case Prop::Alignment:
            w.SetAlignment(TAlignment(k % 3));
            break;
        case Prop::VerticalAlignment:
            w.SetVerticalAlignment(TVerticalAlignment(k % 3));
            break;
        case Prop::AutoSize:
            // On in a third of the cases, so AutoSize is mostly off, and so is AutoScaleFont
            // below.
            w.SetAutoSize(k % 3 == 0);
            break;
        case Prop::AutoScaleFont:
            w.SetAutoScaleFont(k % 3 == 0);
            break;
        case Prop::AutoShrinkRows:
            w.SetAutoShrinkRows(k & 1);
            break;
        case Prop::HoverEnlarge:
            w.SetHoverEnlarge(k & 1);
            break;
        case Prop::HoverStyle: {
            const TFontStyles styles[] = {TFontStyles(), TFontStyles{fsBold}, TFontStyles{fsBold, fsItalic},
                                          TFontStyles{fsUnderline}};
            w.SetHoverStyle(Pick(styles, k));
            break;
        }
        case Prop::HoverColSpace:
            w.SetHoverColSpace(k & 1);
            break;
        case Prop::ShrinkDiacritic:
            w.SetShrinkDiacritic(k & 1);
            break;
        case Prop::LogScale:
            w.SetLogScale(k & 1);
            break;
        case Prop::Sorted:
            w.SetSorted(k & 1);
            break;
        case Prop::UseSpeedSort:
            w.SetUseSpeedSort(k & 1);
            break;
        case Prop::BiDiMode:
            w.SetBiDiMode(TBiDiMode(k % 4));
            break;
        case Prop::ItemFrameSize:
            w.ItemFrame()->SetFrameSize(Pick(FrameSizes, k));
            break;
        case Prop::ItemFrameMargin:
            w.ItemFrame()->SetFrameMargin(Pick(Margins, k));
            break;
        case Prop::ItemBackColor: {
            // clNone twice, so half of these operations remove the item background.
            const TColor colors[] = {clNone, clDefault, clYellow, clNone};
            w.ItemFrame()->SetBackColor(Pick(colors, k));
            break;
        }
        case Prop::HoverFrameSize:
            w.HoverFrame()->SetFrameSize(Pick(FrameSizes, k));
            break;
        case Prop::HoverFrameMargin:
            w.HoverFrame()->SetFrameMargin(Pick(Margins, k));
            break;
        case Prop::SelectedFrameSize:
            w.SelectedFrame()->SetFrameSize(Pick(FrameSizes, k));
            break;
        case Prop::ColorLevels:
            // Clears the colour levels in a third of the cases; otherwise two levels are appended,
            // so the list keeps growing until the next clear.
            if (k % 3 == 0)
                w.Colors()->Clear();
            else {
                w.Colors()->AddColor(clRed, k & 4 ? clYellow : clDefault, clBlue);
                w.Colors()->AddColor(clNone);
            }
            break;
        case Prop::CustomScale:
            if (k % 3 == 0)
                w.CustomScale()->Clear();
            else {
                const Integer fonts[] = {-4, 0, 9, 30, 2000};
                // The range ends come from Value with two different shifts of k, so they may be
                // reversed, equal or at the extremes of Int64. The font size comes from its own
                // pool, negative and huge sizes included.
                w.CustomScale()->AddRange(Value(k), Value(k >> 5), Pick(fonts, k >> 10), clGreen);
            }
            break;
        case Prop::GlowSize:
            w.SetGlowSize(Pick(Glows, k));
            break;
        case Prop::Transparent:
            w.SetTransparent(k & 1);
            break;
        case Prop::ShowHint:
            w.SetShowHint(k & 1);
            break;
        case Prop::ControlVisible:
            // Hidden in a quarter of the cases. OnControl and Check take a hidden control into
            // account.
            w.SetVisible(k % 4 != 0);
            break;
        case Prop::FixedColFullFrame:
            w.SetFixedColFullFrame(k & 1);
            break;
        case Prop::Count:
            break;
        }
    }

    // Installs or removes a handler by mode 0, 1 or 2. compareMode_ and positioning_ record the
    // choice for Execute and CheckInsidePage.
    void SetHandler(Handler h, uint32_t mode)
    {
        switch (h) {
        case Handler::Compare:
            compareMode_ = int(mode);
            if (mode == 0)
                ws_->SetOnCompareItems(nullptr);
            else if (mode == 1)
                ws_->SetOnCompareItems([this](TObject *, TWordSwarmItem *x, TWordSwarmItem *y) -> Integer {
                    Maybe(Raise::Compare);
                    // Mode 1: a consistent order by value.
                    return x->Value() < y->Value() ? -1 : (x->Value() > y->Value() ? 1 : 0);
                });
            else
                // Inconsistent: every item sorts before every other, itself included.
                ws_->SetOnCompareItems([this](TObject *, TWordSwarmItem *, TWordSwarmItem *) -> Integer {
                    Maybe(Raise::Compare);
                    return -1;
                });
            break;
        case Handler::Filter:
            if (mode == 0)
                ws_->SetOnFilter(nullptr);
            else
                ws_->SetOnFilter([this, mode](TObject *, TWordSwarmItem *item, bool &allowed) {
                    Maybe(Raise::Filter);
                    // Mode 1 keeps captions of even length, mode 2 only positive values.
                    allowed = mode == 1 ? item->Caption().size() % 2 == 0 : item->Value() > 0;
                });
            break;
        case Handler::Positioning:
            // Any positioning handler may move items out of the page, so CheckInsidePage is
            // skipped while one is set.
            positioning_ = mode != 0;
            if (mode == 0)
                ws_->SetOnTagPositioning(nullptr);
            else
                ws_->SetOnTagPositioning([this, mode](TObject *, TWordSwarmItem *item, Integer, Integer,
                                                      const TRect &, Integer &x, Integer &y,
                                                      TTagItemBreakKind &kind) {
                    Maybe(Raise::Positioning);
                    // A negative value keeps its sign through %, so k may be negative, hence
                    // std::abs for the kind. For example, "alpha" with value -3 gives k = 5 + (-3)
                    // = 2: a page break, with an x move of 7 and no y move in mode 2.
                    const int k = int(item->Caption().size() + item->Value() % 7);
                    const TTagItemBreakKind kinds[] = {tibNone, tibSpacer, tibPageBreak, tibColRowBreak,
                                                       tibNone};
                    kind = kinds[std::abs(k) % 5];
                    if (mode == 2) {
                        // Absurd moves.
                        x += (k % 3) * 7 - 7;
                        // When k % 4 == 0, the item is pushed 100 000 pixels down, far past any
                        // page.
                        y += k % 4 == 0 ? 100000 : 0;
                    }
                });
            break;
        case Handler::CustomDraw:
            if (mode == 0)
                ws_->SetOnCustomDrawItem(nullptr);
            else
                ws_->SetOnCustomDrawItem([mode](TObject *, TCanvas *, TWordSwarmItem *, TRect, TRect &r,
                                                Cardinal &, bool &defaultDraw) {
                    // The drawing rectangle grows by 1000 pixels; mode 1 keeps the default drawing
                    // and mode 2 turns it off.
                    r.Right += 1000;
                    defaultDraw = mode == 1;
                });
            break;
        case Handler::Count:
            break;
        }
    }

    // Rows with every kind of field, malformed ones included.
    void LoadRows(uint32_t seed, uint32_t n, uint32_t options)
    {
        // Its own generator, seeded by op.a, so the rows depend only on this operation's words and
        // replay the same.
        SplitMix rng(seed);
        TStringList rows;
        // 0 to 89 rows.
        const int count = int(n % 90);
        for (int i = 0; i < count; ++i) {
            const uint32_t r = uint32_t(rng.Next());
            // r % 8 chooses the row shape: 0 an empty line, 1 a quoted caption containing the
            // separator, 2 a line without a separator, 3 to 7 a full row of caption, value, hint
            // and two numbers.
            switch (r % 8) {
            case 0:
                rows.Add(QString());
                break;
            case 1:
                rows.Add(QStringLiteral("\"quoted; caption\";%1;hint").arg(Value(r >> 3)));
                break;
            case 2:
                rows.Add(QStringLiteral("no value here"));
                break;
            default:
                rows.Add(Caption(r >> 4) + u';' + QString::number(Value(r >> 9)) + QStringLiteral(";h;") +
                         QString::number(r % 1000) + u';' + QString::number(r % 77));
            }
        }
        TWordSwarmLoadingOptions *o = ws_->LoadingOptions();
        // The options word packs the settings: bits 0 to 2 are flags, bits 3 and up choose the
        // limit, bits 6 and up the threshold, bits 8 and up the hint column, and bit 12 chooses a
        // UTF-8 stream over a string list.
        o->SetSkipFirstRow(options & 1);
        o->SetAlphaSort(options & 2);
        o->SetLowerCase(options & 4);
        const Integer limits[] = {64, 0, 1, 3, -5, 1000};
        // The limits include 0 and a negative count besides ordinary ones.
        o->SetMaxItemsCount(Pick(limits, options >> 3));
        const Int64 thresholds[] = {0, -1, std::numeric_limits<Int64>::min(), 50};
        o->SetValuesGreaterThan(Pick(thresholds, options >> 6));
        // Integer(options >> 8) % 4 - 1 gives -1 to 2, so the hint column may be unset or point at
        // the value or caption column.
        o->SetColHint(Integer(options >> 8) % 4 - 1);
        if (options & (1u << 12)) {
            TStringStream stream(rows.Text(), teUTF8);
            ws_->LoadFromStream(stream);
        } else
            ws_->LoadFromStrings(rows);
    }

    // ---- invariants

    void Fail(const std::string &check, const std::string &detail)
    {
        // Only the first failure of an operation is kept; later checks cannot overwrite it.
        if (!failure_)
            failure_ = Failure{0, check, detail};
    }

    // Compares the pointer with the current items without dereferencing it, so a pointer to a
    // deleted item is caught, not followed.
    bool Alive(const TWordSwarmItem *item) const
    {
        for (Integer i = 0; i < Count(); ++i)
            if (Items()->Items(i) == item)
                return true;
        return false;
    }

    // After a move onto the control the hover item is the item under the
    // pointer, or the previous hover item while the pointer stays in its area.
    void CheckHoverAfterMove(const QPoint &p, TWordSwarmItem *before)
    {
        // No claim after a planted error, or where the pointer is not on the shown control.
        if (raised_ || !OnControl(p))
            return;
        TWordSwarmItem *hover = ws_->HoverItem();
        TWordSwarmItem *under = ws_->ItemAtPos(p.x(), p.y());
        if (hover == under)
            return;
        // The previous hover item may keep the hover while the pointer stays inside its hover
        // frame, even if ItemAtPos finds another item or none there.
        if (hover && hover == before && PtInRect(hover->HoverFrameRect(), Point(p.x(), p.y())))
            return;
        auto describe = [](const TWordSwarmItem *it) {
            std::ostringstream out;
            if (!it)
                return std::string("none");
            const TRect r = it->HoverFrameRect();
            out << "#" << it->Index() << " page " << it->Page() << " frame " << r.Left << "," << r.Top << ","
                << r.Right << "," << r.Bottom;
            return out.str();
        };
        // The report names the hover, found and previous items with their frames, plus the column
        // spacing settings that decide the gaps between frames.
        Fail("hover", "the hover item is not the item under the pointer at " + std::to_string(p.x()) + "," +
                          std::to_string(p.y()) + ": hover " + describe(hover) + ", under " +
                          describe(under) + ", before " + describe(before) + "; ColSpacing " +
                          std::to_string(ws_->ColSpacing()) + (ws_->HoverColSpace() ? " with" : " without") +
                          " hover column space");
    }

    // The first group of checks holds in every state: the bracket count, no dangling hover or
    // selection, and no transient state flag left set. The layout checks after it need a parented
    // control outside brackets with a fresh layout.
    void Check(const Op &op)
    {
        TWordSwarm &w = *ws_;
        std::ostringstream why;
        // A mismatch here means a bracket was lost or doubled, for example by an exception between
        // BeginUpdate and EndUpdate.
        if (Items()->UpdateCount() != depth_) {
            why << "update count " << Items()->UpdateCount() << ", expected " << depth_;
            return Fail("bracket", why.str());
        }
        if (w.HoverItem() && !Alive(w.HoverItem()))
            return Fail("hover", "the hover item is not in the collection");
        if (w.SelectedItem() && !Alive(w.SelectedItem()))
            return Fail("selected", "the selected item is not in the collection");
        // These flags must clear even when a handler raises in the middle of their operation.
        for (TWordSwarmStateFlag f : {wssLayingOut, wssFiltering, wssSorting, wssLoading})
            if (w.SwarmState().Contains(f))
                return Fail("state", "a transient state flag outlived its operation");
        if (depth_ > 0 || stale_ || !w.Parent())
            return;
        (void)op;

        const Integer n = Count();
        Integer visible = 0, placed = 0, maxPage = -1, lastPage = -1;
        bool ordered = true;
        for (Integer i = 0; i < n; ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            if (!it->Visible())
                continue;
            ++visible;
            // A negative page marks a visible item the pass did not place; such items are left out
            // of the page checks.
            if (it->Page() >= 0) {
                ++placed;
                maxPage = std::max(maxPage, it->Page());
                // Placed items must never go back to an earlier page in collection order.
                ordered = ordered && it->Page() >= lastPage;
                lastPage = it->Page();
            }
        }
        if (w.HoverItem() && !w.HoverItem()->Visible())
            return Fail("hover", "the hover item is not visible");
        if (w.VisibleCount() != visible) {
            why << "VisibleCount " << w.VisibleCount() << ", visible items " << visible;
            return Fail("counters", why.str());
        }
        if (w.PageCount() < 1 || w.PageIndex() < 0 || w.PageIndex() >= w.PageCount()) {
            why << "PageIndex " << w.PageIndex() << " of PageCount " << w.PageCount();
            return Fail("pages", why.str());
        }
        if (!ordered)
            return Fail("pages", "pages are not assigned in collection order");
        // PageCount is one past the highest page in use, and never below 1. For example, items on
        // pages 0, 0 and 1 give 2, and no placed item gives 1.
        if (w.PageCount() != std::max(maxPage + 1, 1)) {
            why << "PageCount " << w.PageCount() << ", highest page of an item " << maxPage;
            return Fail("pages", why.str());
        }
        if (visible == 0 && w.RowCount() != 0)
            return Fail("counters", "RowCount without visible items");

        // FirstIndex and LastIndex: the current page's stretch of the collection.
        Integer first = -1, last = -1;
        // The expected FirstIndex and LastIndex are the first and last visible items on the
        // current page.
        for (Integer i = 0; i < n; ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            if (it->Visible() && it->Page() == w.PageIndex()) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        // A page without items: FirstIndex 0 and LastIndex -1, or, after a
        // pass over a non-empty collection, LastIndex raised to FirstIndex.
        if (first < 0) {
            first = 0;
            // For example, with items present but none on the page, a LastIndex of 0 is accepted
            // as well as -1.
            last = n > 0 && w.LastIndex() == 0 ? 0 : -1;
        }
        if (w.FirstIndex() != first || w.LastIndex() != last) {
            why << "FirstIndex/LastIndex " << w.FirstIndex() << "/" << w.LastIndex() << ", expected " << first
                << "/" << last;
            return Fail("first-last", why.str());
        }
        Integer displayed = 0, rows = 0, row = -1;
        // Rows are counted as changes of Row while walking the page's stretch, so rows 0, 0, 1, 1,
        // 2 give 3. Hidden items inside the stretch are skipped.
        for (Integer i = std::max(first, 0); i <= last; ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            if (!it->Visible())
                continue;
            ++displayed;
            if (it->Row() != row) {
                ++rows;
                row = it->Row();
            }
        }
        // With AutoSize the expected counts are the control's totals, not those of the current
        // page.
        if (w.AutoSize()) {
            displayed = w.VisibleCount();
            rows = w.RowCount();
        }
        if (w.DisplayedCount() != displayed || w.PageRowCount() != rows) {
            why << "DisplayedCount/PageRowCount " << w.DisplayedCount() << "/" << w.PageRowCount()
                << ", expected " << displayed << "/" << rows;
            return Fail("counters", why.str());
        }
        // Without a placed item there are no row numbers or positions to check.
        if (placed == 0)
            return; // nothing placed (no item, or the page is too low)
        CheckRows();
        CheckInsidePage();
    }

    // In the row flow every placed item stands in a finished row.
    void CheckRows()
    {
        TWordSwarm &w = *ws_;
        // In fixed-column mode items stand in columns, not rows, so RowCount does not bound their
        // Row.
        const bool columns = w.FixedColWidth() >= 1 && w.Direction() == wsdVertical;
        if (columns)
            return;
        for (Integer i = 0; i < Count(); ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            // Every placed visible item must carry a row number in 0..RowCount-1.
            if (it->Visible() && it->Page() >= 0 && (it->Row() < 0 || it->Row() >= w.RowCount())) {
                std::ostringstream why;
                why << "item " << i << " has Row " << it->Row() << " of RowCount " << w.RowCount();
                return Fail("rows", why.str());
            }
        }
    }

    // Items the flow keeps inside the page rectangle: in a row with others
    // (a caption wider than the page stands alone and may stick out), on a
    // page with others (one taller than the page stands alone), with no
    // positioning handler moving them, without AutoSize (which sizes the
    // control to the content) and outside fixed-column mode.
    void CheckInsidePage()
    {
        TWordSwarm &w = *ws_;
        if (positioning_ || w.AutoSize() || w.FixedColWidth() >= 1)
            return;
        TRect P;
        ws_->GetPageRect(P);
        // (With frames and centred rows the pass narrows its page by two
        // pixels and may give them back to a row that touches the left edge.)
        const bool frames = w.FramesInUse();
        // Vertical centring moves a page's content by half the free height
        // measured from the content's own top, not from the page's: content
        // that starts a little below the page top and nearly fills the page
        // may end a few pixels below it.
        const bool bottomKept = w.VerticalAlignment() != taVerticalCenter;
        // The vertical fit of a row item is checked before AutoShrinkRows
        // moves the row down onto a common baseline with room above for
        // the tallest frame: that move ("above") may take the row's frames
        // past the page bottom.
        std::map<Integer, int> perRow, perPage;
        std::map<Integer, Integer> above;
        for (Integer i = 0; i < Count(); ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            if (it->Visible() && it->Page() >= 0) {
                ++perRow[it->Row()];
                ++perPage[it->Page()];
                if (w.AutoShrinkRows())
                    above[it->Row()] =
                        std::max(above[it->Row()], it->TextRect().Top - it->HoverFrameRect().Top);
            }
        }
        for (Integer i = 0; i < Count(); ++i) {
            const TWordSwarmItem *it = Items()->Items(i);
            if (!it->Visible() || it->Page() < 0)
                continue;
            // With frames, the frame must fit; without them, the item's own slot must fit.
            const TRect &r = frames ? it->HoverFrameRect() : it->HoverItemRect();
            const TRect f = it->HoverFrameRect();
            std::ostringstream why;
            why << "item " << i << " (" << it->Caption().left(12).toStdString() << ") "
                << (frames ? "frame " : "slot ") << r.Left << "," << r.Top << "," << r.Right << ","
                << r.Bottom << " (frame bottom " << f.Bottom << ", room above " << above[it->Row()]
                << ") outside page " << P.Left << "," << P.Top << "," << P.Right << "," << P.Bottom;
            // The horizontal fit applies only to rows holding more than one item, since a lone
            // caption may be wider than the page.
            if (perRow[it->Row()] > 1 && (r.Left < P.Left || r.Right > P.Right))
                return Fail("inside", why.str());
            // The vertical fit applies only to pages holding more than one item. The room above
            // removed by AutoShrinkRows is subtracted from the frame's bottom before comparing.
            if (bottomKept && perPage[it->Page()] > 1 && f.Bottom - above[it->Row()] > P.Bottom)
                return Fail("inside", why.str());
        }
    }

    std::unique_ptr<TForm> form_;
    // Never parented and owned here, so its items stay available as a source for SetItems.
    std::unique_ptr<TWordSwarm> donor_;
    // Created by Create with the form as owner, and deleted directly by Recreate.
    MonkeySwarm *ws_ = nullptr;
    // Brackets the run has opened and not closed. Check compares it with UpdateCount after every
    // operation.
    int depth_ = 0;
    int compareMode_ = 0;
    bool positioning_ = false;
    // Set after an error or a detach, when the last layout may be incomplete. It keeps the layout
    // checks off until a fresh pass.
    bool stale_ = false;
    bool raised_ = false;
    // Starts far from any point PointFor yields, so the first move always counts as moved.
    QPoint lastPointer_{-10000, -10000};
    Raise armed_ = Raise::None;
    std::string unexpected_;
    std::optional<Failure> failure_;
    long passes_ = 0;
    TApplication::TExceptionEvent savedOnException_;
};

// ---------------------------------------------------------------- shrinking

std::optional<Failure> RunOnce(const std::vector<Op> &ops, bool trace = false)
{
    // Each call starts a fresh run with a new form and control, so shrinking attempts do not
    // affect one another.
    MonkeyRun run;
    return run.Execute(ops, trace);
}

// Delta debugging (ddmin) over the operation list: the smallest list found
// that still fails the same check. Bounded, so that a hard case still ends.
std::vector<Op> Shrink(std::vector<Op> ops, const std::string &check)
{
    // A candidate counts only if it fails the same check: a shorter list failing something else
    // would lead the search away from the original fault.
    auto fails = [&check](const std::vector<Op> &list) {
        std::optional<Failure> f = RunOnce(list);
        return f && f->check == check;
    };
    // At most 3000 candidate runs, so shrinking ends even when every candidate needs a long run.
    int budget = 3000;
    size_t parts = 2;
    while (ops.size() >= 2 && budget > 0) {
        // The list is cut into parts chunks, rounded up. For example, 10 operations in 2 parts
        // gives chunks of 5, and the candidates drop operations 0 to 4, then 5 to 9.
        const size_t chunk = (ops.size() + parts - 1) / parts;
        bool reduced = false;
        for (size_t start = 0; start < ops.size() && budget > 0; start += chunk) {
            std::vector<Op> rest(ops.begin(), ops.begin() + std::ptrdiff_t(start));
            rest.insert(rest.end(), ops.begin() + std::ptrdiff_t(std::min(start + chunk, ops.size())),
                        ops.end());
            --budget;
            if (!rest.empty() && fails(rest)) {
                ops = std::move(rest);
                // After a success the list is shorter, so the search goes back to coarser chunks,
                // but never fewer than two parts.
                parts = std::max<size_t>(parts - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            // Once every single operation has been tried alone without a success, no smaller list
            // can be found this way.
            if (parts >= ops.size())
                break;
            // No chunk could be dropped, so the chunks are halved, up to single operations.
            parts = std::min(parts * 2, ops.size());
        }
    }
    return ops;
}

// ---------------------------------------------------------------- tests

int OpsPerSeed()
{
    // A non-numeric value reads as 0 and is raised to 1.
    if (const char *s = std::getenv("WS_MONKEY_OPS"))
        return std::max(1, std::atoi(s));
    return 10000;
}

void RunSeed(uint64_t seed)
{
    // A seed always yields the same operations for a given count, so the reported seed reruns the
    // same sequence.
    const std::vector<Op> ops = GenerateOps(seed, OpsPerSeed());
    const bool trace = std::getenv("WS_MONKEY_TRACE") && std::string(std::getenv("WS_MONKEY_TRACE")) == "1";
    long passes = 0;
    std::optional<Failure> failure;
    {
        MonkeyRun run;
        failure = run.Execute(ops, trace);
        passes = run.Passes();
    }
    if (!failure) {
        std::printf("monkey seed %llu: %zu operations, %ld layout passes, all invariants held\n",
                    (unsigned long long)seed, ops.size(), passes);
        return;
    }
    // Operations after the failing one cannot matter, so shrinking starts from the prefix that
    // ends with it.
    const std::vector<Op> prefix(ops.begin(), ops.begin() + std::ptrdiff_t(failure->index + 1));
    const std::vector<Op> shrunk = Shrink(prefix, failure->check);
    std::ostringstream out;
    out << "seed " << seed << " failed check '" << failure->check << "' after operation " << failure->index
        << ": " << failure->detail << "\nshortest sequence found (" << shrunk.size() << " operations):\n";
    for (const Op &op : shrunk)
        out << "  " << Describe(op) << "  {" << int(op.kind) << ", " << op.a << "u, " << op.b << "u, " << op.c
            << "u}\n";
    // Runs the shrunk list once more to report its own detail, which may differ from that of the
    // full run.
    if (std::optional<Failure> f = RunOnce(shrunk))
        out << "which fails with: " << f->detail << "\n";
    ADD_FAILURE() << out.str();
}

// Parameterised by seed, one test per seed.
class MonkeyTest : public ::testing::TestWithParam<uint64_t>
{
};

TEST_P(MonkeyTest, InvariantsHoldUnderRandomOperations)
{
    RunSeed(GetParam());
}

// Ten seeds of 10 000 operations each: 100 000 operations per run of the suite.
INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, ::testing::Range<uint64_t>(1, 11));

// Replays a printed sequence: WS_MONKEY_REPLAY="kind,a,b,c;kind,a,b,c;..."
// (the numbers in braces of a failure report), tracing every operation.
TEST(MonkeyReplay, FromTheEnvironment)
{
    // Each part gives the four numbers of a report's braces. The 'u' suffix is removed before
    // parsing, so a line can be pasted from the report as it stands.
    const char *s = std::getenv("WS_MONKEY_REPLAY");
    if (!s)
        GTEST_SKIP() << "set WS_MONKEY_REPLAY to replay a sequence";
    std::vector<Op> ops;
    for (const QString &part : QString::fromUtf8(s).split(u';', Qt::SkipEmptyParts)) {
        const QStringList n = part.split(u',');
        ASSERT_EQ(n.size(), 4) << qPrintable(part);
        ops.push_back({OpKind(n[0].trimmed().toInt()), n[1].trimmed().remove(u'u').toUInt(),
                       n[2].trimmed().remove(u'u').toUInt(), n[3].trimmed().remove(u'u').toUInt()});
    }
    // Traces every operation and its resulting state to stderr, so the step where the state goes
    // wrong can be read off.
    if (std::optional<Failure> f = RunOnce(ops, true))
        ADD_FAILURE() << "check '" << f->check << "' after operation " << f->index << ": " << f->detail;
}

TEST(MonkeyExtraSeed, FromTheEnvironment)
{
    const char *s = std::getenv("WS_MONKEY_SEED");
    if (!s)
        GTEST_SKIP() << "set WS_MONKEY_SEED to run one more seed";
    // Parses the seed in base 10; a value that does not parse gives seed 0.
    RunSeed(std::strtoull(s, nullptr, 10));
}

} // namespace
