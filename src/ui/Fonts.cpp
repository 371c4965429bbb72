/*
 * Turns a face name, point size and weight into a QFont. Each of three Chinese face names gets its
 * own ordered list of CJK families. Any other name gets a Latin sans followed by a CJK sans.
 */
#include "ui/Fonts.h"

#include <QStringList>

namespace wubi {

QFont vbFont(const QString &family, double points, bool bold) {
    QStringList families;
    if (family == QStringLiteral("宋体"))
        families = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                    QStringLiteral("Noto Sans CJK SC")};
    else if (family == QStringLiteral("黑体"))
        families = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    else if (family == QStringLiteral("隶书"))
        families = {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Noto Sans CJK SC")};
    else
        families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")};
    QFont font;
    // With a family list, Qt tries the families in order, so a glyph missing from an earlier face
    // is taken from a later one.
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace wubi
