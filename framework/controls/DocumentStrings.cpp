// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/controls/DocumentStrings.h"
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

String NormalizeLineBreaks(String s)
{
    // CR LF is replaced first. Otherwise the lone-CR pass would turn it into two LFs; for example
    // "a\r\nb" becomes "a\nb", not "a\n\nb".
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

Integer TDocumentStrings::Count() const
{
    const QTextDocument *doc = Document();
    Integer n = doc->blockCount();
    // A trailing empty block is not a line: "a\nb\n" has 3 blocks and Count 2, and an empty
    // document has 1 empty block and Count 0.
    if (n > 0 && doc->lastBlock().text().isEmpty())
        --n;
    return n;
}

String TDocumentStrings::Get(Integer index) const
{
    return block(index).text();
}

void TDocumentStrings::Put(Integer index, const String &s)
{
    QTextCursor c(block(index));
    // Selects the block's whole text and replaces it. A line break in s splits the block into
    // several lines.
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(NormalizeLineBreaks(s));
}

void TDocumentStrings::Insert(Integer index, const String &s)
{
    const Integer count = Count();
    if (index < 0 || index > count)
        TList::IndexError(index);
    QTextDocument *doc = Document();
    const String line = NormalizeLineBreaks(s);
    // Inserting before an existing line puts the text and a break at the start of that block, so
    // the old line moves down.
    if (index < count) {
        QTextCursor c(doc->findBlockByNumber(index));
        c.insertText(line + QLatin1Char('\n'));
        return;
    }
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    // When appending, an empty last block (an empty document, or one ending in a break) receives
    // the text itself. Otherwise a break comes first, so the line is never glued onto the previous
    // one.
    if (doc->isEmpty() || doc->lastBlock().text().isEmpty())
        c.insertText(line);
    else
        c.insertText(QLatin1Char('\n') + line);
}

void TDocumentStrings::Delete(Integer index)
{
    const QTextBlock b = block(index);
    QTextCursor c(b);
    const QTextBlock next = b.next();
    // Selects from the start of this block to the start of the next, removing the line together
    // with its own break.
    if (next.isValid()) {
        c.setPosition(next.position(), QTextCursor::KeepAnchor);
    } else if (b.previous().isValid()) {
        // The last line takes the line break before it along.
        c.setPosition(b.previous().position() + b.previous().length() - 1);
        // Selects from the end of the previous block's text to the end of this one, so the break
        // before the line goes with it.
        c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    } else {
        // For the only line, just its text is cleared. The document keeps one empty block, and
        // Count becomes 0.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}

QTextBlock TDocumentStrings::block(Integer index) const
{
    // Bounds are checked against Count, so the uncounted trailing empty block is out of range too.
    if (index < 0 || index >= Count())
        TList::IndexError(index);
    return Document()->findBlockByNumber(index);
}
