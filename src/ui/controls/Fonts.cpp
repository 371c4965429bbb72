// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/Fonts.h"

#include <QStringList>

namespace wubi {

namespace {

// Each family comes first as a font with a single weight, so bold text is drawn
// from the same file: every extra CJK face a window touches costs a few
// megabytes of memory. The Noto CJK faces follow as fallbacks for machines
// without the AR PL and WenQuanYi fonts.
//
// 隶书 is drawn with WenQuanYi Zen Hei, the face the menus and 黑体 load
// anyway. Its only text is the 72-point banner; Qt fills text that large as
// outlines hinted at full size, which for a face without hinting instructions
// (AR PL UKai) runs FreeType's auto-hinter over a hundred sample characters:
// 3.7 MB of the font file resident for four glyphs.
QStringList installedFamilies(const QString &family, double points) {
    // 宋体 captions (15 pt and under) share the WenQuanYi face too: at that
    // size the serif shows little, and each distinct character drawn from a
    // second CJK file keeps another 64 KB of that file resident.
    if (family == QStringLiteral("宋体") && points <= 15.0)
        return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN"),
                QStringLiteral("Noto Sans CJK SC")};
    if (family == QStringLiteral("宋体"))
        return {QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                QStringLiteral("Noto Sans CJK SC")};
    if (family == QStringLiteral("黑体"))
        return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")};
    if (family == QStringLiteral("隶书"))
        return {QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UKai CN"),
                QStringLiteral("Noto Serif CJK SC")};
    // MS Sans Serif and anything else: a Latin sans, Chinese from a sans CJK face.
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Zen Hei"),
            QStringLiteral("Noto Sans CJK SC")};
}

bool isChineseFamily(const QString &family) {
    return family == QStringLiteral("宋体") || family == QStringLiteral("黑体") ||
           family == QStringLiteral("隶书");
}

} // namespace

QFont vbFont(const QString &family, double points, bool bold) {
    QFont font;
    font.setFamilies(installedFamilies(family, points));
    font.setPointSizeF(points);
    font.setBold(bold);
    // The AR PL faces carry no hinting instructions, so hinting them means
    // FreeType's auto-hinter, which first measures about a hundred sample
    // characters spread over the whole font file: some 2 MB of it mapped in
    // for each face. Chinese text looks the same unhinted (WenQuanYi is
    // configured unhinted by its package already).
    if (isChineseFamily(family)) {
        font.setHintingPreference(QFont::PreferNoHinting);
        // Han text needs no OpenType shaping, and HarfBuzz walks the large
        // lookup tables of these faces each time a changed text is laid out:
        // per key that costs more than drawing it.
        font.setStyleStrategy(QFont::PreferNoShaping);
    }
    return font;
}

} // namespace wubi
