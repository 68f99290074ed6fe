// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
#include "framework/text/CodePages.h"
#include "framework/core/Encoding.h"
#include <QByteArray>
#include <utility>

namespace {

// Pages listed here are decoded by the Qt converter over whole byte runs instead of by the
// 128-entry table. One of their characters can span several bytes.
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

// Qt's (ICU's) name of a code page; empty when there is none to try. The
// Mac pages of East Asia are read with the Windows-era converters they are
// close to (their few Mac-only single bytes aside).
QByteArray converterName(int codePage)
{
    // Named cases return first. After them, 28591 to 28605 map to ISO-8859-N by subtracting 28590,
    // so 28595 gives "ISO-8859-5". 874 and 1250 to 1258 give "windows-N". The rest of 437 to 869
    // give "IBMN", so 850 gives "IBM850".
    switch (codePage) {
    case 932:
    case 10001:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
    case 10002:
        return "Big5";
    case 10003:
        return "EUC-KR";
    case 10008:
        return "GB2312";
    case 10000:
        return "macintosh";
    case 10004:
        return "x-mac-arabic";
    case 10005:
        return "x-mac-hebrew";
    case 10006:
        return "x-mac-greek";
    case 10007:
        return "x-mac-cyrillic";
    case 10010:
        return "x-mac-romanian";
    case 10017:
        return "x-mac-ukrainian";
    case 10021:
        return "x-mac-thai";
    case 10029:
        return "x-mac-centraleurroman";
    case 10079:
        return "x-mac-icelandic";
    case 10081:
        return "x-mac-turkish";
    case 10082:
        return "x-mac-croatian";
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

// Mac Icelandic is Mac Roman with six letters of its own; where Qt has no
// converter for it, it is made from Mac Roman's.
constexpr int macIcelandic = 10079;
constexpr std::pair<unsigned char, char16_t> icelandicLetters[] = {
    {0xA0, 0x00DD}, {0xDC, 0x00D0}, {0xDD, 0x00F0}, {0xDE, 0x00DE}, {0xDF, 0x00FE}, {0xE0, 0x00FD},
};

} // namespace

// An unknown charset gives 0, which tells the caller to use the document's code page.
int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0:
        return 1252;
    // The Mac character sets.
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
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
    // use takes the converter for table and, only if Qt can build it, adopts page as the code
    // page. When it fails, the members keep their defaults of 1252 and single-byte. So Mac
    // Icelandic can report 10079 while decoding through Mac Roman.
    auto use = [&](int page, int table) {
        const QByteArray name = converterName(table);
        if (name.isEmpty())
            return false;
        QStringDecoder d(name.constData(), QStringConverter::Flag::Stateless);
        if (!d.isValid())
            return false;
        codePage_ = page;
        singleByte_ = !isDoubleByte(page);
        decoder_ = std::move(d);
        return true;
    };
    bool icelandicFromRoman = false;
    // 1252 never goes through Qt; its table comes from AnsiToChar. The Mac Roman fallback is tried
    // only for Mac Icelandic, and only when its own converter is missing.
    if (codePage != 1252 && !use(codePage, codePage) && codePage == macIcelandic)
        icelandicFromRoman = use(codePage, 10000);
    // For double-byte pages, and when no converter was found, the table keeps the Windows-1252
    // characters. Otherwise each upper byte is decoded alone through the converter.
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
    // These pairs overwrite table entries only after the Mac Roman table is complete; otherwise
    // the loop above would replace them.
    if (icelandicFromRoman)
        for (const auto &[b, c] : icelandicLetters)
            high_[b - 0x80] = c;
}

void TCodePageDecoder::Decode(const char *bytes, qsizetype size, String &out)
{
    // The single-byte path never touches decoder_, so a byte run may be split across calls. Each
    // byte maps through Char on its own.
    if (singleByte_) {
        const qsizetype at = out.size();
        out.resize(at + size);
        QChar *d = out.data() + at;
        for (qsizetype i = 0; i < size; ++i)
            d[i] = QChar(Char(static_cast<unsigned char>(bytes[i])));
        return;
    }
    // Drops whatever an earlier call left behind, so each call decodes its bytes on their own.
    decoder_.resetState();
    QString s = decoder_.decode(QByteArrayView(bytes, size));
    // Turns SUB from the converter into U+FFFD, so undefined bytes come out the same as in the
    // table path.
    s.replace(QChar(u'\x1a'), QChar::ReplacementCharacter);
    out += s;
}
