#include "ui/services/ChildPlacement.h"

#include "ui/controls/Twips.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace wubi {

namespace {

QWidget *outerWindow(QWidget *w) {
    for (QWidget *p = w; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return w;
}

} // namespace

void applyChildPlacement(QWidget *formOrChildWindow, const ChildPlacement &placement,
                         bool keepTop) {
    QWidget *window = outerWindow(formOrChildWindow);
    if (window->isMinimized() || window->isMaximized())
        window->showNormal();
    const int top = keepTop ? window->y() : twips::toPixels(placement.top);
    window->setGeometry(twips::toPixels(placement.left), top, twips::toPixels(placement.width),
                        twips::toPixels(placement.height));
}

void placeChildWindow(QWidget *formOrChildWindow, bool keepTop) {
    const QSize screen = twips::screenSize();
    applyChildPlacement(formOrChildWindow,
                        wubi::placeChildWindow(static_cast<float>(screen.width()),
                                               static_cast<float>(screen.height())),
                        keepTop);
}

} // namespace wubi
