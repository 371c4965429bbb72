/*
 * Loads a picture, holds it as an 8-bit indexed image where possible, and hands out the rectangles
 * or copies of its grid cells. compact first counts distinct colours and stops at 257. Up to 256
 * colours become an exact palette in first-seen order. More colours go through medianCut, unless
 * the picture has an alpha channel, in which case it stays ARGB32. medianCut builds a histogram
 * with 32 levels a channel and splits its boxes until there are 256 or none can be split. It then
 * maps each bin to the mean colour of its box. load replaces the held picture, and cellRect
 * divides the picture's size by the grid.
 */
#include "ui/ImageStrip.h"

#include <QHash>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <vector>

namespace wubi {

namespace {

// A palette for pictures of more than 256 colours: median cut over the
// picture's colours reduced to 5 bits a channel. The radical charts are dark
// strokes anti-aliased onto a light ground, so 256 well-placed colours keep
// every shade the eye can tell apart.
constexpr int kBins = 1 << 15;

// Keeps the top five bits of each channel and packs them red, green, blue into a 15-bit index:
// (255, 128, 7) gives 31, 16 and 0, so 31<<10 | 16<<5 | 0 = 32256.
int binOf(QRgb c) {
    return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
}

// A box spans inclusive 5-bit ranges on the red, green and blue axes. The defaults cover the whole
// cube, and pixels is how many picture pixels fall inside.
struct Box {
    std::array<int, 3> lo{0, 0, 0};
    std::array<int, 3> hi{31, 31, 31};
    qint64 pixels = 0;
};

struct Histogram {
    // Holds, per bin, the pixel count and the sums of the full 8-bit channel values, so a box's
    // mean colour is later taken at full precision rather than at 5 bits.
    std::vector<quint32> count = std::vector<quint32>(kBins);
    std::vector<std::array<quint64, 3>> sum = std::vector<std::array<quint64, 3>>(kBins);

    // Visits only the non-empty bins inside the box, passing each bin's index and its 5-bit
    // coordinates.
    template <typename F> void forEachBin(const Box &b, F f) const {
        for (int r = b.lo[0]; r <= b.hi[0]; ++r)
            for (int g = b.lo[1]; g <= b.hi[1]; ++g)
                for (int bl = b.lo[2]; bl <= b.hi[2]; ++bl) {
                    const int bin = r << 10 | g << 5 | bl;
                    if (count[bin])
                        f(bin, std::array<int, 3>{r, g, bl});
                }
    }

    // Narrows the box to the bins that hold pixels and counts them.
    void shrink(Box &b) const {
        // Starts from an inverted range so the first populated bin sets both ends. A box holding
        // no pixels would come out with lo 31, hi 0 and zero pixels.
        Box s;
        s.lo = {31, 31, 31};
        s.hi = {0, 0, 0};
        forEachBin(b, [&](int bin, const std::array<int, 3> &p) {
            s.pixels += count[bin];
            for (int a = 0; a < 3; ++a) {
                s.lo[a] = std::min(s.lo[a], p[a]);
                s.hi[a] = std::max(s.hi[a], p[a]);
            }
        });
        b = s;
    }
};

int longestAxis(const Box &b) {
    int axis = 0;
    for (int a = 1; a < 3; ++a)
        if (b.hi[a] - b.lo[a] > b.hi[axis] - b.lo[axis])
            axis = a;
    return axis;
}

QImage medianCut(const QImage &rgb) {
    Histogram h;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const int bin = binOf(line[x]);
            ++h.count[bin];
            h.sum[bin][0] += qRed(line[x]);
            h.sum[bin][1] += qGreen(line[x]);
            h.sum[bin][2] += qBlue(line[x]);
        }
    }
    std::vector<Box> boxes(1);
    // The first box becomes the tight bound of every colour present in the picture.
    h.shrink(boxes[0]);
    while (boxes.size() < 256) {
        // The box where a split does most: many pixels over a wide range.
        Box *widest = nullptr;
        qint64 best = 0;
        for (Box &b : boxes) {
            const int a = longestAxis(b);
            // The score is pixel count times the span on the longest axis. Because best starts at
            // 0, a box one level wide on every axis scores zero and is never chosen, so the chosen
            // box always has room to split.
            const qint64 score = b.pixels * (b.hi[a] - b.lo[a]);
            if (score > best) {
                best = score;
                widest = &b;
            }
        }
        if (!widest)
            break; // every box is a single bin
        const int axis = longestAxis(*widest);
        // Counts pixels per 5-bit level along the chosen axis, within this box only.
        std::array<qint64, 32> along{};
        h.forEachBin(*widest,
                     [&](int bin, const std::array<int, 3> &p) { along[p[axis]] += h.count[bin]; });
        int cut = widest->lo[axis];
        // Advances the cut until the lower part holds at least half the box's pixels, but never
        // past hi - 1, so the upper part keeps at least the top level. Example: levels 4 to 7
        // holding 10, 1, 1 and 10 pixels (22 in all) stop at cut 5 with 11 seen, giving 4 to 5 and
        // 6 to 7.
        for (qint64 seen = along[cut]; cut < widest->hi[axis] - 1 && seen * 2 < widest->pixels;)
            seen += along[++cut];
        Box upper = *widest;
        widest->hi[axis] = cut;
        upper.lo[axis] = cut + 1;
        // Shrinking refits both halves to their pixels. Each half keeps some, since the earlier
        // shrink left the box's lowest and highest levels on this axis populated.
        h.shrink(*widest);
        h.shrink(upper);
        boxes.push_back(upper);
    }

    // Maps every populated bin to the palette index of the box holding it. Boxes never overlap
    // after splitting, so each bin is written once.
    std::vector<uchar> lut(kBins);
    QList<QRgb> palette;
    for (const Box &b : boxes) {
        std::array<quint64, 3> sum{};
        h.forEachBin(b, [&](int bin, const std::array<int, 3> &) {
            lut[bin] = uchar(palette.size());
            for (int a = 0; a < 3; ++a)
                sum[a] += h.sum[bin][a];
        });
        const auto n = quint64(b.pixels);
        // Each palette colour is the box's mean 8-bit colour, rounded to nearest by adding n / 2
        // before dividing: a sum of 1000 over 3 pixels gives (1000 + 1) / 3 = 333.
        palette.append(
            qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n)));
    }

    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = lut[binOf(in[x])];
    }
    return out;
}

} // namespace

QImage ImageStrip::compact(const QImage &picture) {
    // A null picture, or one already indexed, comes back unchanged.
    if (picture.isNull() || picture.format() == QImage::Format_Indexed8)
        return picture;
    // Alpha pictures are converted to ARGB32 so transparency survives into an exact palette.
    // Others go to RGB32, where every value carries alpha 255.
    const bool alpha = picture.hasAlphaChannel();
    const QImage rgb =
        picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);

    QHash<QRgb, int> index;
    index.reserve(257);
    // Scanning stops as soon as a 257th distinct colour is seen, which is all the decision needs;
    // the reserve of 257 matches that bound.
    for (int y = 0; y < rgb.height() && index.size() <= 256; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width() && index.size() <= 256; ++x)
            if (!index.contains(line[x]))
                index.insert(line[x], int(index.size()));
    }
    if (index.size() > 256) {
        // Anti-aliased edges against several backgrounds need more than a
        // palette can hold; such pictures stay as they are.
        if (alpha)
            return rgb;
        // Only opaque pictures reach median cut, whose palette is built with qRgb and so carries
        // no alpha.
        return medianCut(rgb);
    }

    // Indices were handed out in first-seen order, so the colour with index i goes to palette slot
    // i.
    QList<QRgb> palette(index.size());
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        palette[it.value()] = it.key();
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = uchar(index.value(in[x]));
    }
    return out;
}

bool ImageStrip::load(const QString &path) {
    // Dropped first: the old picture need not live beside the new one's decoding.
    picture_ = QImage();
    QImageReader reader(path);
    // A picture saved under the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    // A failed read gives a null image, which compact passes through, leaving the strip empty and
    // load returning false.
    picture_ = compact(reader.read());
    return !picture_.isNull();
}

QRect ImageStrip::cellRect(int n) const {
    // count() is 0 when either grid dimension is not positive, so every n is rejected then, which
    // also keeps the divisions below from dividing by zero.
    if (picture_.isNull() || n < 0 || n >= count())
        return {};
    // Integer division drops the remainder. A 100-by-50 picture in 3 columns and 2 rows gives
    // 33-by-25 cells, and pixel column 99 belongs to no cell.
    const int w = picture_.width() / columns_;
    const int h = picture_.height() / rows_;
    if (w == 0 || h == 0)
        return {};
    // Cell n sits in column n % columns and row n / columns; with the grid above, cell 4 starts at
    // (33, 25).
    return {(n % columns_) * w, (n / columns_) * h, w, h};
}

QPixmap ImageStrip::cell(int n) const {
    const QRect r = cellRect(n);
    // copy() gives the cell its own image data, apart from the strip's picture.
    return r.isEmpty() ? QPixmap() : QPixmap::fromImage(picture_.copy(r));
}

} // namespace wubi
