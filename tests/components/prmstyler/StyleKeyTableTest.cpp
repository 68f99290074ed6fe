// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// The table of style keys: every key the table holds is applied to a
// control and captured back with the value the style gave it. A key added
// as a row of the table is covered here without a new case.
#include "PrmTestSupport.h"
#include "components/prmstyler/WordSwarmPrmKeys.h"
#include <algorithm>

namespace {

// The captured value of Key, or a null string when the list has no such line.
QString CapturedValue(const TStrings &List, const QString &Key)
{
    const QString prefix = Key + u'=';
    for (const QString &line : List.ToStringList())
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

// A value the key's codec reads and writes back unchanged, other than
// Current (the captured value of a fresh control).
QString OtherValue(const TStyleKey &K, const QString &Current)
{
    switch (K.Codec) {
    case TStyleCodec::Boolean:
        return Current == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    case TStyleCodec::Color:
        return StyleColorText(Current == StyleColorText(0x123456) ? 0x654321 : 0x123456);
    case TStyleCodec::Integer:
        // Above the current value: MaxFontSize is never below the font size.
        return QString::number(std::min(Current.toInt() + 3, K.Limits.Max));
    case TStyleCodec::Ordinal:
        return QString::number(Current.toInt() == K.Limits.Max ? K.Limits.Min : Current.toInt() + 1);
    case TStyleCodec::Cursor:
        return QString::number(Current.toInt() == crHandPoint ? crDefault : crHandPoint);
    case TStyleCodec::FontName:
        return QStringLiteral("DejaVu Serif");
    case TStyleCodec::FontStyles:
        return Current == QLatin1String("italic") ? QStringLiteral("bold") : QStringLiteral("italic");
    case TStyleCodec::ColorLevels:
    case TStyleCodec::CustomScale:
        break;
    }
    return QString();
}

} // namespace

class StyleKeyTableTest : public StylerFixture
{
};

TEST_F(StyleKeyTableTest, EveryKeyIsAppliedAndCapturedBack)
{
    Link({a});
    for (const TStyleKey &k : StyleKeys()) {
        if (std::holds_alternative<std::monostate>(k.Property))
            continue;
        const QString key = QString::fromLatin1(k.Key);
        SCOPED_TRACE(key.toStdString());
        // A fresh control each time, so that keys do not meet each other,
        // without a parent: no layout pass, which computes some settings
        // (FixedColWidth) itself, comes between applying and capturing.
        // Params are emptied first, as linking applies them.
        a->SetStyler(nullptr);
        delete a;
        styler->Params()->Clear();
        a = new TWordSwarm(form.get());
        Link({a});
        styler->StoreStyle(a);
        const QString current = CapturedValue(*styler->Params(), key);
        ASSERT_FALSE(current.isNull());
        const QString wanted = OtherValue(k, current);
        ASSERT_NE(wanted, current);

        // The key's own line first: the first line of a key wins, and the
        // colour and the font are the control's own unless the key says
        // otherwise.
        TStringList style;
        style.Add(key + u'=' + wanted);
        style.Add(QStringLiteral("ParentColor=0"));
        style.Add(QStringLiteral("ParentFont=0"));
        styler->SetParams(&style);
        styler->StoreStyle(a);
        EXPECT_EQ(CapturedValue(*styler->Params(), key), wanted);
    }
}
