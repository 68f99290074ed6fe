// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#pragma once
// TDocumentStrings: the lines of a Qt text document as a string list, for
// the text boxes (TMemo, TRichEdit). A line is a block (paragraph) of the
// document; a document ending in a line break has an empty last block that
// is no line. Text written into a line has its line breaks (CR LF, CR)
// made LF first, so a line given several lines becomes several blocks.
#include "framework/core/StringList.h"

class QTextBlock;
class QTextDocument;

// CR LF and lone CR become LF.
String NormalizeLineBreaks(String s);

class TDocumentStrings : public TStrings
{
public:
    Integer Count() const override;
    String Get(Integer index) const override;
    void Put(Integer index, const String &s) override;
    void Insert(Integer index, const String &s) override;
    void Delete(Integer index) override;

protected:
    // The document the lines are read from and written to.
    virtual QTextDocument *Document() const = 0;

private:
    QTextBlock block(Integer index) const;
};
