// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// wordswarm-render given damaged inputs, as a table: each input it reads (the
// CSV rows, a text or RTF document, a style file, a form file) empty, binary
// garbage, cut short, one huge line, invalid UTF-8 or UTF-16, with NUL bytes,
// missing, a folder, a named pipe nobody writes to, or unreadable. Each case
// ends within its time (no hang) and without a crash, with a message on
// stderr and exit status 1, or with the fallback of that input (an empty
// picture with a warning, malformed rows or words skipped), and a failing
// run leaves an existing picture as it was.
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a damaged input is made of.
enum class Damage { Empty, Binary, Truncated, HugeLine, BadUtf8, BadUtf16, Nul, Missing, Folder, Fifo };
const char *const DamageNames[] = {"empty",          "binary",    "truncated", "huge line", "invalid UTF-8",
                                   "invalid UTF-16", "NUL bytes", "missing",   "folder",    "named pipe"};

// Which input it is.
enum class Role { Csv, Text, Rtf, Style, Form };
const char *const RoleNames[] = {"CSV", "text", "RTF", "style", "form"};

struct Sample
{
    const char *file; // its name in the scratch folder
    QByteArray good;  // an undamaged input of that kind
    const char *what; // what the program calls it in messages
};

Sample SampleOf(Role role)
{
    switch (role) {
    case Role::Csv:
        return {"in.csv", "fox;30;Hint\ndog;20;Hint\n\"quoted; cap\";10\nowl;5\n", "input"};
    case Role::Text:
        return {"in.txt", "The fox and the dog. The fox ran; the dog sat. A fox!\n", "input"};
    case Role::Rtf:
        return {
            "in.rtf",
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 The {\\b fox} and the dog.\\par The fox ran.\\par}",
            "input"};
    case Role::Style:
        return {"in.prm", "_stylename=Blue\nColor=#000080\nFont_Name=DejaVu Sans\nFont_Color=#FFFFFF\n",
                "style file"};
    default:
        return {"in.form",
                "object Cloud: TWordSwarm\n  Width = 300\n  Height = 120\n  Transparent = False\n"
                "  Color = clYellow\n  Font.Name = 'DejaVu Sans'\nend\n",
                "form file"};
    }
}

// The damaged bytes of a sample (for the kinds that are bytes).
QByteArray Damaged(Role role, Damage damage)
{
    const QByteArray good = SampleOf(role).good;
    switch (damage) {
    case Damage::Empty:
        return QByteArray();
    case Damage::Binary: {
        QByteArray b;
        for (int i = 0; i < 4096; ++i)
            b.append(char((i * 7919 + 13) % 256));
        return b;
    }
    case Damage::Truncated:
        return good.left(good.size() / 2);
    case Damage::HugeLine: {
        // Four megabytes without a line break, inside the input's own syntax.
        const QByteArray run(4 * 1024 * 1024, 'x');
        switch (role) {
        case Role::Csv:
            return run + ";7\n";
        case Role::Text:
            return "fox " + run + " dog\n";
        case Role::Rtf:
            return "{\\rtf1\\ansi fox " + run + " dog}";
        case Role::Style:
            return "Color=#000080\nFont_Name=" + run + "\n";
        default:
            return "object Cloud: TWordSwarm\n  Hint = '" + run + "'\nend\n";
        }
    }
    case Damage::BadUtf8: {
        QByteArray b = good;
        b.insert(b.size() / 3, "\xC3\x28\xF0\x28\x8C\x28\xFF\xFE\xED\xA0\x80");
        return b;
    }
    case Damage::BadUtf16: {
        // A byte-order mark, the sample in UTF-16LE with a lone surrogate in
        // it, and an odd byte at the end.
        QByteArray b("\xFF\xFE", 2);
        const QString text = QString::fromUtf8(good);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = i == text.size() / 2 ? char16_t(0xD800) : text[i].unicode();
            b.append(char(u & 0xFF));
            b.append(char(u >> 8));
        }
        b.append('\x41');
        return b;
    }
    case Damage::Nul: {
        QByteArray b = good;
        b.insert(b.size() / 2, QByteArray("\0\0x\0", 4));
        return b;
    }
    default:
        return QByteArray();
    }
}

struct Outcome
{
    int Status = -1; // -1: crashed or did not end
    bool TimedOut = false;
    QString Err;
};

class RenderMalformed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QStringList rows;
        for (int i = 1; i <= 20; ++i)
            rows << QStringLiteral("w%1;%2").arg(i).arg(i * 10);
        Write("tags.csv", rows.join(QLatin1Char('\n')).toUtf8());
    }

    QString Path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    void Write(const char *name, const QByteArray &bytes) const
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray Read(const char *name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Files() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Removes whatever stands at the name: file, folder or pipe.
    void Clear(const char *name) const
    {
        const QString p = Path(name);
        if (QFileInfo(p).isDir())
            QDir(p).removeRecursively();
        else
            ::unlink(QFile::encodeName(p).constData());
    }

    // The command line that reads the input of the role from the file.
    static QStringList Args(Role role, const char *file)
    {
        const QString f = QString::fromUtf8(file);
        switch (role) {
        case Role::Style:
            return {"tags.csv", "--style", f, "--width", "300", "-o", "keep.png"};
        case Role::Form:
            return {"tags.csv", "--form", f, "-o", "keep.png"};
        default:
            return {f, "--width", "300", "-o", "keep.png"};
        }
    }

    // Runs the program in the scratch folder, without a display; a run that
    // does not end in time is killed and reported as such.
    Outcome Render(const QStringList &args) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(WS_RENDER_PROGRAM), args);
        EXPECT_TRUE(p.waitForStarted());
        Outcome r;
        if (!p.waitForFinished(60000)) {
            r.TimedOut = true;
            p.kill();
            p.waitForFinished();
        } else if (p.exitStatus() == QProcess::NormalExit) {
            r.Status = p.exitCode();
        }
        r.Err = QString::fromUtf8(p.readAllStandardError());
        return r;
    }

    // Checks one run against what it should give: a failure leaves the old
    // picture and no other file; a success writes a picture.
    void Expect(const Outcome &r, int status, const QString &message, const QStringList &before)
    {
        ASSERT_FALSE(r.TimedOut) << "did not end within a minute";
        ASSERT_NE(r.Status, -1) << "crashed: " << r.Err.toStdString();
        EXPECT_EQ(r.Status, status) << r.Err.toStdString();
        if (!message.isEmpty())
            EXPECT_TRUE(r.Err.contains(message)) << "stderr: " << r.Err.toStdString();
        for (const QString &line : r.Err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.startsWith(QLatin1String("wordswarm-render: "))) << line.toStdString();
        if (r.Status != 0) {
            EXPECT_EQ(Read("keep.png"), QByteArray("old picture")) << "the existing picture was lost";
            EXPECT_EQ(Files(), before) << "a failed run left files behind";
        } else {
            QImage picture;
            EXPECT_TRUE(picture.load(Path("keep.png"))) << "no picture written";
        }
    }

    QTemporaryDir dir;
    QTemporaryDir runtime;
};

struct Case
{
    Role role;
    Damage damage;
    int status;
    const char *message; // a piece of stderr; "" for none in particular
};

// What each damaged input gives. The readers of rows and documents take
// what they can: rows without a value and bytes that are no words are left
// out, and an input without tags gives an empty picture and a warning. A
// style file must hold key=value lines and no NUL byte; a form file must be
// a form holding a tag cloud.
const Case ContentCases[] = {
    {Role::Csv, Damage::Empty, 0, "warning: the input holds no tags"},
    {Role::Csv, Damage::Binary, 0, ""},
    {Role::Csv, Damage::Truncated, 0, ""},
    {Role::Csv, Damage::HugeLine, 0, ""},
    {Role::Csv, Damage::BadUtf8, 0, ""},
    {Role::Csv, Damage::BadUtf16, 0, ""},
    {Role::Csv, Damage::Nul, 0, ""},
    {Role::Text, Damage::Empty, 0, "warning: the input holds no tags"},
    {Role::Text, Damage::Binary, 0, ""},
    {Role::Text, Damage::Truncated, 0, ""},
    {Role::Text, Damage::HugeLine, 0, ""},
    {Role::Text, Damage::BadUtf8, 0, ""},
    {Role::Text, Damage::BadUtf16, 0, ""},
    {Role::Text, Damage::Nul, 0, ""},
    {Role::Rtf, Damage::Empty, 0, "warning: the input holds no tags"},
    {Role::Rtf, Damage::Binary, 0, ""},
    {Role::Rtf, Damage::Truncated, 0, ""},
    {Role::Rtf, Damage::HugeLine, 0, ""},
    {Role::Rtf, Damage::BadUtf8, 0, ""},
    {Role::Rtf, Damage::BadUtf16, 0, ""},
    {Role::Rtf, Damage::Nul, 0, ""},
    {Role::Style, Damage::Empty, 0, ""},
    {Role::Style, Damage::Binary, 1, "style file \"in.prm\" is malformed"},
    {Role::Style, Damage::Truncated, 0, ""},
    {Role::Style, Damage::HugeLine, 0, ""},
    {Role::Style, Damage::BadUtf8, 0, ""},
    {Role::Style, Damage::BadUtf16, 0, ""},
    {Role::Style, Damage::Nul, 1, "style file \"in.prm\" is malformed"},
    {Role::Form, Damage::Empty, 1, "in.form"},
    {Role::Form, Damage::Binary, 1, "form file \"in.form\" is malformed"},
    {Role::Form, Damage::Truncated, 1, "in.form"},
    {Role::Form, Damage::HugeLine, 0, ""},
    {Role::Form, Damage::BadUtf8, 1, "in.form"},
    {Role::Form, Damage::BadUtf16, 1, "in.form"},
    {Role::Form, Damage::Nul, 1, "form file \"in.form\" is malformed"},
};

} // namespace

TEST_F(RenderMalformed, DamagedContentGivesAMessageOrTheFallback)
{
    for (const Case &c : ContentCases) {
        SCOPED_TRACE(std::string(RoleNames[int(c.role)]) + ", " + DamageNames[int(c.damage)]);
        const Sample s = SampleOf(c.role);
        Write(s.file, Damaged(c.role, c.damage));
        Write("keep.png", "old picture");
        const QStringList before = Files();
        Expect(Render(Args(c.role, s.file)), c.status, QString::fromUtf8(c.message), before);
        Clear(s.file);
    }
}

// The undamaged inputs in UTF-16 with a byte-order mark are read as the
// text they are (RTF is bytes, and has no such form).
TEST_F(RenderMalformed, InputsInUtf16WithAMarkAreRead)
{
    for (const Role role : {Role::Csv, Role::Text, Role::Style, Role::Form}) {
        SCOPED_TRACE(RoleNames[int(role)]);
        const Sample s = SampleOf(role);
        QByteArray bytes("\xFF\xFE", 2);
        const QString text = QString::fromUtf8(s.good);
        bytes.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        Write(s.file, bytes);
        QStringList args = Args(role, s.file);
        args.last() = QStringLiteral("out.svg");
        const Outcome r = Render(args);
        ASSERT_FALSE(r.TimedOut);
        EXPECT_EQ(r.Status, 0) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
        const QString svg = QString::fromUtf8(Read("out.svg"));
        if (role == Role::Csv || role == Role::Text)
            EXPECT_TRUE(svg.contains(QLatin1String("fox"))) << "the tags";
        Clear(s.file);
    }
}

// A name that is no readable file: missing, a folder, or a named pipe that
// no program writes to (which must not wait for one).
TEST_F(RenderMalformed, InputsThatAreNoFileGiveAMessage)
{
    for (const Role role : {Role::Csv, Role::Text, Role::Rtf, Role::Style, Role::Form})
        for (const Damage damage : {Damage::Missing, Damage::Folder, Damage::Fifo}) {
            SCOPED_TRACE(std::string(RoleNames[int(role)]) + ", " + DamageNames[int(damage)]);
            const Sample s = SampleOf(role);
            QString message;
            if (damage == Damage::Missing) {
                message = QStringLiteral("%1 \"%2\" does not exist").arg(QString::fromUtf8(s.what), s.file);
            } else if (damage == Damage::Folder) {
                ASSERT_TRUE(QDir().mkdir(Path(s.file)));
                message = QStringLiteral("Is a directory");
            } else {
                ASSERT_EQ(::mkfifo(QFile::encodeName(Path(s.file)).constData(), 0600), 0);
                message = QStringLiteral("%1 \"%2\" is a pipe that no program writes to")
                              .arg(QString::fromUtf8(s.what), s.file);
            }
            Write("keep.png", "old picture");
            const QStringList before = Files();
            Expect(Render(Args(role, s.file)), 1, message, before);
            Clear(s.file);
        }
}

// A pipe with a program writing to it, as a shell's process substitution
// gives, is read like a file.
TEST_F(RenderMalformed, PipeWithAWriterIsRead)
{
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral("bash"), {"-c",
                                     "exec \"$0\" <(printf 'fox;30\\ndog;20\\n') --width 300 -o out.svg "
                                     "--style <(printf 'Color=#000080\\nFont_Name=DejaVu Sans\\n')",
                                     WS_RENDER_PROGRAM});
    ASSERT_TRUE(p.waitForStarted());
    ASSERT_TRUE(p.waitForFinished(60000)) << "did not end within a minute";
    ASSERT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString svg = QString::fromUtf8(Read("out.svg"));
    EXPECT_TRUE(svg.contains(QLatin1String("fox")) && svg.contains(QLatin1String("dog"))) << "the tags";
    EXPECT_TRUE(svg.contains(QLatin1String("#000080"))) << "the style's background";
}

// Without the right to read it (only where permissions bind the program).
TEST_F(RenderMalformed, UnreadableFilesGiveAMessage)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: file permissions do not bind, so nothing is unreadable";
    for (const Role role : {Role::Csv, Role::Text, Role::Rtf, Role::Style, Role::Form}) {
        SCOPED_TRACE(RoleNames[int(role)]);
        const Sample s = SampleOf(role);
        Write(s.file, s.good);
        ASSERT_TRUE(QFile::setPermissions(Path(s.file), QFileDevice::Permissions()));
        Write("keep.png", "old picture");
        const QStringList before = Files();
        Expect(Render(Args(role, s.file)), 1, QStringLiteral("Permission denied"), before);
        QFile::setPermissions(Path(s.file), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Clear(s.file);
    }
}
