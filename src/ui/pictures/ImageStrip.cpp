// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures/ImageStrip.h"

#include "ui/pictures/ScaledPicture.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace wubi {

namespace {

// Large scratch blocks (the decoded picture, the palette histogram) are mapped
// from the system directly rather than taken from malloc: when glibc frees a
// mapped block it raises its mapping threshold to that block's size, and the
// program's later large allocations then stay in the heap and keep their
// memory after they are freed.
struct Mapping {
    void *data;
    size_t bytes;
};

void unmap(void *info) {
    auto *m = static_cast<Mapping *>(info);
    munmap(m->data, m->bytes);
    delete m;
}

Mapping *mapZeroed(size_t bytes) {
    void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : new Mapping{p, bytes};
}

QImage scratchImage(QSize size, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    const qsizetype perLine = (qsizetype(size.width()) * depth + 31) / 32 * 4;
    Mapping *m =
        size.isEmpty() || depth == 0 ? nullptr : mapZeroed(size_t(perLine) * size.height());
    if (!m)
        return QImage(size, format);
    return QImage(static_cast<uchar *>(m->data), size.width(), size.height(), perLine, format,
                  unmap, m);
}

// An array of T in scratch memory, zero-filled.
template <typename T> class ScratchArray {
public:
    explicit ScratchArray(size_t n) : m_(mapZeroed(n * sizeof(T))) {
        if (!m_)
            throw std::bad_alloc();
    }
    ~ScratchArray() { unmap(m_); }
    ScratchArray(const ScratchArray &) = delete;
    ScratchArray &operator=(const ScratchArray &) = delete;
    T &operator[](size_t i) { return static_cast<T *>(m_->data)[i]; }
    const T &operator[](size_t i) const { return static_cast<const T *>(m_->data)[i]; }

private:
    Mapping *m_;
};

// A palette for pictures of more than 256 colours: median cut over the
// picture's colours reduced to 5 bits a channel. The radical charts are dark
// strokes anti-aliased onto a light ground, so 256 well-placed colours keep
// every shade the eye can tell apart.
constexpr int kBins = 1 << 15;

// The 32-bit picture as a palette picture, each pixel's entry given by `entryOf`.
template <typename EntryOf>
QImage indexed(const QImage &rgb, const QList<QRgb> &palette, EntryOf entryOf) {
    QImage out = scratchImage(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *to = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            to[x] = entryOf(in[x]);
    }
    return out;
}

int binOf(QRgb c) {
    return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
}

struct Box {
    std::array<int, 3> lo{0, 0, 0};
    std::array<int, 3> hi{31, 31, 31};
    qint64 pixels = 0;
};

struct Histogram {
    ScratchArray<quint32> count{kBins};
    ScratchArray<std::array<quint64, 3>> sum{kBins};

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
    h.shrink(boxes[0]);
    while (boxes.size() < 256) {
        // The box where a split does most: many pixels over a wide range.
        Box *widest = nullptr;
        qint64 best = 0;
        for (Box &b : boxes) {
            const int a = longestAxis(b);
            const qint64 score = b.pixels * (b.hi[a] - b.lo[a]);
            if (score > best) {
                best = score;
                widest = &b;
            }
        }
        if (!widest)
            break; // every box is a single bin
        const int axis = longestAxis(*widest);
        std::array<qint64, 32> along{};
        h.forEachBin(*widest,
                     [&](int bin, const std::array<int, 3> &p) { along[p[axis]] += h.count[bin]; });
        int cut = widest->lo[axis];
        for (qint64 seen = along[cut]; cut < widest->hi[axis] - 1 && seen * 2 < widest->pixels;)
            seen += along[++cut];
        Box upper = *widest;
        widest->hi[axis] = cut;
        upper.lo[axis] = cut + 1;
        h.shrink(*widest);
        h.shrink(upper);
        boxes.push_back(upper);
    }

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
        palette.append(
            qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n)));
    }

    return indexed(rgb, palette, [&](QRgb c) { return uchar(lut[binOf(c)]); });
}

// Cells are held run-length coded (PackBits over pixels of `size` bytes, each
// row on its own): the charts' cells are mostly an even ground, so this keeps
// a third of their bytes, and a cell decodes in microseconds.
template <int size> void packRow(const uchar *row, int pixels, QByteArray &out) {
    const auto same = [&](int a, int b) {
        return std::memcmp(row + a * size, row + b * size, size_t(size)) == 0;
    };
    for (int i = 0; i < pixels;) {
        int run = 1;
        while (i + run < pixels && run < 129 && same(i, i + run))
            ++run;
        if (run >= 2) {
            out.append(char(126 + run));
            out.append(reinterpret_cast<const char *>(row + i * size), size);
            i += run;
            continue;
        }
        int end = i + 1;
        while (end < pixels && end - i < 128 && !(end + 1 < pixels && same(end, end + 1)))
            ++end;
        out.append(char(end - i - 1));
        out.append(reinterpret_cast<const char *>(row + i * size), (end - i) * size);
        i = end;
    }
}

// Unpacks one row of `pixels` pixels from `in` at `pos`; false on bad data.
bool unpackRow(const QByteArray &in, qsizetype &pos, int pixels, int size, uchar *row) {
    const auto *data = reinterpret_cast<const uchar *>(in.constData());
    for (int done = 0; done < pixels;) {
        if (pos >= in.size())
            return false;
        const int header = data[pos++];
        const bool repeat = header >= 128;
        const int n = repeat ? header - 126 : header + 1;
        const qsizetype bytes = qsizetype(repeat ? 1 : n) * size;
        if (done + n > pixels || pos + bytes > in.size())
            return false;
        if (!repeat)
            std::memcpy(row + done * size, data + pos, size_t(bytes));
        else if (size == 1)
            std::memset(row + done, data[pos], size_t(n));
        else
            for (int k = 0; k < n; ++k)
                std::memcpy(row + (done + k) * size, data + pos, size_t(size));
        pos += bytes;
        done += n;
    }
    return true;
}

bool isOpaque(const QImage &argb) {
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

QImage ImageStrip::exactlyIndexed(const QImage &picture) {
    if (picture.isNull() || picture.format() == QImage::Format_Indexed8)
        return picture;
    const QImage rgb = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                         : QImage::Format_RGB32);
    // Colour to palette entry, open addressing: at most 257 colours in 1,024
    // slots. A frame of the @2x animation is nearly a million pixels, and a
    // general hash table took longer than decoding it.
    constexpr int kSlots = 1024;
    std::array<QRgb, kSlots> colours{};
    std::array<int, kSlots> entries;
    entries.fill(-1);
    QList<QRgb> palette;
    // The slot holding colour c, or the empty one where it would go.
    const auto slotOf = [&](QRgb c) {
        int slot = int((c * 2654435761u) >> 22);
        while (entries[size_t(slot)] >= 0 && colours[size_t(slot)] != c)
            slot = (slot + 1) & (kSlots - 1);
        return size_t(slot);
    };
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Neighbours mostly share a colour: skip the lookup for them.
            if (x > 0 && line[x] == line[x - 1])
                continue;
            const size_t slot = slotOf(line[x]);
            if (entries[slot] >= 0)
                continue;
            if (palette.size() == 256)
                return {};
            colours[slot] = line[x];
            entries[slot] = int(palette.size());
            palette.append(line[x]);
        }
    }
    QImage out =
        indexed(rgb, palette, [&, last = QRgb(0), entry = uchar(0), seen = false](QRgb c) mutable {
            if (!seen || c != last) {
                last = c;
                entry = uchar(entries[slotOf(c)]);
                seen = true;
            }
            return entry;
        });
    out.setDevicePixelRatio(picture.devicePixelRatio());
    return out;
}

QImage ImageStrip::compact(const QImage &picture) {
    QImage held = exactlyIndexed(picture);
    if (!held.isNull() || picture.isNull())
        return held;
    const bool alpha = picture.hasAlphaChannel();
    const QImage rgb =
        picture.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Partly transparent edges need more than a palette can hold; such
    // pictures stay as they are.
    if (alpha && !isOpaque(rgb))
        return rgb;
    return medianCut(rgb);
}

void ImageStrip::clear() {
    pending_.clear();
    size_ = QSize();
    format_ = QImage::Format_Invalid;
    palette_.clear();
    cells_ = {};
    ratio_ = 1.0;
}

void ImageStrip::loadOnFirstUse(const QString &path, qreal ratio) {
    clear();
    pending_ = path;
    pendingRatio_ = ratio;
}

bool ImageStrip::load(const QString &path, qreal ratio) {
    const QString file = pictureFileFor(path, ratio);
    if (loadFile(file, file == path ? 1.0 : 2.0))
        return true;
    return file != path && loadFile(path, 1.0);
}

bool ImageStrip::loadFile(const QString &file, qreal fileRatio) {
    clear();
    ratio_ = fileRatio;

    QByteArray bytes = readPictureBytes(file);
    QBuffer source(&bytes);
    QImageReader reader(&source);
    // A picture saved under the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    // Decoded into scratch memory when the reader can tell the picture's size
    // and format beforehand, as the JPEG and GIF readers can.
    QImage decoded;
    if (reader.size().isValid() && reader.imageFormat() != QImage::Format_Invalid)
        decoded = scratchImage(reader.size(), reader.imageFormat());
    if (!reader.read(&decoded))
        return false;
    const QImage held = compact(decoded);
    decoded = QImage();
    size_ = held.size();

    const QRect first = cellRect(0);
    if (first.isEmpty())
        return true;
    format_ = held.format();
    palette_ = held.colorTable();
    const int pixelBytes = held.depth() / 8;
    cells_.reserve(size_t(count()));
    for (int n = 0; n < count(); ++n) {
        const QRect r = cellRect(n);
        QByteArray packed;
        for (int y = 0; y < r.height(); ++y)
            if (pixelBytes == 1)
                packRow<1>(held.constScanLine(r.y() + y) + r.x(), r.width(), packed);
            else
                packRow<4>(held.constScanLine(r.y() + y) + r.x() * 4, r.width(), packed);
        packed.squeeze();
        cells_.push_back(std::move(packed));
    }
    return true;
}

QRect ImageStrip::cellRect(int n) const {
    if (size_.isEmpty() || n < 0 || n >= count())
        return {};
    const int w = size_.width() / columns_;
    const int h = size_.height() / rows_;
    if (w == 0 || h == 0)
        return {};
    return {(n % columns_) * w, (n / columns_) * h, w, h};
}

void ImageStrip::loadPending() {
    if (!pending_.isEmpty())
        load(QString(pending_), pendingRatio_); // a copy: load() clears pending_ first
}

bool ImageStrip::hasCells() {
    loadPending();
    return !cells_.empty();
}

QPixmap ImageStrip::cell(int n) {
    loadPending();
    const QRect r = cellRect(n);
    if (r.isEmpty() || size_t(n) >= cells_.size())
        return {};
    QImage img(r.size(), format_);
    img.setColorTable(palette_);
    const QByteArray &packed = cells_[size_t(n)];
    qsizetype pos = 0;
    for (int y = 0; y < r.height(); ++y)
        if (!unpackRow(packed, pos, r.width(), img.depth() / 8, img.scanLine(y)))
            return {};
    img.setDevicePixelRatio(ratio_);
    return QPixmap::fromImage(std::move(img));
}

} // namespace wubi
