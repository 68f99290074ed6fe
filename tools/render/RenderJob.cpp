// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// wordswarm-render's work: input, look, layout, pictures.
//
// Sections: reading files - the cloud - items - pictures - RunRender
#include "tools/render/RenderJob.h"
#include "components/keyshelf/KeyShelf.h"
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "components/wordswarm/WordSwarm.h"
#include "framework/controls/Controls.h"
#include "framework/core/Encoding.h"
#include "framework/core/Exceptions.h"
#include "framework/core/Files.h"
#include "framework/core/Finally.h"
#include "framework/core/UpdateBracket.h"
#include "framework/streaming/FormReader.h"
#include "framework/text/RtfReader.h"
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// ---------------------------------------------------------------- reading files

// The bytes of a pipe named as a file (a named pipe, or a shell's process
// substitution such as <(zcat tags.csv.gz)): all that its writer sends, to
// the end. A pipe that no program writes to has nothing to wait for: that is
// an error, not an empty input (opened for reading the usual way, it would
// wait for a writer for ever).
QByteArray readPipe(const String &FileName, const String &What)
{
    const auto failed = [&](const char *doing) {
        return EReadError(
            QStringLiteral("cannot %1 %2 \"%3\": %4")
                .arg(QLatin1String(doing), What, FileName, QString::fromLocal8Bit(std::strerror(errno))));
    };
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw failed("open");
    TFinally closer([fd]() noexcept { ::close(fd); });
    QByteArray bytes;
    char chunk[65536];
    // Without waiting first: with no writer the pipe ends at once; a writer
    // that has not written yet only asks to try again.
    ssize_t n;
    do
        n = ::read(fd, chunk, sizeof chunk);
    while (n < 0 && errno == EINTR);
    if (n == 0)
        throw EReadError(QStringLiteral("%1 \"%2\" is a pipe that no program writes to").arg(What, FileName));
    if (n < 0 && errno != EAGAIN)
        throw failed("read");
    if (n > 0)
        bytes.append(chunk, qsizetype(n));
    // Then the writer's bytes as they come.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    while ((n = ::read(fd, chunk, sizeof chunk)) != 0) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw failed("read");
        bytes.append(chunk, qsizetype(n));
    }
    return bytes;
}

// The bytes of a file, or of standard input for "-". What names the file
// in messages is What.
QByteArray readInput(const String &FileName, const String &What)
{
    if (FileName == QLatin1String("-")) {
        QByteArray bytes;
        char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0)
            bytes.append(chunk, qsizetype(n));
        if (std::ferror(stdin))
            throw EReadError(QStringLiteral("cannot read %1 from standard input").arg(What));
        return bytes;
    }
    if (!QFileInfo::exists(FileName))
        throw EFOpenError(QStringLiteral("%1 \"%2\" does not exist").arg(What, FileName));
    struct stat info;
    if (::stat(QFile::encodeName(FileName).constData(), &info) == 0 && S_ISFIFO(info.st_mode))
        return readPipe(FileName, What);
    TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
    TMemoryStream memory;
    memory.LoadFromStream(stream);
    return memory.Bytes();
}

// The text of a style file, read once (it may be a pipe). A style file is
// text of "key=value" lines; a file with NUL bytes (not text) or without a
// single entry is no style.
String readStyleFile(const String &FileName)
{
    const QByteArray bytes = readInput(FileName, QStringLiteral("style file"));
    const String text = DecodeTextFile(bytes);
    const bool binary = text.contains(QChar(u'\0'));
    if (binary || (!text.trimmed().isEmpty() && !text.contains(QLatin1Char('='))))
        throw EReadError(
            QStringLiteral("style file \"%1\" is malformed: it holds no key=value lines").arg(FileName));
    return text;
}

// ---------------------------------------------------------------- the cloud

TCustomWordSwarm *createCloud(TForm *Host, const TRenderOptions &O)
{
    if (O.FormFile.isEmpty()) {
        auto *cloud = new TWordSwarm(Host);
        cloud->SetParent(Host);
        // A picture of its own, not a control over a window: opaque white
        // unless a style says otherwise.
        cloud->SetTransparent(false);
        cloud->SetColor(clWhite);
        return cloud;
    }
    // Decoded first: a form in UTF-16 (with its byte-order mark) is text too.
    const String text = DecodeTextFile(readInput(O.FormFile, QStringLiteral("form file")));
    if (text.contains(QChar(u'\0')))
        throw EReadError(QStringLiteral("form file \"%1\" is malformed: it is not text").arg(O.FormFile));
    TComponent *c = ReadComponent(text, Host, Host, O.FormFile);
    auto *cloud = dynamic_cast<TCustomWordSwarm *>(c);
    if (!cloud) {
        const String cls = c ? c->ClassName() : String();
        delete c;
        throw EReadError(
            QStringLiteral("form file \"%1\" holds a %2, not a tag cloud (TWordSwarm or TKeyShelf)")
                .arg(O.FormFile, cls));
    }
    cloud->SetParent(Host);
    return cloud;
}

void applyLook(TCustomWordSwarm *Cloud, TForm *Host, const TRenderOptions &O)
{
    if (!O.StyleFile.isEmpty()) {
        const String style = readStyleFile(O.StyleFile);
        // A style changes colours and fonts only of a control that keeps its
        // own: like the styles demo's clouds, the cloud stops following its
        // host's font and colour, so that the style's font dresses the tags
        // (a style that says ParentFont=1 still gets its way).
        Cloud->SetParentColor(false);
        Cloud->SetParentFont(false);
        auto *styler = new TWordSwarmPrmStyler(Host);
        styler->Params()->SetText(style);
        Cloud->SetStyler(styler);
    }
    if (!O.FontName.isEmpty())
        Cloud->Font()->SetName(O.FontName);
    if (O.FontSize)
        Cloud->Font()->SetSize(*O.FontSize);
    if (O.Packed || O.Rotate || !O.MaskFile.isEmpty()) {
        Cloud->SetArrangement(waPacked);
        if (O.Rotate)
            Cloud->SetPackedRotation(*O.Rotate);
        if (!O.MaskFile.isEmpty()) {
            QImage image;
            if (!image.loadFromData(readInput(O.MaskFile, QStringLiteral("mask picture"))) || image.isNull())
                throw EReadError(
                    QStringLiteral("mask picture \"%1\" is malformed: it is no picture").arg(O.MaskFile));
            TBitmap mask;
            mask.SetImage(image);
            Cloud->PackedMask()->SetBitmap(&mask);
        }
    }

    TWordSwarmLoadingOptions *lo = Cloud->LoadingOptions();
    if (O.Separator)
        lo->SetSeparator(*O.Separator);
    if (O.ColCaption)
        lo->SetColCaption(*O.ColCaption);
    if (O.ColValue)
        lo->SetColValue(*O.ColValue);
    if (O.ColHint)
        lo->SetColHint(*O.ColHint);
    if (O.SkipFirstRow)
        lo->SetSkipFirstRow(*O.SkipFirstRow);
    if (O.LowerCase)
        lo->SetLowerCase(true);
    if (O.Threshold)
        lo->SetValuesGreaterThan(*O.Threshold);
    if (O.MaxItems)
        lo->SetMaxItemsCount(*O.MaxItems);

    // The picture is the control: placed at the host's corner, as wide as
    // asked, as high as asked, as the form says, or as its tags need.
    Cloud->SetAlign(alNone);
    const Integer width = O.Width.value_or(O.FormFile.isEmpty() ? 800 : std::max(1, Cloud->Width()));
    const Integer height = O.Height.value_or(std::max(1, Cloud->Height()));
    Host->SetClientWidth(width);
    Host->SetClientHeight(height);
    if (O.Height)
        Cloud->SetAutoSize(false);
    else if (O.FormFile.isEmpty())
        Cloud->SetAutoSize(true);
    Cloud->SetBounds(0, 0, width, height);
}

// ---------------------------------------------------------------- items

bool readsAsText(const TRenderOptions &O, const QByteArray &Bytes)
{
    if (O.InputKind != TRenderInput::Auto)
        return O.InputKind == TRenderInput::Text;
    if (IsRtf(Bytes))
        return true;
    const String suffix = QFileInfo(O.Input).suffix().toLower();
    return suffix == QLatin1String("txt") || suffix == QLatin1String("text") ||
           suffix == QLatin1String("rtf");
}

void loadItems(TCustomWordSwarm *Cloud, const TRenderOptions &O)
{
    const QByteArray bytes = readInput(O.Input, QStringLiteral("input"));
    if (!readsAsText(O, bytes)) {
        TMemoryStream stream;
        stream.Write(bytes.constData(), bytes.size());
        stream.Seek(0, soBeginning);
        Cloud->LoadFromStream(stream);
        return;
    }
    const String text = IsRtf(bytes) ? RtfToText(bytes) : DecodeTextFile(bytes);
    TStringList stopWords;
    if (O.StopWordsFile.isEmpty())
        stopWords.SetCommaText(DefaultStopWords());
    else
        stopWords.SetText(DecodeTextFile(readInput(O.StopWordsFile, QStringLiteral("stop word file"))));
    const TTextLookup lookup(stopWords);
    TWordCountOptions options;
    options.MinLength = O.MinWordLength;
    options.LowerCase = O.LowerCase;
    // One layout pass for all the words, also when the count fails.
    TWordSwarmItems *items = Cloud->Items();
    TUpdateBracket bracket(items);
    items->Clear();
    CountWords(text, lookup, items, options);

    // The loading options' threshold and count limit, as for CSV rows:
    // counts above the threshold, the largest when there are too many.
    const Int64 threshold = Cloud->LoadingOptions()->ValuesGreaterThan();
    const Integer limit = Cloud->LoadingOptions()->MaxItemsCount();
    std::vector<std::pair<Int64, Integer>> kept; // value, index
    for (Integer i = 0; i < items->Count(); ++i)
        if (items->Items(i)->Value() > threshold)
            kept.emplace_back(items->Items(i)->Value(), i);
    if (limit > 0 && Integer(kept.size()) > limit) {
        std::stable_sort(kept.begin(), kept.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        kept.resize(size_t(limit));
        std::sort(kept.begin(), kept.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    }
    if (Integer(kept.size()) != items->Count()) {
        // Rebuilt rather than thinned: deleting item by item costs a move of
        // the rest each time.
        std::vector<std::pair<String, Int64>> words;
        words.reserve(kept.size());
        for (const auto &[value, index] : kept)
            words.emplace_back(items->Items(index)->Caption(), value);
        items->Clear();
        for (const auto &[caption, value] : words)
            items->AddOrUpdate(caption, String(), value, 0, 0);
    }
    bracket.End();
}

// ---------------------------------------------------------------- pictures

// The file of page Page (from 1) of Count: the name itself for one page,
// else the name with "-Page" before the extension.
String pageFileName(const String &Output, Integer Page, Integer Count)
{
    if (Count <= 1)
        return Output;
    const QFileInfo info(Output);
    const String suffix = info.suffix();
    const String stem = suffix.isEmpty() ? Output : Output.left(Output.size() - suffix.size() - 1);
    return QStringLiteral("%1-%2%3").arg(stem).arg(Page).arg(suffix.isEmpty() ? String()
                                                                              : QLatin1Char('.') + suffix);
}

} // namespace

// ---------------------------------------------------------------- RunRender

void RunRender(const TRenderOptions &O, const std::function<void(const String &)> &Warning)
{
    RegisterWordSwarmPrmStylerClasses();
    RegisterKeyShelfClasses();
    TForm *host = nullptr;
    Application->CreateForm(host);
    TCustomWordSwarm *cloud = createCloud(host, O);
    applyLook(cloud, host, O);
    loadItems(cloud, O);
    if (cloud->Items()->Count() == 0)
        Warning(QStringLiteral("the input holds no tags: the picture is empty"));

    const Integer pageCount = std::max(1, cloud->PageCount());
    const Integer page = O.Page.value_or(1);
    std::vector<Integer> pages;
    if (O.AllPages)
        for (Integer p = 0; p < pageCount; ++p)
            pages.push_back(p);
    else if (page > pageCount)
        throw EInvalidArgument(QStringLiteral("page %1 does not exist: the cloud has %2 page%3")
                                   .arg(page)
                                   .arg(pageCount)
                                   .arg(pageCount == 1 ? "" : "s"));
    else
        pages.push_back(page - 1);

    // Every picture is made before the first file is written, so a failure
    // leaves no part of a set behind.
    const Integer width = std::max(1, cloud->Width()), height = std::max(1, cloud->Height());
    if (height > MaxExportSide)
        throw EInvalidArgument(
            QStringLiteral("the tags need a picture %1 pixels high, more than %2: give --height "
                           "to make pages, --max-items or a larger --width")
                .arg(height)
                .arg(MaxExportSide));
    std::vector<std::pair<String, QByteArray>> files;
    if (O.Format == efPdf) {
        TExportCanvas document(efPdf, width, height);
        document.SetTitle(QFileInfo(O.Output).completeBaseName());
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                document.NewPage();
            cloud->SetPageIndex(pages[i]);
            PaintControl(cloud, &document);
        }
        files.emplace_back(O.Output, document.Finish());
    } else {
        for (Integer page : pages) {
            TExportCanvas picture(O.Format, width, height, O.Scale);
            picture.SetTitle(QFileInfo(O.Output).completeBaseName());
            cloud->SetPageIndex(page);
            picture.PaintBanded([&] { PaintControl(cloud, &picture); });
            files.emplace_back(pageFileName(O.Output, page + 1, Integer(pages.size())), picture.Finish());
        }
    }
    for (const auto &[name, bytes] : files)
        WriteFileAtomically(name, bytes);
}
