// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The command line of wordswarm-render: one table of the options gives both
// the parser and the option lines of --help.
//
// Sections: values - the table - help - parsing
#include "tools/render/RenderOptions.h"
#include <QStringList>
#include <functional>
#include <vector>

namespace {

// ---------------------------------------------------------------- values

// Takes an option's value (empty for options without one) into the options;
// false with the message in Error when the value is malformed. Name is the
// option as it was written ("-o" or "--output").
using TApply = std::function<bool(TRenderOptions &O, const String &Name, const String &Value, String &Error)>;

// Wraps a setter for an option that takes no value: the name and value are ignored, and the result
// is always success.
template <typename Set> TApply Switch(Set set)
{
    return [set](TRenderOptions &O, const String &, const String &, String &) {
        set(O);
        return true;
    };
}

// Stores the value as written into the pointed-to String member, with no check. An empty value
// such as "--output=" is taken as is, and for --output it is then caught later by the "no output
// given" check.
TApply Text(String TRenderOptions::*field)
{
    return [field](TRenderOptions &O, const String &, const String &Value, String &) {
        O.*field = Value;
        return true;
    };
}

// A whole number from Lo to Hi (blanks around it allowed).
bool WholeNumber(const String &Name, const String &Value, Integer Lo, Integer Hi, Integer &Out, String &Error)
{
    // Starts false so that a failed conversion leaves ok false; toInt also reports false for text
    // that does not fit an int.
    bool ok = false;
    // trimmed() lets " 12 " count as 12. Blanks inside the number, as in "1 2", still fail.
    const int v = Value.trimmed().toInt(&ok);
    // For example, "--rotate 150" parses to v = 150, which is above Hi = 100, so this fails. The
    // message then reads "option --rotate needs a whole number from 0 to 100, not '150'".
    if (!ok || v < Lo || v > Hi) {
        Error = QStringLiteral("option %1 needs a whole number from %2 to %3, not '%4'")
                    .arg(Name)
                    .arg(Lo)
                    .arg(Hi)
                    .arg(Value);
        return false;
    }
    // Out is written only after the range check passes, so a rejected value leaves the field as it
    // was.
    Out = v;
    return true;
}

// For fields that always hold a number and have a default in the struct, such as MinWordLength and
// Scale.
TApply Number(Integer TRenderOptions::*field, Integer Lo, Integer Hi)
{
    return [=](TRenderOptions &O, const String &Name, const String &Value, String &Error) {
        return WholeNumber(Name, Value, Lo, Hi, O.*field, Error);
    };
}

// For optional fields. The number is parsed into a local first, so a rejected value leaves the
// optional unset, and only an accepted one marks the option as given.
TApply Number(std::optional<Integer> TRenderOptions::*field, Integer Lo, Integer Hi)
{
    return [=](TRenderOptions &O, const String &Name, const String &Value, String &Error) {
        // The local starts at 0 but is read only after WholeNumber succeeds, by which time it
        // holds the parsed number.
        Integer v = 0;
        if (!WholeNumber(Name, Value, Lo, Hi, v, Error))
            return false;
        O.*field = v;
        return true;
    };
}

// Accepts the word "tab" or the two characters backslash-t for a tab, and otherwise exactly one
// character. So ",," (two characters) and an empty value are both rejected.
bool ApplySeparator(TRenderOptions &O, const String &Name, const String &Value, String &Error)
{
    if (Value == QLatin1String("tab") || Value == QLatin1String("\\t"))
        O.Separator = QChar(u'\t');
    else if (Value.size() == 1)
        O.Separator = Value[0];
    else {
        Error = QStringLiteral("option %1 needs one character, not '%2'").arg(Name, Value);
        return false;
    }
    return true;
}

// Any whole number of 64 bits.
bool ApplyThreshold(TRenderOptions &O, const String &Name, const String &Value, String &Error)
{
    // toLongLong gives the full 64-bit range with no further limit, so negative thresholds are
    // accepted too.
    bool ok = false;
    const qlonglong v = Value.trimmed().toLongLong(&ok);
    if (!ok) {
        Error = QStringLiteral("option %1 needs a whole number, not '%2'").arg(Name, Value);
        return false;
    }
    O.Threshold = v;
    return true;
}

// ---------------------------------------------------------------- the table

enum class TTakes {
    Nothing, // a switch: "--csv=x" is an error
    Ignored, // --help and --version: whatever follows "=" is ignored
    Value,   // after "=" or as the next argument
};

// One row of the option table. Long, Short, Takes and Apply drive the parser, while Group,
// ValueName and Help (with Short and Long again) drive --help, so adding an option here adds it to
// both.
struct TRenderOption
{
    // RenderUsage compares Group by pointer, not by text. Rows of one heading must therefore share
    // the same constant and sit next to each other, or the heading is printed again.
    const char *Group;     // the heading the help lists it under
    const char *Short;     // "-o", or null
    const char *Long;      // "--output"
    const char *ValueName; // "FILE" in the help; null when it takes none
    TTakes Takes;
    TApply Apply;
    // The help; further lines are indented under the first.
    const char *Help;
};

// These constants are the pointers that RenderUsage compares to decide where a new heading starts.
const char *const InputGroup = "Input:";
const char *const LookGroup = "Look (without --form: the tag cloud's defaults on white):";
const char *const OutputGroup = "Output:";

// The table is a function-local static, built on the first call and kept for the life of the
// program. Its row order is the order of the help lines, and FindOption returns the first row that
// matches.
const std::vector<TRenderOption> &Options()
{
    using O = TRenderOptions;
    // A local alias so that the value-taking rows can write just Value.
    constexpr TTakes Value = TTakes::Value;
    static const std::vector<TRenderOption> options = {
        {InputGroup, nullptr, "--csv", nullptr, TTakes::Nothing,
         Switch([](O &o) { o.InputKind = TRenderInput::Csv; }), "read INPUT as CSV rows"},
        {InputGroup, nullptr, "--text", nullptr, TTakes::Nothing,
         Switch([](O &o) { o.InputKind = TRenderInput::Text; }),
         "read INPUT as a document and count its words"},
        {InputGroup, nullptr, "--separator", "CHAR", Value, ApplySeparator,
         "CSV field separator (default ';'; 'tab' for a tab)"},
        {InputGroup, nullptr, "--caption-col", "N", Value, Number(&O::ColCaption, 0, 1000000),
         "CSV column of the captions, from 0 (default 0)"},
        {InputGroup, nullptr, "--value-col", "N", Value, Number(&O::ColValue, 0, 1000000),
         "CSV column of the values (default 1)"},
        {InputGroup, nullptr, "--hint-col", "N", Value, Number(&O::ColHint, 0, 1000000),
         "CSV column of the hints (default none)"},
        {InputGroup, nullptr, "--header", nullptr, TTakes::Nothing,
         Switch([](O &o) { o.SkipFirstRow = true; }), "the first CSV row is a header and is skipped"},
        {InputGroup, nullptr, "--lower-case", nullptr, TTakes::Nothing,
         Switch([](O &o) { o.LowerCase = true; }), "captions in lower case"},
        {InputGroup, nullptr, "--threshold", "N", Value, ApplyThreshold,
         "keep only values (CSV) or counts (text) above N\n"
         "(default 0)"},
        {InputGroup, nullptr, "--max-items", "N", Value, Number(&O::MaxItems, 0, 2147483647),
         "keep the N largest values or counts (default 64,\n"
         "as the tag cloud's loading options; 0: all)"},
        {InputGroup, nullptr, "--stop-words", "FILE", Value, Text(&O::StopWordsFile),
         "words not counted, one a line (default: a short\n"
         "English list: a, an, and, the ...)"},
        {InputGroup, nullptr, "--min-length", "N", Value, Number(&O::MinWordLength, 1, 1000),
         "shortest word counted (default 1)"},

        {LookGroup, nullptr, "--style", "FILE.prm", Value, Text(&O::StyleFile), "apply a style file"},
        {LookGroup, nullptr, "--form", "FILE", Value, Text(&O::FormFile),
         "take every other property from a form file that\n"
         "holds one tag cloud (object Name: TWordSwarm ... end)"},
        {LookGroup, nullptr, "--width", "N", Value, Number(&O::Width, 1, MaxExportSide),
         "picture width in pixels (default: the form's, or 800)"},
        {LookGroup, nullptr, "--height", "N", Value, Number(&O::Height, 1, MaxExportSide),
         "picture height; without it the form's, or (no\n"
         "form) as high as the tags need, on one page"},
        {LookGroup, nullptr, "--font", "NAME", Value, Text(&O::FontName), "font family"},
        {LookGroup, nullptr, "--font-size", "PT", Value, Number(&O::FontSize, 1, 1000),
         "font size of the smallest tags, in points"},
        {LookGroup, nullptr, "--page", "N", Value, Number(&O::Page, 1, 1000000),
         "the page to draw, from 1 (default 1); not with\n"
         "--all-pages"},
        {LookGroup, nullptr, "--all-pages", nullptr, TTakes::Nothing, Switch([](O &o) { o.AllPages = true; }),
         "every page: one PDF, or numbered pictures\n"
         "(FILE-1.png, FILE-2.png ...)"},

        {LookGroup, nullptr, "--packed", nullptr, TTakes::Nothing, Switch([](O &o) { o.Packed = true; }),
         "pack the tags around the centre by their shapes,\n"
         "largest first (the word-cloud look)"},
        {LookGroup, nullptr, "--rotate", "PERCENT", Value, Number(&O::Rotate, 0, 100),
         "share of packed tags turned on their side, 0 to\n"
         "100 (default 0); implies --packed"},
        {LookGroup, nullptr, "--mask", "FILE", Value, Text(&O::MaskFile),
         "a picture (PNG, BMP ...): pack the tags only into\n"
         "its non-white area, scaled to the page; implies\n"
         "--packed"},

        {OutputGroup, "-o", "--output", "FILE", Value, Text(&O::Output),
         "the picture; .png, .svg or .pdf by its extension"},
        {OutputGroup, nullptr, "--scale", "N", Value, Number(&O::Scale, 1, MaxExportScale),
         "device pixels per pixel of a PNG, 1 to 16 (default 1)"},
        {OutputGroup, "-h", "--help", nullptr, TTakes::Ignored, Switch([](O &o) { o.Help = true; }),
         "show this help and exit"},
        {OutputGroup, nullptr, "--version", nullptr, TTakes::Ignored, Switch([](O &o) { o.Version = true; }),
         "show the version and exit"},
    };
    // A reference to the static table, so the pointers FindOption hands out stay valid.
    return options;
}

// Matches the exact text of the long or the short name, with no abbreviations. The caller must
// already have split off any "=value".
const TRenderOption *FindOption(const String &Name)
{
    for (const TRenderOption &option : Options())
        if (Name == QLatin1String(option.Long) || (option.Short && Name == QLatin1String(option.Short)))
            return &option;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- help

String RenderUsage()
{
    // The column where the options' help starts.
    constexpr qsizetype HelpColumn = 27;
    String text =
        QStringLiteral("Usage: wordswarm-render [OPTION]... INPUT -o FILE\n"
                       "Draws a tag cloud as a PNG, SVG or PDF picture, without a window.\n"
                       "\n"
                       "INPUT is a CSV file of tags (a caption and a value a row), or a plain\n"
                       "text or RTF document whose words, counted, make the tags; - reads\n"
                       "standard input. Files ending in .txt, .text or .rtf, and RTF documents,\n"
                       "are read as documents, anything else as CSV, unless --csv or --text says.\n");
    // A newline plus 27 spaces. It indents every further line of an option's help, and also puts
    // the help under a name too long for its column.
    const String nextLine = QStringLiteral("\n") + String(HelpColumn, u' ');
    // Starts null so that the first row always prints its heading.
    const char *group = nullptr;
    for (const TRenderOption &option : Options()) {
        if (option.Group != group) {
            group = option.Group;
            text += QLatin1Char('\n');
            text += QLatin1String(group);
            text += QLatin1Char('\n');
        }
        // Short rows start with 2 spaces, then "-o, " (4 characters), so their long name lands at
        // column 6, the same as the 6-space indent of rows without a short name.
        String line(option.Short ? 2 : 6, u' ');
        if (option.Short) {
            line += QLatin1String(option.Short);
            line += QLatin1String(", ");
        }
        line += QLatin1String(option.Long);
        if (option.ValueName) {
            line += QLatin1Char(' ');
            line += QLatin1String(option.ValueName);
        }
        // A name too long for its column puts the help on a line of its own.
        if (line.size() < HelpColumn - 1)
            line += String(HelpColumn - line.size(), u' ');
        else
            line += nextLine;
        // For example, "      --separator CHAR" is 22 characters, below 26, so it is padded with 5
        // spaces to column 27. Each newline inside the help is replaced by nextLine, so the help's
        // further lines start at column 27 as well.
        line += QString::fromUtf8(option.Help).replace(QLatin1Char('\n'), nextLine);
        text += line;
        text += QLatin1Char('\n');
    }
    text += QStringLiteral("\n"
                           "Exit status: 0 done, 1 the input could not be read or the picture not\n"
                           "written, 2 the command line is wrong.\n"
                           "\n"
                           "Example, at the top of the source tree: the countries of fullshow's data\n"
                           "in stylebook's Berlin style:\n"
                           "  wordswarm-render --header --style demos/stylebook/data/Styles/Berlin.prm \\\n"
                           "      --width 640 demos/fullshow/data/Country.csv -o countries.svg\n");
    return text;
}

// ---------------------------------------------------------------- parsing

bool ParseRenderOptions(const QStringList &Args, TRenderOptions &O, String &Error)
{
    // The index may also be advanced inside the loop when an option takes the next argument as its
    // value.
    for (qsizetype i = 0; i < Args.size(); ++i) {
        String name = Args[i];
        // "--name=value": the value after "=", for long options only.
        String inlineValue;
        bool hasInline = false;
        // Only "--" arguments are split, at the first "=". So "--separator==" gives the value "=",
        // while "-o=x" is looked up whole and rejected as unknown.
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            inlineValue = name.mid(eq + 1);
            name = name.left(eq);
            hasInline = true;
        }
        // A null result means the argument is not in the table; it is then either the input or an
        // unknown option.
        const TRenderOption *option = FindOption(name);
        if (!option) {
            // A lone "-" means standard input and is taken as the input. Any other argument
            // starting with "-" is unknown, and the message quotes it in full, including any
            // "=value".
            if (name != QLatin1String("-") && name.startsWith(QLatin1Char('-'))) {
                Error = QStringLiteral("unknown option '%1'").arg(Args[i]);
                return false;
            }
            // A second plain argument is an error rather than replacing the first.
            if (!O.Input.isEmpty()) {
                Error = QStringLiteral("only one input may be given ('%1' and '%2')").arg(O.Input, name);
                return false;
            }
            O.Input = name;
            continue;
        }
        String value;
        switch (option->Takes) {
        case TTakes::Nothing:
            // A switch written as "--csv=x" is refused, not silently accepted.
            if (hasInline) {
                Error = QStringLiteral("option %1 takes no value").arg(name);
                return false;
            }
            break;
        // For example, "--help=x" passes, and the text after "=" is thrown away.
        case TTakes::Ignored:
            break;
        case TTakes::Value:
            // Without "=", the next argument is always taken as the value, even if it starts with
            // "-". So "-o --csv" sets Output to "--csv".
            if (hasInline)
                value = inlineValue;
            else if (i + 1 < Args.size())
                value = Args[++i];
            else {
                Error = QStringLiteral("option %1 needs a value").arg(name);
                return false;
            }
            break;
        }
        // A rejected value stops the parse at once. The options applied before it stay set in O,
        // and Error holds the message Apply wrote.
        if (!option->Apply(O, name, value, Error))
            return false;
    }
    // Help and version return before the required-argument checks, so "--help" alone succeeds. An
    // unknown option or bad value earlier on the line still fails, because the loop returns first.
    if (O.Help || O.Version)
        return true;
    if (O.Input.isEmpty()) {
        Error = QStringLiteral("no input given");
        return false;
    }
    if (O.Output.isEmpty()) {
        Error = QStringLiteral("no output given (-o FILE)");
        return false;
    }
    // The picture format is taken from the output name and stored in O.Format. A name that gives
    // no format fails here, after all arguments have been read.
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
