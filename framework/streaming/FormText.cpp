// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/streaming/FormText.h"
#include "framework/core/Exceptions.h"
#include "framework/streaming/FormReader.h"

namespace StreamingDetail {

String LocatedMessage(const String &fileName, int line, const String &message)
{
    return QStringLiteral("%1(%2): %3").arg(fileName).arg(line).arg(message);
}

namespace {

// tkEnd is also the token produced once all characters have been read, carrying the line where the
// text ends.
enum TokenType { tkEnd, tkIdent, tkNumber, tkString, tkSymbol };

struct Token
{
    TokenType type = tkEnd;
    // The line where the token starts, counting from 1.
    int line = 1;
    String text; // identifier, number as written, decoded string, or the symbol
    // Set when a number has a fraction or an exponent. parseValue uses it to choose Float over
    // Integer.
    bool isFloat = false;
};

bool isIdentStart(QChar c)
{
    // Identifiers start with '_' or any character that QChar counts as a letter.
    return c == u'_' || c.isLetter();
}
bool isIdentPart(QChar c)
{
    // '.' belongs to identifiers, so a path like Font.Style or a reference like Form.Button is a
    // single token.
    return c == u'_' || c == u'.' || c.isLetterOrNumber();
}
bool isDigit(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would also accept digits of other scripts.
    return c >= u'0' && c <= u'9';
}
bool isHexDigit(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A recursive-descent parser over one string. next() keeps one lookahead token in tok_ and the
// parse methods consume it; every error throws EReadError at the current token's line.
class Parser
{
public:
    // s_ and file_ are references, so the text and the file name must outlive the parser.
    Parser(const String &text, const String &fileName) : s_(text), file_(fileName)
    {
        if (s_.startsWith(QChar(0xFEFF))) // byte-order mark of a UTF file
            pos_ = 1;
        // Loads the first token, so tok_ is valid before parseRoot looks at it.
        next();
    }

    FormObject parseRoot()
    {
        // An empty or blank text is an error, not an empty form.
        if (tok_.type == tkEnd)
            fail(QStringLiteral("Unexpected end of file"));
        FormObject root = parseObject(0);
        // Anything after the root's closing 'end', such as a second object, is rejected.
        if (tok_.type != tkEnd)
            fail(QStringLiteral("Syntax error: end of file expected after the last 'end'"));
        return root;
    }

private:
    // Errors point at the token being examined, which for a missing value can be on the following
    // line.
    [[noreturn]] void fail(const String &message) const { failAt(tok_.line, message); }
    [[noreturn]] void failAt(int line, const String &message) const
    {
        throw EReadError(LocatedMessage(file_, line, message));
    }
    [[noreturn]] void expected(const String &what) const
    {
        // At the end of the text the message says so, e.g. "Unexpected end of file (property name
        // or 'end' expected)".
        if (tok_.type == tkEnd)
            fail(QStringLiteral("Unexpected end of file (%1 expected)").arg(what));
        fail(QStringLiteral("Syntax error: %1 expected").arg(what));
    }

    bool isKeyword(const char *word) const
    {
        // Keywords are ordinary identifiers compared without regard to case, so OBJECT and End
        // also work.
        return tok_.type == tkIdent && tok_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Symbol tokens always hold exactly one character, so at(0) is the symbol.
    bool isSymbol(char16_t c) const { return tok_.type == tkSymbol && tok_.text.at(0) == QChar(c); }
    void expectSymbol(char16_t c)
    {
        if (!isSymbol(c))
            expected(QStringLiteral("'%1'").arg(QChar(c)));
        next();
    }
    String expectIdent(const String &what)
    {
        if (tok_.type != tkIdent)
            expected(what);
        String t = tok_.text;
        next();
        return t;
    }
    void checkDepth(int depth) const
    {
        // The root object has depth 0 and each nested object or value adds one. Depth 64 fails,
        // which bounds recursion on deep input.
        if (depth >= MaxFormNesting)
            fail(QStringLiteral("Nesting too deep"));
    }

    // ---------------------------------------------------------------- objects

    FormObject parseObject(int depth)
    {
        checkDepth(depth);
        // 'inline' is read like 'object'; only 'inherited' sets the flag.
        if (!isKeyword("object") && !isKeyword("inherited") && !isKeyword("inline"))
            expected(QStringLiteral("'object'"));
        FormObject obj;
        obj.line = tok_.line;
        obj.inherited = isKeyword("inherited");
        next();
        // The first identifier is the class name unless ':' follows: "object TFoo" is unnamed, and
        // "object Foo: TFoo" is named Foo.
        String first = expectIdent(QStringLiteral("class name"));
        if (isSymbol(u':')) {
            next();
            obj.name = first;
            obj.className = expectIdent(QStringLiteral("class name"));
        } else {
            obj.className = first;
        }
        // An inherited object must name the existing component it reads into.
        if (obj.inherited && obj.name.isEmpty())
            failAt(obj.line, QStringLiteral("Syntax error: an inherited object needs a name"));
        // Identifiers may contain dots, so dotted component or class names are rejected here.
        if (obj.name.contains(u'.') || obj.className.contains(u'.'))
            failAt(obj.line, QStringLiteral("Syntax error: invalid component or class name"));
        if (isSymbol(u'[')) { // creation order index: accepted and ignored
            next();
            if (tok_.type != tkNumber)
                expected(QStringLiteral("number"));
            next();
            expectSymbol(u']');
        }
        // Properties and nested objects may be interleaved in the text. They are kept in two
        // separate lists, each in text order.
        for (;;) {
            if (isKeyword("end")) {
                next();
                return obj;
            }
            if (isKeyword("object") || isKeyword("inherited") || isKeyword("inline"))
                obj.children.push_back(parseObject(depth + 1));
            else
                obj.properties.push_back(parseProperty(depth));
        }
    }

    FormProperty parseProperty(int depth)
    {
        FormProperty p;
        p.line = tok_.line;
        if (tok_.type != tkIdent)
            expected(QStringLiteral("property name or 'end'"));
        p.path = tok_.text;
        // Rejects empty path segments, as in ".Name", "Font." or "Font..Name".
        if (p.path.startsWith(u'.') || p.path.endsWith(u'.') || p.path.contains(QLatin1String("..")))
            fail(QStringLiteral("Syntax error: invalid property path %1").arg(p.path));
        next();
        expectSymbol(u'=');
        // A value counts one level deeper than its object, so nested lists and collections also
        // count toward the limit.
        p.value = parseValue(depth + 1);
        return p;
    }

    // ---------------------------------------------------------------- values

    FormValue parseValue(int depth)
    {
        checkDepth(depth);
        FormValue v;
        v.line = tok_.line;
        switch (tok_.type) {
        case tkIdent:
            // A keyword here means the value is missing ("Caption =" then "end").
            if (isKeyword("end") || isKeyword("object") || isKeyword("inherited") || isKeyword("inline") ||
                isKeyword("item"))
                expected(QStringLiteral("value"));
            v.type = FormValue::Ident;
            v.text = tok_.text;
            next();
            return v;
        case tkNumber:
            // The number keeps its written text, such as $FF or 1.5e3, for the reader to convert
            // according to the property.
            v.type = tok_.isFloat ? FormValue::Float : FormValue::Integer;
            v.text = tok_.text;
            next();
            return v;
        case tkString:
            v.type = FormValue::Str;
            v.text = tok_.text;
            next();
            // Strings joined by '+' form one value, so 'a' + 'b' gives "ab". Each part may itself
            // mix quoted text and #codes.
            while (isSymbol(u'+')) {
                next();
                if (tok_.type != tkString)
                    expected(QStringLiteral("string"));
                v.text += tok_.text;
                next();
            }
            return v;
        case tkEnd:
            expected(QStringLiteral("value"));
        // expected never returns, so tkEnd cannot fall through into this case.
        case tkSymbol:
            break;
        }
        const QChar c = tok_.text.at(0);
        // A sign must be followed by a number token. '+' is dropped and '-' is kept, so "- 5"
        // gives "-5".
        if (c == u'-' || c == u'+') {
            next();
            if (tok_.type != tkNumber)
                expected(QStringLiteral("number"));
            v.type = tok_.isFloat ? FormValue::Float : FormValue::Integer;
            v.text = (c == u'-' ? QStringLiteral("-") : String()) + tok_.text;
            next();
            return v;
        }
        // Elements may be identifiers or numbers separated by commas, and "[]" is an empty set.
        // Element names are checked only by the reader.
        if (c == u'[') {
            v.type = FormValue::Set;
            next();
            if (!isSymbol(u']')) {
                for (;;) {
                    if (tok_.type != tkIdent && tok_.type != tkNumber)
                        expected(QStringLiteral("set element"));
                    v.elements.push_back(tok_.text);
                    next();
                    if (isSymbol(u']'))
                        break;
                    expectSymbol(u',');
                }
            }
            next();
            return v;
        }
        // List values take no separators, e.g. ('a' 'b'). Each element is parsed one level deeper.
        if (c == u'(') {
            v.type = FormValue::List;
            next();
            while (!isSymbol(u')')) {
                // A missing ')' at the end of the text is reported instead of looping forever.
                if (tok_.type == tkEnd)
                    expected(QStringLiteral("')'"));
                v.list.push_back(parseValue(depth + 1));
            }
            next();
            return v;
        }
        // A collection is '<', then any number of "item ... end" blocks holding only properties,
        // then '>'.
        if (c == u'<') {
            v.type = FormValue::Collection;
            next();
            while (!isSymbol(u'>')) {
                if (!isKeyword("item"))
                    expected(QStringLiteral("'item' or '>'"));
                FormItem item;
                item.line = tok_.line;
                next();
                // At the end of the text parseProperty fails on the missing name, so a truncated
                // item cannot loop.
                while (!isKeyword("end"))
                    item.properties.push_back(parseProperty(depth + 1));
                next();
                v.items.push_back(std::move(item));
            }
            next();
            return v;
        }
        // The hex digits of binary data are not tokens, so lexBinary scans the raw text from just
        // after '{'. next() then loads the token after '}'.
        if (c == u'{') {
            v.type = FormValue::Binary;
            lexBinary(v.text);
            next();
            return v;
        }
        // Any other symbol, such as '=' or ')', cannot start a value.
        expected(QStringLiteral("value"));
    }

    // ---------------------------------------------------------------- tokens

    void skipBlanks()
    {
        // NUL characters are skipped along with white space. Only '\n' advances the line, so
        // "\r\n" counts once.
        while (pos_ < s_.size()) {
            QChar c = s_.at(pos_);
            if (c == u'\n')
                ++line_;
            else if (!c.isSpace() && c != QChar(0))
                break;
            ++pos_;
        }
    }

    void next()
    {
        skipBlanks();
        // The token is reset before lexing, so at the end of the text it is tkEnd with the current
        // line.
        tok_ = Token();
        tok_.line = line_;
        if (pos_ >= s_.size())
            return;
        const QChar c = s_.at(pos_);
        // After its first character, an identifier takes letters, digits, '_' and '.'.
        if (isIdentStart(c)) {
            qsizetype start = pos_;
            while (pos_ < s_.size() && isIdentPart(s_.at(pos_)))
                ++pos_;
            tok_.type = tkIdent;
            tok_.text = s_.mid(start, pos_ - start);
        } else if (isDigit(c) || c == u'$') {
            lexNumber();
        } else if (c == u'\'' || c == u'#') {
            lexString();
        } else if (String(QStringLiteral("=:[](),<>{}+-")).contains(c)) {
            tok_.type = tkSymbol;
            tok_.text = String(c);
            ++pos_;
        } else {
            // Any other character, such as '/' or '"', is a syntax error that names it.
            fail(QStringLiteral("Syntax error: invalid character %1").arg(describe(c)));
        }
    }

    static String describe(QChar c)
    {
        // Printable ASCII is shown in quotes and anything else by its code, so '@' shows as '@'
        // and code 1 as #1.
        if (c.unicode() >= 32 && c.unicode() < 127)
            return QStringLiteral("'%1'").arg(c);
        return QStringLiteral("#%1").arg(c.unicode());
    }

    void lexNumber()
    {
        qsizetype start = pos_;
        tok_.type = tkNumber;
        // '$' needs at least one hex digit: "$" alone fails, while "$1F" gives the text "$1F".
        if (s_.at(pos_) == u'$') {
            ++pos_;
            while (pos_ < s_.size() && isHexDigit(s_.at(pos_)))
                ++pos_;
            if (pos_ - start < 2)
                fail(QStringLiteral("Syntax error: hexadecimal digits expected"));
        } else {
            while (pos_ < s_.size() && isDigit(s_.at(pos_)))
                ++pos_;
            // A '.' is a decimal point only when a digit follows it. In "1." the dot stays behind
            // and the check below rejects it.
            if (pos_ + 1 < s_.size() && s_.at(pos_) == u'.' && isDigit(s_.at(pos_ + 1))) {
                tok_.isFloat = true;
                ++pos_;
                while (pos_ < s_.size() && isDigit(s_.at(pos_)))
                    ++pos_;
            }
            // An exponent needs a digit after an optional sign, so "2e5" and "2E-3" are floats. In
            // "2e" the 'e' stays behind and fails below.
            if (pos_ < s_.size() && (s_.at(pos_) == u'e' || s_.at(pos_) == u'E')) {
                qsizetype e = pos_ + 1;
                if (e < s_.size() && (s_.at(e) == u'+' || s_.at(e) == u'-'))
                    ++e;
                if (e < s_.size() && isDigit(s_.at(e))) {
                    tok_.isFloat = true;
                    pos_ = e;
                    while (pos_ < s_.size() && isDigit(s_.at(pos_)))
                        ++pos_;
                }
            }
        }
        // A number followed directly by a letter, '_' or '.' is rejected, so "12px" or "$FFG" does
        // not split into two tokens.
        if (pos_ < s_.size() && isIdentPart(s_.at(pos_)))
            fail(QStringLiteral("Syntax error: invalid number"));
        tok_.text = s_.mid(start, pos_ - start);
    }

    void lexString()
    {
        tok_.type = tkString;
        String out;
        while (pos_ < s_.size()) {
            QChar c = s_.at(pos_);
            // Quoted text cannot cross a line end. A doubled quote stands for one quote, so
            // 'it''s' gives it's.
            if (c == u'\'') {
                ++pos_;
                for (;;) {
                    if (pos_ >= s_.size() || s_.at(pos_) == u'\n' || s_.at(pos_) == u'\r')
                        fail(QStringLiteral("Unterminated string"));
                    QChar d = s_.at(pos_++);
                    if (d == u'\'') {
                        if (pos_ < s_.size() && s_.at(pos_) == u'\'') {
                            out += d;
                            ++pos_;
                            continue;
                        }
                        break;
                    }
                    out += d;
                }
            } else if (c == u'#') {
                ++pos_;
                uint32_t code = 0;
                int digits = 0;
                bool hex = pos_ < s_.size() && s_.at(pos_) == u'$';
                if (hex)
                    ++pos_;
                while (pos_ < s_.size() && (hex ? isHexDigit(s_.at(pos_)) : isDigit(s_.at(pos_)))) {
                    QChar d = s_.at(pos_++);
                    int val = isDigit(d) ? d.unicode() - u'0' : (d.toLower().unicode() - u'a' + 10);
                    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(val);
                    // More than six digits, or a value above 0xFFFF, fails; this also keeps code
                    // from overflowing. #65536, for example, fails.
                    if (++digits > 6 || code > 0xFFFF)
                        fail(QStringLiteral("Syntax error: invalid character code"));
                }
                // A '#' or "#$" with no digits after it is an error.
                if (digits == 0)
                    fail(QStringLiteral("Syntax error: character code expected"));
                out += QChar(static_cast<char16_t>(code));
            } else {
                // Any other character ends the string. 'a'#13'b' is one token, while a blank
                // between parts ends it.
                break;
            }
        }
        // As after a number, a word may not follow at once: "'Tags'#13Name"
        // looks like one value, and in "#$41Bar" no one can tell where the
        // code ends.
        if (pos_ < s_.size() && isIdentPart(s_.at(pos_)))
            fail(QStringLiteral("Syntax error: blank expected between a string and %1")
                     .arg(describe(s_.at(pos_))));
        tok_.text = out;
    }

    void lexBinary(String &hexOut)
    {
        // The current token is '{'; read hex digits and blanks up to '}'.
        while (pos_ < s_.size()) {
            QChar c = s_.at(pos_);
            if (c == u'}') {
                ++pos_;
                return;
            }
            // Newlines are counted here because skipBlanks never sees the binary data.
            if (c == u'\n')
                ++line_;
            else if (isHexDigit(c))
                hexOut += c;
            else if (!c.isSpace())
                fail(QStringLiteral("Syntax error: invalid binary data"));
            ++pos_;
        }
        // Text that ends before the '}' is an error.
        fail(QStringLiteral("Unexpected end of file ('}' expected)"));
    }

    const String &s_;
    const String &file_;
    // Index of the next unread character in s_.
    qsizetype pos_ = 0;
    // The line at pos_, advanced by skipBlanks and lexBinary.
    int line_ = 1;
    // The single lookahead token.
    Token tok_;
};

} // namespace

FormObject ParseFormText(const String &text, const String &fileName)
{
    // The parser only builds the tree and touches no component, so a syntax error changes nothing
    // before ReadForm applies the tree.
    Parser p(text, fileName);
    return p.parseRoot();
}

} // namespace StreamingDetail
