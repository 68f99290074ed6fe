// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Loading documents and parsing their keywords: the plain-text sample, a
// document without letters, edits parsed again, hidden text, the open
// dialog, files that cannot be read, which leave the document and keywords
// in place, and damaged or deeply nested ones, which read all the same.
#include "KeyfinderTestSupport.h"
#include "framework/text/RtfReader.h"
#include "support/FileSupport.h"
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

using KeyfinderParse = KeyfinderWindow;

TEST_F(KeyfinderParse, ThePlainTextSample)
{
    form->LoadDocument(KeyfinderDataFolder() + QStringLiteral("Sample.txt"));
    // One-letter words (A, I, x, y, s, t) and stop words are left out; digits
    // and apostrophes end words; case is ignored.
    const QStringList expected = {
        "at=1",      "both=1",   "cafe=1",   QString::fromUtf8("café=2"),
        "cloud=1",   "count=2",  "don=1",    "each=1",
        "fine=1",    "index=1",  "it=1",     "its=1",
        "keyword=1", "labels=1", "sample=1", "saw=1",
        "shows=2",   "size=1",   "small=1",  "tag=3",
        "tagged=1",  "tags=2",   "words=1",  "worry=1",
    };
    EXPECT_EQ(itemList(form->ksABC), expected);
    EXPECT_EQ(itemList(form->wordSwarm), expected);
    EXPECT_EQ(taggedCaptions(form->wordSwarm),
              (QStringList{"at", "both", "cafe", "don", "each", "fine", "index", "keyword", "labels",
                           "sample", "tag", "words"}));
    EXPECT_EQ(form->odFile->FileName(), KeyfinderDataFolder() + QStringLiteral("Sample.txt"));
    EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(KeyfinderParse, ADocumentWithoutLettersLeavesBothControlsEmpty)
{
    form->LoadDocument(KeyfinderDataFolder() + QStringLiteral("NoLetters.txt"));
    EXPECT_FALSE(form->reDoc->Text().isEmpty());
    EXPECT_EQ(form->ksABC->Items()->Count(), 0);
    EXPECT_EQ(form->wordSwarm->Items()->Count(), 0);
    // Every letter label is greyed; "All words" stays chosen.
    EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("All words"));
    for (Integer i = 2; i < form->ksABC->LabelCount(); ++i)
        EXPECT_FALSE(form->ksABC->LabelMetrics(i)->Enabled) << i;
}

TEST_F(KeyfinderParse, EditsCountAtTheNextParseWhichKeepsTheChosenLabel)
{
    form->ksABC->SetSelectedLabel(QStringLiteral("T"));
    form->reDoc->SetText(QStringLiteral("Tango tango tea\nalpha beta beta"));
    EXPECT_EQ(itemList(form->ksABC).size(), 551) << "nothing changes before the parse";
    click(form->sbParse);
    EXPECT_EQ(itemList(form->ksABC), (QStringList{"alpha=1", "beta=2", "tango=2", "tea=1"}));
    EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("T"));
    EXPECT_FALSE(item(form->ksABC, "alpha")->Visible()) << "the index still shows only T";
    EXPECT_TRUE(item(form->ksABC, "tea")->Visible());

    // A keyword that no longer occurs: the click finds nothing and changes nothing.
    form->reDoc->SetText(QStringLiteral("only beta now"));
    form->reDoc->SetSelStart(5);
    form->ksABC->SetSelectedLabel(QStringLiteral("All words"));
    clickItem(form->ksABC, item(form->ksABC, "alpha"));
    EXPECT_EQ(form->reDoc->SelStart(), 5);
    EXPECT_EQ(form->reDoc->SelLength(), 0);
}

TEST_F(KeyfinderParse, HiddenTextIsNeitherShownNorCounted)
{
    QTemporaryDir dir;
    const String path = dir.path() + QStringLiteral("/hidden.rtf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1\\ansi visible words{\\v  secret hidden\\par}\\par "
            "more \\v ghost ghost\\v0 words {\\v\\b invisible}text}");
    f.close();
    form->LoadDocument(path);
    EXPECT_EQ(form->reDoc->Text(), QStringLiteral("visible words\nmore words text"));
    const QStringList expected = {"more=1", "text=1", "visible=1", "words=2"};
    EXPECT_EQ(itemList(form->ksABC), expected);
    EXPECT_EQ(itemList(form->wordSwarm), expected);
}

// A parse fills both controls inside their update brackets and chooses the
// index's label again at the end. A layout handler of either control that
// raises when its bracket ends: the error reaches the caller, both brackets
// are closed, the label is chosen again, and the next parse works.
TEST_F(KeyfinderParse, AHandlerErrorAtTheEndOfTheParseReachesTheCaller)
{
    for (TCustomWordSwarm *raising :
         {static_cast<TCustomWordSwarm *>(form->ksABC), static_cast<TCustomWordSwarm *>(form->wordSwarm)}) {
        SCOPED_TRACE(raising->Name().toStdString());
        form->ksABC->SetSelectedLabel(QStringLiteral("T"));
        form->reDoc->SetText(QStringLiteral("Tango tango tea\nalpha beta beta"));
        const TNotifyEvent shown = raising->OnShow();
        raising->SetOnShow([](TObject *) { throw std::runtime_error("OnShow"); });
        EXPECT_THROW(form->ParseDocument(nullptr), std::runtime_error);
        raising->SetOnShow(shown);
        EXPECT_EQ(form->ksABC->Items()->UpdateCount(), 0);
        EXPECT_EQ(form->wordSwarm->Items()->UpdateCount(), 0);
        EXPECT_EQ(form->ksABC->SelectedLabel(), QStringLiteral("T"));

        form->reDoc->SetText(QStringLiteral("tea beta"));
        click(form->sbParse);
        EXPECT_EQ(itemList(form->ksABC), (QStringList{"beta=1", "tea=1"}));
        EXPECT_EQ(itemList(form->wordSwarm), (QStringList{"beta=1", "tea=1"}));
    }
}

TEST_F(KeyfinderParse, OpenDialogAndFilesThatCannotBeRead)
{
    QTemporaryDir dir;
    auto write = [&](const char *name, const QByteArray &bytes) {
        const String path = dir.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    open(KeyfinderDataFolder() + QStringLiteral("Sample.txt"));
    EXPECT_EQ(dialogs, 1);
    const String sampleText = form->reDoc->Text();
    const QStringList sampleKeywords = itemList(form->ksABC);
    ASSERT_EQ(sampleKeywords.size(), 24);
    auto unchanged = [&] {
        EXPECT_EQ(form->reDoc->Text(), sampleText);
        EXPECT_EQ(itemList(form->ksABC), sampleKeywords);
        EXPECT_EQ(itemList(form->wordSwarm), sampleKeywords);
        EXPECT_EQ(Screen->Cursor(), crDefault);
    };

    // Cancelled, or a file that vanished meanwhile: nothing happens, nothing is said.
    open(String());
    open(dir.path() + QStringLiteral("/vanished.rtf"));
    unchanged();
    EXPECT_TRUE(messages.isEmpty());

    // Files that cannot be read: the error is reported, the document and its
    // keywords stay.
    const String socket = dir.path() + QStringLiteral("/socket.rtf");
    ASSERT_TRUE(MakeUnopenableFile(socket));
    open(socket);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Cannot open file \"%1\". No such device or address").arg(socket));
    unchanged();
    const String locked = write("locked.rtf", "{\\rtf1 secret words}");
    QFile::setPermissions(locked, QFileDevice::Permissions());
    if (!QFile(locked).open(QIODevice::ReadOnly)) { // root reads anything
        open(locked);
        ASSERT_EQ(messages.size(), 2);
        EXPECT_TRUE(messages[1].startsWith(QStringLiteral("Cannot open file"))) << messages[1].toStdString();
        unchanged();
    }

    // Damaged and foreign files still read as far as they go.
    open(write("deep.rtf", "{\\rtf1" + QByteArray(RtfMaxNesting * 3, '{') + "deep words"));
    EXPECT_EQ(itemList(form->ksABC), (QStringList{"deep=1", "words=1"}));
    open(write("truncated.rtf", "{\\rtf1 {\\b truncated} words {\\i and"));
    EXPECT_EQ(form->reDoc->Text(), QStringLiteral("truncated words and"));
    EXPECT_EQ(itemList(form->ksABC), (QStringList{"truncated=1", "words=1"}));
    QByteArray noise(64 * 1024, '\0');
    QRandomGenerator rng(17);
    for (char &c : noise)
        c = char(rng.bounded(256));
    open(write("binary.rtf", noise));
    EXPECT_EQ(form->reDoc->GetTextLen(), Integer(form->reDoc->Text().size()));
    open(write("binary-rtf.rtf", "{\\rtf1 " + noise));
    EXPECT_EQ(form->odFile->FileName(), dir.path() + QStringLiteral("/binary-rtf.rtf"));
    EXPECT_EQ(itemList(form->ksABC), itemList(form->wordSwarm));
}

} // namespace
