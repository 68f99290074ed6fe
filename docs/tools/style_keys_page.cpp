// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Writes the style file page of the documentation: the hand-written page
// with its key table filled in from the styler's own table of keys, so that
// the page lists exactly the keys the styler reads, with the limits, the
// template values and the defaults of a fresh tag cloud that it uses.
//
// Usage: style_keys_page PAGE.md.in OUT.md
// The line "@STYLE_KEY_TABLE@" of PAGE.md.in is replaced by the table. The
// page's examples (blocks fenced as ~~~{.ini}) must use only keys the
// styler knows; a key it does not know fails the build.
#include "components/prmstyler/WordSwarmPrmKeys.h"
#include "components/prmstyler/WordSwarmPrmStyler.h"
#include "framework/controls/Form.h"
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

namespace {

QString CodecText(const TStyleKey &K)
{
    switch (K.Codec) {
    case TStyleCodec::Boolean:
        return QStringLiteral("Boolean");
    case TStyleCodec::Color:
        return QStringLiteral("colour");
    case TStyleCodec::Integer:
        return QStringLiteral("integer, %1 to %2").arg(K.Limits.Min).arg(K.Limits.Max);
    case TStyleCodec::Ordinal:
        return QStringLiteral("ordinal, %1 to %2").arg(K.Limits.Min).arg(K.Limits.Max);
    case TStyleCodec::Cursor:
        return QStringLiteral("cursor number");
    case TStyleCodec::FontName:
        return QStringLiteral("font name");
    case TStyleCodec::FontStyles:
        return QStringLiteral("style list");
    case TStyleCodec::ColorLevels:
    case TStyleCodec::CustomScale:
        break;
    }
    return QString();
}

// The control property a key stands for: "Font_Size" is Font.Size.
QString PropertyOf(const char *Key)
{
    return QString::fromLatin1(Key).replace(QLatin1Char('_'), QLatin1Char('.'));
}

// When a key with a condition is set. Every condition of the table must be
// named here, so that a new one cannot go undocumented.
QString ConditionOf(const TStyleKey &K)
{
    if (!K.When)
        return QString();
    const QString key = QString::fromLatin1(K.Key);
    if (key == QLatin1String("Color"))
        return QStringLiteral("only when ParentColor is false (after the style's own \"ParentColor\")");
    if (key.startsWith(QLatin1String("Font_")))
        return QStringLiteral("only when ParentFont is false (after the style's own \"ParentFont\")");
    if (key == QLatin1String("FixedColWidth"))
        return QStringLiteral("only when FixedColCount is below 1 (after the style's own \"FixedColCount\")");
    std::fprintf(stderr, "style_keys_page: the key %s has a condition this page does not describe\n", K.Key);
    std::exit(1);
}

QString Table()
{
    // The defaults: the look of a fresh tag cloud, written by StoreStyle.
    TForm form(nullptr);
    auto *cloud = new TWordSwarm(&form);
    auto *styler = new TWordSwarmPrmStyler(&form);
    styler->StoreStyle(cloud);
    TStrings *defaults = styler->Params();

    QString out;
    QTextStream s(&out);
    s << "| key | property | value | dimensional | template | default |\n";
    s << "|---|---|---|---|---|---|\n";
    for (const TStyleKey &k : StyleKeys()) {
        if (k.Codec == TStyleCodec::ColorLevels || k.Codec == TStyleCodec::CustomScale)
            continue;
        QString value = CodecText(k);
        const QString when = ConditionOf(k);
        if (!when.isEmpty())
            value += QStringLiteral("; ") + when;
        const QString def = defaults->Values(QString::fromLatin1(k.Key));
        s << "| `" << k.Key << "` | `" << PropertyOf(k.Key) << "` | " << value << " | "
          << (k.Dimensional ? "yes" : "no") << " | "
          << (k.Template
                  ? QStringLiteral("`%1=%2`").arg(QString::fromLatin1(k.Key), QString::fromUtf8(k.Template))
                  : QStringLiteral("(none)"))
          << " | "
          << (def.isEmpty() ? QStringLiteral("(empty)") : QStringLiteral("`") + def + QStringLiteral("`"))
          << " |\n";
    }
    return out;
}

// True when the styler reads Key: a key of the table, a numbered key of a
// colour level or a custom range, or the style's name.
bool KnownKey(const QString &Key)
{
    if (Key.compare(QLatin1String("_stylename"), Qt::CaseInsensitive) == 0)
        return true;
    for (const TStyleKey &k : StyleKeys())
        if (Key.compare(QLatin1String(k.Key), Qt::CaseInsensitive) == 0)
            return true;
    static const QRegularExpression numbered(
        QStringLiteral("^(Colors_[0-9]+_(Color|BackColor|FrameColor)|"
                       "CustomScale_[0-9]+_(ValueFrom|ValueTo|Font_Size|Color|BackColor|FrameColor))$"),
        QRegularExpression::CaseInsensitiveOption);
    return numbered.match(Key).hasMatch();
}

// The keys of the page's examples that the styler does not read.
QStringList UnknownExampleKeys(const QString &Page)
{
    QStringList unknown;
    bool inExample = false;
    for (const QString &line : Page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("~~~"))) {
            inExample = !inExample && line.contains(QLatin1String("{.ini}"));
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (inExample && eq > 0 && !KnownKey(line.left(eq)))
            unknown << line.left(eq);
    }
    return unknown;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: style_keys_page PAGE.md.in OUT.md\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "style_keys_page: cannot read %s\n", argv[1]);
        return 1;
    }
    QString page = QString::fromUtf8(in.readAll());
    const QString mark = QStringLiteral("@STYLE_KEY_TABLE@\n");
    if (!page.contains(mark)) {
        std::fprintf(stderr, "style_keys_page: %s has no line @STYLE_KEY_TABLE@\n", argv[1]);
        return 1;
    }
    const QStringList unknown = UnknownExampleKeys(page);
    if (!unknown.isEmpty()) {
        std::fprintf(stderr, "style_keys_page: the examples of %s use keys the styler does not read: %s\n",
                     argv[1], qPrintable(unknown.join(QStringLiteral(", "))));
        return 1;
    }
    page.replace(mark, Table());
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(page.toUtf8()) < 0) {
        std::fprintf(stderr, "style_keys_page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
