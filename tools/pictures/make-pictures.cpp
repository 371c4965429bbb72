// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the program's artwork: the radical charts, key and keyboard pictures,
// the finger animation and the desktop icons (into DATA_DIR), and the splash,
// title and fingering keyboard pictures held with the windows (into ART_DIR).
// Deterministic: the same fonts give byte-identical files.
//
// usage: wubi-make-pictures DATA_DIR ART_DIR

#include "GifWriter.h"
#include "Radicals.h"
#include "base/ProgramTitle.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRawFont>
#ifdef WUBI_HAVE_SVG
#include <QSvgGenerator>
#endif
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace {

using pictures::KeyRadicals;

// Draws every picture the program ships with QPainter on fixed-size canvases and writes each one
// as JPEG, GIF or PNG. The whole set is drawn twice, at layout scale 1 and then 2 for the "@2x"
// files, and the icons are drawn afterwards at fixed pixel sizes. All text and radicals go through
// helpers that pin the font and fill glyph outlines. Missing glyphs, wrong radical counts and
// failed writes add to a shared failure count instead of stopping the run, so main still writes
// what it can and then returns 1. gScale must be set before canvas is called, since the pictures
// built on it take their resolution from it. Each GIF is read back and compared right after it is
// written.
const QString kSans = QStringLiteral("Noto Sans CJK SC");
const QString kSerif = QStringLiteral("Noto Serif CJK SC");
const QString kTitle = QString::fromUtf8(wubi::kProgramTitle.data());

// One colour per stroke zone: horizontal, vertical, left-falling, dot, turning.
struct ZoneColours {
    QColor strong;
    QColor light;
};
// Indexed by the zone digit from zoneOf, 1 to 5. Entry 0 is the neutral grey used for the Z key
// and the space bar, which belong to no zone. 'strong' is used for outlines and letters, 'light'
// for fills.
const ZoneColours kZones[6] = {
    {QColor(0x88, 0x88, 0x88), QColor(0xEE, 0xEE, 0xEE)},
    {QColor(0xC8, 0x3C, 0x32), QColor(0xFC, 0xE4, 0xE1)},
    {QColor(0xC7, 0x7C, 0x0E), QColor(0xFD, 0xEF, 0xD3)},
    {QColor(0x2E, 0x8B, 0x45), QColor(0xDF, 0xF2, 0xE3)},
    {QColor(0x24, 0x6F, 0xC4), QColor(0xDD, 0xEA, 0xFA)},
    {QColor(0x86, 0x4A, 0xB8), QColor(0xEE, 0xE3, 0xF8)},
};
// Uses the same indexing as kZones: the empty first entry keeps zone digit z pointing at its own
// name.
const QStringList kZoneNames = {"", "横区", "竖区", "撇区", "点区", "折区"};
const QColor kInk(0x1B, 0x2B, 0x4B);
const QColor kPaper(0xFF, 0xFF, 0xFF);

// Drawing continues after a failure; main turns any non-zero count into exit status 1.
int failures = 0;

void fail(const QString &what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    ++failures;
}

// Pixel sizes are rounded to whole pixels, so the 16.5 radical size in keyPictures becomes a
// 17-pixel font.
QFont font(const QString &family, qreal px, bool bold = false) {
    QFont f(family);
    f.setPixelSize(qRound(px));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    // No fallback to whatever else is installed, and no hinting, so the
    // output is the same on every machine with these fonts.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Reports each character above space that the resolved font cannot draw. With font merging off, no
// other font would supply it. The drawing itself still goes ahead.
void checkGlyphs(const QString &text, const QFont &f) {
    const QRawFont raw = QRawFont::fromFont(f);
    for (const uint c : text.toUcs4())
        if (c > ' ' && !raw.supportsCharacter(c))
            fail(QStringLiteral("%1 has no glyph for %2 (U+%3)")
                     .arg(f.family(), QString::fromUcs4(reinterpret_cast<const char32_t *>(&c), 1))
                     .arg(c, 4, 16, QLatin1Char('0')));
}

// Empty parts are skipped, so an empty `more` gives an empty list and doubled spaces add no
// entries.
QStringList radicalsOf(const char *list) {
    return QString::fromUtf8(list).split(' ', Qt::SkipEmptyParts);
}

// A key cap shows every radical of the key, also those without a chart cell.
QStringList capRadicals(const KeyRadicals &k) {
    // Chart radicals come first and the extras follow, each group in table order.
    return radicalsOf(k.radicals) + radicalsOf(k.more);
}

// The outline of a radical of em size `px`, its ink centred on `centre`. A
// cut radical ("具@t66") keeps the character's scale.
QPainterPath radicalPath(const QString &radical, QPointF centre, qreal px, bool bold = false) {
    const QFont f = font(kSans, px, bold);
    QString glyph = radical;
    QRectF keep(0, 0, 1, 1);
    // Parses a cut radical. "具@t74" gives glyph 具, side 't', part 0.74, and keep = (0, 0, 1, 0.74)
    // in em units. Any side letter other than t, b or l falls to the right-hand case. A '@' at
    // index 0 is not treated as a cut.
    if (const int at = radical.indexOf('@'); at > 0) {
        glyph = radical.left(at);
        const QChar side = radical.at(at + 1);
        const qreal part = radical.mid(at + 2).toDouble() / 100.0;
        if (side == 't')
            keep = QRectF(0, 0, 1, part);
        else if (side == 'b')
            keep = QRectF(0, 1 - part, 1, part);
        else if (side == 'l')
            keep = QRectF(0, 0, part, 1);
        else
            keep = QRectF(1 - part, 0, part, 1);
    }
    checkGlyphs(glyph, f);
    QPainterPath path;
    // Noto CJK's ideographic em box runs from 0.88 em above the baseline to
    // 0.12 em below it.
    path.addText(0, 0.88 * px, f, glyph);
    // Placing the baseline at 0.88 px puts the em box top at y 0, so the em-unit keep rectangle
    // scaled by px lines up with the glyph. At px 74, a t74 cut keeps y 0 to 54.76.
    const QRectF keepPx(keep.x() * px, keep.y() * px, keep.width() * px, keep.height() * px);
    // Uncut radicals skip the intersection and keep the whole outline.
    if (keep != QRectF(0, 0, 1, 1)) {
        QPainterPath clip;
        clip.addRect(keepPx);
        path = path.intersected(clip);
    }
    // Components such as 𧘇 or 灬 sit low in the em box, as inside a character;
    // shown alone they are centred by their ink, at the character's scale.
    return path.translated(centre - path.boundingRect().center());
}

// The outline is filled rather than drawn as text, so the result depends only on the glyph shapes.
// save/restore keeps the caller's pen and brush.
void drawRadical(QPainter &p, const QString &radical, QPointF centre, qreal px,
                 const QColor &colour, bool bold = false) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(radicalPath(radical, centre, px, bold));
    p.restore();
}

void drawText(QPainter &p, const QRectF &box, int flags, const QString &text, const QFont &f,
              const QColor &colour) {
    checkGlyphs(text, f);
    p.save();
    p.setFont(f);
    p.setPen(colour);
    p.drawText(box, flags, text);
    p.restore();
}

// Device pixels per pixel of the layout: 1 for the pictures as laid out, 2 for
// their "@2x" twins, which screens at scale 2 show instead of stretching these.
int gScale = 1;

// The image is w·gScale by h·gScale device pixels. The radical chart, 864 x 2432 in layout, is
// therefore 1728 x 4864 at scale 2. RGB32 has no alpha, so the fill is opaque.
QImage canvas(int w, int h, const QColor &fill = kPaper) {
    QImage img(w * gScale, h * gScale, QImage::Format_RGB32);
    // The painter then draws in layout pixels at the picture's resolution.
    img.setDevicePixelRatio(gScale);
    img.fill(fill);
    return img;
}

// Every picture painter starts here, so all of them share the same antialiasing hints.
void begin(QPainter &p, QImage &img) {
    p.begin(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// GIFs go through GifWriter as one-frame files. JPEG is saved at quality 92; other formats use
// Qt's default (-1). The printed size is in device pixels, so "@2x" files report twice the layout
// size.
void save(const QImage &img, const QString &path) {
    const bool jpeg = path.endsWith(".jpg");
    if (path.endsWith(".gif")) {
        if (!GifWriter::write(path, {img}))
            fail("cannot write " + path);
    } else if (!img.save(path, nullptr, jpeg ? 92 : -1)) {
        fail("cannot write " + path);
    }
    std::printf("%s %dx%d\n", qPrintable(path), img.width(), img.height());
}

// --- radical chart: 9 x 19 cells, one radical each, keys A..Y in order -----

QImage radicalChart(const std::array<KeyRadicals, 25> &keys) {
    // 9 x 19 gives 171 cells. 159 of them are filled in key order, leaving the last 12 blank. Cell
    // n sits at column n % 9 and row n / 9, so cell 10 lies at (96, 128).
    constexpr int cw = 96, ch = 128, cols = 9, rows = 19;
    QImage img = canvas(cw * cols, ch * rows);
    QPainter p;
    begin(p, img);
    int cell = 0;
    for (int k = 0; k < 25; ++k) {
        const QStringList list = radicalsOf(keys[k].radicals);
        // A mismatch is reported, but the loop below still draws as many radicals as both counts
        // allow. A short list therefore shifts later keys back, and the total check also fails.
        if (list.size() != pictures::kChartCells[k])
            fail(QStringLiteral("key %1 has %2 radicals for %3 cells")
                     .arg(keys[k].letter)
                     .arg(list.size())
                     .arg(pictures::kChartCells[k]));
        for (int j = 0; j < pictures::kChartCells[k] && j < list.size(); ++j, ++cell) {
            const QRectF r((cell % cols) * cw, (cell / cols) * ch, cw, ch);
            p.setPen(QPen(QColor(0xD5, 0xDD, 0xEA), 2));
            p.setBrush(QColor(0xFA, 0xFB, 0xFD));
            p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 10, 10);
            drawRadical(p, list[j], r.center(), 74, kInk);
        }
    }
    // This catches a shortfall summed over all keys, which the per-key check reports only key by
    // key.
    if (cell != 159)
        fail(QStringLiteral("chart fills %1 cells, not 159").arg(cell));
    return img;
}

// --- a key cap: letter, area code, key-name character, radicals -------------

struct CapStyle {
    qreal letterPx;
    qreal codePx;
    qreal namePx;
    qreal radicalPx;
    // Radicals per row before the list wraps to the next row.
    int perRow;
    qreal radius;
};

// Draws the letter top left, the area code top right, the key-name character centred below, and
// the radicals in centred rows in the space left. The colours come from zoneOf, so the area's tens
// digit must be 1 to 5 to index kZones.
void drawKeyCap(QPainter &p, const QRectF &r, const KeyRadicals &k, const CapStyle &s) {
    const ZoneColours &zone = kZones[pictures::zoneOf(k)];
    p.setPen(QPen(zone.strong, 2));
    p.setBrush(zone.light);
    p.drawRoundedRect(r, s.radius, s.radius);
    const QRectF inner = r.adjusted(4, 2, -4, -2);
    drawText(p, inner, Qt::AlignLeft | Qt::AlignTop, QString(QChar(k.letter)),
             font(kSans, s.letterPx, true), zone.strong);
    drawText(p, inner.adjusted(0, 2, -1, 0), Qt::AlignRight | Qt::AlignTop, QString::number(k.area),
             font(kSans, s.codePx), QColor(0x6B, 0x75, 0x86));
    // With keyPictures' style (letterPx 20, namePx 38) and a cap at top 4, nameY = 4 + 11 + 19 + 2
    // = 36, and the radicals start at top = 57.
    const qreal nameY = r.top() + s.letterPx * 0.55 + s.namePx * 0.5 + 2;
    drawRadical(p, QString::fromUtf8(k.keyName), QPointF(r.center().x(), nameY), s.namePx, kInk,
                true);
    const QStringList list = capRadicals(k);
    // Ceiling division: Q in the 86 table has 9 + 1 radicals, which with perRow 6 makes 2 rows.
    const int rows = int((list.size() + s.perRow - 1) / s.perRow);
    const qreal step = s.radicalPx * 1.08;
    const qreal top = nameY + s.namePx * 0.5 + 2;
    const qreal bottom = r.bottom() - 4;
    // Rows are squeezed when they do not fit; the horizontal step stays. In keyPictures, (112 −
    // 57) / 2 = 27.5 exceeds step 17.82, so rowStep stays 17.82.
    const qreal rowStep = qMin(step, (bottom - top) / qMax(rows, 1));
    for (int i = 0; i < list.size(); ++i) {
        const int row = i / s.perRow;
        // inRow is the number of radicals in this row. For 10 radicals the second row holds 4, so
        // i = 6 sits 1.5 steps left of centre and the short row stays centred.
        const int inRow = int(qMin<qsizetype>(s.perRow, list.size() - row * s.perRow));
        const qreal x = r.center().x() + ((i % s.perRow) - (inRow - 1) / 2.0) * step;
        const qreal y = top + rowStep * (row + 0.5);
        drawRadical(p, list[i], QPointF(x, y), s.radicalPx, QColor(0x33, 0x33, 0x33));
    }
}

// A 5 x 5 grid of 120-pixel cells. Key k sits at column k % 5 and row k / 5, in the tables' A to Y
// order, and each cap is inset 4 pixels.
QImage keyPictures(const std::array<KeyRadicals, 25> &keys) {
    constexpr int cell = 120;
    QImage img = canvas(cell * 5, cell * 5);
    QPainter p;
    begin(p, img);
    // In field order: letter 20, code 12, name 38, radical 16.5, 6 per row, corner radius 10.
    const CapStyle style{20, 12, 38, 16.5, 6, 10};
    for (int k = 0; k < 25; ++k) {
        const QRectF r((k % 5) * cell, (k / 5) * cell, cell, cell);
        drawKeyCap(p, r.adjusted(4, 4, -4, -4), keys[k], style);
    }
    return img;
}

// --- keyboard picture with all radicals ---------------------------------------

const char *const kRows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};

QImage keyboardChart(const std::array<KeyRadicals, 25> &keys, const QString &edition) {
    QImage img = canvas(632, 401, QColor(0xF4, 0xF6, 0xFA));
    QPainter p;
    begin(p, img);
    drawText(p, QRectF(12, 4, 300, 32), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("五笔字型键盘字根图 · %1").arg(edition), font(kSans, 17, true), kInk);
    // The legend is drawn right to left, 58 apart. Zone 5's box starts at 570 and zone 1's at 338,
    // clear of the 300-wide title box starting at 12.
    qreal x = 628;
    for (int z = 5; z >= 1; --z) {
        const QString name = kZoneNames[z];
        x -= 58;
        p.setPen(QPen(kZones[z].strong, 1.5));
        p.setBrush(kZones[z].light);
        p.drawRoundedRect(QRectF(x, 11, 54, 20), 4, 4);
        drawText(p, QRectF(x, 11, 54, 20), Qt::AlignCenter,
                 QStringLiteral("%1 %2").arg(z).arg(name), font(kSans, 12, true), kZones[z].strong);
    }
    const CapStyle style{13, 10, 24, 15, 3, 7};
    // Rows end above y 372: the practice window's "键盘图" button sits over the
    // picture's bottom-left corner (30..87, 376..401).
    constexpr qreal w = 59, gap = 3.5, h = 106, top = 42;
    // Stagger of the three rows. Keys within a row are w + gap = 62.5 apart.
    const qreal offsets[3] = {4, 20, 44};
    for (int row = 0; row < 3; ++row) {
        const QString letters = QString::fromLatin1(kRows[row]);
        for (int i = 0; i < letters.size(); ++i) {
            const QRectF r(offsets[row] + i * (w + gap), top + row * (h + gap), w, h);
            const char letter = letters[i].toLatin1();
            // Z has no table entry, since the tables hold A to Y. It gets the neutral grey and its
            // own label, which also keeps letter − 'A' below 25.
            if (letter == 'Z') {
                p.setPen(QPen(kZones[0].strong, 2));
                p.setBrush(kZones[0].light);
                p.drawRoundedRect(r, 7, 7);
                drawText(p, r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, "Z",
                         font(kSans, 13, true), kZones[0].strong);
                drawText(p, r, Qt::AlignCenter, QStringLiteral("学习键"), font(kSans, 12),
                         QColor(0x55, 0x55, 0x55));
                continue;
            }
            // Relies on the tables being in A to Y order, so that letter − 'A' finds the key's
            // entry.
            drawKeyCap(p, r, keys[letter - 'A'], style);
        }
    }
    // The space bar, where a short code ends.
    const qreal spaceLeft = offsets[2] + 7 * (w + gap) + 6;
    // spaceLeft = 44 + 7 · 62.5 + 6 = 487.5. The bar runs to x 626 and fills the bottom 30 pixels
    // of the Z row (y 337 to 367), right of M, which ends at 478.
    const QRectF space(spaceLeft, top + 2 * (h + gap) + h - 30, 632 - 6 - spaceLeft, 30);
    p.setPen(QPen(kZones[0].strong, 2));
    p.setBrush(QColor(0xFF, 0xFF, 0xFF));
    p.drawRoundedRect(space, 7, 7);
    drawText(p, space, Qt::AlignCenter, QStringLiteral("空格 = 简码结束"), font(kSans, 12),
             QColor(0x55, 0x55, 0x55));
    return img;
}

// --- fingering: keyboard picture and finger animation ----------------------

// 0..3 left little..index, 4..7 right index..little.
int fingerOf(char letter) {
    // Any letter not listed, P included, falls to the default and gets 7.
    switch (letter) {
    case 'Q':
    case 'A':
    case 'Z':
        return 0;
    case 'W':
    case 'S':
    case 'X':
        return 1;
    case 'E':
    case 'D':
    case 'C':
        return 2;
    case 'R':
    case 'T':
    case 'F':
    case 'G':
    case 'V':
    case 'B':
        return 3;
    case 'Y':
    case 'U':
    case 'H':
    case 'J':
    case 'N':
    case 'M':
        return 4;
    case 'I':
    case 'K':
        return 5;
    case 'O':
    case 'L':
        return 6;
    default:
        return 7; // P
    }
}
// Indexed by fingerOf. The little, ring and middle fingers share a colour with their mirror finger
// on the other hand; the two index fingers differ.
const QColor kFingerColours[8] = {QColor(0xE3, 0xD0, 0xF2), QColor(0xCF, 0xE2, 0xF6),
                                  QColor(0xD4, 0xEE, 0xD4), QColor(0xFD, 0xE8, 0xC2),
                                  QColor(0xFB, 0xD9, 0xC4), QColor(0xD4, 0xEE, 0xD4),
                                  QColor(0xCF, 0xE2, 0xF6), QColor(0xE3, 0xD0, 0xF2)};
// Same order as fingerOf's numbers.
const QStringList kFingerNames = {"左手小指", "左手无名指", "左手中指",   "左手食指",
                                  "右手食指", "右手中指",   "右手无名指", "右手小指"};

// The fingering window lays 25 x 33 pixel letter tiles on the picture; a
// key's face sits centred under its tile. Tiles: Q row from (70, 48), A row
// from (80, 88), Z row from (98, 128), 38 pixels apart.
QRectF tileRect(char letter) {
    // Finds the letter's row and column. 'K' is row 1, index 7, giving (80 + 7 · 38, 88) = (346,
    // 88). A letter outside the three rows gets an empty rectangle.
    for (int row = 0; row < 3; ++row) {
        const int i = int(QByteArray(kRows[row]).indexOf(letter));
        if (i >= 0) {
            const qreal x0[3] = {70, 80, 98};
            return QRectF(x0[row] + i * 38, 48 + row * 40, 25, 33);
        }
    }
    return {};
}

// With an empty label only the key body is drawn and no glyph check runs.
void drawKey(QPainter &p, const QRectF &r, const QString &label, const QColor &fill, qreal px,
             const QColor &text = QColor(0x3A, 0x44, 0x55)) {
    p.setPen(QPen(QColor(0x8C, 0x96, 0xA8), 1.2));
    p.setBrush(fill);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    if (!label.isEmpty())
        drawText(p, r, Qt::AlignCenter, label, font(kSans, px, true), text);
}

// Letter keys are centred on tileRect's tiles so the window's tiles land on their faces. The other
// keys are placed around them at fixed coordinates.
QImage fingeringKeyboard() {
    QImage img = canvas(566, 209, QColor(0xE6, 0xEA, 0xF0));
    QPainter p;
    begin(p, img);
    p.setPen(QPen(QColor(0xA9, 0xB2, 0xC2), 2));
    p.setBrush(QColor(0xD5, 0xDB, 0xE5));
    p.drawRoundedRect(QRectF(2, 2, 562, 205), 10, 10);
    const QColor plain(0xF7, 0xF8, 0xFA);
    constexpr qreal keyW = 34, keyH = 37, pitch = 38;
    // Number row above the letters, same pitch, half a key to the left of Q.
    const QString numbers = QStringLiteral("`1234567890-=");
    for (int i = 0; i < numbers.size(); ++i)
        drawKey(p, QRectF(10 + i * pitch, 6, keyW, keyH), numbers.mid(i, 1), plain, 12);
    // The backspace key takes what is left of the number row, from 10 + 13 · 38 = 504 to 556.
    drawKey(p, QRectF(10 + 13 * pitch, 6, 556 - (10 + 13 * pitch), keyH), "←", plain, 13);
    for (int row = 0; row < 3; ++row) {
        const QString letters = QString::fromLatin1(kRows[row]);
        qreal right = 0;
        for (int i = 0; i < letters.size(); ++i) {
            const char letter = letters[i].toLatin1();
            const QRectF tile = tileRect(letter);
            // The Q tile centre is 82.5, so its 34-wide key spans 65.5 to 99.5.
            const QRectF key(tile.center().x() - keyW / 2, tile.center().y() - keyH / 2, keyW,
                             keyH);
            drawKey(p, key, QString(QChar(letter)), kFingerColours[fingerOf(letter)], 15);
            // F and J get the bar that marks the home keys.
            if (letter == 'F' || letter == 'J') {
                p.setPen(QPen(QColor(0x55, 0x5F, 0x70), 2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(key.center().x() - 5, key.bottom() - 6),
                           QPointF(key.center().x() + 5, key.bottom() - 6));
            }
            right = key.right();
        }
        // The row's top edge and its left key come from the first letter's tile. For the Q row,
        // firstLeft is 65.5, so Tab is 51.5 wide.
        const qreal top = tileRect(kRows[row][0]).center().y() - keyH / 2;
        const QStringList left = {"Tab", "Caps", "Shift"};
        const qreal firstLeft = tileRect(kRows[row][0]).center().x() - keyW / 2;
        drawKey(p, QRectF(10, top, firstLeft - 4 - 10, keyH), left[row], plain, 11);
        const QStringList punct[3] = {{"[", "]", "\\"}, {";", "'"}, {",", ".", "/"}};
        // Punctuation follows the last letter. In the Q row, P ends at 441.5, so keys go at 445.5,
        // 483.5 and 521.5, and x ends at 559.5, past 552, so no final key is drawn. In the A row,
        // Enter runs from 493.5 and is 62.5 wide.
        qreal x = right + 4;
        for (const QString &s : punct[row]) {
            drawKey(p, QRectF(x, top, keyW, keyH), s, plain, 13);
            x += pitch;
        }
        const QStringList last = {"", "Enter", "Shift"};
        if (x < 552)
            drawKey(p, QRectF(x, top, 556 - x, keyH), last[row], plain, 11);
    }
    // The bottom row has fixed positions and does not depend on the tiles.
    const qreal bottomTop = 168;
    drawKey(p, QRectF(10, bottomTop, 52, keyH), "Ctrl", plain, 11);
    drawKey(p, QRectF(66, bottomTop, 44, keyH), "Alt", plain, 11);
    drawKey(p, QRectF(114, bottomTop, 300, keyH), "", QColor(0xFA, 0xFA, 0xFA), 11);
    drawKey(p, QRectF(418, bottomTop, 44, keyH), "Alt", plain, 11);
    drawKey(p, QRectF(466, bottomTop, 90, keyH), "Ctrl", plain, 11);
    return img;
}

// Finger animation: frame 0 resting hands, frame n (1..26) the finger for
// letter n marked and its key lit.
QImage fingerFrame(int frame) {
    // Frame 0 marks nothing; frame n targets letter 'A' + n − 1, so frame 26 targets Z.
    constexpr int W = 569, H = 401;
    QImage img = canvas(W, H, QColor(0xF4, 0xF6, 0xFA));
    QPainter p;
    begin(p, img);
    // A target of 0 makes every `target &&` test below false, so no finger is marked and the
    // resting caption is used.
    const char target = frame > 0 ? char('A' + frame - 1) : 0;
    constexpr qreal key = 44, pitch = 48;
    // Row starts of a 48-pixel grid of 44-pixel keys, separate from the fingering window's layout.
    const qreal x0[3] = {44, 56, 80};
    auto keyRect = [&](char letter) -> QRectF {
        for (int row = 0; row < 3; ++row) {
            const int i = int(QByteArray(kRows[row]).indexOf(letter));
            if (i >= 0)
                return QRectF(x0[row] + i * pitch, 16 + row * pitch, key, key);
        }
        return {};
    };
    for (int row = 0; row < 3; ++row)
        for (const char letter : QByteArray(kRows[row])) {
            const bool lit = letter == target;
            drawKey(p, keyRect(letter), QString(QChar(letter)),
                    lit ? QColor(0xFF, 0xD2, 0x3F) : kFingerColours[fingerOf(letter)], 18,
                    lit ? QColor(0xB0, 0x1E, 0x1E) : QColor(0x3A, 0x44, 0x55));
            if (lit) {
                p.setPen(QPen(QColor(0xE5, 0x3E, 0x3E), 3));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(keyRect(letter).adjusted(-1, -1, 1, 1), 5, 5);
            }
        }
    // ';' is not in kRows, so it is drawn one pitch right of L and is never lit.
    drawKey(p, keyRect('L').translated(pitch, 0), ";", QColor(0xF7, 0xF8, 0xFA), 18);
    drawKey(p, QRectF(150, 16 + 3 * pitch, 250, 34), "", QColor(0xFA, 0xFA, 0xFA), 12);

    // Hands: a palm with fingers as rounded strokes from it to a key, filled
    // and outlined as one shape; the marked finger lies on top in red.
    const char home[8] = {'A', 'S', 'D', 'F', 'J', 'K', 'L', ';'};
    const QColor skin(0xF3, 0xC9, 0xA5), skinEdge(0xC9, 0x8E, 0x6A);
    const QColor marked(0xE5, 0x3E, 0x3E), markedEdge(0x9E, 0x1C, 0x1C);
    // ';' needs its own case because keyRect gives an empty rectangle for anything outside kRows.
    auto homeCentre = [&](int f) {
        if (home[f] == ';')
            return keyRect('L').center() + QPointF(pitch, 0);
        return keyRect(home[f]).center();
    };
    // Turns a segment into a filled outline with round ends, so it can be united with the palm
    // into one shape.
    auto limb = [](QPointF from, QPointF to, qreal width) {
        QPainterPath line(from);
        line.lineTo(to);
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(Qt::RoundCap);
        return stroker.createStroke(line);
    };
    for (int hand = 0; hand < 2; ++hand) {
        // The left palm starts 8 right of A's centre (78), at 86, and spans to F's centre plus 8,
        // which is 152 wide. The right palm starts 14 left of J's centre (366) and reaches ';' at
        // 510, also 152 wide.
        const qreal palmX = hand == 0 ? homeCentre(0).x() + 8 : homeCentre(4).x() - 14;
        const QRectF palmBox(palmX, 236,
                             homeCentre(hand * 4 + 3).x() - homeCentre(hand * 4).x() + 8, 104);
        QPainterPath palm;
        palm.addRoundedRect(palmBox, 40, 40);
        QPainterPath shape = palm;
        // Thumb towards the space bar.
        const QPointF thumbBase(hand == 0 ? palmBox.right() - 14 : palmBox.left() + 14, 262);
        const QPointF thumbTip(hand == 0 ? 252 : 298, 212);
        shape = shape.united(limb(thumbBase, thumbTip, 26));
        QPainterPath markedFinger;
        QList<QPointF> nails;
        QPointF markedNail;
        for (int i = 0; i < 4; ++i) {
            const int f = hand * 4 + i;
            // Only the finger that fingerOf gives for the target moves. All other fingers,
            // including the whole other hand, stay on their home keys.
            const bool active = target && fingerOf(target) == f;
            // The tip rests on the lower half of the key, leaving its letter readable.
            const QPointF tip =
                (active ? keyRect(target).center() : homeCentre(f)) + QPointF(0, 19);
            // Bases are spread evenly across the palm, inset 14 pixels on each side: (152 − 28) /
            // 3 ≈ 41.3 apart.
            const QPointF base(palmBox.left() + 14 + i * (palmBox.width() - 28) / 3.0,
                               palmBox.top() + 16);
            // The two little fingers are drawn narrower than the rest.
            const qreal width = (f == 0 || f == 7) ? 18 : 22;
            if (active) {
                // The marked finger stays out of the skin union and is clipped at the palm. It is
                // drawn after the skin, so it lies on top without hiding the palm.
                markedFinger = limb(base, tip, width).subtracted(palm);
                markedNail = tip;
            } else {
                shape = shape.united(limb(base, tip, width));
                nails.append(tip);
            }
        }
        p.setPen(QPen(skinEdge, 2.5));
        p.setBrush(skin);
        // simplified merges the overlapping palm, thumb and finger outlines so one edge goes round
        // the whole hand.
        p.drawPath(shape.simplified());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFB, 0xE3, 0xD2));
        for (const QPointF &tip : nails)
            p.drawEllipse(tip + QPointF(0, 1), 5.5, 6.5);
        if (!markedFinger.isEmpty()) {
            p.setPen(QPen(markedEdge, 2.5));
            p.setBrush(marked);
            p.drawPath(markedFinger);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xF8, 0x9B, 0x9B));
            p.drawEllipse(markedNail + QPointF(0, 1), 5.5, 6.5);
        }
    }
    // Caption
    const QRectF caption(0, 354, W, 40);
    // The caption names the key and the finger that fingerFrame moved.
    if (target) {
        drawText(p, caption, Qt::AlignCenter,
                 QStringLiteral("%1 键：%2").arg(QChar(target)).arg(kFingerNames[fingerOf(target)]),
                 font(kSans, 22, true), QColor(0xB0, 0x1E, 0x1E));
    } else {
        drawText(p, caption, Qt::AlignCenter, QStringLiteral("双手放在基准键上：A S D F　J K L ;"),
                 font(kSans, 20, true), kInk);
    }
    return img;
}

// --- splash, title, icon -----------------------------------------------------

void drawMiniKey(QPainter &p, const QRectF &r, const QString &radical, int zone) {
    // Corner radius and glyph size scale with the key width: 0.16 and 0.62 of it.
    p.setPen(QPen(kZones[zone].strong, 2));
    p.setBrush(kZones[zone].light);
    p.drawRoundedRect(r, r.width() * 0.16, r.width() * 0.16);
    drawRadical(p, radical, r.center(), r.width() * 0.62, kInk, true);
}

QImage splash() {
    QImage img = canvas(500, 315);
    QPainter p;
    begin(p, img);
    QLinearGradient sky(0, 0, 500, 315);
    sky.setColorAt(0, QColor(0x12, 0x3A, 0x6B));
    sky.setColorAt(1, QColor(0x1F, 0x7A, 0x8C));
    p.fillRect(QRect(0, 0, 500, 315), sky);
    // Faint large radicals in the background.
    const QStringList back = {"王", "土", "大", "木", "工"};
    for (int i = 0; i < back.size(); ++i)
        drawRadical(p, back[i], QPointF(60 + i * 95, 62), 92, QColor(255, 255, 255, 22), true);
    drawText(p, QRectF(0, 96, 500, 64), Qt::AlignCenter, kTitle, font(kSerif, 40, true),
             QColor(0xFF, 0xFF, 0xFF));
    drawText(p, QRectF(0, 156, 500, 30), Qt::AlignCenter,
             QStringLiteral("五笔字型 86版 · 98版　十天速成"), font(kSans, 17),
             QColor(0xD8, 0xEC, 0xF5));
    const QStringList row = {"金", "人", "月", "白", "禾", "言", "立", "水", "火", "之"};
    // These digits match the zone digit of each character's key in the tables. 金 to 禾 sit on Q, W,
    // E, R and T (areas 31 to 35), and 言 to 之 on Y, U, I, O and P (41 to 45).
    const int zones[] = {3, 3, 3, 3, 3, 4, 4, 4, 4, 4};
    // Ten keys 41.5 apart span x 47 to 456.5.
    for (int i = 0; i < row.size(); ++i)
        drawMiniKey(p, QRectF(47 + i * 41.5, 214, 36, 36), row[i], zones[i]);
    drawText(p, QRectF(0, 270, 490, 36), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("正在启动……"), font(kSans, 13), QColor(0xD8, 0xEC, 0xF5));
    return img;
}

QImage title() {
    QImage img = canvas(470, 48);
    QPainter p;
    begin(p, img);
    QLinearGradient band(0, 0, 470, 0);
    band.setColorAt(0, QColor(0x12, 0x3A, 0x6B));
    band.setColorAt(1, QColor(0x1F, 0x7A, 0x8C));
    p.fillRect(QRect(0, 0, 470, 48), band);
    drawMiniKey(p, QRectF(8, 8, 32, 32), QStringLiteral("五"), 1);
    drawText(p, QRectF(50, 0, 420, 48), Qt::AlignLeft | Qt::AlignVCenter, kTitle,
             font(kSerif, 27, true), QColor(0xFF, 0xFF, 0xFF));
    return img;
}

// The frame's and the desktop entry's icon, drawn on a 256 grid. Below 48
// pixels the small 笔 key would be a smudge, so the small sizes show 五 alone.
void paintIcon(QPainter &p, bool small) {
    // Drawn in a 256-unit grid; the caller scales the painter to the target size.
    QLinearGradient face(0, 0, 256, 256);
    face.setColorAt(0, QColor(0x1A, 0x4E, 0x8A));
    face.setColorAt(1, QColor(0x1F, 0x8A, 0x96));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawRoundedRect(QRectF(24, 24, 208, 208), 36, 36);
    // At small sizes 五 is drawn alone and larger, and the corner key is left out.
    if (small) {
        drawRadical(p, QStringLiteral("五"), QPointF(128, 128), 200, QColor(0xFF, 0xFF, 0xFF),
                    true);
        return;
    }
    drawRadical(p, QStringLiteral("五"), QPointF(128, 124), 168, QColor(0xFF, 0xFF, 0xFF), true);
    // The corner key uses zone 1's strong colour.
    p.setBrush(kZones[1].strong);
    p.drawRoundedRect(QRectF(168, 168, 64, 64), 14, 14);
    drawRadical(p, QStringLiteral("笔"), QPointF(200, 200), 46, QColor(0xFF, 0xFF, 0xFF), true);
}

QImage icon(int size) {
    // Uses its own ARGB image rather than canvas, so gScale does not apply and the area outside
    // the rounded face stays transparent. The scale factor is size / 256, for example 0.5 at 128.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p;
    begin(p, img);
    p.scale(size / 256.0, size / 256.0);
    // Only 16 and 32 take the small drawing; 48 is not below 48.
    paintIcon(p, size < 48);
    return img;
}

#ifdef WUBI_HAVE_SVG
// The scalable icon: the same drawing, glyphs already turned into paths, so the
// file needs no font on the machine that shows it.
void saveSvgIcon(const QString &path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("wubi-tutor"));
    // The glyphs reach the generator as filled paths through drawRadical, not as text.
    QPainter p(&svg);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, false);
    // Writing problems surface when the painter ends, so that result is checked.
    if (!p.end())
        fail("cannot write " + path);
    std::printf("%s scalable\n", qPrintable(path));
}
#endif

// The GIF writer is ours, so every GIF is read back and compared.
void checkGif(const QString &path, const QList<QImage> &frames) {
    // Frames are read back in order. Each one is compared with the source frame mapped to the
    // palette GifWriter derives from all frames. Both sides are converted to RGB32, so a format
    // difference alone cannot cause a mismatch.
    QImageReader reader(path);
    const QList<QRgb> pal = GifWriter::palette(frames);
    for (int i = 0; i < frames.size(); ++i) {
        const QImage got = reader.read().convertToFormat(QImage::Format_RGB32);
        const QImage want =
            GifWriter::toIndexed(frames[i], pal).convertToFormat(QImage::Format_RGB32);
        if (got != want)
            fail(QStringLiteral("%1: frame %2 reads back differently").arg(path).arg(i));
    }
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, apart from status 1 for drawing or writing failures.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR ART_DIR\n", argv[0]);
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString art = QString::fromLocal8Bit(argv[2]);
    // Both output directories are created up front, including missing parents.
    QDir().mkpath(data);
    QDir().mkpath(art);

    // gScale is set before any picture of the pass is drawn, since canvas reads it.
    for (const int scale : {1, 2}) {
        gScale = scale;
        // The suffix is empty at scale 1 and "@2x" at scale 2, inserted just before the extension.
        const QString at = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
        save(radicalChart(pictures::kRadicals86), data + "/zg86" + at + ".jpg");
        save(radicalChart(pictures::kRadicals98), data + "/zg98" + at + ".jpg");
        // Each edition pairs its table with the name used in file names and in the keyboard
        // picture's heading.
        for (const auto &[keys, name] : {std::pair{&pictures::kRadicals86, QStringLiteral("86")},
                                         std::pair{&pictures::kRadicals98, QStringLiteral("98")}}) {
            const QImage go = keyPictures(*keys);
            save(go, data + "/zggo" + name + at + ".gif");
            checkGif(data + "/zggo" + name + at + ".gif", {go});
            const QImage zo = keyboardChart(*keys, name + QStringLiteral("版"));
            save(zo, data + "/zgzo" + name + at + ".gif");
            checkGif(data + "/zgzo" + name + at + ".gif", {zo});
        }
        QList<QImage> frames;
        // 27 frames: resting hands, then A to Z.
        for (int f = 0; f <= 26; ++f)
            frames.append(fingerFrame(f));
        const QString movie = data + "/zf" + at + ".gif";
        if (!GifWriter::write(movie, frames, 60))
            fail("cannot write " + movie);
        checkGif(movie, frames);
        std::printf("%s %d frames\n", qPrintable(movie), int(frames.size()));

        save(splash(), art + "/splash" + at + ".png");
        save(title(), art + "/title" + at + ".png");
        save(fingeringKeyboard(), art + "/keyboard" + at + ".png");
    }
    // gScale goes back to 1 after the loop; the icons below are drawn at their own fixed pixel
    // sizes.
    gScale = 1;
    // 128 pixels is also the window's icon; the other sizes are for the icon theme.
    QDir().mkpath(data + "/desktop/icons");
    // The 128-pixel icon lies directly in the desktop folder; the others lie in its icons
    // subfolder.
    save(icon(128), data + "/desktop/wubi-tutor.png");
    for (int size : {16, 32, 48, 64, 256})
        save(icon(size), data + QStringLiteral("/desktop/icons/wubi-tutor-%1.png").arg(size));
#ifdef WUBI_HAVE_SVG
    saveSvgIcon(data + "/desktop/icons/wubi-tutor.svg");
#endif
    // Exits with 1 if any check or write reported a failure.
    return failures == 0 ? 0 : 1;
}
