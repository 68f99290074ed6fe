// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// wordswarm-render run as a subprocess, as a user runs it: pictures from a
// CSV file, a text's word counts and standard input, in PNG at scales 1 and
// 2, SVG and PDF, one page or all of them; and its errors as a table of
// cases, each with its exit status and message, leaving no file behind.
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Outcome
{
    int Status = -1;
    QString Out;
    QString Err;
};

class RenderCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QStringList rows;
        // 40 tags with values 10 .. 400: enough for several pages when small.
        for (int i = 1; i <= 40; ++i)
            rows << QStringLiteral("w%1;%2;Hint W%1").arg(i).arg(i * 10);
        Write("tags.csv", rows.join(QLatin1Char('\n')).toUtf8());
        Write("story.txt", "The fox and the dog. The fox ran; the dog sat. A fox!");
        Write("blue.prm", "_stylename=Blue\nColor=#000080\nFont_Name=DejaVu Sans\nFont_Color=#FFFFFF\n");
        Write("cloud.form", "object Cloud: TWordSwarm\n  Width = 300\n  Height = 120\n  Transparent = False\n"
                            "  Color = clYellow\n  Font.Name = 'DejaVu Sans'\nend\n");
    }

    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    void Write(const char *name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Read(const char *name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs the program in the scratch folder (or in Folder), without a
    // display and, unless RuntimeDir says, without a runtime folder, as from
    // cron or over ssh.
    Outcome Render(const QStringList &args, const QByteArray &input = QByteArray(), bool RuntimeDir = false,
                   const QString &Folder = QString()) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        if (RuntimeDir)
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(Folder.isEmpty() ? dir.path() : Folder);
        p.start(QStringLiteral(WS_RENDER_PROGRAM), args);
        EXPECT_TRUE(p.waitForStarted());
        p.write(input);
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        Outcome r;
        r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.Out = QString::fromUtf8(p.readAllStandardOutput());
        r.Err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;
    QTemporaryDir runtime;
};

TEST_F(RenderCommand, CsvToPngAtScalesOneAndTwo)
{
    Outcome r = Render({"tags.csv", "--width", "400", "-o", "one.png"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
    QImage one;
    ASSERT_TRUE(one.load(Path("one.png")));
    EXPECT_EQ(one.width(), 400);
    EXPECT_GT(one.height(), 40) << "as high as the 40 tags need";

    r = Render({"tags.csv", "--width", "400", "--scale", "2", "-o", "two.png"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    QImage two;
    ASSERT_TRUE(two.load(Path("two.png")));
    EXPECT_EQ(two.size(), one.size() * 2);
    // White background, dark captions on it.
    EXPECT_EQ(QColor(one.pixel(0, 0)), QColor(Qt::white));
    int ink = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            ink += qGray(one.pixel(x, y)) < 128;
    EXPECT_GT(ink, 500);
}

// A list of 600 tags, every one placed, in a picture many bands high: ink
// in every part of it down to the last rows of tags, at scales 1 and 2, and
// the same tags as text in the SVG.
TEST_F(RenderCommand, ATallListIsDrawnWholeAtScalesOneAndTwo)
{
    QStringList rows;
    for (int i = 1; i <= 600; ++i)
        rows << QStringLiteral("t%1;%2").arg(i * 7919 % 100000).arg(1 + i % 23);
    Write("many.csv", rows.join(QLatin1Char('\n')).toUtf8());
    Outcome r = Render({"many.csv", "--max-items", "0", "--width", "300", "-o", "many.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_EQ(QString::fromUtf8(Read("many.svg")).count(QStringLiteral("<text")), 600);
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        r = Render({"many.csv", "--max-items", "0", "--width", "300", "--scale", QString::number(scale), "-o",
                    "many.png"});
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        QImage image;
        ASSERT_TRUE(image.load(Path("many.png")));
        EXPECT_EQ(image.width(), 300 * scale);
        ASSERT_GT(image.height(), 1000 * scale) << "many bands high";
        // Ink in each tenth of the picture's height but the last, which
        // may hold the last row of tags only in part.
        const int tenth = image.height() / 10;
        for (int part = 0; part < 9; ++part) {
            int ink = 0;
            for (int y = part * tenth; y < (part + 1) * tenth; ++y)
                for (int x = 0; x < image.width(); ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            EXPECT_GT(ink, 200 * scale * scale) << "tenth " << part;
        }
        EXPECT_EQ(QColor(image.pixel(0, image.height() - 1)), QColor(Qt::white));
    }
}

TEST_F(RenderCommand, CsvOptionsChooseTheTags)
{
    // Values above 300 only: tags 31 .. 40; the SVG shows their captions.
    Outcome r = Render({"tags.csv", "--threshold", "300", "-o", "top.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    const QString svg = QString::fromUtf8(Read("top.svg"));
    EXPECT_TRUE(svg.contains(QLatin1String(">w40<"))) << "tag 40";
    EXPECT_TRUE(svg.contains(QLatin1String(">w31<"))) << "tag 31";
    EXPECT_FALSE(svg.contains(QLatin1String(">w30<"))) << "tag 30 is not above 300";
    // The hint column as captions, in lower case, the two largest values.
    r = Render({"tags.csv", "--caption-col", "2", "--lower-case", "--max-items", "2", "-o", "hints.svg"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    const QString hints = QString::fromUtf8(Read("hints.svg"));
    EXPECT_TRUE(hints.contains(QLatin1String(">hint w40<")));
    EXPECT_TRUE(hints.contains(QLatin1String(">hint w39<")));
    EXPECT_FALSE(hints.contains(QLatin1String(">hint w38<")));
}

TEST_F(RenderCommand, TextWordCountsFromAFileAndFromStandardInput)
{
    // "the", "and" and "a" are stop words; fox 3, dog 2, ran 1, sat 1. The
    // threshold and the count limit apply to the counts as to CSV values.
    struct Case
    {
        QStringList args;
        bool stdinInput;
        QStringList captions;
    } cases[] = {
        {{"story.txt", "--lower-case", "-o", "words.svg"}, false, {"dog", "fox", "ran", "sat"}},
        {{"--text", "-", "-o", "words.svg"}, true, {"dog", "fox", "ran", "sat"}},
        {{"story.txt", "--threshold", "1", "-o", "words.svg"}, false, {"dog", "fox"}},
        {{"story.txt", "--max-items", "1", "-o", "words.svg"}, false, {"fox"}},
        {{"story.txt", "--min-length", "4", "-o", "words.svg"}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome r = Render(c.args, c.stdinInput ? Read("story.txt") : QByteArray());
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        const QString svg = QString::fromUtf8(Read("words.svg"));
        QStringList captions;
        static const QRegularExpression text(QStringLiteral(R"(<text[^>]*>([^<]*)</text>)"));
        for (auto it = text.globalMatch(svg); it.hasNext();)
            captions << it.next().captured(1).trimmed();
        captions.removeAll(QString());
        captions.sort(Qt::CaseInsensitive);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(r.Err.contains(QLatin1String("holds no tags")), c.captions.isEmpty())
            << r.Err.toStdString();
    }
}

TEST_F(RenderCommand, FormStyleAndPagesIntoOnePdfOrNumberedPictures)
{
    // The form gives 300 x 120; small pages of 40 tags make several.
    Outcome r = Render({"tags.csv", "--form", "cloud.form", "--all-pages", "-o", "all.pdf"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    const QByteArray pdf = Read("all.pdf");
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page\b(?!s))"));
    int pages = 0;
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pages;
    EXPECT_GT(pages, 1);
    static const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 225(\.0+)? 90(\.0+)?\])"));
    EXPECT_TRUE(box.match(QString::fromLatin1(pdf)).hasMatch()) << "300 x 120 pixels are 225 x 90 points";

    r = Render({"tags.csv", "--form", "cloud.form", "--all-pages", "-o", "page.png"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    QImage first;
    ASSERT_TRUE(first.load(Path("page-1.png")));
    EXPECT_EQ(first.size(), QSize(300, 120));
    EXPECT_EQ(QColor(first.pixel(0, 0)), QColor(Qt::yellow)) << "the form's colour";
    EXPECT_TRUE(QFile::exists(Path("page-2.png")));
    EXPECT_FALSE(QFile::exists(Path("page.png")));

    // A style over the form: its colour wins; --page picks the second page.
    r = Render(
        {"tags.csv", "--form", "cloud.form", "--style", "blue.prm", "--page", "2", "-o", "styled.png"});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    QImage styled;
    ASSERT_TRUE(styled.load(Path("styled.png")));
    EXPECT_EQ(QColor(styled.pixel(0, 0)), QColor(0, 0, 0x80));
}

TEST_F(RenderCommand, HelpAndVersion)
{
    Outcome r = Render({"--help"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Out.startsWith(QLatin1String("Usage: wordswarm-render")));
    EXPECT_TRUE(r.Out.contains(QLatin1String("--all-pages")));
    r = Render({"--version"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_TRUE(r.Out.startsWith(QLatin1String("wordswarm-render ")));
}

// Every file the help names (placeholders such as FILE.prm aside) is in the
// source tree where it says, and its example runs as printed there.
TEST_F(RenderCommand, TheHelpNamesFilesThatExistAndItsExampleRuns)
{
    const Outcome help = Render({"--help"});
    ASSERT_EQ(help.Status, 0);
    static const QRegularExpression named(
        QStringLiteral(R"((?<![\w./-])([\w-][\w./-]*\.(?:prm|csv|txt|rtf|form))\b)"));
    QStringList files;
    for (auto it = named.globalMatch(help.Out); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!name.startsWith(QLatin1String("FILE")))
            files << name;
    }
    EXPECT_FALSE(files.isEmpty()) << "the example reads a style and a data file";
    for (const QString &name : files)
        EXPECT_TRUE(QFileInfo(SourceDir() + QLatin1Char('/') + name).isFile()) << name.toStdString();

    // The example: the command after its heading, on one line or more, its
    // picture sent to the scratch folder.
    const qsizetype at = help.Out.indexOf(QLatin1String("\nExample"));
    ASSERT_GE(at, 0);
    QStringList words;
    for (const QString &line : help.Out.mid(at + 1).split(QLatin1Char('\n'))) {
        if (words.isEmpty() && !line.startsWith(QLatin1String("  wordswarm-render ")))
            continue;
        if (!line.startsWith(QLatin1Char(' ')))
            break;
        words += line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    words.removeAll(QStringLiteral("\\")); // the shell's line continuation
    ASSERT_EQ(words.value(0), QStringLiteral("wordswarm-render"));
    words.removeFirst();
    const qsizetype output = words.indexOf(QStringLiteral("-o"));
    ASSERT_GE(output, 0);
    ASSERT_LT(output + 1, words.size());
    words[output + 1] = Path("example.svg");
    const Outcome r = Render(words, QByteArray(), false, SourceDir());
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
    EXPECT_GT(QString::fromUtf8(Read("example.svg")).count(QStringLiteral("<text")), 10);
}

// A style's font dresses the tags: its name, weight and slant, and, for a
// style without colour levels, its colour; its size is the smallest tags'.
// Two shipped styles with different fonts, and a small one of a test's own.
TEST_F(RenderCommand, AStyleGivesTheTagsItsFont)
{
    Write("serif.prm", "Font_Name=DejaVu Serif\nFont_Color=#123456\nFont_Size=20\nMaxFontSize=20\n"
                       "Font_Style=\n");
    const QString styles = SourceDir() + QStringLiteral("/demos/stylebook/data/Styles/");
    // The family the toolkit takes for a name (Arial and Times New Roman
    // may stand in for others), as the picture names it.
    const auto family = [](const char *name) { return QFontInfo(QFont(QString::fromUtf8(name))).family(); };
    struct Case
    {
        QString style;
        QString family;
        const char *weight;
        const char *slant;
        const char *fill; // null: the colour levels' colours
        const char *size; // null: from the smallest to the largest size
    } cases[] = {
        {styles + QStringLiteral("Berlin.prm"), family("Arial"), "700", "normal", nullptr, nullptr},
        {styles + QStringLiteral("Newsprint.prm"), family("Times New Roman"), "400", "italic", nullptr,
         nullptr},
        {Path("serif.prm"), QStringLiteral("DejaVu Serif"), "400", "normal", "#123456", "27"},
    };
    static const QRegularExpression text(QStringLiteral(R"(<text([^>]*)>([^<]*)</text>)"));
    static const QRegularExpression attribute(QStringLiteral(R"re(([\w-]+)="([^"]*)")re"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style.toStdString());
        const Outcome r = Render({"tags.csv", "--style", c.style, "-o", "styled.svg"});
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        const QString svg = QString::fromUtf8(Read("styled.svg"));
        int texts = 0;
        for (auto it = text.globalMatch(svg); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            QMap<QString, QString> a;
            for (auto at = attribute.globalMatch(m.captured(1)); at.hasNext();) {
                const QRegularExpressionMatch kv = at.next();
                a.insert(kv.captured(1), kv.captured(2));
            }
            SCOPED_TRACE(m.captured(2).toStdString());
            EXPECT_EQ(a.value(QStringLiteral("font-family")), c.family);
            EXPECT_EQ(a.value(QStringLiteral("font-weight")), QLatin1String(c.weight));
            EXPECT_EQ(a.value(QStringLiteral("font-style")), QLatin1String(c.slant));
            if (c.fill)
                EXPECT_EQ(a.value(QStringLiteral("fill")), QLatin1String(c.fill));
            if (c.size)
                EXPECT_EQ(a.value(QStringLiteral("font-size")), QLatin1String(c.size));
            ++texts;
        }
        EXPECT_EQ(texts, 40);
    }
}

// Each failing command: its exit status, a piece of its message, and no
// picture (nor temporary file) left in the folder.
TEST_F(RenderCommand, ErrorsExitNonZeroWithAMessageAndWriteNothing)
{
    Write("binary.prm", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    Write("words.prm", "just some words\nand more\n");
    Write("broken.form", "object Cloud: TWordSwarm\n  Width = 'wide'\nend\n");
    Write("truncated.form", "object Cloud: TWordSwarm\n  Width = 300\n");
    Write("label.form", "object L: TLabel\n  Caption = 'x'\nend\n");
    Write("small.csv", "a;1\n");
    struct Case
    {
        QStringList args;
        int status;
        const char *message;
    } cases[] = {
        {{"missing.csv", "-o", "x.png"}, 1, "input \"missing.csv\" does not exist"},
        {{"tags.csv", "--style", "missing.prm", "-o", "x.png"},
         1,
         "style file \"missing.prm\" does not exist"},
        {{"tags.csv", "--style", "binary.prm", "-o", "x.png"}, 1, "is malformed"},
        {{"tags.csv", "--style", "words.prm", "-o", "x.png"}, 1, "is malformed"},
        {{"tags.csv", "--form", "missing.form", "-o", "x.png"},
         1,
         "form file \"missing.form\" does not exist"},
        {{"tags.csv", "--form", "broken.form", "-o", "x.png"}, 1, "broken.form(2)"},
        {{"tags.csv", "--form", "truncated.form", "-o", "x.png"}, 1, "truncated.form"},
        {{"tags.csv", "--form", "label.form", "-o", "x.png"}, 1, "not a tag cloud"},
        {{"story.txt", "--stop-words", "missing.txt", "-o", "x.png"}, 1, "stop word file"},
        {{"small.csv", "--page", "3", "-o", "x.png"}, 1, "page 3 does not exist: the cloud has 1 page"},
        {{"tags.csv", "-o", "no-such-dir/x.png"}, 1, "Cannot create file"},
        {{"tags.csv", "--colour", "red", "-o", "x.png"}, 2, "unknown option '--colour'"},
        {{"tags.csv", "-o", "x.jpg"}, 2, "cannot tell the picture format of 'x.jpg'"},
        {{"tags.csv"}, 2, "no output given"},
        {{"-o", "x.png"}, 2, "no input given"},
        {{"tags.csv", "-o"}, 2, "option -o needs a value"},
        {{"tags.csv", "--scale", "0", "-o", "x.png"}, 2, "option --scale needs a whole number from 1 to 16"},
        {{"tags.csv", "--width", "wide", "-o", "x.png"}, 2, "option --width needs a whole number"},
        {{"tags.csv", "--separator", ";;", "-o", "x.png"}, 2, "needs one character"},
        {{"tags.csv", "--page", "2", "--all-pages", "-o", "x.png"}, 2, "exclude each other"},
        {{"a.csv", "b.csv", "-o", "x.png"}, 2, "only one input"},
    };
    const QStringList before = Files();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome r = Render(c.args);
        EXPECT_EQ(r.Status, c.status);
        EXPECT_TRUE(r.Err.contains(QString::fromUtf8(c.message))) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.startsWith(QLatin1String("wordswarm-render: "))) << r.Err.toStdString();
        EXPECT_EQ(Files(), before) << "nothing written";
    }
}

// --all-pages with any --page, the first one included and in either order,
// is a wrong command line; each of them alone is not.
TEST_F(RenderCommand, PageAndAllPagesExcludeEachOther)
{
    struct Case
    {
        QStringList args;
        int status;
    } cases[] = {
        {{"--page", "1"}, 0},
        {{"--page", "2"}, 0},
        {{"--all-pages"}, 0},
        {{"--page", "1", "--all-pages"}, 2},
        {{"--all-pages", "--page", "1"}, 2},
        {{"--page=1", "--all-pages"}, 2},
        {{"--page", "2", "--all-pages"}, 2},
        {{"--all-pages", "--page", "9"}, 2},
    };
    // Small pages, so that there is a second one.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Outcome r = Render(QStringList{"tags.csv", "--form", "cloud.form", "-o", "pages.pdf"} + c.args);
        EXPECT_EQ(r.Status, c.status);
        if (c.status == 0) {
            EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
            EXPECT_TRUE(QFile::remove(Path("pages.pdf")));
        } else {
            EXPECT_EQ(r.Err, QStringLiteral("wordswarm-render: --page and --all-pages exclude each other\n"
                                            "Try 'wordswarm-render --help' for more information.\n"));
            EXPECT_FALSE(QFile::exists(Path("pages.pdf")));
        }
    }
}

// A successful run prints nothing of the toolkit's, with a runtime folder
// and without one.
TEST_F(RenderCommand, ASuccessfulRunIsQuiet)
{
    const QStringList runs[] = {
        {"tags.csv", "-o", "quiet.png"},
        {"story.txt", "-o", "quiet.svg"},
        {"tags.csv", "--form", "cloud.form", "--all-pages", "-o", "quiet.pdf"},
        {"tags.csv", "--style", "blue.prm", "--scale", "2", "-o", "quiet.png"},
    };
    for (bool runtimeDir : {false, true})
        for (const QStringList &args : runs) {
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString() + (runtimeDir ? " (runtime folder)" : ""));
            const Outcome r = Render(args, QByteArray(), runtimeDir);
            EXPECT_EQ(r.Status, 0);
            EXPECT_EQ(r.Err, QString());
            EXPECT_EQ(r.Out, QString());
        }
}

TEST_F(RenderCommand, AFailedRunLeavesAnExistingPictureAsItWas)
{
    Write("keep.png", "old picture");
    const Outcome r = Render({"tags.csv", "--style", "missing.prm", "-o", "keep.png"});
    EXPECT_NE(r.Status, 0);
    EXPECT_EQ(Read("keep.png"), QByteArray("old picture"));
}

} // namespace
