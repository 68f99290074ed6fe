// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/text/CodePages.h"
#include "framework/core/Encoding.h"
#include <QByteArray>

namespace {

bool isDoubleByte(int codePage)
{
    switch (codePage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361:
    case 10001:
    case 10002:
    case 10003:
    case 10008:
    case 20932:
    case 51932:
    case 51949:
    case 54936:
    case 65001:
        return true;
    default:
        return false;
    }
}

// Qt's (ICU's) name of a code page; empty when there is none to try.
QByteArray converterName(int codePage)
{
    switch (codePage) {
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 10000:
        return "macintosh";
    case 20866:
        return "KOI8-R";
    case 21866:
        return "KOI8-U";
    case 54936:
        return "GB18030";
    case 65001:
        return "UTF-8";
    default:
        break;
    }
    if (codePage >= 28591 && codePage <= 28605)
        return "ISO-8859-" + QByteArray::number(codePage - 28590);
    if (codePage == 874 || (codePage >= 1250 && codePage <= 1258))
        return "windows-" + QByteArray::number(codePage);
    if (codePage >= 437 && codePage <= 869)
        return "IBM" + QByteArray::number(codePage);
    return QByteArray();
}

} // namespace

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 0;
    }
}

TCodePageDecoder::TCodePageDecoder(int codePage)
{
    if (codePage != 1252) {
        const QByteArray name = converterName(codePage);
        if (!name.isEmpty()) {
            QStringDecoder d(name.constData(), QStringConverter::Flag::Stateless);
            if (d.isValid()) {
                codePage_ = codePage;
                singleByte_ = !isDoubleByte(codePage);
                decoder_ = std::move(d);
            }
        }
    }
    for (int b = 0x80; b <= 0xFF; ++b) {
        char16_t c = AnsiToChar(static_cast<Byte>(b)).unicode();
        if (codePage_ != 1252 && singleByte_) {
            const char byte = static_cast<char>(b);
            const QString s = decoder_.decode(QByteArrayView(&byte, 1));
            // Converters mark a byte they cannot map with SUB or U+FFFD.
            c = s.size() == 1 && s[0] != QChar(u'\x1a') ? s[0].unicode() : char16_t(0xFFFD);
        }
        high_[b - 0x80] = c;
    }
}

void TCodePageDecoder::Decode(const char *bytes, qsizetype size, String &out)
{
    if (singleByte_) {
        const qsizetype at = out.size();
        out.resize(at + size);
        QChar *d = out.data() + at;
        for (qsizetype i = 0; i < size; ++i)
            d[i] = QChar(Char(static_cast<unsigned char>(bytes[i])));
        return;
    }
    decoder_.resetState();
    QString s = decoder_.decode(QByteArrayView(bytes, size));
    s.replace(QChar(u'\x1a'), QChar::ReplacementCharacter);
    out += s;
}
