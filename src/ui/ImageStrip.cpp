#include "ui/ImageStrip.h"

namespace wubi {

bool ImageStrip::load(const QString &path) {
    picture_ = QPixmap(path);
    return !picture_.isNull();
}

QRect ImageStrip::cellRect(int n) const {
    if (picture_.isNull() || n < 0 || n >= count())
        return {};
    const int w = picture_.width() / columns_;
    const int h = picture_.height() / rows_;
    return {(n % columns_) * w, (n / columns_) * h, w, h};
}

QPixmap ImageStrip::cell(int n) const {
    const QRect r = cellRect(n);
    return r.isEmpty() ? QPixmap() : picture_.copy(r);
}

} // namespace wubi
