// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TRichEdit: a text box for formatted text, over Qt's QTextEdit.
//
// Positions. SelStart, SelLength, FindText, GetTextLen, SelText and Text
// share one model: a position counts the UTF-16 units of Text(), the
// document's plain text, in which every paragraph end and line break is one
// "\n" (there is no "\r") and a character outside the basic plane counts
// two. An index into Text() or a position FindText returns can be given to
// SelStart as it is, and SelText() then reads exactly the characters there.
// Positions are clamped to 0 .. GetTextLen(); a selection edge that falls
// between the two halves of a surrogate pair is moved outwards, so that no
// half character is ever selected.
//
// Lines are the paragraphs; Lines()->Text() is Text() (no final line break).
// Lines()->LoadFromFile reads a file that begins with "{\rtf" as rich text,
// with its character formatting (ReadRtf; hidden text is left out, as word
// processors hide it), and any other file, or every file while PlainText is
// set, as plain text (byte-order mark, else UTF-8 or Windows-1252, as string
// lists read text). Loading is all or nothing: the file is read and
// converted completely before the box changes, so a file that cannot be read
// (EFOpenError, or ERtfError naming the file) leaves the previous document
// as it was.
//
// The look: HideSelection false keeps the selection visible while the box
// has no focus; WantReturns false leaves Enter to the form (Ctrl+Enter
// still breaks the line); ScrollBars and WordWrap as in TMemo.
#include "framework/controls/StdCtrls.h"
#include "framework/core/Sets.h"

class QTextDocument;
class QTextEdit;
struct TRtfDocument;
class TRichEditStrings;

enum TSearchType { stWholeWord, stMatchCase };
using TSearchTypes = TSet<TSearchType>;

class TRichEdit : public TWinControl
{
public:
    explicit TRichEdit(TComponent *AOwner);
    ~TRichEdit() override;

    TStrings *Lines() const;
    void SetLines(TStrings *value);
    // The plain text (see Positions above). Hides TControl's text, which
    // this control does not keep.
    String Text() const;
    void SetText(const String &value);
    Integer GetTextLen() const;
    void Clear();

    // ---- selection
    Integer SelStart() const;
    // Moves the caret there and selects nothing.
    void SetSelStart(Integer value);
    Integer SelLength() const;
    // Selects value units from SelStart (fewer at the end of the text).
    void SetSelLength(Integer value);
    String SelText() const;
    // Replaces the selection with plain text.
    void SetSelText(const String &value);
    void SelectAll();

    // The first occurrence of SearchStr lying wholly within
    // [StartPos, StartPos + Length) (Length -1: to the end), or -1.
    // stMatchCase compares exactly; without it both sides are compared in
    // lower case (AnsiLowerCase). stWholeWord wants no word character just
    // before or after the occurrence: by default a letter, digit or
    // underscore, or whatever IsWordChar says, tested on the one UTF-16 unit
    // on either side (so a word scanner's own character test finds exactly
    // the words it counted).
    using TWordCharTest = std::function<bool(QChar)>;
    Integer FindText(const String &SearchStr, Integer StartPos, Integer Length, TSearchTypes Options,
                     const TWordCharTest &IsWordChar = TWordCharTest()) const;

    // ---- loading
    // Reads the file as described above; the lines' LoadFromFile and
    // LoadFromStream come here.
    void LoadFromFile(const String &FileName);
    void LoadFromBytes(const QByteArray &Bytes, const String &FileName = String());
    // Replaces the document with the text and formatting of a read RTF
    // document.
    void SetDocument(const TRtfDocument &Document);

    // ---- properties
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool value);
    bool PlainText() const { return plainText_; }
    void SetPlainText(bool value) { plainText_ = value; }
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool value);
    bool WantTabs() const;
    void SetWantTabs(bool value);

    TNotifyEvent OnChange() const { return onChange_; }
    void SetOnChange(TNotifyEvent h) { onChange_ = std::move(h); }
    TNotifyEvent OnSelectionChange() const { return onSelectionChange_; }
    void SetOnSelectionChange(TNotifyEvent h) { onSelectionChange_ = std::move(h); }

    QTextEdit *TextEdit() const;

protected:
    virtual void Change();
    virtual void SelectionChange();
    // TControl's text set from outside (a form file, a TControl pointer)
    // becomes the document's plain text.
    void CMTextChanged() override;
    void CMFontChanged() override;
    void CMColorChanged() override;

private:
    friend class TRichEditStrings;
    // Puts a new document, built completely, in place of the current one.
    void replaceDocument(QTextDocument *doc);
    QTextDocument *newDocument() const;
    void applyPalette();
    void select(Integer start, Integer end);

    std::unique_ptr<QObject> receiver_;
    std::unique_ptr<TRichEditStrings> lines_;
    bool hideSelection_ = true;
    bool plainText_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
    bool wantReturns_ = true;
    bool replacing_ = false;
    TNotifyEvent onChange_, onSelectionChange_;
};

// Registers TRichEdit with the published-property registry. Idempotent.
void RegisterRichEditClasses();
