// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// DrawText and the text formatter (TextRender.h).
//
// Sections: line splitting - prefixes and ellipsis - RenderText - DrawText
#include "framework/graphics/DrawText.h"
#include "framework/graphics/Canvas.h"
#include "framework/graphics/QtConvert.h"
#include "framework/graphics/TextRender.h"
#include <QPainter>
#include <vector>

namespace {

// ---------------------------------------------------------------- line splitting

struct Line
{
    String text;            // as drawn (prefixes removed)
    // -1 means no character is underlined.
    Integer underline = -1; // position of the prefixed character in text
    Integer width = 0;
};

// Removes '&' prefixes: "&x" underlines x, "&&" is one '&'. The last
// prefixed character is the one underlined, as the original routine does.
Line stripPrefixes(const String &s, bool process)
{
    Line line;
    // When prefixes are off or the text has no '&', it is kept as it is.
    if (!process || !s.contains(QLatin1Char('&'))) {
        line.text = s;
        return line;
    }
    line.text.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // Example: "a&&b&c" becomes "a&bc", with underline 3 on 'c'; "&&" adds one '&' and
        // underlines nothing.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
            if (s[i] != QLatin1Char('&'))
                line.underline = static_cast<Integer>(line.text.size());
        } else if (s[i] == QLatin1Char('&')) {
            continue; // a trailing '&' shows nothing
        }
        line.text.append(s[i]);
    }
    return line;
}

String expandTabs(const String &s, const TFontEngine &e, bool expand)
{
    if (!s.contains(QLatin1Char('\t')))
        return s;
    // Without DT_EXPANDTABS, each tab becomes a single space.
    if (!expand) {
        String r = s;
        r.replace(QLatin1Char('\t'), QLatin1Char(' '));
        return r;
    }
    // Tab stops every eight average character widths.
    const int stop = std::max(1, 8 * e.Metrics.averageCharWidth());
    String r;
    for (QChar c : s) {
        if (c != QLatin1Char('\t')) {
            r.append(c);
            continue;
        }
        const int w = e.TextWidth(r);
        // The tab stop after the current width: with stop = 40, widths 45 and 40 both give 80. The
        // do-while adds at least one space even when the text already ends on a stop.
        const int target = (w / stop + 1) * stop;
        do
            r.append(QLatin1Char(' '));
        while (e.TextWidth(r) < target);
    }
    return r;
}

// Breaks one paragraph into lines no wider than width, between words.
// A word wider than the line stays whole on a line of its own; blanks at a
// break are dropped.
void breakWords(const String &para, const TFontEngine &e, Integer width, std::vector<String> &out)
{
    qsizetype start = 0;
    const qsizetype n = para.size();
    while (start < n) {
        // Each pass measures from start to the end of the next word. Example: for "aa bb cc" where
        // "aa bb cc" is too wide, the line is "aa bb", and the next one starts at "cc" after the
        // blank is skipped.
        qsizetype lastBreak = -1; // end of the last word that fits
        qsizetype i = start;
        while (i < n) {
            qsizetype wordEnd = i;
            while (wordEnd < n && para[wordEnd] != QLatin1Char(' '))
                ++wordEnd;
            const int w = e.TextWidth(para.mid(start, wordEnd - start));
            if (w > width && lastBreak >= 0)
                break;
            lastBreak = wordEnd;
            i = wordEnd;
            while (i < n && para[i] == QLatin1Char(' '))
                ++i;
            // A first word that is already too wide is kept as the whole line.
            if (w > width)
                break;
        }
        if (lastBreak < 0)
            lastBreak = n;
        out.push_back(para.mid(start, lastBreak - start));
        start = lastBreak;
        while (start < n && para[start] == QLatin1Char(' '))
            ++start;
    }
    // An empty paragraph still gives one empty line, so blank lines keep their height.
    if (n == 0)
        out.push_back(String());
}

// ---------------------------------------------------------------- ellipsis

// Shortens text until it plus "..." fits width.
String endEllipsis(const String &text, const TFontEngine &e, Integer width)
{
    if (e.TextWidth(text) <= width)
        return text;
    const String dots = QStringLiteral("...");
    qsizetype n = text.size();
    // Characters are dropped from the end one by one; a surrogate pair goes as a whole. If even
    // "..." alone is too wide, only the dots are returned.
    while (n > 0) {
        --n;
        if (n > 0 && text[n].isLowSurrogate())
            --n;
        const String candidate = text.left(n) + dots;
        if (e.TextWidth(candidate) <= width)
            return candidate;
    }
    return dots;
}

} // namespace

// ---------------------------------------------------------------- RenderText

Integer RenderText(QPainter *painter, const TFontEngine &engine, const TTextRenderStyle &style,
                   const String &text, TRect &rect, Cardinal flags)
{
    const TFontEngine &e = engine;
    const QFontMetrics &fm = engine.Metrics;
    // External leading is added to each line's height only with DT_EXTERNALLEADING.
    const Integer lineHeight =
        engine.TextMetric.tmHeight + ((flags & DT_EXTERNALLEADING) ? engine.TextMetric.tmExternalLeading : 0);
    const bool single = flags & DT_SINGLELINE;
    const bool prefix = !(flags & DT_NOPREFIX);

    std::vector<Line> lines;
    if (single) {
        String s = text;
        // "\r\n" is replaced first, so in single-line mode it becomes one space and not two.
        s.replace(QLatin1String("\r\n"), QLatin1String(" "));
        s.replace(QLatin1Char('\n'), QLatin1Char(' '));
        s.replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines.push_back(stripPrefixes(expandTabs(s, e, flags & DT_EXPANDTABS), prefix));
    } else {
        String s = text;
        s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paras = s.split(QLatin1Char('\n'));
        for (const String &para : paras) {
            Line stripped = stripPrefixes(expandTabs(para, e, flags & DT_EXPANDTABS), prefix);
            if (flags & DT_WORDBREAK) {
                std::vector<String> broken;
                breakWords(stripped.text, e, rect.Width(), broken);
                // The underline stays with the line that holds its character.
                qsizetype offset = 0;
                for (String &b : broken) {
                    Line l;
                    // Blanks are dropped at breaks, so each broken line is found again in the
                    // stripped text. Searching on from offset maps repeated words to the right
                    // occurrence.
                    const qsizetype at = stripped.text.indexOf(b, offset);
                    if (stripped.underline >= 0 && at >= 0 && stripped.underline >= at &&
                        stripped.underline < at + b.size())
                        l.underline = static_cast<Integer>(stripped.underline - at);
                    if (at >= 0)
                        offset = at + b.size();
                    l.text = std::move(b);
                    lines.push_back(std::move(l));
                }
            } else {
                lines.push_back(std::move(stripped));
            }
        }
    }
    // Empty text draws no lines, so DT_CALCRECT gives a height of 0 rather than one line.
    if (text.isEmpty())
        lines.clear();

    if (flags & DT_END_ELLIPSIS)
        for (Line &l : lines) {
            const String shortened = endEllipsis(l.text, e, rect.Width());
            if (shortened != l.text) {
                l.text = shortened;
                // An underline on a removed character, or on the dots, is dropped. Example:
                // "abc..." has size 6, so an underline at position 3 or beyond is lost.
                if (l.underline >= shortened.size() - 3)
                    l.underline = -1;
            }
        }

    Integer maxWidth = 0;
    for (Line &l : lines) {
        l.width = e.TextWidth(l.text);
        maxWidth = std::max(maxWidth, l.width);
    }
    const Integer totalHeight = static_cast<Integer>(lines.size()) * lineHeight;

    // rect keeps its left and top and takes the widest line and the total height; nothing is
    // drawn.
    if (flags & DT_CALCRECT) {
        rect.Right = rect.Left + maxWidth;
        rect.Bottom = rect.Top + totalHeight;
        return totalHeight;
    }
    if (!painter || lines.empty())
        return totalHeight;

    Integer y = rect.Top;
    // Vertical alignment applies only to single-line text; multiline text always starts at the
    // top.
    if (single) {
        if (flags & DT_BOTTOM)
            y = rect.Bottom - lineHeight;
        else if (flags & DT_VCENTER)
            y = rect.Top + (rect.Height() - lineHeight) / 2;
    }

    painter->save();
    // The painter state is saved, so this clip and the font and direction set below end with the
    // call.
    if (!(flags & DT_NOCLIP))
        painter->setClipRect(ToQRect(rect), Qt::IntersectClip);
    painter->setFont(engine.Font);
    painter->setLayoutDirection((flags & DT_RTLREADING) ? Qt::RightToLeft : Qt::LeftToRight);
    for (const Line &l : lines) {
        Integer x = rect.Left;
        // Horizontal alignment is worked out per line from that line's own width.
        if (flags & DT_CENTER)
            x = rect.Left + (rect.Width() - l.width) / 2;
        else if (flags & DT_RIGHT)
            x = rect.Right - l.width;
        // The background fills each line's own box, not the whole rect.
        if (style.Opaque)
            painter->fillRect(QRect(x, y, l.width, lineHeight), style.BackColor);
        painter->setPen(style.TextColor);
        if (!l.text.isEmpty())
            painter->drawText(QPoint(x, y + engine.TextMetric.tmAscent), l.text);
        if (l.underline >= 0 && l.underline < l.text.size()) {
            // The underline spans just the one character, starting at the width of the text before
            // it.
            const int ux = x + e.TextWidth(l.text.left(l.underline));
            const int uw = e.TextWidth(l.text.mid(l.underline, 1));
            const int uy = y + engine.TextMetric.tmAscent + std::max(1, fm.underlinePos());
            painter->fillRect(QRect(ux, uy, uw, std::max(1, fm.lineWidth())), style.TextColor);
        }
        y += lineHeight;
    }
    painter->restore();
    return totalHeight;
}

// ---------------------------------------------------------------- DrawText

Integer DrawText(TCanvas *canvas, const String &text, TRect &rect, Cardinal flags)
{
    if (!canvas)
        return 0;
    TTextRenderStyle style;
    style.TextColor = ColorToQColor(canvas->Font()->Color());
    style.Opaque = canvas->Brush()->Style() != bsClear;
    style.BackColor = ColorToQColor(canvas->Brush()->Color());
    // A measuring call passes no painter, so a bitmap's canvas does not open one just to measure.
    QPainter *p = (flags & DT_CALCRECT) ? nullptr : canvas->Painter();
    return RenderText(p, canvas->Font()->Engine(), style, text, rect, flags);
}

Cardinal TextFormatToFlags(TTextFormat format)
{
    static constexpr std::pair<TTextFormats, Cardinal> map[] = {
        {tfBottom, DT_BOTTOM},
        {tfCalcRect, DT_CALCRECT},
        {tfCenter, DT_CENTER},
        {tfEditControl, DT_EDITCONTROL},
        {tfEndEllipsis, DT_END_ELLIPSIS},
        {tfPathEllipsis, DT_PATH_ELLIPSIS},
        {tfExpandTabs, DT_EXPANDTABS},
        {tfExternalLeading, DT_EXTERNALLEADING},
        {tfLeft, DT_LEFT},
        {tfNoClip, DT_NOCLIP},
        {tfNoPrefix, DT_NOPREFIX},
        {tfRight, DT_RIGHT},
        {tfRtlReading, DT_RTLREADING},
        {tfSingleLine, DT_SINGLELINE},
        {tfTop, DT_TOP},
        {tfVerticalCenter, DT_VCENTER},
        {tfWordBreak, DT_WORDBREAK},
        {tfHidePrefix, DT_HIDEPREFIX},
        {tfWordEllipsis, DT_WORD_ELLIPSIS},
    };
    Cardinal flags = 0;
    // Each format member that is set adds its DT_ flag; an empty format gives 0.
    for (const auto &[f, v] : map)
        if (format.Contains(f))
            flags |= v;
    return flags;
}
