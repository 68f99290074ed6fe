// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The rich text box and the open dialog: one position model for the text,
// the selection and the search (across line breaks and surrogate pairs),
// loading RTF and plain text all or nothing, the look of the selection
// without the focus, Enter left to the form, and the dialog's filter and
// test hook.
#include "framework/controls/RichEdit.h"
#include "framework/controls/FileDialogs.h"
#include "framework/controls/Form.h"
#include "framework/core/Encoding.h"
#include "framework/graphics/QtConvert.h"
#include "framework/text/RtfReader.h"
#include "support/FileSupport.h"
#include "support/TestSupport.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Turns a UTF-8 literal into a String, so tests can write emoji and accented text directly.
String u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class RichEdit : public ::testing::Test
{
protected:
    // A second box, other, exists so focus can be moved away from edit. The form is shown so that
    // focus changes and painting take effect.
    void SetUp() override
    {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        edit = new TRichEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(10, 10, 300, 200);
        other = new TRichEdit(form.get());
        other->SetParent(form.get());
        other->SetBounds(320, 10, 60, 60);
        form->Show();
    }
    // Writes the bytes exactly as given, with no encoding applied, so each test controls the
    // file's raw content.
    String write(const char *name, const QByteArray &bytes)
    {
        const String path = dir.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The format of the character after position pos.
    QTextCharFormat formatAt(Integer pos) const
    {
        // QTextCursor::charFormat gives the format of the character before the cursor, so the
        // cursor is placed at pos + 1 to read the character at pos.
        QTextCursor c(edit->TextEdit()->document());
        c.setPosition(pos + 1);
        return c.charFormat();
    }

    QTemporaryDir dir;
    std::unique_ptr<TForm> form;
    TRichEdit *edit = nullptr;
    TRichEdit *other = nullptr;
};

TEST_F(RichEdit, OnePositionModelAcrossLineBreaksAndSurrogatePairs)
{
    // Both "\r\n" and a lone "\r" become "\n". Positions count UTF-16 units, so each emoji and the
    // final letter take two.
    edit->SetText(u("a😀b\r\nline 😀 word\rthird word 𝐀"));
    const String text = edit->Text();
    EXPECT_EQ(text, u("a😀b\nline 😀 word\nthird word 𝐀"));
    EXPECT_EQ(edit->GetTextLen(), text.size());
    EXPECT_EQ(edit->Lines()->Text(), text);
    EXPECT_EQ(edit->Lines()->Count(), 3);

    // Each occurrence found, selected by its position, reads back as found.
    Integer from = 0;
    // The expected positions come from QString's own indexOf, so FindText must count in the same
    // UTF-16 units.
    for (qsizetype expected : {text.indexOf(u("word")), text.lastIndexOf(u("word"))}) {
        const Integer at = edit->FindText(u("word"), from, -1, {});
        ASSERT_EQ(at, expected);
        edit->SetSelStart(at);
        edit->SetSelLength(4);
        EXPECT_EQ(edit->SelStart(), at);
        EXPECT_EQ(edit->SelLength(), 4);
        EXPECT_EQ(edit->SelText(), u("word"));
        // The widget's own idea of the selection agrees.
        EXPECT_EQ(edit->TextEdit()->textCursor().selectedText(), u("word"));
        // The next search starts just past the match. After the second "word", nothing is left and
        // FindText returns -1.
        from = at + 4;
    }
    EXPECT_EQ(edit->FindText(u("word"), from, -1, {}), -1);

    // A selection across a line break and a pair.
    const Integer b = Integer(text.indexOf(u'b'));
    // b sits at 3, since a is 0 and 😀 is 1–2. The length of 9 covers b, "\n", "line", a space and
    // the two units of 😀.
    edit->SetSelStart(b);
    edit->SetSelLength(9);
    EXPECT_EQ(edit->SelText(), u("b\nline 😀"));

    // Edges between the halves of a pair move outwards.
    edit->SetSelStart(2);
    // Position 2 splits 😀, at 1–2, so the start moves back to 1.
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 0);
    // The end, at 2, would split the pair, so it moves out to 3 and the selection holds the whole
    // emoji.
    edit->SetSelLength(1);
    EXPECT_EQ(edit->SelText(), u("😀"));
    // Positions beyond the text are clamped.
    edit->SetSelStart(1000);
    EXPECT_EQ(edit->SelStart(), edit->GetTextLen());
    // A start of -5 clamps to 0, and a length of 1000 clamps to the end, so the whole text is
    // selected.
    edit->SetSelStart(-5);
    edit->SetSelLength(1000);
    EXPECT_EQ(edit->SelText(), text);
}

TEST_F(RichEdit, FindTextOptionsAndRange)
{
    // "Keyfinder" puts a case-insensitive "key" at 0, and the first standalone "key," is at 11.
    // The cases below rely on both.
    edit->SetText(u("Keyfinder: key, KEY; key2 key_x keys. Don't touch the donut.\nKey"));
    const String t = edit->Text();
    const TSearchTypes whole{stWholeWord};
    const TSearchTypes exact{stMatchCase};
    struct Case
    {
        const char *find;
        Integer start, length;
        TSearchTypes options;
        qsizetype expected;
    } cases[] = {
        {"key", 0, -1, {}, 0},
        {"key", 0, -1, whole, t.indexOf(u("key,"))},
        {"key", 0, -1, exact, t.indexOf(u("key,"))},
        {"KEY", 0, -1, exact + whole, t.indexOf(u("KEY"))},
        {"KEY", 0, -1, whole, t.indexOf(u("key,"))},
        // Digits and underscores are word characters, apostrophes are not.
        {"key", Integer(t.indexOf(u("key2"))), -1, whole, t.lastIndexOf(u("Key"))},
        {"don", 0, -1, whole, t.indexOf(u("Don"))},
        {"touch", 0, -1, whole, t.indexOf(u("touch"))},
        // The occurrence must lie wholly in the range.
        {"key", 11, 2, {}, -1},
        {"key", 11, 3, {}, 11},
        {"key", Integer(t.size()) - 3, 3, whole, t.size() - 3},
        {"key", Integer(t.size()), -1, {}, -1},
        {"key", -10, 3, {}, 0},
        {"", 0, -1, {}, -1},
        {"absent", 0, -1, {}, -1},
    };
    // Notable cases: "key" in range 11..13 is too short and gives -1, while length 3 finds 11. A
    // start of -10 with length 3 is taken as range 0..3, which holds "Key". An empty search string
    // gives -1.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.find) + " from " + std::to_string(c.start));
        EXPECT_EQ(edit->FindText(u(c.find), c.start, c.length, c.options), c.expected);
    }
    // With a word test of letters alone, digits and underscores end words too.
    const auto letters = [](QChar c) { return c.isLetter(); };
    // With letters alone counting as word characters, the "2" and "_" after "key" end the word, so
    // the matches at key2 and key_x are accepted.
    for (const char *at : {"key2", "key_x"})
        EXPECT_EQ(edit->FindText(u("key"), Integer(t.indexOf(u(at))), -1, whole, letters), t.indexOf(u(at)))
            << at;
}

TEST_F(RichEdit, LoadsRichTextWithItsFormatting)
{
    // \fs20 and \fs32 give sizes in half-points, that is 10 and 16 points.
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}{\\f1 Courier New;}}{\\colortbl;\\red192\\green0\\blue0;}"
        "\\f0\\fs20 Plain {\\b bold} {\\i\\cf1 red}\\par {\\ul under}\\line {\\f1\\fs32 big}\\tab "
        "caf\\'e9 \\u8364?}";
    const String path = write("doc.rtf", rtf);
    edit->Lines()->LoadFromFile(path);
    const String text = edit->Text();
    EXPECT_EQ(text, ReadRtf(rtf).Text);
    EXPECT_EQ(text, u("Plain bold red\nunder\nbig\tcafé €"));
    // \par and \line each give a "\n", so the text has two breaks and three lines.
    EXPECT_EQ(edit->Lines()->Count(), 3);

    EXPECT_EQ(formatAt(Integer(text.indexOf(u("bold")))).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(Integer(text.indexOf(u("Plain")))).fontWeight(), QFont::Bold);
    const QTextCharFormat red = formatAt(Integer(text.indexOf(u("red"))));
    EXPECT_TRUE(red.fontItalic());
    EXPECT_EQ(QColorToColor(red.foreground().color()), RGB(192, 0, 0));
    EXPECT_TRUE(formatAt(Integer(text.indexOf(u("under")))).fontUnderline());
    const QTextCharFormat big = formatAt(Integer(text.indexOf(u("big"))));
    EXPECT_EQ(big.property(QTextFormat::FontPixelSize).toInt(), 21); // 16 points at 96 pixels per inch
    EXPECT_EQ(big.fontFamilies().toStringList(), QStringList{u("Liberation Mono")});
    // 10 points at 96 pixels per inch is 10 × 96 / 72 = 13.3, stored as 13, in the same way that
    // 16 points gives 21.
    EXPECT_EQ(formatAt(0).property(QTextFormat::FontPixelSize).toInt(), 13);

    // PlainText reads the same file as it stands.
    edit->SetPlainText(true);
    // With PlainText on, the RTF bytes are shown unparsed. They are all ASCII, so Latin-1 decoding
    // gives the expected text.
    edit->LoadFromFile(path);
    EXPECT_EQ(edit->Text(), QString::fromLatin1(rtf));
}

TEST_F(RichEdit, LoadsOtherFilesAsPlainText)
{
    // The two-line file must raise OnChange once, not once per line.
    int changes = 0;
    edit->SetOnChange([&](TObject *) { ++changes; });
    edit->Lines()->LoadFromFile(write("utf8.txt", "Grüße\r\naus Köln\n"));
    EXPECT_EQ(edit->Text(), u("Grüße\naus Köln\n"));
    EXPECT_EQ(edit->Lines()->Count(), 2);
    EXPECT_EQ(changes, 1) << "one change notice per load";
    // This file is not valid UTF-8 and still loads as text.
    edit->LoadFromFile(write("ansi.txt", "caf\xe9 \x80"));
    EXPECT_EQ(edit->Text(), u("café €"));
    // A file that only looks like RTF further in is text.
    edit->LoadFromFile(write("late.txt", " {\\rtf1 x}"));
    EXPECT_EQ(edit->Text(), u(" {\\rtf1 x}"));
    // Plain text takes the box's own font, whatever the document before had.
    edit->LoadFromFile(write("big.rtf", "{\\rtf1\\fs72 huge}"));
    edit->LoadFromFile(write("again.txt", "small"));
    EXPECT_FALSE(formatAt(0).hasProperty(QTextFormat::FontPixelSize));
}

// The box shows what a word processor shows: no hidden text, and every word
// of a document however deep it nests its groups.
TEST_F(RichEdit, ShowsNoHiddenTextAndEveryWordOfDeepDocuments)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        String text;
    };
    // Equal counts of opening and closing braces surround the words, so the nesting balances and
    // the words are followed by " after".
    const int deep = 2714;
    const Case cases[] = {
        {"hidden text", "{\\rtf1 shown {\\v hidden\\par}words\\v  and\\v0  more}", u("shown words more")},
        {"hidden paragraphs", "{\\rtf1 one\\par{\\v two\\par}three}", u("one\nthree")},
        {"deep groups", "{\\rtf1" + QByteArray(deep, '{') + "deep words" + QByteArray(deep, '}') + " after}",
         u("deep words after")},
    };
    // The first case hides "and" between \v and \v0, and drops the \par inside the hidden group.
    // The second drops a whole hidden paragraph.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit->LoadFromFile(write("doc.rtf", c.rtf));
        EXPECT_EQ(edit->Text(), c.text);
        // The underlying QTextEdit must hold the same visible text, not just the box's own Text.
        EXPECT_EQ(edit->TextEdit()->toPlainText(), c.text);
        EXPECT_EQ(edit->GetTextLen(), Integer(c.text.size()));
    }
}

TEST_F(RichEdit, AFileThatCannotBeReadLeavesTheDocument)
{
    // In "kept text", "text" starts at 5 and runs 4 characters, and it is bold. Both facts are
    // checked after the failed loads.
    const String good = write("good.rtf", "{\\rtf1 kept {\\b text}}");
    edit->LoadFromFile(good);
    edit->SetSelStart(5);
    edit->SetSelLength(4);
    const String socket = dir.path() + QStringLiteral("/socket.rtf");
    ASSERT_TRUE(MakeUnopenableFile(socket));
    try {
        edit->Lines()->LoadFromFile(socket);
        ADD_FAILURE() << "loaded";
    } catch (const EFOpenError &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Cannot open file \"%1\". No such device or address").arg(socket));
    }
    EXPECT_THROW(edit->LoadFromFile(dir.path() + QStringLiteral("/missing.rtf")), EFOpenError);
    // A directory path also raises EFOpenError.
    EXPECT_THROW(edit->LoadFromFile(dir.path()), EFOpenError);
    // After three failed loads, the text, the bold format and the selection all remain as they
    // were.
    EXPECT_EQ(edit->Text(), u("kept text"));
    EXPECT_EQ(formatAt(5).fontWeight(), QFont::Bold);
    EXPECT_EQ(edit->SelText(), u("text"));
}

TEST_F(RichEdit, SelectionWithoutFocusShowsOnlyWhenAsked)
{
    edit->SetText(u("selected words in a line"));
    edit->SetSelStart(0);
    edit->SetSelLength(14);
    // Focus moves to the other box, so edit shows its selection without focus.
    other->SetFocus();
    ASSERT_FALSE(edit->TextEdit()->hasFocus());
    const QColor highlight = ColorToQColor(clHighlight);
    // Events are processed so the viewport repaints before grabbing. Only pixels exactly equal to
    // the highlight colour are counted.
    auto highlighted = [&] {
        QApplication::processEvents();
        const QImage img = edit->TextEdit()->viewport()->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == highlight ? 1 : 0;
        return n;
    };
    EXPECT_EQ(highlighted(), 0) << "HideSelection is on by default";
    edit->SetHideSelection(false);
    EXPECT_GT(highlighted(), 300);
}

TEST_F(RichEdit, EnterIsLeftToTheFormUnlessTheBoxWantsReturns)
{
    edit->SetText(u("ab"));
    // The caret sits between a and b, so an accepted Return splits them into "a\nb".
    edit->SetSelStart(1);
    edit->SetWantReturns(false);
    QTest::keyClick(edit->TextEdit(), Qt::Key_Return);
    EXPECT_EQ(edit->Text(), u("ab"));
    edit->SetWantReturns(true);
    QTest::keyClick(edit->TextEdit(), Qt::Key_Return);
    EXPECT_EQ(edit->Text(), u("a\nb"));
}

TEST(OpenDialog, FilterAnswersAndStartFolder)
{
    TOpenDialog dialog(nullptr);
    // Semicolons in the pattern part become spaces. The patterns are appended in parentheses even
    // though the description already lists them.
    dialog.SetFilter(u("Test documents (*.rtf, *.txt)|*.rtf;*.txt"));
    EXPECT_EQ(dialog.NameFilters(), QStringList{u("Test documents (*.rtf, *.txt) (*.rtf *.txt)")});
    // " * ; " is trimmed to "*" with the empty pattern dropped, and the trailing "Dangling", which
    // has no pattern, yields no filter.
    dialog.SetFilter(u("Text|*.txt|All files| * ; |Dangling"));
    EXPECT_EQ(dialog.NameFilters(), (QStringList{u("Text (*.txt)"), u("All files (*)")}));
    dialog.SetFilter(String());
    EXPECT_TRUE(dialog.NameFilters().isEmpty());

    // With neither a file name nor an initial folder, the start folder is the current directory. A
    // file name gives its folder, and InitialDir overrides both.
    EXPECT_EQ(dialog.StartFolder(), QDir::currentPath());
    dialog.SetFileName(u("/data/docs/a.rtf"));
    EXPECT_EQ(dialog.StartFolder(), u("/data/docs"));
    dialog.SetInitialDir(u("/elsewhere"));
    EXPECT_EQ(dialog.StartFolder(), u("/elsewhere"));

    // Nobody to answer on the offscreen platform: cancelled, nothing changed.
    EXPECT_FALSE(dialog.Execute());
    // A cancelled Execute leaves FileName as it was.
    EXPECT_EQ(dialog.FileName(), u("/data/docs/a.rtf"));

    // A test answers it.
    TOpenDialog *asked = nullptr;
    // The previous handler is kept and restored at the end, so later tests do not see this answer.
    const TOpenDialogHandler previous = SetOpenDialogHandler([&](TOpenDialog *d) {
        asked = d;
        d->SetFileName(u("/chosen/b.txt"));
        return true;
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(asked, &dialog);
    EXPECT_EQ(dialog.FileName(), u("/chosen/b.txt"));
    SetOpenDialogHandler(previous);
}

} // namespace
