// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/ImageStrip.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMovie>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

using namespace wubi;

namespace {

// Each cell of a columns x rows grid filled with its own colour, so a cell
// taken from the wrong place shows.
QColor cellColour(int n) {
    // The three channels move differently with n, and for the cells 0 to 170 used by the 9 x 19
    // charts red alone (40 + n) differs from cell to cell; cell 10, for example, is (50, 245,
    // 114), since 10 * 37 = 370 and 370 % 256 = 114.
    return QColor::fromRgb(40 + n, 255 - n, (n * 37) % 256);
}

// Cells go row by row: cell n sits at column n % columns and row n / columns, so in a 9-column
// grid cell 10 starts at (cellW, cellH); the picture is exactly columns*cellW by rows*cellH, so it
// divides evenly.
QImage numberedGrid(int columns, int rows, int cellW, int cellH) {
    QImage img(columns * cellW, rows * cellH, QImage::Format_RGB32);
    QPainter p(&img);
    for (int n = 0; n < columns * rows; ++n)
        p.fillRect((n % columns) * cellW, (n / columns) * cellH, cellW, cellH, cellColour(n));
    return img;
}

// The folder comes from the WUBI_APP_DIR environment variable; when that is unset the variable
// reads as empty and the path becomes "/" followed by the name.
QString appFile(const char *name) {
    return qEnvironmentVariable("WUBI_APP_DIR") + "/" + QString::fromLatin1(name);
}

// Share of pixels noticeably darker than white.
double inkShare(const QImage &cell) {
    // Converting first lets qGray read palette, alpha and direct pictures alike; a pixel counts as
    // ink when its grey level is below 160.
    const QImage img = cell.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            dark += qGray(img.pixel(x, y)) < 160;
    // A fraction from 0 to 1 of the cell's pixels, so the checks below hold whatever the cell
    // size.
    return double(dark) / (img.width() * img.height());
}

} // namespace

// Covers how ImageStrip cuts a columns x rows picture into cells, empties itself on a failed read,
// defers a named read, stores pictures compactly, and what the application's own pictures found
// through WUBI_APP_DIR must hold.
class ImageStripTest : public QObject {
    Q_OBJECT

private slots:
    // Cell n of the 9 x 19 grid of 96 x 128 cells starts at x = (n % 9) * 96, y = (n / 9) * 128:
    // 158 = 17 * 9 + 5 gives column 5, row 17. The grid holds 171 cells, 0 to 170, so 171 and -1
    // must give an empty rect.
    void cellRect_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("first") << 0 << QRect(0, 0, 96, 128);
        QTest::newRow("end of the first row") << 8 << QRect(768, 0, 96, 128);
        QTest::newRow("start of the second row") << 9 << QRect(0, 128, 96, 128);
        QTest::newRow("last radical") << 158 << QRect(5 * 96, 17 * 128, 96, 128);
        QTest::newRow("last cell") << 170 << QRect(8 * 96, 18 * 128, 96, 128);
        QTest::newRow("past the grid") << 171 << QRect();
        QTest::newRow("negative") << -1 << QRect();
    }

    void cellRect() {
        QFETCH(int, n);
        QFETCH(QRect, rect);
        // Each row writes its own chart into a fresh temporary folder, which is removed when dir
        // goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath("chart.png");
        QVERIFY(numberedGrid(9, 19, 96, 128).save(path));
        ImageStrip strip(9, 19);
        QVERIFY(strip.load(path));
        QCOMPARE(strip.cellRect(n), rect);
        const QPixmap cell = strip.cell(n);
        // An empty rect must go with a null pixmap and a real rect with a cell of that size; pixel
        // (10, 10) lies inside every 96 x 128 cell and shows the cell came from the right place.
        QCOMPARE(cell.isNull(), rect.isEmpty());
        if (!cell.isNull()) {
            QCOMPARE(cell.size(), rect.size());
            QCOMPARE(cell.toImage().pixelColor(10, 10), cellColour(n));
        }
    }

    // Left-over pixels at the edges belong to no cell.
    void unevenPictureCutsWholeCells() {
        QTemporaryDir dir;
        const QString path = dir.filePath("keys.png");
        // The 100 x 150 grid is widened to 103 x 152, and copy() fills the area outside the source
        // with zero. That leaves 103 / 5 = 20 remainder 3 and 152 / 5 = 30 remainder 2, so cells
        // stay 20 x 30.
        QImage img = numberedGrid(5, 5, 20, 30).copy(0, 0, 103, 152);
        QVERIFY(img.save(path));
        ImageStrip strip(5, 5);
        QVERIFY(strip.load(path));
        // Cell 24 is column 4, row 4, and (19, 29) is its last pixel, which must still be cell
        // 24's colour and not the padding beyond it.
        QCOMPARE(strip.cellRect(24), QRect(80, 120, 20, 30));
        QCOMPARE(strip.cell(24).toImage().pixelColor(19, 29), cellColour(24));
    }

    // Each row makes the bad path differently: no file at all, a file of bytes that no picture
    // reader accepts, a picture header that stops early, or a folder under the picture's name.
    void unreadablePictureGivesAnEmptyStrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("isFolder");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("not a picture") << QByteArray("GIF89a but not really") << false;
        QTest::newRow("truncated jpeg") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10) << false;
        QTest::newRow("a folder") << QByteArray() << true;
    }

    void unreadablePictureGivesAnEmptyStrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, isFolder);
        QTemporaryDir dir;
        const QString good = dir.filePath("good.png");
        // Loading a good picture first lets the test see a failed load drop what the strip already
        // held instead of keeping it.
        QVERIFY(numberedGrid(9, 19, 4, 4).save(good));
        const QString bad = dir.filePath("zg86.jpg");
        // The "missing" row has no bytes and is no folder, so nothing is written and the path does
        // not exist.
        if (isFolder) {
            QVERIFY(QDir(dir.path()).mkdir("zg86.jpg"));
        } else if (!bytes.isEmpty()) {
            QFile f(bad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        ImageStrip strip(9, 19);
        QVERIFY(strip.load(good));
        QVERIFY(!strip.load(bad)); // replaces the picture it held
        QVERIFY(strip.isNull());
        QVERIFY(strip.cellRect(0).isEmpty());
        QVERIFY(strip.cell(0).isNull());
        // Cell 170 is inside the 9 x 19 grid, so even in-range cells are empty once the strip is
        // null.
        QVERIFY(strip.cell(170).isNull());
    }

    // Named at the window's opening, read at the first cell asked for: the
    // file is written only after it is named, so an early read would find none.
    void namedPictureIsReadAtTheFirstCell() {
        // The path names a file that does not exist yet when loadOnFirstUse is called.
        QTemporaryDir dir;
        const QString path = dir.filePath("zg86.jpg");
        ImageStrip strip(9, 19);
        QVERIFY(strip.load(appFile("zggo86.gif")));
        strip.loadOnFirstUse(path);
        QVERIFY(strip.isNull()); // what it held is dropped at once
        // PNG data under a .jpg name, so this also needs the read to go by content rather than
        // extension.
        QVERIFY(numberedGrid(9, 19, 4, 4).save(path, "PNG"));
        // Cell 10 of a 9-column grid of 4 x 4 cells is column 1, row 1; pixel (1, 1) lies inside
        // it.
        QCOMPARE(strip.cell(10).toImage().pixelColor(1, 1), cellColour(10));
        QVERIFY(!strip.isNull());

        // Named again, another picture: the new one is what cells show.
        const QString other = dir.filePath("zg98.jpg");
        // 36 x 76 is 9 x 19 cells of 4 x 4, so cell 10 exists and is black throughout.
        QImage plain(36, 76, QImage::Format_RGB32);
        plain.fill(Qt::black);
        QVERIFY(plain.save(other, "PNG"));
        strip.loadOnFirstUse(other);
        QCOMPARE(strip.cell(10).toImage().pixelColor(1, 1), QColor(Qt::black));

        // A missing picture gives empty cells, as load() does.
        strip.loadOnFirstUse(dir.filePath("missing.gif"));
        // With the strip's columns and rows left unchanged, only the unreadable file makes cell 0
        // empty.
        QVERIFY(strip.cell(0).isNull());
        QVERIFY(strip.isNull());
    }

    void pictureUnderTheWrongExtensionLoads() {
        QTemporaryDir dir;
        const QString path = dir.filePath("zggo86.gif");
        // Cell 7 of the 5 x 5 grid is column 2, row 1; the picture is PNG data under a .gif name.
        QVERIFY(numberedGrid(5, 5, 8, 8).save(path, "PNG"));
        ImageStrip strip(5, 5);
        QVERIFY(strip.load(path));
        QCOMPARE(strip.cell(7).toImage().pixelColor(1, 1), cellColour(7));
    }

    // Held with one byte a pixel: exactly when the picture has at most 256
    // colours (transparency included), and close to it when it has more.
    void pictureIsHeldCompactly_data() {
        // Each row gives a picture, the format compact() must return for it, and the largest
        // channel difference allowed after the round trip.
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<QImage::Format>("held");
        QTest::addColumn<int>("maxError"); // per channel
        // A 16 x 16 grid of 3 x 3 cells, 48 x 48 pixels, which must come back in the palette form
        // with no channel off.
        QTest::newRow("256 colours") << numberedGrid(16, 16, 3, 3) << QImage::Format_Indexed8 << 0;
        QImage keys = numberedGrid(5, 5, 8, 8).convertToFormat(QImage::Format_ARGB32);
        // Fill replaces every pixel the grid drew, so only its 40 x 40 size is used: the picture
        // holds one fully transparent colour and one opaque blue, and still takes the palette form
        // exactly.
        keys.fill(Qt::transparent);
        QPainter(&keys).fillRect(8, 8, 16, 8, QColor(0x20, 0x40, 0x80));
        QTest::newRow("transparent ground") << keys << QImage::Format_Indexed8 << 0;
        // Red and green run across the 300 columns and blue steps by 6 over the 40 rows, giving
        // well over 256 colours; the palette form is still expected, off by at most 12 in any
        // channel.
        QImage ramp(300, 40, QImage::Format_RGB32);
        for (int x = 0; x < ramp.width(); ++x)
            for (int y = 0; y < ramp.height(); ++y)
                ramp.setPixel(x, y, qRgb(x * 255 / 299, 255 - x * 255 / 299, y * 6));
        QTest::newRow("colour ramp") << ramp << QImage::Format_Indexed8 << 12;
        // Alpha runs from 0 to 255 across the columns, so edges are partly transparent; the row
        // expects compact() to keep 32-bit ARGB, exactly.
        QImage soft(300, 4, QImage::Format_ARGB32);
        for (int x = 0; x < soft.width(); ++x)
            for (int y = 0; y < soft.height(); ++y)
                soft.setPixel(x, y, qRgba(x % 256, y * 60, 9, x * 255 / 299));
        QTest::newRow("many colours, soft edges") << soft << QImage::Format_ARGB32 << 0;
    }

    void pictureIsHeldCompactly() {
        QFETCH(QImage, picture);
        QFETCH(QImage::Format, held);
        QFETCH(int, maxError);
        const QImage compact = ImageStrip::compact(picture);
        QCOMPARE(compact.format(), held);
        QCOMPARE(compact.size(), picture.size());
        // Both sides are converted to ARGB32 so a palette picture and a direct one compare channel
        // by channel, alpha included.
        const QImage a = picture.convertToFormat(QImage::Format_ARGB32);
        const QImage b = compact.convertToFormat(QImage::Format_ARGB32);
        // worst becomes the single largest difference in any channel of any pixel.
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            }
        QVERIFY2(worst <= maxError, qPrintable(QStringLiteral("off by %1").arg(worst)));
    }

    // Cells wider than the longest run or literal stretch the coding holds, in
    // both the palette form and the 32-bit form, come back pixel for pixel.
    void wideCellsComeBackExactly_data() {
        QTest::addColumn<bool>("softEdges");
        QTest::newRow("palette") << false;
        QTest::newRow("32-bit") << true;
    }

    void wideCellsComeBackExactly() {
        QFETCH(bool, softEdges);
        // A 600 x 40 picture cut by ImageStrip(2, 1) into two 300-wide cells. In the left cell x /
        // 200 is 0 up to x = 199 and 1 after, giving v = 0 then 90 in two long runs; in the right
        // cell v changes with every step of x.
        QImage img(600, 40, QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // Left half: long even runs; right half: no two neighbours alike.
                const int v = x < 300 ? (x / 200) * 90 : (x * 7 + y * 13) % 256;
                // With softEdges alpha is 1 + x % 255, from 1 to 255, so no pixel is fully
                // transparent; otherwise every pixel is opaque.
                img.setPixel(x, y, qRgba(v, 255 - v, 0, softEdges ? 1 + x % 255 : 255));
            }
        // The opaque picture must take the palette form and the one with graded alpha the 32-bit
        // form, so each data row covers one of them.
        QCOMPARE(ImageStrip::compact(img).format(),
                 softEdges ? QImage::Format_ARGB32 : QImage::Format_Indexed8);
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.png");
        QVERIFY(img.save(path));
        ImageStrip strip(2, 1);
        QVERIFY(strip.load(path));
        for (int n = 0; n < 2; ++n) {
            // As a pixmap cut straight from the picture would be.
            const QImage expected = QPixmap::fromImage(img.copy(strip.cellRect(n))).toImage();
            // The expected cell goes through QPixmap::fromImage too, so both sides carry the same
            // pixmap conversion, and the cell is put in that format before the exact comparison.
            QCOMPARE(strip.cell(n).toImage().convertToFormat(expected.format()), expected);
        }
    }

    // The application's strips, every cell against the picture as decoded: the
    // key pictures (GIF, transparent ground) exactly; the radical charts, JPEGs
    // of some ten thousand colours, with no shade off by more than the eye
    // notices.
    void applicationStripsMatchTheDecodedPictures_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("maxMean"); // per pixel, largest channel error
        QTest::addColumn<int>("maxError");
        // For the radical charts the mean, over all cell pixels, of each pixel's largest channel
        // error may be at most 3.0 and no error above 20; the key pictures must match exactly.
        QTest::newRow("radicals 86") << appFile("zg86.jpg") << 9 << 19 << 3.0 << 20;
        QTest::newRow("radicals 98") << appFile("zg98.jpg") << 9 << 19 << 3.0 << 20;
        QTest::newRow("keys 86") << appFile("zggo86.gif") << 5 << 5 << 0.0 << 0;
        QTest::newRow("keys 98") << appFile("zggo98.gif") << 5 << 5 << 0.0 << 0;
    }

    void applicationStripsMatchTheDecodedPictures() {
        QFETCH(QString, file);
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(double, maxMean);
        QFETCH(int, maxError);
        QImageReader reader(file);
        // The reference is the file read by QImageReader, put in ARGB32 so it compares channel by
        // channel with each cell.
        const QImage decoded = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!decoded.isNull());
        // Even the JPEG charts are expected to compact into the palette form, which is why their
        // rows allow some error.
        QCOMPARE(ImageStrip::compact(decoded).format(), QImage::Format_Indexed8);
        ImageStrip strip(columns, rows);
        QVERIFY(strip.load(file));
        // Totals are 64-bit so the sum of errors over every pixel of every cell cannot overflow an
        // int.
        qint64 total = 0, pixels = 0;
        int worst = 0;
        for (int n = 0; n < strip.count(); ++n) {
            const QRect r = strip.cellRect(n);
            const QImage cell = strip.cell(n).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(cell.size(), r.size());
            for (int y = 0; y < r.height(); ++y)
                for (int x = 0; x < r.width(); ++x) {
                    const QRgb p = decoded.pixel(r.x() + x, r.y() + y), q = cell.pixel(x, y);
                    // A pixel's error is the largest of its four channel differences, not their
                    // sum.
                    const int e =
                        std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
                    total += e;
                    worst = std::max(worst, e);
                }
            // Only pixels inside cell rects are counted, so edge pixels that belong to no cell
            // never enter the mean.
            pixels += qint64(r.width()) * r.height();
        }
        const double mean = double(total) / double(pixels);
        QVERIFY2(mean <= maxMean && worst <= maxError,
                 qPrintable(QStringLiteral("mean %1, worst %2").arg(mean).arg(worst)));
    }

    // The radical charts of the application folder: one radical in each of
    // cells 0 to 158, nothing in 159 to 170.
    void radicalChartsFillExactlyTheRadicalCells_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("86") << appFile("zg86.jpg");
        QTest::newRow("98") << appFile("zg98.jpg");
    }

    void radicalChartsFillExactlyTheRadicalCells() {
        QFETCH(QString, file);
        ImageStrip strip(9, 19);
        QVERIFY2(strip.load(file), qPrintable(file));
        // The charts must divide evenly by 9 columns and 19 rows, so no edge pixels are dropped by
        // the cut.
        QCOMPARE(strip.size().width() % 9, 0);
        QCOMPARE(strip.size().height() % 19, 0);
        // 171 = 9 * 19 cells: cells 0 to 158 must each have more than 1% dark pixels and cells 159
        // to 170 none at all.
        for (int n = 0; n < 171; ++n) {
            const double ink = inkShare(strip.cell(n).toImage());
            if (n < 159)
                QVERIFY2(ink > 0.01, qPrintable(QStringLiteral("cell %1 is empty").arg(n)));
            else
                QVERIFY2(ink == 0, qPrintable(QStringLiteral("cell %1 is not blank").arg(n)));
        }
    }

    void applicationPicturesHaveTheirSizes_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        QTest::newRow("key picture 86") << appFile("zggo86.gif") << QSize(600, 600) << 1;
        QTest::newRow("key picture 98") << appFile("zggo98.gif") << QSize(600, 600) << 1;
        // Shown unscaled in a 9480 x 6015 twip picture box.
        QTest::newRow("keyboard 86") << appFile("zgzo86.gif") << QSize(632, 401) << 1;
        QTest::newRow("keyboard 98") << appFile("zgzo98.gif") << QSize(632, 401) << 1;
        QTest::newRow("finger animation") << appFile("zf.gif") << QSize(569, 401) << 27;
        QTest::newRow("splash") << QStringLiteral(":/art/splash.png") << QSize(500, 315) << 1;
        QTest::newRow("title") << QStringLiteral(":/art/title.png") << QSize(470, 48) << 1;
        QTest::newRow("fingering keyboard")
            << QStringLiteral(":/art/keyboard.png") << QSize(566, 209) << 1;
    }

    void applicationPicturesHaveTheirSizes() {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QImageReader reader(file);
        // QImageReader::size() reports the size from the file before any frame is decoded.
        QCOMPARE(reader.size(), size);
        QList<QImage> read;
        for (QImage img = reader.read(); !img.isNull(); img = reader.read())
            read.append(img);
        // read() returns a null image after the last frame, which ends the loop above, so the list
        // size is the frame count.
        QCOMPARE(read.size(), frames);
        // Every letter frame of the animation differs from the resting one.
        for (int f = 1; f < read.size(); ++f)
            QVERIFY2(read[f] != read[0], qPrintable(QStringLiteral("frame %1").arg(f)));
    }

    // The fingering window shows the animation's frames by number, in any
    // order. A GIF reader only reads forward, so QMovie needs CacheAll for this.
    void fingerAnimationShowsAnyFrameByNumber() {
        QImageReader reader(appFile("zf.gif"));
        QList<QImage> frames;
        for (QImage img = reader.read(); !img.isNull(); img = reader.read())
            frames.append(img.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(frames.size(), 27);
        QMovie movie(appFile("zf.gif"));
        // CacheAll must be set before frameCount and jumpToFrame; the list jumps back from 26 to 0
        // and visits 0 twice, which only works with frames already kept.
        movie.setCacheMode(QMovie::CacheAll);
        QCOMPARE(movie.frameCount(), 27);
        // Each frame is compared with the same frame read forward by QImageReader, both in RGB32.
        for (int n : {1, 26, 0, 13, 0, 25}) {
            QVERIFY2(movie.jumpToFrame(n), qPrintable(QString::number(n)));
            QCOMPARE(movie.currentImage().convertToFormat(QImage::Format_RGB32), frames[n]);
        }
    }
};

QTEST_MAIN(ImageStripTest)
#include "ImageStripTest.moc"
