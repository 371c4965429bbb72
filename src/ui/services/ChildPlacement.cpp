// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/ChildPlacement.h"

#include "ui/controls/Twips.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QWidget>

namespace wubi {

namespace {

QWidget *outerWindow(QWidget *w) {
    QMdiSubWindow *window = childWindowOf(w);
    return window ? window : w;
}

// Keeps the form at least as large as the extent of the controls it shows,
// and the scroll area around it in step. Qt posts a layout request to a shown
// widget when one of its children is shown or hidden, so the extent is
// measured then and when the form shows, not on every event of the form.
class ControlExtent : public QObject {
public:
    ControlExtent(QWidget *form, QScrollArea *area) : QObject(form), form_(form), area_(area) {
        form->installEventFilter(this);
        measure();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == form_ &&
            (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            measure();
        return false;
    }

private:
    void measure() {
        const QRect shown = form_->childrenRect();
        const QSize extent =
            shown.isEmpty() ? QSize(0, 0) : QSize(shown.right() + 1, shown.bottom() + 1);
        if (extent == form_->minimumSize())
            return;
        form_->setMinimumSize(extent);
        // A larger extent resizes the form, which the area follows; a smaller
        // one has to be told, or the form would keep its size.
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area_, &relayout);
    }

    QWidget *form_;
    QScrollArea *area_;
};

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

QWidget *scrollingClient(QWidget *form) {
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    // The frame's child window shows the caption of the widget it holds.
    area->setWindowTitle(form->windowTitle());
    area->setWidget(form);
    new ControlExtent(form, area);
    return area;
}

QWidget *formIn(const QMdiSubWindow *window) {
    const auto *area = window ? qobject_cast<const QScrollArea *>(window->widget()) : nullptr;
    return area ? area->widget() : nullptr;
}

QMdiSubWindow *childWindowOf(QWidget *form) {
    for (QWidget *p = form; p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p))
            return sub;
    return nullptr;
}

} // namespace wubi
