#include "report/qt/installed_fonts.h"

#include <array>

#include <QFontDatabase>
#include <QStringList>

namespace rys {

namespace {

enum Cut { Mincho, PMincho, Gothic, PGothic, CutCount };

struct Family {
    const char* ms;   // the face as Windows installs it
    const char* ipa;  // its IPA font
};
constexpr std::array<Family, CutCount> Families{{
    {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
}};

// The family installed for each cut, found on first use in the list of the
// installed families (QFontDatabase::hasFamily would look a missing family
// up as an alias, the very search this table spares).
const QString& Installed(Cut cut) {
    static const std::array<QString, CutCount> installed = [] {
        const QStringList families = QFontDatabase::families();
        std::array<QString, CutCount> found;
        for (int c = 0; c < CutCount; ++c) {
            const QString ms = QString::fromUtf8(Families[c].ms);
            found[c] = families.contains(ms, Qt::CaseInsensitive) ? ms : QString::fromUtf8(Families[c].ipa);
        }
        return found;
    }();
    return installed[cut];
}

} // namespace

QString InstalledFontFamily(std::string_view face) {
    const QString name = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())).trimmed();
    const bool mincho = name.contains(QStringLiteral("明朝"));
    const bool gothic = name.contains(QStringLiteral("ゴシック"));
    if (!name.startsWith(QStringLiteral("ＭＳ")) || (!mincho && !gothic)) return name;
    // "ＭＳＰ 明朝", "ＭＳ Ｐ明朝", "ＭＳ Ｐ 明朝": the proportional variants.
    const QString rest = name.mid(2).trimmed();
    const bool proportional = rest.startsWith(QStringLiteral("Ｐ")) || rest.startsWith(QStringLiteral("P"));
    if (gothic) return Installed(proportional ? PGothic : Gothic);
    return Installed(proportional ? PMincho : Mincho);
}

} // namespace rys
