// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The rich text box over QTextEdit.
//
// Sections: the widget and the lines - construction and properties - text
// and positions - selection and search - loading
#include "framework/controls/RichEdit.h"
#include "framework/controls/ControlsRegistry.h"
#include "framework/controls/DocumentStrings.h"
#include "framework/core/Arithmetic.h"
#include "framework/core/Colors.h"
#include "framework/core/Encoding.h"
#include "framework/core/Files.h"
#include "framework/core/Streams.h"
#include "framework/core/SysUtils.h"
#include "framework/graphics/FontSubstitution.h"
#include "framework/graphics/QtConvert.h"
#include "framework/streaming/PropertyRegistry.h"
#include "framework/text/RtfReader.h"
#include <QKeyEvent>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>

// ---------------------------------------------------------------- the widget and the lines

namespace {

// A text edit that leaves Enter to the form unless the box wants returns.
class TRichTextWidget : public QTextEdit
{
public:
    // Set by TRichEdit::SetWantReturns; keyPressEvent reads it on every key.
    bool WantReturns = true;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Ctrl with Return or Enter still goes to QTextEdit when returns are not wanted.
        if (!WantReturns && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
            !(e->modifiers() & Qt::ControlModifier)) {
            // The event is left unaccepted, so Qt passes it on to the parent widgets and the form
            // can act on Enter.
            e->ignore();
            return;
        }
        QTextEdit::keyPressEvent(e);
    }
};

bool isWordChar(QChar c)
{
    // This is the word-character test FindText uses when the caller passes none.
    return c.isLetterOrNumber() || c == u'_';
}

// The plain text model of a document's raw text: paragraph and line
// separators (and the frame marks Qt keeps in the text) are "\n".
String plainOf(String raw)
{
    // Each separator is replaced by one character, so positions in the result match document
    // positions. SelText and FindText rely on this. raw is a copy, so the document is untouched.
    QChar *d = raw.data();
    for (qsizetype i = 0, n = raw.size(); i < n; ++i) {
        switch (d[i].unicode()) {
        case 0x2028:
        case 0x2029:
        case 0xFDD0:
        case 0xFDD1:
            d[i] = QChar(u'\n');
            break;
        default:
            break;
        }
    }
    return raw;
}

QTextCharFormat charFormat(const TRtfCharFormat &f, const std::vector<String> &fontNames)
{
    QTextCharFormat q;
    if (f.Bold)
        q.setFontWeight(QFont::Bold);
    if (f.Italic)
        q.setFontItalic(true);
    if (f.Underline)
        q.setFontUnderline(true);
    if (f.StrikeOut)
        q.setFontStrikeOut(true);
    // Half points at the framework's 96 pixels per inch.
    q.setProperty(QTextFormat::FontPixelSize, std::max(1, MulDiv(f.FontSize, 96, 144)));
    // A colour that IsRealColor rejects leaves the foreground unset, so the run uses the edit's
    // text colour.
    if (IsRealColor(f.Color))
        q.setForeground(ColorToQColor(f.Color));
    // FontName indexes the RTF font table. A negative or out-of-range index leaves the family to
    // the document's default font.
    if (f.FontName >= 0 && size_t(f.FontName) < fontNames.size())
        q.setFontFamilies(QStringList{SubstituteFontFamily(fontNames[size_t(f.FontName)])});
    return q;
}

} // namespace

// The Lines object of the box. Whole-text operations go straight to the edit, and line-level work
// goes through TDocumentStrings on the edit's current document.
class TRichEditStrings : public TDocumentStrings
{
public:
    explicit TRichEditStrings(TRichEdit *edit) : edit_(edit) {}

    void Clear() override { edit_->Clear(); }
    String Text() const override { return edit_->Text(); }
    void SetText(const String &text) override { edit_->SetText(text); }

    void LoadFromFile(const String &fileName) override { edit_->LoadFromFile(fileName); }
    void LoadFromFile(const String &fileName, TTextEncoding encoding) override
    {
        TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
        LoadFromStream(stream, encoding);
    }
    // Without an encoding, the edit itself chooses between RTF and plain text.
    void LoadFromStream(TStream &stream) override { edit_->LoadFromBytes(stream.ReadToEnd()); }
    void LoadFromStream(TStream &stream, TTextEncoding encoding) override
    {
        const QByteArray bytes = stream.ReadToEnd();
        // RTF bytes still load as RTF when an encoding is given, unless PlainText is set.
        if (!edit_->PlainText() && IsRtf(bytes)) {
            edit_->LoadFromBytes(bytes);
            return;
        }
        qsizetype bom = 0;
        // bom receives the number of leading bytes to skip before decoding.
        DetectByteOrderMark(bytes, encoding, bom);
        edit_->SetText(DecodeText(bytes.constData() + bom, bytes.size() - bom, encoding));
    }

protected:
    QTextDocument *Document() const override { return edit_->TextEdit()->document(); }
    // Repainting is switched off while TDocumentStrings makes its changes.
    void SetUpdateState(bool updating) override { edit_->TextEdit()->setUpdatesEnabled(!updating); }

private:
    TRichEdit *edit_;
};

// ---------------------------------------------------------------- construction and properties

TRichEdit::TRichEdit(TComponent *AOwner)
    : TWinControl(AOwner, new TRichTextWidget), receiver_(std::make_unique<QObject>()),
      lines_(std::make_unique<TRichEditStrings>(this))
{
    SetParentColor(false);
    SetColor(clWindow);
    SetBounds(0, 0, 185, 89);
    SetTabStop(true);
    // Pasted or dropped content arrives as plain text.
    TextEdit()->setAcceptRichText(false);
    // Tab moves the focus by default, which is WantTabs false.
    TextEdit()->setTabChangesFocus(true);
    TextEdit()->document()->setUndoRedoEnabled(true);
    // Besides the scroll bars, this sets the wrap mode from the default wordWrap_.
    SetScrollBars(ssNone);
    // This pushes the font into the widget and the document once, along with the palette that
    // follows.
    CMFontChanged();
    applyPalette();
    // While replaceDocument swaps documents, textChanged is swallowed; replaceDocument raises its
    // own single Change afterwards.
    QObject::connect(TextEdit(), &QTextEdit::textChanged, receiver_.get(), [this] {
        if (!replacing_)
            Guarded([&] { Change(); });
    });
    QObject::connect(TextEdit(), &QTextEdit::selectionChanged, receiver_.get(),
                     [this] { Guarded([&] { SelectionChange(); }); });
}

TRichEdit::~TRichEdit() = default;

QTextEdit *TRichEdit::TextEdit() const
{
    return static_cast<QTextEdit *>(Widget());
}

TStrings *TRichEdit::Lines() const
{
    return lines_.get();
}

void TRichEdit::SetLines(TStrings *value)
{
    lines_->Assign(value);
}

void TRichEdit::SetHideSelection(bool value)
{
    if (value == hideSelection_)
        return;
    hideSelection_ = value;
    applyPalette();
}

bool TRichEdit::ReadOnly() const
{
    return TextEdit()->isReadOnly();
}

void TRichEdit::SetReadOnly(bool value)
{
    TextEdit()->setReadOnly(value);
}

void TRichEdit::SetScrollBars(TScrollStyle value)
{
    // The style is kept so that SetWordWrap can apply it again.
    scrollBars_ = value;
    const bool horz = value == ssHorizontal || value == ssBoth;
    const bool vert = value == ssVertical || value == ssBoth;
    TextEdit()->setHorizontalScrollBarPolicy(horz ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    TextEdit()->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Lines run on under a horizontal scroll bar instead of wrapping.
    TextEdit()->setLineWrapMode(wordWrap_ && !horz ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void TRichEdit::SetWordWrap(bool value)
{
    if (value == wordWrap_)
        return;
    wordWrap_ = value;
    // The wrap mode depends on the scroll bars, so both are recomputed there.
    SetScrollBars(scrollBars_);
}

void TRichEdit::SetWantReturns(bool value)
{
    wantReturns_ = value;
    // The widget keeps its own copy, which it reads in keyPressEvent.
    static_cast<TRichTextWidget *>(TextEdit())->WantReturns = value;
}

bool TRichEdit::WantTabs() const
{
    // No field of its own: the widget's tab setting is the value.
    return !TextEdit()->tabChangesFocus();
}

void TRichEdit::SetWantTabs(bool value)
{
    TextEdit()->setTabChangesFocus(!value);
}

void TRichEdit::applyPalette()
{
    QTextEdit *t = TextEdit();
    QPalette pal = t->palette();
    const QColor base = ColorToQColor(Color());
    const QColor text = ColorToQColor(Font()->Color());
    pal.setColor(QPalette::Base, base);
    pal.setColor(QPalette::Text, text);
    const QColor highlight = ColorToQColor(clHighlight);
    const QColor highlightText = ColorToQColor(clHighlightText);
    pal.setColor(QPalette::Active, QPalette::Highlight, highlight);
    pal.setColor(QPalette::Active, QPalette::HighlightedText, highlightText);
    // Without the focus the selection keeps its look, or vanishes into the
    // background.
    pal.setColor(QPalette::Inactive, QPalette::Highlight, hideSelection_ ? base : highlight);
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText, hideSelection_ ? text : highlightText);
    t->setPalette(pal);
}

void TRichEdit::CMFontChanged()
{
    TWinControl::CMFontChanged();
    TextEdit()->setFont(Font()->Handle());
    // Text without an explicit format uses the document's default font, so it is set there as
    // well.
    TextEdit()->document()->setDefaultFont(Font()->Handle());
    applyPalette();
}

void TRichEdit::CMColorChanged()
{
    TWinControl::CMColorChanged();
    applyPalette();
}

void TRichEdit::CMTextChanged()
{
    TWinControl::CMTextChanged();
    // The control's Text becomes the whole content, loaded as a new plain-text document.
    SetText(TControl::Text());
}

void TRichEdit::Change()
{
    if (onChange_)
        onChange_(this);
}

void TRichEdit::SelectionChange()
{
    if (onSelectionChange_)
        onSelectionChange_(this);
}

// ---------------------------------------------------------------- text and positions

String TRichEdit::Text() const
{
    // Raw text keeps one character per document position, unlike plain-text conversion, so the
    // positions used by SelStart and FindText agree with Text.
    return plainOf(TextEdit()->document()->toRawText());
}

void TRichEdit::SetText(const String &value)
{
    // The new document is filled with undo off, so the loaded text never enters the undo history.
    std::unique_ptr<QTextDocument> doc(newDocument());
    doc->setPlainText(NormalizeLineBreaks(value));
    replaceDocument(doc.release());
}

void TRichEdit::Clear()
{
    SetText(String());
}

Integer TRichEdit::GetTextLen() const
{
    // The count includes the document's final paragraph separator. An empty document counts 1 and
    // gives 0.
    return TextEdit()->document()->characterCount() - 1;
}

QTextDocument *TRichEdit::newDocument() const
{
    auto *doc = new QTextDocument;
    doc->setUndoRedoEnabled(false);
    doc->setDefaultFont(Font()->Handle());
    return doc;
}

void TRichEdit::replaceDocument(QTextDocument *doc)
{
    QTextEdit *t = TextEdit();
    // The document the edit made for itself goes with setDocument; the ones
    // made here are the edit's children and go here.
    const QPointer<QTextDocument> old = t->document();
    doc->setParent(t);
    doc->setUndoRedoEnabled(true);
    // One change notice for the whole replacement, after it.
    replacing_ = true;
    t->setDocument(doc);
    replacing_ = false;
    // The QPointer turns null if setDocument already deleted the old document, so the test guards
    // against a second delete.
    if (old && old != doc && old->parent() == t)
        delete old;
    Change();
}

// ---------------------------------------------------------------- selection and search

Integer TRichEdit::SelStart() const
{
    return TextEdit()->textCursor().selectionStart();
}

Integer TRichEdit::SelLength() const
{
    const QTextCursor c = TextEdit()->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void TRichEdit::select(Integer start, Integer end)
{
    const QTextDocument *doc = TextEdit()->document();
    const Integer length = GetTextLen();
    // Example: with length 10, select(-3, 20) becomes 0 .. 10, and select(6, 2) becomes a caret at
    // 6.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // No half of a surrogate pair: the edges move outwards (a caret, back).
    auto insidePair = [&](Integer pos) {
        return pos > 0 && pos < length && doc->characterAt(pos).isLowSurrogate() &&
               doc->characterAt(pos - 1).isHighSurrogate();
    };
    const bool caret = start == end;
    // Example: for "a" followed by one surrogate pair (length 3), select(2, 2) becomes a caret at
    // 1, and select(0, 2) becomes 0 .. 3.
    if (insidePair(start))
        --start;
    if (caret)
        end = start;
    else if (insidePair(end))
        ++end;
    QTextCursor c(TextEdit()->document());
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    TextEdit()->setTextCursor(c);
    TextEdit()->ensureCursorVisible();
}

void TRichEdit::SetSelStart(Integer value)
{
    select(value, value);
}

void TRichEdit::SetSelLength(Integer value)
{
    const Integer start = SelStart();
    // Example: with length 10 and start 7, a length of 5 selects up to 10. A length of zero or
    // less leaves a caret at start.
    select(start, value > 0 ? start + std::min(value, GetTextLen() - start) : start);
}

String TRichEdit::SelText() const
{
    // Positions come from the cursor and text from Text; this works because plainOf keeps one
    // character per position.
    return Text().mid(SelStart(), SelLength());
}

void TRichEdit::SetSelText(const String &value)
{
    QTextCursor c = TextEdit()->textCursor();
    // insertText replaces the selection, or inserts at the caret; the cursor is then set back so
    // the caret ends after the new text.
    c.insertText(NormalizeLineBreaks(value));
    TextEdit()->setTextCursor(c);
}

void TRichEdit::SelectAll()
{
    TextEdit()->selectAll();
}

Integer TRichEdit::FindText(const String &SearchStr, Integer StartPos, Integer Length, TSearchTypes Options,
                            const TWordCharTest &IsWordChar) const
{
    const qsizetype m = SearchStr.size();
    if (m == 0)
        return -1;
    const String text = Text();
    const qsizetype n = text.size();
    const qsizetype from = std::clamp<qsizetype>(StartPos, 0, n);
    // A negative Length searches to the end of the text; otherwise the range stops at the end of
    // the text.
    const qsizetype to = Length < 0 ? n : std::min<qsizetype>(n, from + Length);
    if (to - from < m)
        return -1;
    const bool matchCase = Options.Contains(stMatchCase);
    const String range = matchCase ? text.mid(from, to - from) : AnsiLowerCase(text.mid(from, to - from));
    const String needle = matchCase ? SearchStr : AnsiLowerCase(SearchStr);
    auto wordChar = [&](qsizetype i) {
        if (i < 0 || i >= n)
            return false;
        // The word test reads the full text, not the search range, so a hit at the range's edge
        // still sees its neighbours. Positions outside the text count as non-word characters.
        return IsWordChar ? IsWordChar(text[i]) : isWordChar(text[i]);
    };
    // Each search restarts one past the last hit, so a rejected whole-word hit cannot hide an
    // overlapping one. Example: "cats cat" with stWholeWord rejects 0, because 's' follows, and
    // returns 5.
    for (qsizetype i = range.indexOf(needle); i >= 0; i = range.indexOf(needle, i + 1)) {
        const qsizetype at = from + i;
        if (!Options.Contains(stWholeWord) || (!wordChar(at - 1) && !wordChar(at + m)))
            return static_cast<Integer>(at);
    }
    return -1;
}

// ---------------------------------------------------------------- loading

void TRichEdit::LoadFromFile(const String &FileName)
{
    QByteArray bytes;
    {
        // The inner scope closes the file before parsing starts.
        TFileStream stream(FileName, fmOpenRead | fmShareDenyNone);
        bytes = stream.ReadToEnd();
    }
    LoadFromBytes(bytes, FileName);
}

void TRichEdit::LoadFromBytes(const QByteArray &Bytes, const String &FileName)
{
    // With PlainText set, or for bytes that are not RTF, the content is decoded as a text file.
    if (plainText_ || !IsRtf(Bytes)) {
        SetText(DecodeTextFile(Bytes));
        return;
    }
    TRtfDocument document;
    try {
        document = ReadRtf(Bytes);
    } catch (const ERtfError &e) {
        // Without a file name the reader's error goes on unchanged; with one, it is thrown again
        // with the full path in front of its message.
        if (FileName.isEmpty())
            throw;
        throw ERtfError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(ExpandFileName(FileName), e.Message()));
    }
    SetDocument(document);
}

void TRichEdit::SetDocument(const TRtfDocument &Document)
{
    std::unique_ptr<QTextDocument> doc(newDocument());
    QTextCursor c(doc.get());
    // A document without runs still gets its text, unformatted.
    if (Document.Runs.empty())
        c.insertText(Document.Text);
    for (const TRtfRun &r : Document.Runs)
        c.insertText(Document.Text.mid(r.Start, r.Length), charFormat(r.Format, Document.FontNames));
    replaceDocument(doc.release());
}

// ---------------------------------------------------------------- registration

void RegisterRichEditClasses()
{
    // Later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The control classes are registered first, since TRichEdit is registered with TWinControl as
    // its base.
    RegisterControlsClasses();
    // The defaults given here match the constructor: clWindow, ParentColor off, TabStop on, no
    // scroll bars, wrapping on and Tab moving the focus.
    RegisterClass<TRichEdit, TWinControl>("TRichEdit")
        .Publish("Color")
        .Default(clWindow)
        .Publish("ParentColor")
        .Default(false)
        .Property("HideSelection", &TRichEdit::HideSelection, &TRichEdit::SetHideSelection, true)
        .Property("Lines", &TRichEdit::Lines)
        .Property("PlainText", &TRichEdit::PlainText, &TRichEdit::SetPlainText, false)
        .Property("ReadOnly", &TRichEdit::ReadOnly, &TRichEdit::SetReadOnly, false)
        .Property("ScrollBars", &TRichEdit::ScrollBars, &TRichEdit::SetScrollBars, ssNone)
        .Publish("TabStop")
        .Default(true)
        .Property("WantReturns", &TRichEdit::WantReturns, &TRichEdit::SetWantReturns, true)
        .Property("WantTabs", &TRichEdit::WantTabs, &TRichEdit::SetWantTabs, false)
        .Property("WordWrap", &TRichEdit::WordWrap, &TRichEdit::SetWordWrap, true)
        .Property("OnChange", &TRichEdit::OnChange, &TRichEdit::SetOnChange)
        .Property("OnSelectionChange", &TRichEdit::OnSelectionChange, &TRichEdit::SetOnSelectionChange);
}
