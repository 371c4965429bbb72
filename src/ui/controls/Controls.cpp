#include "ui/controls/Controls.h"

#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

namespace wubi {

void setupForm(QWidget *form, const QString &name, int clientWidth, int clientHeight,
               std::uint32_t backColor, const QString &caption) {
    form->setObjectName(name);
    form->resize(twips::size(clientWidth, clientHeight));
    setBackColor(form, backColor);
    form->setWindowTitle(caption);
}

void placeControl(QWidget *control, const QString &name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(twips::rect(left, top, width, height));
}

void setBackColor(QWidget *widget, std::uint32_t color) {
    const QColor c = vbColor(color);
    QPalette pal = widget->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        pal.setColor(role, c);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void setForeColor(QWidget *widget, std::uint32_t color) {
    const QColor c = vbColor(color);
    QPalette pal = widget->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(role, c);
    widget->setPalette(pal);
}

void selectOption(QAbstractButton *option) {
    option->setChecked(true);
    // click() would do nothing on a disabled button; the program's selection still counts.
    emit option->clicked(true);
}

KeyPreview::KeyPreview(QWidget *form, std::function<bool(QKeyEvent &)> handler)
    : QObject(form), form_(form), handler_(std::move(handler)) {
    // An application filter sees keys for controls created later too.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyRelease) {
        lastEvent_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target != form_ && !form_->isAncestorOf(target))
        return false;
    auto &key = static_cast<QKeyEvent &>(*event);
    // A key its control leaves unused travels on to the control's parents as the
    // same event object; only its first stop counts. The release that follows
    // every press ends the journey, so a later press at the same address is new.
    if (event == lastEvent_ && key.key() == lastKey_ && lastTarget_ &&
        target->isAncestorOf(lastTarget_))
        return false;
    lastEvent_ = event;
    lastKey_ = key.key();
    lastTarget_ = target;
    return handler_(key);
}

} // namespace wubi
