// SPDX-License-Identifier: GPL-3.0-or-later
#include "GifWriter.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {

// GIF stores its 16-bit fields low byte first, so 300 becomes 0x2C then 0x01; bits above the
// sixteenth are dropped.
void putWord(QByteArray &out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

// Variable-width LZW as GIF wants it: codes packed least significant bit first
// into sub-blocks of at most 255 bytes.
class LzwEncoder {
public:
    explicit LzwEncoder(QByteArray &out) : out_(out) {}

    // The output is the minimum code size byte, a clear code, then one code for each longest run
    // already in the table, the end code, and the sub-blocks. The table grows by one string (known
    // run plus next pixel) for each code written.
    void encode(const uchar *pixels, qsizetype count) {
        out_.append(char(kMinCodeSize));
        reset();
        put(kClear);
        // Empty input still yields a valid stream: clear, end, terminator.
        if (count == 0) {
            put(kEnd);
            finish();
            return;
        }
        int prefix = pixels[0];
        for (qsizetype i = 1; i < count; ++i) {
            const int c = pixels[i];
            // The key is the prefix code times 256 plus the pixel; prefix codes stay below 4096,
            // so each string has its own key, e.g. prefix 258 and pixel 5 give 66053.
            const int key = (prefix << 8) | c;
            const auto it = table_.constFind(key);
            if (it != table_.constEnd()) {
                prefix = *it;
                continue;
            }
            put(prefix);
            if (next_ < 4096) {
                // At 9 bits, adding code 512 makes next_ 513, the first value above 1 << 9, so the
                // codes written after it take 10 bits.
                table_.insert(key, next_++);
                // The decoder widens one code later than the encoder adds it.
                if (next_ > (1 << codeSize_) && codeSize_ < 12)
                    ++codeSize_;
            } else {
                // The clear code goes out before reset(), at 12 bits, the width the decoder still
                // reads; the next codes start again at 9 bits.
                put(kClear);
                reset();
            }
            // The pixel that broke the match begins the next string.
            prefix = c;
        }
        // The last pending run is always written, because the loop only writes a prefix when a
        // match fails.
        put(prefix);
        put(kEnd);
        finish();
    }

private:
    // With 8-bit pixels, codes 0 to 255 are the pixels, 256 clears, 257 ends, and 258 is the first
    // free code at 9 bits.
    static constexpr int kMinCodeSize = 8;
    static constexpr int kClear = 256;
    static constexpr int kEnd = 257;

    void reset() {
        table_.clear();
        next_ = kEnd + 1;
        codeSize_ = kMinCodeSize + 1;
    }

    // Codes enter the accumulator least significant bit first. At most 7 bits remain from before
    // and a code has at most 12, so 32 bits are enough.
    void put(int code) {
        bits_ |= quint32(code) << bitCount_;
        bitCount_ += codeSize_;
        while (bitCount_ >= 8) {
            pushByte(uchar(bits_ & 0xFF));
            bits_ >>= 8;
            bitCount_ -= 8;
        }
    }

    // A sub-block's length is one byte, so a block is sent as soon as it reaches 255 bytes.
    void pushByte(uchar b) {
        block_.append(char(b));
        if (block_.size() == 255)
            flushBlock();
    }

    void flushBlock() {
        if (block_.isEmpty())
            return;
        out_.append(char(block_.size()));
        out_.append(block_);
        block_.clear();
    }

    // The last partial byte is padded with zero bits. The zero-length block that follows ends the
    // image data.
    void finish() {
        if (bitCount_ > 0)
            pushByte(uchar(bits_ & 0xFF));
        bits_ = 0;
        bitCount_ = 0;
        flushBlock();
        out_.append(char(0));
    }

    QByteArray &out_;
    QByteArray block_;
    QHash<int, int> table_;
    int next_ = 0;
    int codeSize_ = 0;
    quint32 bits_ = 0;
    int bitCount_ = 0;
};

// This is a weighted squared RGB distance with green weighted most. Its largest value, 9 × 255²,
// fits in an int. Against the threshold of 60, a green difference of 3 gives 36 and counts as
// near, while 4 gives 64 and does not.
int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

} // namespace

// Alpha is forced to 0xFF, so colours that differ only in alpha are counted as one. Counts are
// summed over all frames before ranking.
QList<QRgb> GifWriter::palette(const QList<QImage> &frames) {
    QHash<QRgb, qint64> counts;
    for (const QImage &frame : frames) {
        const QImage img = frame.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x)
                ++counts[line[x] | 0xFF000000u];
        }
    }
    std::vector<std::pair<qint64, QRgb>> ranked;
    ranked.reserve(counts.size());
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        ranked.push_back({it.value(), it.key()});
    // Ties broken by colour value so the palette never depends on hash order.
    std::sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    QList<QRgb> result;
    for (const auto &[count, rgb] : ranked) {
        if (result.size() == 256)
            break;
        // Skip near-duplicates of a more frequent colour: anti-aliasing makes
        // many, and the freed entries keep rarer but distinct colours.
        const bool near = std::any_of(result.begin(), result.end(),
                                      [rgb](QRgb p) { return distance(p, rgb) < 60; });
        // When the frames hold at most 256 distinct colours, every one of them is kept, near or
        // not.
        if (!near || ranked.size() <= 256)
            result.append(rgb);
    }
    return result;
}

// Each distinct colour is matched against the palette once and then cached. On ties the lowest
// index wins, and with an empty palette every pixel gets index 0.
QImage GifWriter::toIndexed(const QImage &frame, const QList<QRgb> &palette) {
    const QImage img = frame.convertToFormat(QImage::Format_RGB32);
    QImage out(img.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    QHash<QRgb, int> nearest;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        uchar *dst = out.scanLine(y);
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x] | 0xFF000000u;
            auto it = nearest.constFind(c);
            if (it == nearest.constEnd()) {
                int best = 0;
                for (int i = 1; i < palette.size(); ++i)
                    if (distance(palette[i], c) < distance(palette[best], c))
                        best = i;
                it = nearest.insert(c, best);
            }
            dst[x] = uchar(*it);
        }
    }
    return out;
}

// The first frame must exist; its size and colour table head the file. 0xF7 sets the global table
// flag, and its size field 7 gives 2^(7+1) = 256 entries. Unused entries are filled with black.
QByteArray GifWriter::encode(const QList<QImage> &indexedFrames, int delayCs) {
    QByteArray out("GIF89a");
    const QImage &first = indexedFrames.first();
    putWord(out, first.width());
    putWord(out, first.height());
    out.append(char(0xF7)); // global table of 256 entries, 8 bits per primary
    out.append(char(0));    // background colour index
    out.append(char(0));    // no aspect ratio
    const QList<QRgb> table = first.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    const bool animated = indexedFrames.size() > 1;
    if (animated) {
        // This is the looping extension: introducer, label, block size 11, the 11-byte name, then
        // a 3-byte sub-block holding id 1 and the loop count.
        out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
        putWord(out, 0); // loop for ever
        out.append(char(0));
    }
    for (const QImage &frame : indexedFrames) {
        if (animated) {
            out.append("\x21\xF9\x04", 3);
            out.append(char(0x04)); // keep the frame in place; no transparency
            putWord(out, delayCs);
            out.append(char(0));
            out.append(char(0));
        }
        out.append(char(0x2C));
        putWord(out, 0);
        putWord(out, 0);
        putWord(out, frame.width());
        putWord(out, frame.height());
        out.append(char(0)); // no local table, not interlaced
        QByteArray pixels;
        pixels.reserve(qsizetype(frame.width()) * frame.height());
        // Only width bytes of each row are copied, leaving out the row padding; a 10-pixel row is
        // stored in 12 bytes.
        for (int y = 0; y < frame.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(frame.constScanLine(y)), frame.width());
        LzwEncoder(out).encode(reinterpret_cast<const uchar *>(pixels.constData()), pixels.size());
    }
    out.append(char(0x3B));
    return out;
}

// The palette is built from all frames first, so every frame is indexed against the one table that
// encode writes globally.
bool GifWriter::write(const QString &path, const QList<QImage> &frames, int delayCs) {
    if (frames.isEmpty())
        return false;
    const QList<QRgb> colours = palette(frames);
    QList<QImage> indexed;
    for (const QImage &frame : frames) {
        if (frame.size() != frames.first().size())
            return false;
        indexed.append(toIndexed(frame, colours));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = encode(indexed, delayCs);
    return file.write(bytes) == bytes.size();
}
