// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The command line of wordswarm-render.
#include "tools/render/RenderOptions.h"
#include <QStringList>

String RenderUsage()
{
    return QStringLiteral("Usage: wordswarm-render [OPTION]... INPUT -o FILE\n"
                          "Draws a tag cloud as a PNG, SVG or PDF picture, without a window.\n"
                          "\n"
                          "INPUT is a CSV file of tags (a caption and a value a row), or a plain\n"
                          "text or RTF document whose words, counted, make the tags; - reads\n"
                          "standard input. Files ending in .txt, .text or .rtf, and RTF documents,\n"
                          "are read as documents, anything else as CSV, unless --csv or --text says.\n"
                          "\n"
                          "Input:\n"
                          "      --csv                read INPUT as CSV rows\n"
                          "      --text               read INPUT as a document and count its words\n"
                          "      --separator CHAR     CSV field separator (default ';'; 'tab' for a tab)\n"
                          "      --caption-col N      CSV column of the captions, from 0 (default 0)\n"
                          "      --value-col N        CSV column of the values (default 1)\n"
                          "      --hint-col N         CSV column of the hints (default none)\n"
                          "      --header             the first CSV row is a header and is skipped\n"
                          "      --lower-case         captions in lower case\n"
                          "      --threshold N        keep only values (CSV) or counts (text) above N\n"
                          "                           (default 0)\n"
                          "      --max-items N        keep the N largest values or counts (default 64,\n"
                          "                           as the tag cloud's loading options; 0: all)\n"
                          "      --stop-words FILE    words not counted, one a line (default: a short\n"
                          "                           English list: a, an, and, the ...)\n"
                          "      --min-length N       shortest word counted (default 1)\n"
                          "\n"
                          "Look (without --form: the tag cloud's defaults on white):\n"
                          "      --style FILE.prm     apply a style file\n"
                          "      --form FILE          take every other property from a form file that\n"
                          "                           holds one tag cloud (object Name: TWordSwarm ... end)\n"
                          "      --width N            picture width in pixels (default: the form's, or 800)\n"
                          "      --height N           picture height; without it the form's, or (no\n"
                          "                           form) as high as the tags need, on one page\n"
                          "      --font NAME          font family\n"
                          "      --font-size PT       font size of the smallest tags, in points\n"
                          "      --page N             the page to draw, from 1 (default 1); not with\n"
                          "                           --all-pages\n"
                          "      --all-pages          every page: one PDF, or numbered pictures\n"
                          "                           (FILE-1.png, FILE-2.png ...)\n"
                          "\n"
                          "Output:\n"
                          "  -o, --output FILE        the picture; .png, .svg or .pdf by its extension\n"
                          "      --scale N            device pixels per pixel of a PNG, 1 to 16 (default 1)\n"
                          "  -h, --help               show this help and exit\n"
                          "      --version            show the version and exit\n"
                          "\n"
                          "Exit status: 0 done, 1 the input could not be read or the picture not\n"
                          "written, 2 the command line is wrong.\n"
                          "\n"
                          "Example, at the top of the source tree: the countries of fullshow's data\n"
                          "in stylebook's Berlin style:\n"
                          "  wordswarm-render --header --style demos/stylebook/data/Styles/Berlin.prm \\\n"
                          "      --width 640 demos/fullshow/data/Country.csv -o countries.svg\n");
}

namespace {
bool toInteger(const String &text, Integer &value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        value = v;
    return ok;
}
} // namespace

bool ParseRenderOptions(const QStringList &Args, TRenderOptions &O, String &Error)
{
    bool outputGiven = false;
    for (qsizetype i = 0; i < Args.size(); ++i) {
        String arg = Args[i];
        String inlineValue;
        bool hasInline = false;
        if (arg.startsWith(QLatin1String("--")) && arg.contains(QLatin1Char('='))) {
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            inlineValue = arg.mid(eq + 1);
            arg = arg.left(eq);
            hasInline = true;
        }
        // The option's value: after "=" or the next argument.
        const auto value = [&](String &out) {
            if (hasInline) {
                out = inlineValue;
                return true;
            }
            if (i + 1 >= Args.size()) {
                Error = QStringLiteral("option %1 needs a value").arg(arg);
                return false;
            }
            out = Args[++i];
            return true;
        };
        const auto integer = [&](Integer &out, Integer lo, Integer hi) {
            String text;
            if (!value(text))
                return false;
            if (!toInteger(text, out) || out < lo || out > hi) {
                Error = QStringLiteral("option %1 needs a whole number from %2 to %3, not '%4'")
                            .arg(arg)
                            .arg(lo)
                            .arg(hi)
                            .arg(text);
                return false;
            }
            return true;
        };
        const auto optionalInteger = [&](std::optional<Integer> &out, Integer lo, Integer hi) {
            Integer v = 0;
            if (!integer(v, lo, hi))
                return false;
            out = v;
            return true;
        };
        const auto flag = [&]() {
            if (hasInline) {
                Error = QStringLiteral("option %1 takes no value").arg(arg);
                return false;
            }
            return true;
        };

        bool ok = true;
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help"))
            O.Help = true;
        else if (arg == QLatin1String("--version"))
            O.Version = true;
        else if (arg == QLatin1String("-o") || arg == QLatin1String("--output")) {
            ok = value(O.Output);
            outputGiven = ok;
        } else if (arg == QLatin1String("--csv"))
            ok = flag() && (O.InputKind = TRenderInput::Csv, true);
        else if (arg == QLatin1String("--text"))
            ok = flag() && (O.InputKind = TRenderInput::Text, true);
        else if (arg == QLatin1String("--separator")) {
            String text;
            ok = value(text);
            if (ok) {
                if (text == QLatin1String("tab") || text == QLatin1String("\\t"))
                    O.Separator = QChar(u'\t');
                else if (text.size() == 1)
                    O.Separator = text[0];
                else {
                    Error = QStringLiteral("option --separator needs one character, not '%1'").arg(text);
                    ok = false;
                }
            }
        } else if (arg == QLatin1String("--caption-col"))
            ok = optionalInteger(O.ColCaption, 0, 1000000);
        else if (arg == QLatin1String("--value-col"))
            ok = optionalInteger(O.ColValue, 0, 1000000);
        else if (arg == QLatin1String("--hint-col"))
            ok = optionalInteger(O.ColHint, 0, 1000000);
        else if (arg == QLatin1String("--header"))
            ok = flag() && (O.SkipFirstRow = true, true);
        else if (arg == QLatin1String("--lower-case"))
            ok = flag() && (O.LowerCase = true, true);
        else if (arg == QLatin1String("--threshold")) {
            String text;
            ok = value(text);
            bool num = false;
            const qlonglong v = ok ? text.trimmed().toLongLong(&num) : 0;
            if (ok && !num) {
                Error = QStringLiteral("option --threshold needs a whole number, not '%1'").arg(text);
                ok = false;
            } else if (ok)
                O.Threshold = v;
        } else if (arg == QLatin1String("--max-items"))
            ok = optionalInteger(O.MaxItems, 0, 2147483647);
        else if (arg == QLatin1String("--stop-words"))
            ok = value(O.StopWordsFile);
        else if (arg == QLatin1String("--min-length"))
            ok = integer(O.MinWordLength, 1, 1000);
        else if (arg == QLatin1String("--style"))
            ok = value(O.StyleFile);
        else if (arg == QLatin1String("--form"))
            ok = value(O.FormFile);
        else if (arg == QLatin1String("--width"))
            ok = optionalInteger(O.Width, 1, MaxExportSide);
        else if (arg == QLatin1String("--height"))
            ok = optionalInteger(O.Height, 1, MaxExportSide);
        else if (arg == QLatin1String("--font"))
            ok = value(O.FontName);
        else if (arg == QLatin1String("--font-size"))
            ok = optionalInteger(O.FontSize, 1, 1000);
        else if (arg == QLatin1String("--page"))
            ok = optionalInteger(O.Page, 1, 1000000);
        else if (arg == QLatin1String("--all-pages"))
            ok = flag() && (O.AllPages = true, true);
        else if (arg == QLatin1String("--scale"))
            ok = integer(O.Scale, 1, MaxExportScale);
        else if (arg == QLatin1String("-") || !arg.startsWith(QLatin1Char('-'))) {
            if (!O.Input.isEmpty()) {
                Error = QStringLiteral("only one input may be given ('%1' and '%2')").arg(O.Input, arg);
                ok = false;
            } else
                O.Input = arg;
        } else {
            Error = QStringLiteral("unknown option '%1'").arg(Args[i]);
            ok = false;
        }
        if (!ok)
            return false;
    }
    if (O.Help || O.Version)
        return true;
    if (O.Input.isEmpty()) {
        Error = QStringLiteral("no input given");
        return false;
    }
    if (!outputGiven || O.Output.isEmpty()) {
        Error = QStringLiteral("no output given (-o FILE)");
        return false;
    }
    if (!ExportFormatOfFileName(O.Output, O.Format)) {
        Error =
            QStringLiteral("cannot tell the picture format of '%1': use .png, .svg or .pdf").arg(O.Output);
        return false;
    }
    // Any page named, the first included, contradicts "every page".
    if (O.AllPages && O.Page) {
        Error = QStringLiteral("--page and --all-pages exclude each other");
        return false;
    }
    return true;
}
