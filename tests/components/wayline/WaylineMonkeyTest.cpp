// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Monkey test of the path label: a label on a shown offscreen form driven by
// a seeded random sequence of operations (paths that are empty, long, made
// of delimiters only, with surrogate pairs, lone surrogates and right-to-left
// text; path and drawn delimiters, fonts, AutoSize, BiDi modes, alignment,
// sizes and docking, real pointer moves, clicks and keys, click handlers that
// shorten the path or raise, painting), with the label's invariants checked
// after every step.
//
// A failing seed is shrunk by delta debugging over its operation list and
// the shortest sequence that still fails is printed with the line that
// replays it. The environment settings are those of support/MonkeySupport.h.
//
// Sections: operations - the run (fixture, operations, invariants) - tests
#include "WaylineTestSupport.h"
#include "framework/controls/Application.h"
#include "framework/core/Exceptions.h"
#include "support/MonkeySupport.h"
#include <QApplication>
#include <cstdio>
#include <memory>
#include <sstream>

namespace {

using Monkey::Failure;
using Monkey::Op;
using Monkey::Pick;

// ---------------------------------------------------------------- operations

enum OpKind {
    MouseMove,
    Click,
    DblClick,
    Leave,
    Key,
    Paint,
    SetCaption,
    SetPathDelimiter,
    SetWaylineDelimiter,
    SetFont,
    SetProp,
    SetBounds,
    SetHandler,
    HoverFromCode,
    ClickSegment,
    AccessiblePress,
    Detach,
    Recreate,
    OpCount
};

const char *const OpNames[] = {"MouseMove",
                               "Click",
                               "DblClick",
                               "Leave",
                               "Key",
                               "Paint",
                               "SetCaption",
                               "SetPathDelimiter",
                               "SetWaylineDelimiter",
                               "SetFont",
                               "SetProp",
                               "SetBounds",
                               "SetHandler",
                               "HoverFromCode",
                               "ClickSegment",
                               "AccessiblePress",
                               "Detach",
                               "Recreate"};
static_assert(std::size(OpNames) == size_t(OpCount));

// How often each operation is drawn (per thousand, roughly).
const std::vector<int> OpWeights = {
    /*MouseMove*/ 260,
    /*Click*/ 70,
    /*DblClick*/ 15,
    /*Leave*/ 30,
    /*Key*/ 60,
    /*Paint*/ 20,
    /*SetCaption*/ 120,
    /*SetPathDelimiter*/ 35,
    /*SetWaylineDelimiter*/ 35,
    /*SetFont*/ 45,
    /*SetProp*/ 130,
    /*SetBounds*/ 60,
    /*SetHandler*/ 25,
    /*HoverFromCode*/ 20,
    /*ClickSegment*/ 20,
    /*AccessiblePress*/ 15,
    /*Detach*/ 8,
    /*Recreate*/ 4};

// ---- value pools (absurd values on purpose)

const QChar LoneHigh(char16_t(0xD83D));
const QChar LoneLow(char16_t(0xDC00));

// A path of the pool, joined with the label's current path delimiter where
// the entry is a list of parts (so that it splits), or fixed text.
String CaptionFor(uint32_t k, const String &d)
{
    auto join = [&d](std::initializer_list<QString> parts) { return QStringList(parts).join(d); };
    switch (k % 22) {
    case 0:
        return String();
    case 1:
    case 2:
        return join({"C:", "Tools", "Bin"});
    case 3:
        return join({"C:", "Tools", ""}); // closing delimiter
    case 4:
        return d + QStringLiteral("Tools"); // empty first part
    case 5:
        return d.repeated(int(1 + (k >> 8) % 6)); // delimiters only
    case 6: {
        QStringList parts; // a long path
        for (int i = 0, n = int(20 + (k >> 8) % 200); i < n; ++i)
            parts << QStringLiteral("p%1").arg(i);
        return parts.join(d);
    }
    case 7:
        return join({QString(3000, u'w'), "end"}); // one very long part
    case 8:
        return join({"\U0001F600", "\U0001D11Emusic", "a\U0001F600b"}); // surrogate pairs
    case 9:
        return join({QString(LoneHigh) + "x", QString(LoneLow), QString(LoneHigh)}); // lone surrogates
    case 10:
        return join({"עברית", "العربية", "abc"}); // right to left
    case 11:
        return join({"abc", "123 עב", "\u202Eevil", "\u200F"}); // mixed, bidi controls
    case 12:
        return join({"e\u0301", "\u0301", "x\u0308\u0308\u0308"}); // combining marks
    case 13:
        return join({"tab\there", "new\nline", QStringLiteral("nul") + QChar(u'\0') + "x"});
    case 14:
        return join({"&File", "&&", "a&b"}); // accelerator prefixes
    case 15:
        return join({"\u200B", " ", "  spaced  "});
    case 16:
        return QStringLiteral("C:\\Tools/Bin > x :: y"); // other delimiters, fixed
    case 17:
        return join({"Home", "Products", "Widgets", "Blue"});
    case 18: {
        QStringList parts; // many tiny parts
        for (int i = 0, n = int(500 + (k >> 8) % 2000); i < n; ++i)
            parts << QString(QChar(u'a' + i % 26));
        return parts.join(d);
    }
    case 19:
        return join({"x", "y"}) + d + d; // two closing delimiters
    case 20:
        return join({"日本語", "中文", "한국어"});
    default:
        return join({"a", "b", "c", "d", "e"});
    }
}

String PathDelimiterFor(uint32_t k)
{
    switch (k % 13) {
    case 0:
    case 1:
    case 2:
        return QStringLiteral("\\");
    case 3:
        return QStringLiteral("/");
    case 4:
        return String(); // a plain label
    case 5:
        return QStringLiteral("::");
    case 6:
        return QStringLiteral(" > ");
    case 7:
        return QStringLiteral("\\\\");
    case 8:
        return QStringLiteral("\U0001F600");
    case 9:
        return QString(LoneHigh); // splits surrogate pairs
    case 10:
        return QStringLiteral("\u200F");
    case 11:
        return QStringLiteral("a");
    default:
        return QStringLiteral("abcdefghij");
    }
}

String WaylineDelimiterFor(uint32_t k)
{
    switch (k % 15) {
    case 0:
    case 1:
        return QStringLiteral("  a  ");
    case 2:
        return QStringLiteral("a");
    case 3:
        return QStringLiteral(" A ");
    case 4:
        return QStringLiteral("  \u00BB  ");
    case 5:
        return QStringLiteral("\u00AB");
    case 6:
        return QStringLiteral("\u2039");
    case 7:
        return QStringLiteral(" \u203A ");
    case 8:
        return QStringLiteral(" > ");
    case 9:
        return String();
    case 10:
        return QStringLiteral("   ");
    case 11:
        return QStringLiteral("=>").repeated(40);
    case 12:
        return QStringLiteral("\U0001F600");
    case 13:
        return QStringLiteral("\t");
    default:
        return QString(LoneLow);
    }
}

const char *const FontNames[] = {"DejaVu Sans", "DejaVu Sans", "DejaVu Serif", "No Such Font Family"};
const Integer FontSizes[] = {-12, 0, 1, 6, 8, 8, 8, 12, 20, 72, 300};
const Integer Widths[] = {0, 1, 30, 120, 300, 300, 390, 2000, 100000};
const Integer Heights[] = {0, 1, 5, 20, 20, 40, 120};
const Integer Lefts[] = {-50, 0, 10, 10, 200};
const TAlign Aligns[] = {alNone, alNone, alNone, alNone, alTop, alClient, alRight, alBottom};
// Cursors set while no segment is hovered, and hover cursors: kept apart so
// that the cursor the label restores is the one set last.
const TCursor Cursors[] = {crDefault, crCross, crIBeam};
const TCursor HoverCursors[] = {crHandPoint, crUpArrow, crHelp};
const TColor HoverColors[] = {clNone, clRed, clBlue};
const TColor WaylineColors[] = {clNone, clGreen, clYellow};
const TColor LabelColors[] = {clWhite, clYellow, clAqua};

enum Prop {
    AutoSize,
    BiDiMode,
    Alignment,
    Enabled,
    Visible,
    WordWrap,
    Transparent,
    LabelColor,
    HoverColor,
    WaylineColor,
    HoverStyle,
    Cursor,
    HoverCursor,
    TabStop,
    GlowSize,
    Layout,
    ShowAccelChar,
    PropCount
};
const char *const PropNames[] = {"AutoSize",   "BiDiMode",     "Alignment",   "Enabled",    "Visible",
                                 "WordWrap",   "Transparent",  "Color",       "HoverColor", "WaylineColor",
                                 "HoverStyle", "Cursor",       "HoverCursor", "TabStop",    "GlowSize",
                                 "Layout",     "ShowAccelChar"};
static_assert(std::size(PropNames) == size_t(PropCount));

enum Handler { NoHandler, Record, Navigate, Grow, Raise, HandlerCount };
const char *const HandlerNames[] = {"none", "record", "navigate", "grow", "raise"};

const Qt::Key Keys[] = {Qt::Key_Left,   Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                        Qt::Key_Return, Qt::Key_Space, Qt::Key_Left, Qt::Key_Right};

std::string Describe(const Op &op)
{
    std::ostringstream s;
    s << OpNames[op.kind];
    switch (op.kind) {
    case SetProp:
        s << ' ' << PropNames[op.a % PropCount] << " #" << op.b;
        break;
    case SetHandler:
        s << ' ' << HandlerNames[op.a % HandlerCount];
        break;
    case SetCaption:
        s << " #" << op.a % 22 << " (" << op.a << ')';
        break;
    case SetPathDelimiter:
        s << " \"" << PathDelimiterFor(op.a).toStdString() << '"';
        break;
    case SetWaylineDelimiter:
        s << " \"" << WaylineDelimiterFor(op.a).left(12).toStdString() << '"';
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
    MonkeyRaise() : Exception(QStringLiteral("raised by the monkey")) {}
};

class WaylineMonkeyRun
{
public:
    WaylineMonkeyRun()
    {
        RegisterWaylineClasses();
        savedOnException_ = Application->OnException();
        Application->SetOnException([this](TObject *, const std::exception &e) {
            // Errors that escaped an event handler during real events.
            if (!dynamic_cast<const MonkeyRaise *>(&e))
                unexpected_ = e.what();
        });
        form_ = std::make_unique<TForm>(nullptr);
        form_->Font()->SetName(QStringLiteral("DejaVu Sans"));
        form_->Font()->SetHeight(-11);
        form_->SetColor(clWhite);
        form_->SetBounds(0, 0, FormWidth, FormHeight);
        form_->Show();
        if (!QTest::qWaitForWindowExposed(form_->Widget()))
            ADD_FAILURE() << "the form did not show";
        // The test tool remembers buttons held and the toolkit the pointer's
        // place from earlier tests: every run starts with no button held and
        // the pointer on the form, away from the label.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(form_->Widget(), b, {}, QPoint(FormWidth - 2, FormHeight - 2));
        MoveTo(QPoint(FormWidth - 3, FormHeight - 3));
        Create();
    }
    ~WaylineMonkeyRun()
    {
        form_.reset();
        Application->SetOnException(savedOnException_);
    }

    // Runs the operations, checking after each; the first failure, if any.
    std::optional<Failure> Execute(const std::vector<Op> &ops, bool trace)
    {
        for (size_t i = 0; i < ops.size(); ++i) {
            if (trace)
                std::fprintf(stderr, "wayline monkey op %zu: %s\n", i, Describe(ops[i]).c_str());
            unexpected_.clear();
            failure_.reset();
            const String sizing = SizingKey();
            try {
                Apply(ops[i]);
            } catch (const MonkeyRaise &) {
            } catch (const std::exception &e) {
                Fail("exception", e.what());
            }
            if (ops[i].kind == SetBounds)
                autoSized_ = false;
            else if (SizingKey() != sizing)
                autoSized_ = true;
            if (!unexpected_.empty())
                Fail("exception", "escaped an event handler: " + unexpected_);
            if (!failure_)
                Check();
            if (trace)
                std::fprintf(stderr, "  -> %s\n", State().c_str());
            if (failure_) {
                failure_->index = i;
                return failure_;
            }
        }
        return std::nullopt;
    }

    long Clicks() const { return clicks_; }
    long Hovers() const { return hovers_; }

    std::string State() const
    {
        std::ostringstream out;
        out << "caption " << label_->Caption().size() << " chars, delimiter \""
            << label_->PathDelimiter().toStdString() << "\", " << label_->SegmentCount()
            << " segments, hover " << label_->HoverIndex() << ", bounds " << label_->Left() << ","
            << label_->Top() << " " << label_->Width() << "x" << label_->Height()
            << (label_->AutoSize() ? " autosize" : "") << ", bidi " << label_->BiDiMode() << ", alignment "
            << label_->Alignment() << ", font " << label_->Font()->Height()
            << (label_->Parent() ? "" : ", detached");
        return out.str();
    }

private:
    static constexpr int FormWidth = 480, FormHeight = 200;

    // ---- set-up

    void Create()
    {
        label_ = new TWaylineLabel(form_.get());
        label_->SetParent(form_.get());
        label_->SetLeft(10);
        label_->SetTop(10);
        label_->SetCaption(QStringLiteral("C:\\Tools\\Bin"));
        handler_ = NoHandler;
        baseCursor_ = label_->Cursor();
        hoveredAt_.reset();
        autoSized_ = true;
    }

    void SetHandlerMode(Handler h)
    {
        handler_ = h;
        if (h == NoHandler) {
            label_->SetOnPathClick(nullptr);
            return;
        }
        label_->SetOnPathClick([this](TObject *sender, const String &path, const TRect &rect) {
            ++clicks_;
            ++clicksThisStep_;
            CheckClick(sender, path, rect);
            switch (handler_) {
            case Navigate:
                // As the demo does: the clicked path becomes the label's.
                label_->SetCaption(path);
                break;
            case Grow:
                label_->SetCaption(label_->Caption() + label_->PathDelimiter() + QStringLiteral("more"));
                break;
            case Raise:
                throw MonkeyRaise();
            default:
                break;
            }
        });
    }

    // ---- pointer

    // Client coordinates of the label: most often the middle of a segment,
    // else anywhere in or around the label.
    QPoint PointFor(uint32_t a, uint32_t b) const
    {
        const Integer n = label_->SegmentCount();
        if (n > 0 && a % 2 == 0) {
            const TRect r = label_->SegmentRect(Integer((a >> 1) % uint32_t(n)));
            const QPoint p((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
            if (std::abs(p.x()) < 5000 && std::abs(p.y()) < 5000)
                return p.isNull() ? QPoint(0, 1) : p;
        }
        const int w = std::clamp(label_->Width(), 0, 600) + 40;
        const int h = std::clamp(label_->Height(), 0, 300) + 40;
        const QPoint p(int(a % uint32_t(w)) - 20, int(b % uint32_t(h)) - 20);
        // QTest takes the point (0, 0) for "the middle of the widget".
        return p.isNull() ? QPoint(0, 1) : p;
    }
    // Events at the point reach the label.
    bool Reaches(const QPoint &p) const
    {
        const QPoint f(p.x() + label_->Left(), p.y() + label_->Top());
        return label_->Parent() && label_->Visible() && label_->Enabled() && p.x() >= 0 && p.y() >= 0 &&
               p.x() < label_->Width() && p.y() < label_->Height() && f.x() >= 0 && f.y() >= 0 &&
               f.x() < form_->ClientWidth() && f.y() < form_->ClientHeight();
    }
    // Moves the pointer to a point of the form's window (as the system
    // would: enter and leave included, each event with a time of its own);
    // false when it is there already or the point is off the window.
    static bool OnWindow(const QPoint &w)
    {
        return w.x() >= 0 && w.y() >= 0 && w.x() < FormWidth && w.y() < FormHeight;
    }
    bool MoveTo(const QPoint &w)
    {
        if (w == pointer_ || !OnWindow(w))
            return false;
        // Repaints already asked for come first, as they do for a user: a
        // new Alignment moves the segments at the next paint.
        QCoreApplication::processEvents();
        pointer_ = w;
        QTest::mouseMove(form_->Widget()->windowHandle(), w);
        return true;
    }
    // What AutoSize follows: a change of any of it sizes the label again.
    String SizingKey() const
    {
        const TFont *f = label_->Font();
        return QStringList{label_->Caption(),
                           label_->PathDelimiter(),
                           label_->WaylineDelimiter(),
                           f->Name(),
                           QString::number(f->Height()),
                           QString::number(f->Style().Bits()),
                           QString::number(label_->BiDiMode()),
                           QString::number(label_->AutoSize()),
                           QString::number(label_->WordWrap()),
                           QString::number(quintptr(label_))}
            .join(QChar(u'\0'));
    }

    // The label's place on the form, empty while it cannot be reached.
    QRect Geometry() const
    {
        if (!label_->Parent() || !label_->Visible() || !label_->Enabled())
            return QRect();
        return QRect(label_->Left(), label_->Top(), label_->Width(), label_->Height());
    }
    // A point of the form outside the label, if there is one.
    std::optional<QPoint> OutsidePoint() const
    {
        const QRect l(label_->Left(), label_->Top(), label_->Width(), label_->Height());
        for (const QPoint p : {QPoint(FormWidth - 3, FormHeight - 3), QPoint(2, FormHeight - 3),
                               QPoint(FormWidth - 3, 2), QPoint(2, 2)})
            if (!label_->Parent() || !label_->Visible() || !l.contains(p))
                return p;
        return std::nullopt;
    }

    // ---- operations

    void Apply(const Op &op)
    {
        const uint32_t a = op.a, b = op.b, c = op.c;
        clicksThisStep_ = 0;
        switch (op.kind) {
        case MouseMove: {
            const QPoint p = PointFor(a, b);
            const Integer before = label_->HoverIndex();
            const TRect beforeRect = label_->SegmentRect(before);
            const bool moved = MoveTo(QPoint(label_->Left() + p.x(), label_->Top() + p.y()));
            hoveredAt_.reset();
            if (moved && Reaches(p)) {
                hoveredAt_ = Geometry();
                // The hovered segment is the one under the pointer, or the
                // one hovered before while the pointer stays in it.
                const Integer hover = label_->HoverIndex();
                const bool kept =
                    before >= 0 && hover == before && PtInRect(beforeRect, TPoint{p.x(), p.y()});
                if (!kept && hover != label_->SegmentAt(p.x(), p.y()))
                    Fail("hover", "segment " + std::to_string(hover) + " hovered at " +
                                      std::to_string(p.x()) + "," + std::to_string(p.y()) +
                                      ", segment under the pointer " +
                                      std::to_string(label_->SegmentAt(p.x(), p.y())));
                if (hover >= 0)
                    ++hovers_;
            }
            break;
        }
        case Click: {
            // Where the pointer is: it goes there first (a press comes from
            // the system at the pointer's place, to whatever lies there).
            const QPoint p = PointFor(a, b);
            const QPoint w(label_->Left() + p.x(), label_->Top() + p.y());
            if (!OnWindow(w))
                break;
            MoveTo(w);
            hoveredAt_.reset();
            if (Reaches(p))
                hoveredAt_ = Geometry();
            const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::LeftButton,
                                               Qt::RightButton, Qt::MiddleButton};
            const Qt::MouseButton button = Pick(buttons, c);
            const Integer hover = label_->HoverIndex();
            const bool expected = button == Qt::LeftButton && hover >= 0 && hover < label_->SegmentCount() &&
                                  handler_ != NoHandler && Reaches(p);
            clicksThisStep_ = 0;
            QTest::mouseClick(form_->Widget()->windowHandle(), button, {}, w);
            if (clicksThisStep_ != (expected ? 1 : 0))
                Fail("click count", std::to_string(clicksThisStep_) + " path clicks for a " +
                                        (button == Qt::LeftButton ? "left" : "other") +
                                        " click with segment " + std::to_string(hover) + " hovered" +
                                        (Reaches(p) ? "" : ", off the label"));
            break;
        }
        case DblClick: {
            const QPoint p = PointFor(a, b);
            const QPoint w(label_->Left() + p.x(), label_->Top() + p.y());
            if (!OnWindow(w))
                break;
            MoveTo(w);
            hoveredAt_.reset();
            if (Reaches(p))
                hoveredAt_ = Geometry();
            // Press, release, press, release: the toolkit makes the second
            // press a double click.
            QTest::mouseDClick(form_->Widget()->windowHandle(), Qt::LeftButton, {}, w);
            break;
        }
        case Leave: {
            const std::optional<QPoint> out = OutsidePoint();
            if (!out)
                break;
            // The pointer was last moved onto the label, which has not moved
            // or changed since.
            const bool wasOn = hoveredAt_ && *hoveredAt_ == Geometry();
            hoveredAt_.reset();
            MoveTo(*out);
            if (wasOn && label_->HoverIndex() >= 0)
                Fail("hover", "a segment is still hovered after the pointer left the label");
            break;
        }
        case Key:
            PressKey(Pick(Keys, a), b % 5 == 0 ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case Paint:
            PaintAndLook();
            break;
        case SetCaption:
            label_->SetCaption(CaptionFor(a, b % 7 == 0 ? PathDelimiterFor(c) : label_->PathDelimiter()));
            break;
        case SetPathDelimiter:
            label_->SetPathDelimiter(PathDelimiterFor(a));
            break;
        case SetWaylineDelimiter:
            label_->SetWaylineDelimiter(WaylineDelimiterFor(a));
            break;
        case SetFont: {
            TFont *f = label_->Font();
            switch (a % 4) {
            case 0:
                f->SetName(QString::fromUtf8(Pick(FontNames, b)));
                break;
            case 1:
                f->SetSize(Pick(FontSizes, b));
                break;
            case 2:
                f->SetStyle(TFontStyles::FromBits(b % 16));
                break;
            default:
                label_->SetParentFont(b % 2 == 0);
            }
            break;
        }
        case SetProp:
            SetProperty(Prop(a % PropCount), b);
            break;
        case SetBounds:
            if (a % 4 == 0)
                label_->SetAlign(Pick(Aligns, b));
            else
                label_->SetBounds(Pick(Lefts, b), Pick(Lefts, b >> 4), Pick(Widths, c),
                                  Pick(Heights, c >> 8));
            break;
        case SetHandler:
            SetHandlerMode(Handler(a % HandlerCount));
            break;
        case HoverFromCode: {
            const Integer n = label_->SegmentCount();
            label_->SetHoverIndex(n == 0 || a % 4 == 0 ? -1 : Integer(b % uint32_t(n)));
            break;
        }
        case ClickSegment: {
            const Integer n = label_->SegmentCount();
            const Integer i = Integer(b % uint32_t(n + 3)) - 1; // also outside the list
            const bool expected = handler_ != NoHandler && i >= 0 && i < n && !label_->Segments(i).isEmpty();
            label_->ClickSegment(i);
            if (clicksThisStep_ != (expected ? 1 : 0))
                Fail("click count", std::to_string(clicksThisStep_) + " path clicks from clicking segment " +
                                        std::to_string(i) + " of " + std::to_string(n));
            break;
        }
        case AccessiblePress: {
            const Integer parts = label_->AccessiblePartCount();
            label_->AccessiblePress(Integer(a % uint32_t(parts + 2)) - 1);
            TAccessiblePart part;
            for (Integer i = 0; i < label_->AccessiblePartCount(); ++i)
                if (!label_->GetAccessiblePart(i, part) || part.Name.isEmpty())
                    Fail("access", "accessible part " + std::to_string(i) + " missing or without a name");
            break;
        }
        case Detach:
            if (label_->Parent()) {
                label_->SetParent(nullptr);
            } else {
                label_->SetParent(form_.get());
            }
            break;
        case Recreate:
            delete label_;
            Create();
            break;
        default:
            break;
        }
    }

    void SetProperty(Prop p, uint32_t k)
    {
        TWaylineLabel &l = *label_;
        switch (p) {
        case AutoSize:
            l.SetAutoSize(k % 3 != 0);
            break;
        case BiDiMode:
            l.SetBiDiMode(TBiDiMode(k % 4));
            break;
        case Alignment:
            l.SetAlignment(TAlignment(k % 3));
            break;
        case Enabled:
            l.SetEnabled(k % 6 != 0);
            break;
        case Visible:
            l.SetVisible(k % 6 != 0);
            break;
        case WordWrap:
            l.SetWordWrap(k % 3 == 0);
            break;
        case Transparent:
            l.SetTransparent(k % 2 == 0);
            break;
        case LabelColor:
            l.SetColor(Pick(LabelColors, k));
            break;
        case HoverColor:
            l.SetHoverColor(Pick(HoverColors, k));
            break;
        case WaylineColor:
            l.SetWaylineColor(Pick(WaylineColors, k));
            break;
        case HoverStyle:
            l.SetHoverStyle(TFontStyles::FromBits(k % 16));
            break;
        case Cursor:
            // Set while nothing is hovered (see Cursors).
            if (l.HoverIndex() < 0) {
                baseCursor_ = Pick(Cursors, k);
                l.SetCursor(baseCursor_);
            }
            break;
        case HoverCursor:
            if (l.HoverIndex() < 0)
                l.SetHoverCursor(Pick(HoverCursors, k));
            break;
        case TabStop:
            l.SetTabStop(k % 2 == 0);
            break;
        case GlowSize: {
            const Integer glows[] = {0, 0, 0, 2, 10};
            l.SetGlowSize(Pick(glows, k));
            break;
        }
        case Layout:
            l.SetLayout(TTextLayout(k % 3));
            break;
        case ShowAccelChar:
            l.SetShowAccelChar(k % 2 == 0);
            break;
        default:
            break;
        }
    }

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        if (!label_->Parent() || !label_->Visible() || !label_->Enabled())
            return;
        if (!label_->Focused()) {
            label_->SetTabStop(true);
            QApplication::setActiveWindow(form_->Widget());
            label_->SetFocus();
            if (!label_->Focused())
                return;
        }
        QTest::keyClick(label_->Widget(), key, modifiers);
        if (modifiers != Qt::NoModifier)
            return;
        // Home and End go to the first and last segment with text.
        Integer first = -1, last = -1;
        for (Integer i = 0; i < label_->SegmentCount(); ++i)
            if (!label_->Segments(i).isEmpty()) {
                if (first < 0)
                    first = i;
                last = i;
            }
        if (first < 0)
            return;
        if ((key == Qt::Key_Home && label_->HoverIndex() != first) ||
            (key == Qt::Key_End && label_->HoverIndex() != last))
            Fail("keys", "Home/End reached segment " + std::to_string(label_->HoverIndex()) + ", not " +
                             std::to_string(key == Qt::Key_Home ? first : last));
    }

    // Paints the form; where a segment of letters lies in full view in a
    // readable font, some of its pixels are dark.
    void PaintAndLook()
    {
        const QImage img = form_->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (img.isNull())
            return Fail("paint", "the form did not paint");
        const TWaylineLabel &l = *label_;
        if (!l.Parent() || !l.Visible() || !l.Enabled() || l.GlowSize() != 0 ||
            std::abs(l.Font()->Height()) < 9 || l.Height() < std::abs(l.Font()->Height()) + 6)
            return;
        for (Integer i = 0; i < l.SegmentCount(); ++i) {
            const String text = l.Segments(i);
            bool letters = false;
            for (QChar ch : text)
                letters = letters || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
            const TRect r = l.SegmentRect(i);
            const QRect onForm(l.Left() + r.Left, l.Top() + r.Top, r.Right - r.Left, r.Bottom - r.Top);
            // In full view: inside the label (which clips what it draws)
            // and inside the form.
            if (!letters || i == l.HoverIndex() || onForm.width() < 4 || r.Left < 0 || r.Right > l.Width() ||
                onForm.left() < 0 || onForm.top() < 0 || onForm.right() >= img.width() ||
                onForm.bottom() >= img.height())
                continue;
            bool ink = false;
            for (int y = onForm.top(); y <= onForm.bottom() && !ink; ++y)
                for (int x = onForm.left(); x <= onForm.right() && !ink; ++x) {
                    const QRgb px = img.pixel(x, y);
                    ink = qRed(px) + qGreen(px) + qBlue(px) < 300;
                }
            if (!ink)
                return Fail("paint", "segment " + std::to_string(i) + " (" + text.left(20).toStdString() +
                                         ") left no ink");
        }
    }

    // ---- invariants

    void Fail(const std::string &check, const std::string &detail)
    {
        if (!failure_)
            failure_ = Failure{0, check, detail};
    }

    // What a click reports, checked as the handler gets it: the path up to
    // the hovered segment, which is the caption's beginning followed by the
    // delimiter, and that segment's rectangle.
    void CheckClick(TObject *sender, const String &path, const TRect &rect)
    {
        const TWaylineLabel &l = *label_;
        if (sender != label_)
            return Fail("click", "the sender is not the label");
        const Integer h = l.HoverIndex();
        if (h < 0 || h >= l.SegmentCount())
            return Fail("click", "a path click without a hovered segment");
        if (path != l.PathTo(h) || !(rect == l.SegmentRect(h)))
            return Fail("click", "the path or rectangle is not that of the hovered segment");
        const String d = l.PathDelimiter();
        const String caption = l.Caption();
        if (d.isEmpty()) {
            if (path != caption)
                Fail("click", "a plain label reported another text than its caption");
            return;
        }
        if (!path.endsWith(d))
            return Fail("click", "the path does not end with the delimiter");
        const String head = path.left(path.size() - d.size());
        if (!caption.startsWith(path) && caption != head)
            Fail("click path", "the path \"" + path.left(40).toStdString() +
                                   "\" is no beginning of the caption \"" + caption.left(40).toStdString() +
                                   "\"");
    }

    void Check()
    {
        const TWaylineLabel &l = *label_;
        const Integer n = l.SegmentCount();
        const Integer h = l.HoverIndex();
        if (h < -1 || h >= n)
            return Fail("hover",
                        "HoverIndex " + std::to_string(h) + " of " + std::to_string(n) + " segments");
        if (h >= 0 && l.Cursor() != l.HoverCursor())
            return Fail("cursor", "a segment is hovered without the hover cursor");
        if (h < 0 && l.Cursor() != baseCursor_)
            return Fail("cursor", "cursor " + std::to_string(l.Cursor()) +
                                      " with nothing hovered, expected " + std::to_string(baseCursor_));
        if (!l.Parent())
            return; // segments are not rebuilt without a parent

        // The segments are the caption's parts, in order.
        const String d = l.PathDelimiter();
        QStringList parts;
        bool closing = false;
        if (!d.isEmpty()) {
            parts = l.Caption().split(d, Qt::KeepEmptyParts);
            if (!parts.isEmpty() && parts.last().isEmpty()) {
                parts.removeLast();
                closing = !parts.isEmpty();
            }
        }
        if (n != parts.size())
            return Fail("segments", std::to_string(n) + " segments for " + std::to_string(parts.size()) +
                                        " parts of the caption");
        if (d.isEmpty())
            return;
        const Integer gap = GetTextExtent(*l.Font(), l.WaylineDelimiter()).cx;
        const bool rtl = l.UseRightToLeftAlignment();
        Int64 total = 0;
        for (Integer i = 0; i < n; ++i) {
            if (l.Segments(i) != parts[i])
                return Fail("segments", "segment " + std::to_string(i) + " is not the caption's part");
            const TRect r = l.SegmentRect(i);
            const Integer w = GetTextExtent(*l.Font(), parts[i]).cx;
            total += w + (i + 1 < n || closing ? gap : 0);
            if (r.Top != 0 || r.Bottom != l.Height() || r.Right - r.Left != w)
                return Fail("geometry", "segment " + std::to_string(i) + " rectangle " +
                                            std::to_string(r.Left) + "," + std::to_string(r.Top) + "," +
                                            std::to_string(r.Right) + "," + std::to_string(r.Bottom) +
                                            " for a part " + std::to_string(w) + " wide in a client area " +
                                            std::to_string(l.Height()) + " high");
            if (i > 0) {
                const TRect p = l.SegmentRect(i - 1);
                if ((!rtl && r.Left != p.Right + gap) || (rtl && r.Right != p.Left - gap))
                    return Fail("geometry", "segment " + std::to_string(i) +
                                                " does not follow the one before by the delimiter's width");
            }
        }
        // A path that fits lies inside the client area whatever the alignment.
        if (total <= l.Width())
            for (Integer i = 0; i < n; ++i) {
                const TRect r = l.SegmentRect(i);
                if (r.Left < 0 || r.Right > l.Width())
                    return Fail("inside", "segment " + std::to_string(i) + " at " + std::to_string(r.Left) +
                                              ".." + std::to_string(r.Right) + " outside a client area " +
                                              std::to_string(l.Width()) + " wide, path " +
                                              std::to_string(total) + " wide");
            }
        // AutoSize holds the drawn path (once something it follows changed
        // since the label was last sized by hand).
        if (autoSized_ && l.AutoSize() && l.Align() == alNone && total > 0 && total <= 16777215 &&
            l.Width() != total)
            return Fail("autosize", "width " + std::to_string(l.Width()) + " for a path " +
                                        std::to_string(total) + " wide");
        // Screen readers see the segments with text.
        Integer shown = 0;
        for (Integer i = 0; i < n; ++i)
            shown += l.Segments(i).isEmpty() ? 0 : 1;
        if (l.AccessiblePartCount() != shown)
            return Fail("access", "accessible parts are not the segments with text");
    }

    std::unique_ptr<TForm> form_;
    TWaylineLabel *label_ = nullptr;
    Handler handler_ = NoHandler;
    TCursor baseCursor_ = crDefault;
    // Where the pointer is, in the form's window.
    QPoint pointer_{-1, -1};
    // Where the label was when the pointer was last moved onto it.
    std::optional<QRect> hoveredAt_;
    // Nothing has sized the label by hand since AutoSize last measured it.
    bool autoSized_ = true;
    int clicksThisStep_ = 0;
    long clicks_ = 0, hovers_ = 0;
    std::string unexpected_;
    std::optional<Failure> failure_;
    TApplication::TExceptionEvent savedOnException_;
};

// ---------------------------------------------------------------- tests

// Presses that a disabled label ignores make the test tool say so, each time.
Monkey::MutedMessages Quiet()
{
    return Monkey::MutedMessages({QStringLiteral("not accepted by receiving widget")});
}

std::optional<Failure> RunOnce(const std::vector<Op> &ops, bool trace)
{
    const Monkey::MutedMessages quiet = Quiet();
    WaylineMonkeyRun run;
    return run.Execute(ops, trace);
}

void RunSeed(uint64_t seed, int count)
{
    const std::vector<Op> ops = Monkey::GenerateOps(seed, count, OpWeights);
    std::optional<Failure> failure;
    long clicks = 0, hovers = 0;
    {
        const Monkey::MutedMessages quiet = Quiet();
        WaylineMonkeyRun run;
        failure = run.Execute(ops, Monkey::Tracing());
        clicks = run.Clicks();
        hovers = run.Hovers();
    }
    if (!failure) {
        std::printf(
            "wayline monkey seed %llu: %zu operations, %ld hovers, %ld path clicks, all invariants held\n",
            (unsigned long long)seed, ops.size(), hovers, clicks);
        return;
    }
    ADD_FAILURE() << Monkey::FailureReport(seed, ops, *failure, RunOnce, Describe);
}

class WaylineMonkey : public ::testing::TestWithParam<uint64_t>
{
};

TEST_P(WaylineMonkey, InvariantsHoldUnderRandomOperations)
{
    RunSeed(GetParam(), Monkey::OpsPerSeed(2000));
}

// Five seeds of 2 000 operations in every run of the suite; longer runs set
// WS_MONKEY_OPS (and WS_MONKEY_SEED for seeds of their own).
INSTANTIATE_TEST_SUITE_P(Seeds, WaylineMonkey, ::testing::Range<uint64_t>(1, 6));

TEST(WaylineMonkeyReplay, FromTheEnvironment)
{
    std::vector<Op> ops;
    std::string error;
    if (!Monkey::ReplayOps(ops, error))
        GTEST_SKIP() << error;
    if (const std::optional<Failure> f = RunOnce(ops, true))
        ADD_FAILURE() << "check '" << f->check << "' after operation " << f->index << ": " << f->detail;
}

TEST(WaylineMonkeyExtraSeed, FromTheEnvironment)
{
    const std::optional<uint64_t> seed = Monkey::ExtraSeed();
    if (!seed)
        GTEST_SKIP() << "set WS_MONKEY_SEED to run one more seed";
    RunSeed(*seed, Monkey::OpsPerSeed(2000));
}

} // namespace
