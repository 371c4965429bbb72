#include "ui/ImageStrip.h"

#include <QImageReader>

namespace wubi {

bool ImageStrip::load(const QString &path) {
    QImageReader reader(path);
    // A picture saved under the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    picture_ = QPixmap::fromImage(reader.read());
    return !picture_.isNull();
}

QRect ImageStrip::cellRect(int n) const {
    if (picture_.isNull() || n < 0 || n >= count())
        return {};
    const int w = picture_.width() / columns_;
    const int h = picture_.height() / rows_;
    if (w == 0 || h == 0)
        return {};
    return {(n % columns_) * w, (n / columns_) * h, w, h};
}

QPixmap ImageStrip::cell(int n) const {
    const QRect r = cellRect(n);
    return r.isEmpty() ? QPixmap() : picture_.copy(r);
}

} // namespace wubi
