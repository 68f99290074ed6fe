// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Monkey test of the parameter-list styler: two stylers and up to six tag
// clouds and keyword indexes on a shown offscreen form, driven by a seeded
// random sequence of operations: controls made, edited, linked, moved to the
// other styler, unlinked and freed; stylers made and freed while linked;
// Params edited inside and outside update brackets, assigned, captured from
// controls; OnStyleApplied handlers that unlink, free, link, edit the list,
// capture or raise while a style goes round; AutoReload with the style file
// rewritten, truncated, deleted, replaced by a rename, filled with garbage or
// turned into a folder. The invariants are checked after every step.
//
// The file watcher is driven deterministically: after a change of a watched
// file the run waits until the change has been seen and then handled.
//
// A failing seed is shrunk by delta debugging over its operation list and
// the shortest sequence that still fails is printed with the line that
// replays it. The environment settings are those of support/MonkeySupport.h.
//
// Sections: operations - the run (fixture, operations, invariants) - tests
#include "PrmTestSupport.h"
#include "components/keyshelf/KeyShelf.h"
#include "framework/controls/Application.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Files.h"
#include "framework/graphics/GlowText.h"
#include "framework/streaming/PropertyAccess.h"
#include "support/MonkeySupport.h"
#include <QDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Monkey::Failure;
using Monkey::Op;
using Monkey::Pick;

// ---------------------------------------------------------------- operations

enum OpKind {
    // The order of these kinds is fixed: it indexes OpNames and OpWeights, and Describe prints the
    // number in the replay braces, so moving a kind changes what every printed replay line means.
    // OpCount is the count of kinds, never drawn as an operation.
    NewControl,
    FreeControl,
    Link,
    NewStyler,
    FreeStyler,
    EditParam,
    AssignStyle,
    BeginUpdate,
    EndUpdate,
    ApplyStyle,
    StoreStyle,
    EditControl,
    EditItems,
    IgnoreDimensions,
    ArmHandler,
    SetFileName,
    SetAutoReload,
    ChangeFile,
    FreeWhileReloading,
    Paint,
    OpCount
};

// Indexed by op.kind in Describe, so each name must stand at the position of its kind in OpKind.
const char *const OpNames[] = {
    "NewControl",  "FreeControl",   "Link",        "NewStyler",          "FreeStyler",
    "EditParam",   "AssignStyle",   "BeginUpdate", "EndUpdate",          "ApplyStyle",
    "StoreStyle",  "EditControl",   "EditItems",   "IgnoreDimensions",   "ArmHandler",
    "SetFileName", "SetAutoReload", "ChangeFile",  "FreeWhileReloading", "Paint"};
// Catches a name added or dropped, but not two names swapped; the order still has to be kept by
// hand.
static_assert(std::size(OpNames) == size_t(OpCount));

// How often each operation is drawn (per thousand, roughly). Changes of the
// file wait for the watcher and painting a style of huge fonts and glows
// takes long, so both are rare.
const std::vector<int> OpWeights = {
    /*NewControl*/ 40,        /*FreeControl*/ 25,  /*Link*/ 120,
    /*NewStyler*/ 40,         /*FreeStyler*/ 10,
    /*EditParam*/ 190,        /*AssignStyle*/ 50,  /*BeginUpdate*/ 35,
    /*EndUpdate*/ 60,         /*ApplyStyle*/ 50,
    /*StoreStyle*/ 40,        /*EditControl*/ 150, /*EditItems*/ 50,
    /*IgnoreDimensions*/ 15,
    /*ArmHandler*/ 60,        /*SetFileName*/ 20,  /*SetAutoReload*/ 15,
    /*ChangeFile*/ 25,
    /*FreeWhileReloading*/ 1, /*Paint*/ 3};

// ---- value pools (absurd values on purpose)

const char *const Keys[] = {
    "_stylename", "Alignment", "AutoShrinkRows", "Color", "ColSpacing", "Direction", "FixedColCount",
    "FixedColFullFrame", "FixedColWidth", "Font_Color", "Font_Name", "Font_Size", "Font_Style", "GlowSize",
    "HoverColor", "HoverCursor", "HoverEnlarge", "HoverFrame_BackColor", "HoverFrame_FrameColor",
    "HoverFrame_FrameMargin", "HoverFrame_FrameSize", "HoverFrame_FrameStyle", "HoverFrame_RoundedSize",
    "HoverStyle", "ItemFrame_BackColor", "ItemFrame_FrameColor", "ItemFrame_FrameMargin",
    "ItemFrame_FrameSize", "ItemFrame_FrameStyle", "ItemFrame_RoundedSize", "LogScale", "MaxFontSize",
    "Padding_Bottom", "Padding_Left", "Padding_Right", "Padding_Top", "ParentColor", "ParentFont",
    "RowSpacing", "SelectedColor", "SelectedFrame_BackColor", "SelectedFrame_FrameColor",
    "SelectedFrame_FrameMargin", "SelectedFrame_FrameSize", "SelectedFrame_FrameStyle",
    "SelectedFrame_RoundedSize", "ShrinkDiacritic", "Transparent", "Colors_0_Color", "Colors_1_Color",
    "Colors_2_Color", "Colors_0_BackColor", "Colors_1_FrameColor", "CustomScale_0_Font_Size",
    "CustomScale_1_Font_Size", "CustomScale_0_ValueFrom", "CustomScale_0_ValueTo", "CustomScale_1_ValueFrom",
    "CustomScale_0_Color", "CustomScale_1_BackColor",
    // Keys that match nothing, or not quite.
    "color", "COLSPACING", "Color ", " Color", "", "Colors_01_Color", "Colors_-1_Color", "Unknown"};

// EditParam takes the key by op.b and the value by op.b >> 8, so one number chooses both from
// different bits; the pool mixes valid, out-of-range, malformed and padded values on purpose.
const char *const Values[] = {"",
                              "0",
                              "1",
                              "true",
                              "TRUE",
                              "yes",
                              "-5",
                              "2",
                              "3",
                              "20",
                              "100000",
                              "2147483648",
                              "$FF",
                              "#FF0000",
                              "#12",
                              "#",
                              "clRed",
                              "Red",
                              "Bogus",
                              "-1",
                              "clNone",
                              "bold,italic",
                              "underline",
                              "  7  ",
                              "x",
                              "9999999999",
                              "-21",
                              "-3",
                              "99",
                              "7",
                              "6",
                              "DejaVu Sans",
                              "DejaVu Serif",
                              "  Calm  ",
                              "0x10",
                              "-2147483648",
                              "=",
                              "a=b=c",
                              "\xC3\xA9",
                              "64",
                              "65",
                              "-100000000"};

// Whole styles to assign.
QStringList StyleLines(uint32_t k)
{
    // The style is chosen by k % 5, so the same k always gives the same lines and a replay
    // rebuilds exactly what was assigned.
    switch (k % 5) {
    case 0: {
        QStringList l;
        // Case 0 copies the complete Mustang style, line by line, from the shared test support.
        for (const char *line : MustangLines)
            l << QString::fromUtf8(line);
        return l;
    }
    case 1:
        // An empty style: assigning it clears every line of Params.
        return {};
    case 2: {
        // Random lines of keys and values.
        Monkey::SplitMix rng(k);
        QStringList l;
        // Each line pairs a key from Keys with a value from Values, both drawn from the seeded
        // generator, so unknown keys and absurd values land in the list together.
        for (int i = 0, n = int(rng.Below(40)); i < n; ++i)
            l << QString::fromUtf8(Pick(Keys, uint32_t(rng.Next()))) + u'=' +
                     QString::fromUtf8(Pick(Values, uint32_t(rng.Next())));
        return l;
    }
    case 3:
        // Two custom-scale ranges, two colour levels and fixed columns, to drive the indexed keys
        // through a capture and an application.
        return {QStringLiteral("_stylename=Ranges"),
                QStringLiteral("CustomScale_0_Font_Size=9"),
                QStringLiteral("CustomScale_0_ValueFrom=0"),
                QStringLiteral("CustomScale_0_ValueTo=50"),
                QStringLiteral("CustomScale_1_Font_Size=30"),
                QStringLiteral("CustomScale_1_ValueFrom=50"),
                QStringLiteral("Colors_0_Color=clRed"),
                QStringLiteral("Colors_1_Color=#00FF00"),
                QStringLiteral("FixedColCount=2"),
                QStringLiteral("FixedColWidth=150")};
    default:
        // A padded style name, which Check compares against StyleName after trimming, and values
        // beyond their ranges (HoverCursor, Alignment, GlowSize) that CheckRanges then expects the
        // control to have kept within bounds.
        return {QStringLiteral("_stylename=  Calm  "),    QStringLiteral("ParentFont=0"),
                QStringLiteral("Font_Size=12"),           QStringLiteral("HoverCursor=99"),
                QStringLiteral("ItemFrame_FrameStyle=3"), QStringLiteral("Alignment=7"),
                QStringLiteral("GlowSize=1000")};
    }
}

// Bytes for the style file.
QByteArray FileBytes(uint32_t k)
{
    // k % 7 picks the kind of file: two cases of real style text out of seven, the rest broken
    // bytes of some kind.
    switch (k % 7) {
    case 0:
    case 1:
        // k >> 3 picks the style, so it is not tied to the residue that chose this case; for k =
        // 8, 8 % 7 = 1 and 8 >> 3 = 1, StyleLines(1) is empty and the file holds a single newline.
        return (StyleLines(k >> 3).join(u'\n') + u'\n').toUtf8();
    case 2:
        // The size is given so that the bytes after the first NUL are kept; a plain literal would
        // stop there.
        return QByteArray("\x00\x01\xFF\xFE garbage \x00=\x00", 17); // binary, NUL bytes
    case 3:
        return QByteArray("_stylename=Bad\xC3(\nColSpacing=\xF0\x28\x8C\x28\n"); // invalid UTF-8
    case 4:
        // As above, the explicit size keeps the embedded NUL bytes.
        return QByteArray("\xFF\xFE_\0s\0=\0", 9); // UTF-16 with an odd byte
    case 5:
        // One valid line followed by a line of 100 000 characters, to see that loading a huge line
        // neither hangs nor breaks the valid one.
        return QByteArray("ColSpacing=4\n") + QByteArray(100000, 'x') + "\n"; // a huge line
    default:
        // Windows line ends, a lone carriage return and no final newline, all in one file.
        return QByteArray("_stylename=Crlf\r\nColSpacing=5\r\nRowSpacing=2\rGlowSize=3");
    }
}

// EditControl picks one of these by c % ControlPropCount and passes c >> 8 to EditProperty, which
// chooses the value from it.
enum ControlProp {
    ColSpacing,
    RowSpacing,
    FontSize,
    FontName,
    Color,
    ParentColor,
    ParentFont,
    ColorLevels,
    CustomScale,
    HoverCursor,
    GlowSize,
    FrameSize,
    FrameStyle,
    Alignment,
    Direction,
    FixedColCount,
    FixedColWidth,
    PaddingLeft,
    MaxFontSize,
    HoverStyle,
    LogScale,
    Transparent,
    ControlPropCount
};

// Handlers of OnStyleApplied that act once, while a style goes round.
enum Mischief {
    // ArmHandler picks one of these by b % MischiefCount; the order must match MischiefNames,
    // which Describe prints for the trace.
    UnlinkOther,
    FreeOther,
    LinkNew,
    EditList,
    StoreSender,
    Raise,
    UnlinkSender,
    MoveSender,
    FreeOtherStyler,
    ApplyAll,
    MischiefCount
};
const char *const MischiefNames[] = {
    "unlink another", "free another",      "link a new one",  "edit Params",           "store the sender",
    "raise",          "unlink the sender", "move the sender", "free the other styler", "apply to all"};
static_assert(std::size(MischiefNames) == size_t(MischiefCount));

// The order must match FileChangeNames, which Describe and the autoreload failure messages index
// by this value.
enum FileChange { Rewrite, Truncate, Delete, Replace, Garbage, Folder, Pipe, FileChangeCount };
const char *const FileChangeNames[] = {"rewrite", "truncate", "delete", "replace",
                                       "garbage", "folder",   "pipe"};
// Mostly a new text of the file, as an editor saves it; now and then one
// that takes the file away.
FileChange ChangeOf(uint32_t k)
{
    // The weights come from repeats: of the eleven entries Rewrite takes three, Replace and
    // Garbage two each, Truncate, Delete, Folder and Pipe one each.
    const FileChange changes[] = {Rewrite, Rewrite, Rewrite, Replace, Replace, Truncate,
                                  Garbage, Garbage, Delete,  Folder,  Pipe};
    return Pick(changes, k);
}

// Gives a readable description of the operation and then its raw fields in braces, written so the
// braces can be pasted into a list of operations for a replay.
std::string Describe(const Op &op)
{
    std::ostringstream s;
    s << OpNames[op.kind];
    switch (op.kind) {
    case EditParam:
        // Mirrors EditParams exactly (slot a % 2, mode c % 6, key by b, value by b >> 8), so the
        // trace shows the line that was really written.
        s << " styler " << op.a % 2 << " mode " << op.c % 6 << " \"" << Pick(Keys, op.b) << '='
          << Pick(Values, op.b >> 8) << '"';
        break;
    case ArmHandler:
        // Mirrors ArmHandler and names the handler that will act once.
        s << " styler " << op.a % 2 << ": " << MischiefNames[op.b % MischiefCount];
        break;
    case ChangeFile:
        // Mirrors ChangeFile, which maps b through ChangeOf as well.
        s << " styler " << op.a % 2 << ": " << FileChangeNames[ChangeOf(op.b)];
        break;
    default:
        s << ' ' << op.a << ' ' << op.b << ' ' << op.c;
    }
    s << "  {" << op.kind << ", " << op.a << "u, " << op.b << "u, " << op.c << "u}";
    return s.str();
}

// ---------------------------------------------------------------- the run

struct MonkeyRaise : Exception
{
    // A type of its own, so that Execute and the application's exception handler can tell a raise
    // the monkey planned from a real error.
    MonkeyRaise() : Exception(QStringLiteral("raised by the monkey")) {}
};

// Number of styler slots; an operation picks its slot by op.a % Stylers, and MoveSender and
// FreeOtherStyler reach the other slot as 1 - s.
constexpr int Stylers = 2;
// Caps every path that makes controls: AddControl, NewControl and the LinkNew handler.
constexpr size_t MaxControls = 6;

// Holds one form, two styler slots, the controls, and shadow bookkeeping (link order, bracket
// depth, expected applications) that Check compares with the real stylers and controls after every
// operation.
class StylerMonkeyRun
{
public:
    // Builds the same starting state for every run: both style files written with FileBytes(0),
    // which leads through StyleLines(0) to the Mustang style; styler 0 owned by the form and
    // following its file; styler 1 loose; three unlinked controls.
    StylerMonkeyRun()
    {
        // Kept so the destructor can put the application's handler back; the new one captures this
        // and must not outlive the run.
        savedOnException_ = Application->OnException();
        Application->SetOnException([this](TObject *, const std::exception &e) {
            // Errors that escaped a handler raised from the event loop (a
            // reload of the style file).
            if (!dynamic_cast<const MonkeyRaise *>(&e))
                Fail("exception", std::string("escaped the event loop: ") + e.what());
        });
        // The form owns the controls and the owned stylers; freeing it frees them all.
        form_ = std::make_unique<TForm>(nullptr);
        form_->SetBounds(0, 0, 640, 420);
        form_->Font()->SetName(QStringLiteral("DejaVu Sans"));
        form_->Show();
        // Waiting until the window is exposed lets layout and painting run on a real shown window.
        if (!QTest::qWaitForWindowExposed(form_->Widget()))
            ADD_FAILURE() << "the form did not show";
        if (!dir_.isValid())
            ADD_FAILURE() << "no temporary folder";
        // Used only by the round-trip check; it has no OnStyleApplied handler, so its applications
        // never enter applied_.
        scratch_ = std::make_unique<TWordSwarmPrmStyler>(nullptr);
        for (int s = 0; s < Stylers; ++s) {
            // The file must exist before styler 0 is pointed at it; WriteFile takes a name inside
            // dir_, hence only the file name of the path.
            WriteFile(dir_, QFileInfo(FilePath(s)).fileName(), FileBytes(0));
            // Slot 0 is owned by the form, slot 1 is loose and must be deleted by the run.
            MakeStyler(s, s == 0);
        }
        // The first styler follows its style file.
        stylers_[0]->SetFileName(FilePath(0));
        // Set after SetFileName, which has already loaded the file once.
        stylers_[0]->SetAutoReload(true);
        // With k = 0, 1, 2 the first control is a keyword index (0 % 3 == 0) and the other two are
        // tag clouds; none is linked yet.
        for (int i = 0; i < 3; ++i)
            AddControl(uint32_t(i));
    }
    // Loose stylers are deleted here, before the form; owned ones go with it.
    ~StylerMonkeyRun()
    {
        for (int s = 0; s < Stylers; ++s)
            if (stylers_[s] && loose_[s])
                delete stylers_[s];
        // Frees every control and every owned styler left, and with them their links.
        form_.reset();
        // Restores the handler saved in the constructor.
        Application->SetOnException(savedOnException_);
    }

    // Runs the operations in order and stops at the first one after which a check fails, returning
    // that failure with the index of the operation.
    std::optional<Failure> Execute(const std::vector<Op> &ops, bool trace)
    {
        for (size_t i = 0; i < ops.size(); ++i) {
            if (trace)
                std::fprintf(stderr, "styler monkey op %zu: %s\n", i, Describe(ops[i]).c_str());
            // Everything an operation is judged by is reset first, so one step's expectation or
            // applications never leak into the next.
            failure_.reset();
            expected_.reset();
            applied_.clear();
            mischiefDone_ = false;
            try {
                Apply(ops[i]);
            } catch (const MonkeyRaise &) {
                // A planned raise stops the round part way, so which controls got the style cannot
                // be foretold; the applied check is skipped, the others still run.
                expected_.reset();
            } catch (const std::exception &e) {
                Fail("exception", e.what());
            }
            // Check runs only when the operation itself has not already failed, so the first
            // reason is the one reported.
            if (!failure_)
                Check();
            if (trace)
                std::fprintf(stderr, "  -> %s\n", State().c_str());
            if (failure_) {
                // Fail stores 0; the real index is filled in here.
                failure_->index = i;
                return failure_;
            }
        }
        return std::nullopt;
    }

    // Counters that RunSeed prints when a seed passes.
    long Applications() const { return applications_; }
    long Reloads() const { return reloads_; }
    long RoundTrips() const { return roundTrips_; }

    // One line summing up both slots and the control count, printed after each operation when
    // tracing.
    std::string State() const
    {
        std::ostringstream out;
        for (int s = 0; s < Stylers; ++s) {
            out << "styler " << s << ": ";
            if (!stylers_[s]) {
                out << "none; ";
                continue;
            }
            // Depth is the run's own count of open brackets, which Check compares with the list's
            // UpdateCount.
            out << stylers_[s]->Params()->Count() << " lines, depth " << depth_[s] << ", "
                << stylers_[s]->LinkedControls.size() << " linked"
                << (stylers_[s]->AutoReload() ? ", reloading " : ", ")
                << QFileInfo(stylers_[s]->FileName()).fileName().toStdString() << "; ";
        }
        out << controls_.size() << " controls";
        return out.str();
    }

private:
    // shelf marks a TKeyShelf, so CheckRanges may cast it and check its LabelsPosition.
    struct Control
    {
        TCustomWordSwarm *ptr;
        bool shelf;
    };

    // ---- set-up

    String FilePath(int s) const { return dir_.filePath(QStringLiteral("style%1.prm").arg(s)); }
    // A style file is a file: not a folder, a pipe or a device.
    static bool StyleFile(const String &path) { return QFileInfo(path).isFile(); }

    // Fills slot s with a new styler and resets all bookkeeping of that slot. The handler counts
    // each application, records which slot styled which sender, and, if armed, runs its mischief
    // once.
    void MakeStyler(int s, bool owned)
    {
        TWordSwarmPrmStyler *st = new TWordSwarmPrmStyler(owned ? form_.get() : nullptr);
        stylers_[s] = st;
        loose_[s] = !owned;
        depth_[s] = 0;
        order_[s].clear();
        armed_[s].reset();
        // st is captured besides s because the slot may later hold another styler; LinkNew
        // compares the two to see whether this one still fills it.
        st->SetOnStyleApplied([this, s, st](TObject *sender) {
            ++applications_;
            applied_.push_back({s, sender});
            if (!armed_[s])
                return;
            const auto [mode, k] = *armed_[s];
            // Disarmed before acting, so an application nested inside the mischief (a list edit,
            // ApplyAll) records itself but does not act again.
            armed_[s].reset();
            mischiefDone_ = true;
            senders_.push_back(sender);
            ++handlerDepth_[s];
            // Its destructor pops the sender and lowers the depth even when Mischievous throws
            // MonkeyRaise, so both stay balanced.
            struct Leave
            {
                StylerMonkeyRun *run;
                int s;
                ~Leave()
                {
                    run->senders_.pop_back();
                    --run->handlerDepth_[s];
                }
            } leave{this, s};
            // The sender is not always a control (an application without a control passes
            // nullptr), so the cast may give nullptr and each mischief that uses it checks first.
            Mischievous(s, st, dynamic_cast<TCustomWordSwarm *>(sender), mode, k);
        });
    }

    // Beyond MaxControls it adds nothing, so callers test the size before reading
    // controls_.back().
    void AddControl(uint32_t k)
    {
        if (controls_.size() >= MaxControls)
            return;
        // One in three is a keyword index (k % 3 == 0), the rest tag clouds.
        const bool shelf = k % 3 == 0;
        TCustomWordSwarm *c;
        if (shelf) {
            auto *ks = new TKeyShelf(form_.get());
            ks->SetLabelsPosition(tlpLeft);
            c = ks;
        } else {
            c = new TWordSwarm(form_.get());
        }
        c->Font()->SetName(QStringLiteral("DejaVu Sans"));
        const int slot = int(controls_.size());
        // Three per row, 205 pixels apart: slot 4 sits at x = 10 + 1 * 205 = 215, y = 10 + 1 * 200
        // = 210.
        c->SetBounds(10 + (slot % 3) * 205, 10 + (slot / 3) * 200, 200, 190);
        c->SetParent(form_.get());
        // Items are filled inside one update bracket; CheckLinks later requires every control's
        // item bracket to be closed.
        c->Items()->BeginUpdate();
        for (int i = 0; i < 10; ++i)
            c->Items()->AddOrUpdate(QStringLiteral("tag%1").arg(i + k % 7), String(), (i + 1) * 10, 0, 0);
        c->Items()->EndUpdate();
        if (shelf)
            static_cast<TKeyShelf *>(c)->SetSelectedLabel(String());
        // Recorded only after the control is complete, so controls_.back() is this one for the
        // callers that link it.
        controls_.push_back({c, shelf});
    }

    // Frees control i, as the application would, and forgets it.
    void RemoveControl(size_t i)
    {
        // The control leaves controls_ and every shadow link order before it is deleted, so the
        // bookkeeping matches what the free notification does to the stylers' lists.
        TCustomWordSwarm *c = controls_[i].ptr;
        controls_.erase(controls_.begin() + std::ptrdiff_t(i));
        for (auto &o : order_)
            o.erase(std::remove(o.begin(), o.end(), c), o.end());
        delete c;
    }

    void RemoveStyler(int s)
    {
        // The slot is emptied before the delete, so nothing found through stylers_ during the free
        // reaches the styler being freed; its controls stay in controls_ and are then expected to
        // name no styler.
        TWordSwarmPrmStyler *st = stylers_[s];
        stylers_[s] = nullptr;
        order_[s].clear();
        armed_[s].reset();
        depth_[s] = 0;
        delete st;
    }

    // Gives -1 for nullptr and for a styler in no slot; CheckLinks uses the second case to find a
    // control naming a freed styler.
    int SlotOf(const TCustomWordSwarmStyler *st) const
    {
        for (int s = 0; s < Stylers; ++s)
            if (st && stylers_[s] == st)
                return s;
        return -1;
    }

    // Links control c to styler slot s (-1: none) and notes it.
    void LinkTo(TCustomWordSwarm *c, int s)
    {
        // s = -1 unlinks. Linking to the styler the control already has returns at once, so order_
        // gets no duplicate and nothing is applied.
        TWordSwarmPrmStyler *to = s >= 0 ? stylers_[s] : nullptr;
        const int from = SlotOf(c->Styler());
        if (c->Styler() == to)
            return;
        // Moving a control from one styler to the other takes it out of the old shadow order
        // first.
        if (from >= 0)
            order_[from].erase(std::remove(order_[from].begin(), order_[from].end(), c), order_[from].end());
        // order_ is updated before SetStyler, whose application may run an armed handler that
        // links, unlinks or frees in turn; those nested changes then see the shadow lists already
        // in their new state.
        if (to)
            order_[s].push_back(c);
        c->SetStyler(to);
    }

    // Returns controls_.size() when the control is not there, which callers read as gone.
    size_t IndexOf(const TCustomWordSwarm *c) const
    {
        for (size_t i = 0; i < controls_.size(); ++i)
            if (controls_[i].ptr == c)
                return i;
        return controls_.size();
    }

    // ---- handlers that act while a style goes round

    void Mischievous(int s, TWordSwarmPrmStyler *st, TCustomWordSwarm *sender, Mischief mode, uint32_t k)
    {
        // Another control linked to this styler than the sender.
        auto other = [&]() -> TCustomWordSwarm * {
            // Taken from the styler's current list, not a snapshot, minus the sender; k chooses
            // among them, and nullptr means there is no other.
            std::vector<TCustomWordSwarm *> others;
            for (TCustomWordSwarm *c : st->LinkedControls)
                if (c != sender)
                    others.push_back(c);
            return others.empty() ? nullptr : others[k % others.size()];
        };
        switch (mode) {
        // Unlinks another control while the round goes on.
        case UnlinkOther:
            if (TCustomWordSwarm *c = other())
                LinkTo(c, -1);
            break;
        // Any control may be freed except one whose handler is running now; with nested rounds
        // that can be several senders, not only this one.
        case FreeOther: {
            // Any control but the sender, linked or not.
            std::vector<size_t> candidates;
            for (size_t i = 0; i < controls_.size(); ++i)
                if (std::find(senders_.begin(), senders_.end(), controls_[i].ptr) == senders_.end())
                    candidates.push_back(i);
            if (!candidates.empty())
                RemoveControl(candidates[k % candidates.size()]);
            break;
        }
        // Adds and links a control in the middle of a round; the size test comes first because
        // AddControl would add nothing.
        case LinkNew:
            if (controls_.size() >= MaxControls)
                break;
            AddControl(k);
            // Linked only if the new control has no styler and the slot still holds the styler
            // whose handler runs here.
            if (controls_.back().ptr->Styler() == nullptr && stylers_[s] == st)
                LinkTo(controls_.back().ptr, s);
            break;
        case EditList:
            // Outside an update bracket this edit applies the style again from inside the handler.
            st->Params()->Add(QStringLiteral("GlowSize=%1").arg(k % 5));
            break;
        case StoreSender:
            // Captures the sender's look into the styler's list, itself a change of Params.
            if (sender)
                st->StoreStyle(sender);
            break;
        case Raise:
            // Thrown through the styler; Execute catches it and drops the expectation.
            throw MonkeyRaise();
        case UnlinkSender:
            if (sender)
                LinkTo(sender, -1);
            break;
        case MoveSender:
            // Moves the sender to the other styler, which must exist.
            if (sender && stylers_[1 - s])
                LinkTo(sender, 1 - s);
            break;
        case FreeOtherStyler:
            // The other styler is freed only if its handler is not running, since a component is
            // not freed from within its own event.
            if (stylers_[1 - s] && handlerDepth_[1 - s] == 0)
                RemoveStyler(1 - s);
            break;
        case ApplyAll:
            // Starts a whole new round to every linked control from inside the current one.
            st->ApplyStyle(nullptr);
            break;
        default:
            break;
        }
    }

    // ---- operations

    TCustomWordSwarm *ControlAt(uint32_t k) const
    {
        // k is taken modulo the count of controls; nullptr when there are none.
        return controls_.empty() ? nullptr : controls_[k % controls_.size()].ptr;
    }

    // What one application to every linked control of styler s gives.
    std::vector<std::pair<int, TObject *>> RoundOf(int s) const
    {
        // A snapshot, in link order, of what one application to every linked control of slot s
        // records; an empty slot gives an empty round.
        std::vector<std::pair<int, TObject *>> round;
        if (stylers_[s])
            for (TCustomWordSwarm *c : stylers_[s]->LinkedControls)
                round.push_back({s, c});
        return round;
    }

    // The slot comes from op.a % Stylers and may be empty. A case that applies sets expected_
    // before the call; a case that leaves it unset is not checked for applications.
    void Apply(const Op &op)
    {
        const uint32_t a = op.a, b = op.b, c = op.c;
        const int s = int(a % Stylers);
        TWordSwarmPrmStyler *st = stylers_[s];
        switch (op.kind) {
        case NewControl:
            if (controls_.size() >= MaxControls)
                break;
            AddControl(b);
            // Three draws in four link the new control; the link applies the style to it alone,
            // once.
            if (st && c % 4 != 0) {
                expected_ = {{s, controls_.back().ptr}};
                LinkTo(controls_.back().ptr, s);
            }
            break;
        case FreeControl:
            if (!controls_.empty())
                RemoveControl(b % controls_.size());
            break;
        case Link:
            if (TCustomWordSwarm *ctl = ControlAt(b)) {
                // c % 4 == 0 unlinks the control.
                const int to = c % 4 == 0 ? -1 : s;
                // Only a real move to an existing styler applies; unlinking, or linking where the
                // control already is, applies nothing.
                if (to >= 0 && stylers_[to] && ctl->Styler() != stylers_[to])
                    expected_ = {{to, ctl}};
                else
                    expected_ = std::vector<std::pair<int, TObject *>>{};
                LinkTo(ctl, to);
            }
            break;
        case NewStyler:
            if (!st) {
                // b % 3 != 0 makes an owned styler, two draws in three; the rest are loose.
                MakeStyler(s, b % 3 != 0);
                // Most often one that follows its style file.
                if (c % 3 != 0 && StyleFile(FilePath(s))) {
                    stylers_[s]->SetFileName(FilePath(s));
                    stylers_[s]->SetAutoReload(true);
                }
            }
            break;
        case FreeStyler:
            // Frees the styler in three draws of four, together with its links.
            if (st && b % 4 != 0)
                RemoveStyler(s);
            break;
        case EditParam:
            if (st)
                EditParams(s, st, b, c);
            break;
        case AssignStyle:
            if (st) {
                TStringList lines;
                for (const QString &l : StyleLines(b))
                    lines.Add(l);
                // Set before the call: outside a bracket the whole round, inside none.
                ExpectRound(s);
                st->SetParams(&lines);
            }
            break;
        case BeginUpdate:
            // The depth is capped at 3; depth_ shadows the list's UpdateCount, which Check
            // compares after each step.
            if (st && depth_[s] < 3) {
                st->Params()->BeginUpdate();
                ++depth_[s];
            }
            break;
        case EndUpdate:
            if (st) {
                // Only the close of the outermost bracket applies the style; a deeper close or a
                // stray one applies nothing.
                if (depth_[s] == 1)
                    expected_ = RoundOf(s);
                else
                    expected_ = std::vector<std::pair<int, TObject *>>{};
                // Kept at zero on a stray EndUpdate, since the list ignores it.
                depth_[s] = std::max(0, depth_[s] - 1);
                st->Params()->EndUpdate(); // a stray one changes nothing
            }
            break;
        case ApplyStyle:
            if (st) {
                // b % 3 == 0 applies to all linked controls; otherwise to one control, which need
                // not be linked to this styler and is still expected to be styled once.
                TCustomWordSwarm *ctl = b % 3 == 0 ? nullptr : ControlAt(c);
                expected_ = ctl ? std::vector<std::pair<int, TObject *>>{{s, ctl}} : RoundOf(s);
                st->ApplyStyle(ctl);
            }
            break;
        case StoreStyle:
            if (st) {
                // With nullptr or a control; either way the list changes and a round follows
                // outside a bracket.
                TCustomWordSwarm *ctl = b % 4 == 0 ? nullptr : ControlAt(c);
                ExpectRound(s);
                st->StoreStyle(ctl);
            }
            break;
        case EditControl:
            if (TCustomWordSwarm *ctl = ControlAt(b))
                EditProperty(ctl, ControlProp(c % ControlPropCount), c >> 8);
            break;
        case EditItems:
            if (TCustomWordSwarm *ctl = ControlAt(b)) {
                TWordSwarmItems *items = ctl->Items();
                // c % 3 chooses: delete an item, add or update "w(c % 50)" with value c % 200, or
                // set an item's value to c % 1000.
                if (c % 3 == 0 && items->Count() > 0)
                    items->Delete(Integer((c >> 2) % uint32_t(items->Count())));
                else if (c % 3 == 1)
                    items->AddOrUpdate(QStringLiteral("w%1").arg(c % 50), String(), Integer(c % 200), 0, 0);
                else if (items->Count() > 0)
                    items->Items(Integer((c >> 2) % uint32_t(items->Count())))->SetValue(Int64(c % 1000));
            }
            break;
        case IgnoreDimensions:
            if (st)
                st->SetIgnoreDimensions(b % 2 == 0);
            break;
        case ArmHandler:
            // The mischief waits for the next application by this slot; c becomes its k.
            if (st)
                armed_[s] = std::make_pair(Mischief(b % MischiefCount), c);
            break;
        case SetFileName:
            if (st)
                SetStyleFile(s, st, b);
            break;
        case SetAutoReload:
            if (st)
                st->SetAutoReload(b % 3 != 0);
            break;
        case ChangeFile:
            // Runs even with an empty slot: the file on disk changes whether or not a styler
            // follows it.
            ChangeStyleFile(s, ChangeOf(b), c);
            break;
        case FreeWhileReloading:
            FreeWhileReloadPending(s, c);
            break;
        case Paint:
            // grab paints the form and its controls into a pixmap; a null pixmap counts as a
            // failure.
            if (form_->Widget()->grab().isNull())
                Fail("paint", "the form did not paint");
            break;
        default:
            break;
        }
    }

    // Outside an update bracket a change of Params goes to every linked
    // control once; inside, to none.
    void ExpectRound(int s)
    {
        // Sets the expectation from the shadow depth, so it must run before the change it
        // describes.
        if (depth_[s] > 0)
            expected_ = std::vector<std::pair<int, TObject *>>{};
        else
            expected_ = RoundOf(s);
    }

    void EditParams(int s, TWordSwarmPrmStyler *st, uint32_t b, uint32_t c)
    {
        // The line pairs the key chosen by b with the value chosen by b >> 8, and n is the count
        // before the edit.
        TStringList *p = st->Params();
        const String line = QString::fromUtf8(Pick(Keys, b)) + u'=' + QString::fromUtf8(Pick(Values, b >> 8));
        const Integer n = p->Count();
        ExpectRound(s);
        // c % 6 chooses the edit: modes 0 and 1 set or add the key, 2 inserts a second line of it,
        // 3 deletes, 4 adds a blank line, 5 clears.
        switch (c % 6) {
        case 0:
        case 1: {
            // Sets the key's value where it stands, or adds it.
            const String key = QString::fromUtf8(Pick(Keys, b));
            Integer at = -1;
            // The key part is everything before the first '=', matched without regard to case:
            // with "ColSpacing=3" in the list, the key "COLSPACING" replaces that line instead of
            // adding one.
            for (Integer i = 0; i < n && at < 0; ++i)
                if (p->Strings(i).section(u'=', 0, 0).compare(key, Qt::CaseInsensitive) == 0)
                    at = i;
            if (at >= 0)
                p->SetStrings(at, line);
            else
                p->Add(line);
            break;
        }
        case 2:
            // For n = 4 and c >> 3 = 13 the position is 13 % 5 = 3, so the line goes in before the
            // fourth line; n + 1 allows the end as well.
            p->Insert(n == 0 ? 0 : Integer((c >> 3) % uint32_t(n + 1)), line); // a second line of the key
            break;
        case 3:
            // Deleting from an empty list changes nothing, so no round is expected.
            if (n > 0)
                p->Delete(Integer((c >> 3) % uint32_t(n)));
            else
                expected_ = std::vector<std::pair<int, TObject *>>{};
            break;
        case 4:
            // A blank line is still a change of the list and is expected to apply.
            p->Add(String()); // a blank line
            break;
        default:
            p->Clear();
            if (n == 0)
                expected_ = std::vector<std::pair<int, TObject *>>{}; // nothing to clear, no change
            break;
        }
    }

    // k chooses the value from each pool; the values are ones a user can set, so a later capture
    // and application must give them back unchanged.
    void EditProperty(TCustomWordSwarm *ctl, ControlProp prop, uint32_t k)
    {
        switch (prop) {
        case ColSpacing: {
            const Integer v[] = {0, 3, 40};
            ctl->SetColSpacing(Pick(v, k));
            break;
        }
        case RowSpacing: {
            const Integer v[] = {-5, 0, 10};
            ctl->SetRowSpacing(Pick(v, k));
            break;
        }
        case FontSize: {
            const Integer v[] = {6, 8, 14};
            ctl->Font()->SetSize(Pick(v, k));
            break;
        }
        case FontName: {
            const char *v[] = {"DejaVu Sans", "DejaVu Serif"};
            ctl->Font()->SetName(QString::fromUtf8(Pick(v, k)));
            break;
        }
        case Color: {
            const TColor v[] = {clRed, clWhite, TColor(0x123456), clBtnFace};
            ctl->SetColor(Pick(v, k));
            break;
        }
        case ParentColor:
            ctl->SetParentColor(k % 2 == 0);
            break;
        case ParentFont:
            ctl->SetParentFont(k % 2 == 0);
            break;
        case ColorLevels:
            if (k % 3 == 0)
                ctl->Colors()->Clear();
            else
                ctl->Colors()->AddColor(k % 2 ? clRed : TColor(0x00ABCDEF), clNone, k % 5 ? clNone : clBlue);
            break;
        case CustomScale:
            if (k % 3 == 0)
                ctl->CustomScale()->Clear();
            else
                ctl->CustomScale()->AddRange(Int64(k % 100) * (k % 7 == 0 ? 10000000000ll : 1),
                                             Int64(k % 100) + 40, Integer(6 + k % 20), clGreen, clNone,
                                             clNone);
            break;
        case HoverCursor: {
            const TCursor v[] = {crHandPoint, crCross, crDefault};
            ctl->SetHoverCursor(Pick(v, k));
            break;
        }
        case GlowSize: {
            const Integer v[] = {0, 5, 64};
            ctl->SetGlowSize(Pick(v, k));
            break;
        }
        case FrameSize:
            ctl->ItemFrame()->SetFrameSize(Integer(k % 3));
            ctl->HoverFrame()->SetRoundedSize(Integer(k % 7));
            break;
        case FrameStyle:
            // k is taken modulo psAlternate + 1, so every value up to psAlternate can come.
            ctl->SelectedFrame()->SetFrameStyle(TPenStyle(k % (psAlternate + 1)));
            break;
        case Alignment:
            ctl->SetAlignment(TAlignment(k % 3));
            break;
        case Direction:
            ctl->SetDirection(TWordSwarmDirection(k % 2));
            break;
        case FixedColCount:
            ctl->SetFixedColCount(Integer(k % 3));
            break;
        case FixedColWidth: {
            const Integer v[] = {0, 110, 40};
            ctl->SetFixedColWidth(Pick(v, k));
            break;
        }
        case PaddingLeft:
            ctl->Padding()->SetLeft(Integer(k % 12));
            break;
        case MaxFontSize: {
            const Integer v[] = {10, 26, 40};
            ctl->SetMaxFontSize(Pick(v, k));
            break;
        }
        case HoverStyle:
            // k % 16 takes the four bits of a font style set.
            ctl->SetHoverStyle(TFontStyles::FromBits(k % 16));
            break;
        case LogScale:
            ctl->SetLogScale(k % 2 == 0);
            break;
        case Transparent:
            ctl->SetTransparent(k % 2 == 0);
            break;
        default:
            break;
        }
    }

    // ---- the style file

    void SetStyleFile(int s, TWordSwarmPrmStyler *st, uint32_t k)
    {
        // The slot's own file fills three of the five entries; the others are a file that never
        // exists and the empty name.
        const String names[] = {FilePath(s), FilePath(s), FilePath(s),
                                dir_.filePath(QStringLiteral("missing.prm")), String()};
        const String name = Pick(names, k);
        // A file counts only if it is a regular file now.
        const bool exists = StyleFile(name);
        // A round is expected only when the name changes to an existing style file; the same name,
        // a missing file or the empty name apply nothing.
        if (name != st->FileName() && exists)
            ExpectRound(s);
        else
            expected_ = std::vector<std::pair<int, TObject *>>{};
        const QStringList before = Lines(*st->Params());
        const String fileBefore = st->FileName();
        // The error on a file that exists but cannot be read goes to the caller; after it, Params
        // must be what they were before.
        try {
            st->SetFileName(name);
        } catch (const EFOpenError &) {
            // An existing file that cannot be read: the error goes to the
            // caller and the list stays.
            expected_.reset();
            if (Lines(*st->Params()) != before)
                Fail("file", "a file that could not be read changed Params");
            return;
        }
        // Setting the name it already has is not checked further.
        if (name == fileBefore)
            return;
        // Afterwards an existing style file must be the new FileName; a name that is no style file
        // must empty FileName and keep the lines.
        if (exists && st->FileName() != name)
            Fail("file", "a style file that exists was not taken");
        if (!exists && (!st->FileName().isEmpty() || Lines(*st->Params()) != before))
            Fail("file", "a name that is no style file did not empty FileName and keep Params");
    }

    // Changes the file of styler slot s on disk, as an editor or a user
    // would, and, when a styler reloads it, waits until the change has been
    // seen and handled.
    void ChangeStyleFile(int s, FileChange change, uint32_t k)
    {
        // Never touches a file whose slot has no styler following it without reason: whether a
        // reload is waited for depends on watching, computed below.
        const String path = FilePath(s);
        const QFileInfo info(path);
        const bool isFolder = info.isDir();
        // A dangling link counts as existing too, so it can be removed.
        const bool exists = info.exists() || info.isSymLink();
        // Deleting, making a folder or a pipe where nothing is would change nothing and be seen by
        // no watcher.
        if ((change == Delete || change == Folder || change == Pipe) && !exists)
            return; // nothing would change
        // A folder is not made over a folder, and a pipe is not made where something other than a
        // file already stands.
        if ((isFolder && change == Folder) || (info.isFile() == false && exists && change == Pipe))
            return;
        // A folder or pipe left by an earlier change is cleared first, so the change below can
        // work on a plain path.
        if (isFolder)
            QDir(path).removeRecursively();
        else if (exists && !info.isFile())
            QFile::remove(path); // a pipe
        TWordSwarmPrmStyler *st = stylers_[s];
        // A reload is awaited only if a styler follows this very path with AutoReload on.
        const bool watching = st && st->AutoReload() && st->FileName() == path;
        // The lines before the change, to check that a change that takes the file away keeps them.
        const QStringList before = st ? Lines(*st->Params()) : QStringList();
        switch (change) {
        case Rewrite:
        case Garbage: {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return Fail("file", "cannot write the style file");
            // Garbage takes cases 2 to 6 of FileBytes (2 + k % 5), all broken content; Rewrite
            // takes any case by k.
            f.write(FileBytes(change == Garbage ? 2 + k % 5 : k));
            break;
        }
        case Truncate: {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return Fail("file", "cannot truncate the style file");
            break;
        }
        case Delete:
            QFile::remove(path);
            break;
        case Replace: {
            const String next = dir_.filePath(QStringLiteral("next.tmp"));
            QFile f(next);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return Fail("file", "cannot write the new file");
            f.write(FileBytes(k));
            f.close();
            // The new file is written in full and then renamed over the old one, so the path names
            // a different file, as an editor saving by rename leaves it.
            if (std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) != 0)
                return Fail("file", "cannot rename over the style file");
            break;
        }
        case Folder:
            QFile::remove(path);
            QDir().mkdir(path);
            break;
        case Pipe:
            // Nobody writes to it: reading it must not wait for a writer.
            QFile::remove(path);
            // A reader that opens the pipe would wait for a writer that never comes.
            if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                return Fail("file", "cannot make a named pipe");
            break;
        default:
            break;
        }
        if (!watching)
            return;
        // First wait until the watcher has seen the change.
        if (!QTest::qWaitFor([&] { return st->ReloadPending(); }, 5000))
            return Fail("autoreload",
                        std::string("the change (") + FileChangeNames[change] + ") was not seen");
        // Cleared between the two waits so only the reload's own applications are compared.
        applied_.clear();
        // Then wait until the pending reload has been handled.
        if (!QTest::qWaitFor([&] { return !st->ReloadPending(); }, 5000))
            return Fail("autoreload", "the change was never handled");
        ++reloads_;
        // Whatever the file holds now: a file is loaded, anything else keeps
        // the style.
        if (mischiefDone_ || stylers_[s] != st)
            return;
        if (st->FileName() != path)
            return Fail("autoreload", "a reload changed FileName");
        // The reload must give exactly the lines a plain TStringList reads from the same file,
        // and, outside a bracket, one round to every linked control.
        if (StyleFile(path)) {
            TStringList lines;
            lines.LoadFromFile(path);
            if (Lines(*st->Params()) != Lines(lines))
                return Fail("autoreload", "Params are not the lines of the reloaded file");
            if (depth_[s] == 0)
                expected_ = RoundOf(s);
        } else {
            // Anything but a file keeps the previous lines and applies nothing.
            if (Lines(*st->Params()) != before)
                return Fail("autoreload", "a style file that went away or became no file changed Params");
            expected_ = std::vector<std::pair<int, TObject *>>{};
        }
    }

    // A change of the watched file seen, then the styler freed before the
    // reload: nothing is loaded into the freed styler.
    void FreeWhileReloadPending(int s, uint32_t k)
    {
        TWordSwarmPrmStyler *st = stylers_[s];
        const String path = FilePath(s);
        // Nothing is done with an empty slot or where the path stands as a folder or pipe.
        if (!st || (QFileInfo(path).exists() && !QFileInfo(path).isFile()))
            return;
        st->SetAutoReload(true);
        // Pointing the styler at the path loads it; that application is not checked, as expected_
        // stays unset.
        if (st->FileName() != path) {
            if (!StyleFile(path))
                WriteFile(dir_, QFileInfo(path).fileName(), FileBytes(k));
            st->SetFileName(path);
        }
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
                return Fail("file", "cannot write the style file");
            // Appending a line changes the file so the watcher marks a reload as pending.
            f.write("\nColSpacing=4\n");
        }
        if (!QTest::qWaitFor([&] { return st->ReloadPending(); }, 5000))
            return Fail("autoreload", "the change was not seen");
        // Freed while the reload is still pending.
        RemoveStyler(s);
        // Long enough for the reload that was due.
        QTest::qWait(300);
    }

    // ---- invariants

    void Fail(const std::string &check, const std::string &detail)
    {
        // Only the first failure of a step is kept; its index 0 is replaced by Execute.
        if (!failure_)
            failure_ = Failure{0, check, detail};
    }

    // Each application becomes " slot:index", with "?" for a control no longer in the list: a
    // round {(0, a), (1, b)} with a at index 2 and b freed reads " 0:2 1:?".
    static std::string DescribeRound(const std::vector<std::pair<int, TObject *>> &round,
                                     const std::vector<Control> &controls)
    {
        std::ostringstream out;
        for (const auto &[s, c] : round) {
            size_t i = 0;
            while (i < controls.size() && controls[i].ptr != c)
                ++i;
            out << " " << s << ":" << (i < controls.size() ? std::to_string(i) : std::string("?"));
        }
        return out.str();
    }

    // Links come first, since the later checks walk the controls and stylers they name.
    void Check()
    {
        CheckLinks();
        if (failure_)
            return;
        // When a mischief acted the round may legitimately differ, so the applied check is
        // skipped.
        if (expected_ && !mischiefDone_ && applied_ != *expected_)
            return Fail("applied", "styles applied to" + DescribeRound(applied_, controls_) + ", expected" +
                                       DescribeRound(*expected_, controls_));
        for (int s = 0; s < Stylers; ++s) {
            TWordSwarmPrmStyler *st = stylers_[s];
            if (!st)
                continue;
            // The list's bracket depth must match the run's own count.
            if (st->Params()->UpdateCount() != depth_[s])
                return Fail("bracket", "Params update count " + std::to_string(st->Params()->UpdateCount()) +
                                           ", expected " + std::to_string(depth_[s]));
            // Only outside a bracket, since inside one the list's changes are not applied yet.
            if (depth_[s] == 0 &&
                st->StyleName() != Trim(TStyleParams::Value(*st->Params(), QStringLiteral("_stylename"))))
                return Fail("stylename", "StyleName is not the trimmed \"_stylename\" entry");
        }
        for (const Control &c : controls_) {
            CheckRanges(c);
            if (failure_)
                return;
        }
        // One control a step goes round a capture and its application.
        if (!controls_.empty())
            CheckRoundTrip(controls_[size_t(step_++) % controls_.size()].ptr);
    }

    // Both sides of every link agree, with no freed control or styler in
    // them, and each styler's list is in link order.
    void CheckLinks()
    {
        // Every control's styler must fill a slot, and its item bracket must be closed.
        for (const Control &c : controls_) {
            const TCustomWordSwarmStyler *st = c.ptr->Styler();
            if (st && SlotOf(st) < 0)
                return Fail("links", "a control names a styler that is gone");
            if (c.ptr->Items()->UpdateCount() != 0)
                return Fail("bracket", "a control's item update bracket was left open");
        }
        for (int s = 0; s < Stylers; ++s) {
            if (!stylers_[s])
                continue;
            const std::vector<TCustomWordSwarm *> &linked = stylers_[s]->LinkedControls;
            // Vector equality demands the same controls in the same order as they were linked.
            if (linked != order_[s])
                return Fail("links", "styler " + std::to_string(s) + " lists " +
                                         std::to_string(linked.size()) + " controls, expected " +
                                         std::to_string(order_[s].size()) + " in link order");
            // No listed control may be freed, and each must name this styler back.
            for (TCustomWordSwarm *c : linked) {
                if (IndexOf(c) == controls_.size())
                    return Fail("links", "a styler lists a control that is gone");
                if (c->Styler() != stylers_[s])
                    return Fail("links", "a listed control names another styler");
            }
        }
        for (const Control &c : controls_) {
            const int s = SlotOf(c.ptr->Styler());
            // A control's styler must list it exactly once.
            if (s >= 0 && std::count(order_[s].begin(), order_[s].end(), c.ptr) != 1)
                return Fail("links", "a control's styler does not list it once");
            if (s < 0 && c.ptr->Styler())
                return Fail("links", "a control names an unknown styler");
        }
    }

    // Collects every value out of its range into one message, so a single failure names them all.
    void CheckRanges(const Control &c)
    {
        const TCustomWordSwarm &w = *c.ptr;
        std::ostringstream why;
        auto within = [&](const char *name, Int64 v, Int64 lo, Int64 hi) {
            if (v < lo || v > hi)
                why << name << " " << v << " outside " << lo << ".." << hi << "; ";
        };
        within("ColSpacing", w.ColSpacing(), 0, MaxTagExtent);
        within("RowSpacing", w.RowSpacing(), -MaxTagExtent, MaxTagExtent);
        within("FixedColCount", w.FixedColCount(), 0, MaxTagExtent);
        // With fixed columns the layout computes the width itself, so only a width set by hand is
        // checked.
        if (w.FixedColCount() == 0) // else the layout computes it
            within("FixedColWidth", w.FixedColWidth(), -MaxTagExtent, MaxTagExtent);
        within("Font.Size", w.Font()->Size(), 0, MaxTagFontSize);
        // The upper bound is at least the font size, since MaxFontSize may follow the font upward.
        within("MaxFontSize", w.MaxFontSize(), 0, std::max(MaxTagFontSize, w.Font()->Size()));
        within("GlowSize", w.GlowSize(), 0, MaxGlowSize);
        within("Alignment", w.Alignment(), taLeftJustify, taCenter);
        within("Direction", w.Direction(), wsdHorizontal, wsdVertical);
        for (const TTagItemFrame *f : {w.ItemFrame(), w.HoverFrame(), w.SelectedFrame()}) {
            within("FrameSize", f->FrameSize(), 0, MaxTagExtent);
            within("FrameMargin", f->FrameMargin(), 0, MaxTagExtent);
            within("RoundedSize", f->RoundedSize(), 0, MaxTagExtent);
            within("FrameStyle", f->FrameStyle(), psSolid, psAlternate);
        }
        TPadding *p = const_cast<TCustomWordSwarm &>(w).Padding();
        for (Integer side : {p->Left(), p->Top(), p->Right(), p->Bottom()})
            within("Padding", side, -MaxTagExtent, MaxTagExtent);
        for (Integer i = 0; i < w.CustomScale()->Count(); ++i)
            within("CustomScale.FontSize", w.CustomScale()->GetItem(i)->FontSize(), 0, MaxTagFontSize);
        String ident;
        // The hover cursor must have a name, so a style can be captured and read back.
        if (!CursorToIdent(w.HoverCursor(), ident))
            why << "HoverCursor " << w.HoverCursor() << " unknown; ";
        if (c.shelf) {
            const auto *ks = static_cast<const TKeyShelf *>(&w);
            // AddControl set tlpLeft, and no style is to change it.
            if (ks->LabelsPosition() != tlpLeft)
                why << "a style changed the index's own LabelsPosition; ";
        }
        if (!why.str().empty())
            Fail("ranges", "control " + std::to_string(IndexOf(&w)) + ": " + why.str());
    }

    // A control's look captured, applied to it and captured again gives the
    // same lines: applying what a control looks like changes nothing.
    void CheckRoundTrip(TCustomWordSwarm *c)
    {
        // A font made larger than MaxFontSize after that was set: any style
        // raises MaxFontSize to the font's size, as its setter does.
        const bool maxBelowFont = c->MaxFontSize() < c->Font()->Size();
        // Captures the control's look through the scratch styler; MaxFontSize lines are dropped
        // only when the font was already above it, since the application raises it.
        auto capture = [&] {
            scratch_->StoreStyle(c);
            QStringList lines = Lines(*scratch_->Params());
            if (maxBelowFont)
                lines.removeIf([](const QString &l) { return l.startsWith(QLatin1String("MaxFontSize=")); });
            return lines;
        };
        const QStringList first = capture();
        // Applies the scratch styler's lines, just captured from c, back to c.
        scratch_->ApplyStyle(c);
        const QStringList again = capture();
        ++roundTrips_;
        if (first == again)
            return;
        QString diff;
        // value() gives an empty string past the end, so a line present on one side only still
        // shows in the diff.
        for (qsizetype i = 0; i < std::max(first.size(), again.size()); ++i)
            if (first.value(i) != again.value(i))
                diff += first.value(i) + QStringLiteral(" -> ") + again.value(i) + QStringLiteral("; ");
        // The diff is cut to its first 400 characters to keep the report short.
        Fail("roundtrip", "control " + std::to_string(IndexOf(c)) + ": " + diff.left(400).toStdString());
    }

    // The destructor resets it before the body ends, so the controls and owned stylers go while
    // the run's other members still exist.
    std::unique_ptr<TForm> form_;
    QTemporaryDir dir_;
    std::unique_ptr<TWordSwarmPrmStyler> scratch_;
    // Raw pointers: each is owned by the form or, when loose_ is set, by the run.
    TWordSwarmPrmStyler *stylers_[Stylers] = {};
    bool loose_[Stylers] = {};
    // The number of update brackets the run opened and has not closed, per slot.
    int depth_[Stylers] = {};
    // What each styler's LinkedControls must hold, in link order.
    std::vector<TCustomWordSwarm *> order_[Stylers];
    // A mischief and its k waiting for the next application by that slot; emptied when it fires.
    std::optional<std::pair<Mischief, uint32_t>> armed_[Stylers];
    std::vector<Control> controls_;
    // Every application by either styler during the current operation, as slot and sender.
    std::vector<std::pair<int, TObject *>> applied_;
    // Empty when the operation's applications are not checked; an empty vector means none are
    // expected.
    std::optional<std::vector<std::pair<int, TObject *>>> expected_;
    bool mischiefDone_ = false;
    // Not reset per operation, so the round trip moves on to the next control each step.
    long step_ = 0;
    long applications_ = 0, reloads_ = 0, roundTrips_ = 0;
    std::optional<Failure> failure_;
    // Senders whose OnStyleApplied is running, and how deep each styler's
    // handler is: neither is freed from inside (an application does not free
    // a component from within its own event).
    std::vector<TObject *> senders_;
    int handlerDepth_[Stylers] = {};
    TApplication::TExceptionEvent savedOnException_;
};

// ---------------------------------------------------------------- tests

std::optional<Failure> RunOnce(const std::vector<Op> &ops, bool trace)
{
    // A fresh run for every call, so shrinking and replay never inherit state from an earlier run.
    StylerMonkeyRun run;
    return run.Execute(ops, trace);
}

void RunSeed(uint64_t seed, int count)
{
    // The operations are generated from the seed and the weights, so a seed always gives the same
    // sequence.
    const std::vector<Op> ops = Monkey::GenerateOps(seed, count, OpWeights);
    std::optional<Failure> failure;
    long applications = 0, reloads = 0, trips = 0;
    {
        StylerMonkeyRun run;
        failure = run.Execute(ops, Monkey::Tracing());
        applications = run.Applications();
        reloads = run.Reloads();
        trips = run.RoundTrips();
    }
    if (!failure) {
        std::printf("styler monkey seed %llu: %zu operations, %ld styles applied, %ld reloads, %ld round "
                    "trips, all invariants held\n",
                    (unsigned long long)seed, ops.size(), applications, reloads, trips);
        return;
    }
    // The report gets RunOnce to replay shortened sequences and Describe to print the one that
    // still fails.
    ADD_FAILURE() << Monkey::FailureReport(seed, ops, *failure, RunOnce, Describe);
}

class StylerMonkey : public ::testing::TestWithParam<uint64_t>
{
};

TEST_P(StylerMonkey, InvariantsHoldUnderRandomOperations)
{
    // 1 000 operations per seed unless the environment asks for more.
    RunSeed(GetParam(), Monkey::OpsPerSeed(1000));
}

// Four seeds of 1 000 operations in every run of the suite; longer runs set
// WS_MONKEY_OPS (and WS_MONKEY_SEED for seeds of their own).
INSTANTIATE_TEST_SUITE_P(Seeds, StylerMonkey, ::testing::Range<uint64_t>(1, 5));

// Replays a list of operations given through the environment with tracing on, and is skipped when
// none is given.
TEST(StylerMonkeyReplay, FromTheEnvironment)
{
    std::vector<Op> ops;
    std::string error;
    if (!Monkey::ReplayOps(ops, error))
        GTEST_SKIP() << error;
    if (const std::optional<Failure> f = RunOnce(ops, true))
        ADD_FAILURE() << "check '" << f->check << "' after operation " << f->index << ": " << f->detail;
}

// One more seed, only when the environment names one.
TEST(StylerMonkeyExtraSeed, FromTheEnvironment)
{
    const std::optional<uint64_t> seed = Monkey::ExtraSeed();
    if (!seed)
        GTEST_SKIP() << "set WS_MONKEY_SEED to run one more seed";
    RunSeed(*seed, Monkey::OpsPerSeed(1000));
}

} // namespace
