// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/controls/Controls.h"

#include "ui/controls/DayChart.h"
#include "ui/controls/DisplayLine.h"
#include "ui/controls/Fonts.h"
#include "ui/controls/InputArea.h"
#include "ui/controls/InputBox.h"
#include "ui/controls/Twips.h"
#include "ui/controls/VbColor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

namespace wubi {

namespace {

// Makes the Qt widget for a control kind, parented to the given widget so that the parent deletes
// it. A kind not listed in the switch falls through to a plain QWidget.
QWidget *create(ControlKind kind, QWidget *parent) {
    switch (kind) {
    case ControlKind::Label:
        return new QLabel(parent);
    case ControlKind::LineEdit:
        return new QLineEdit(parent);
    case ControlKind::DisplayLine:
        return new DisplayLine(parent);
    case ControlKind::InputBox:
        return new InputBox(parent);
    case ControlKind::InputArea:
        return new InputArea(parent);
    case ControlKind::PlainText:
        return new QPlainTextEdit(parent);
    case ControlKind::RichText:
        return new QTextEdit(parent);
    case ControlKind::Button:
        return new QPushButton(parent);
    case ControlKind::Option:
        return new QRadioButton(parent);
    case ControlKind::Frame: {
        auto *f = new QFrame(parent);
        f->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return f;
    }
    case ControlKind::Line:
        return new QFrame(parent);
    case ControlKind::Combo:
        return new QComboBox(parent);
    case ControlKind::Group: {
        auto *g = new QGroupBox(parent);
        // The caption sits on the top border, where a frame's caption belongs;
        // the style's own box starts below the caption and runs into the
        // controls that the layouts place near the frame's top.
        g->setStyleSheet(QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); margin-top: 0.6em; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
        return g;
    }
    case ControlKind::Check:
        return new QCheckBox(parent);
    case ControlKind::Tabs: {
        auto *t = new QTabBar(parent);
        // Tabs keep the width of their text instead of stretching across the bar, and no base line
        // is drawn beneath them.
        t->setExpanding(false);
        t->setDrawBase(false);
        return t;
    }
    case ControlKind::Table: {
        auto *t = new QTableWidget(parent);
        // The table is display only: no editing, no selection and no row numbers, with the columns
        // sharing the table's width.
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionMode(QAbstractItemView::NoSelection);
        t->verticalHeader()->hide();
        // Rows as tall as their text, so a short table needs no scrolling.
        t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        t->setAlternatingRowColors(true);
        return t;
    }
    case ControlKind::Chart:
        return new DayChart(parent);
    }
    return new QWidget(parent);
}

// Centred wins when a row sets both flags; with neither, text goes left. Both horizontal cases are
// centred vertically.
Qt::Alignment alignment(unsigned flags) {
    if (flags & Centred)
        return Qt::AlignCenter;
    if (flags & RightAligned)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// The first cast that matches wins, so each widget takes exactly one branch; push buttons, options
// and check boxes all share the QAbstractButton branch.
void applyText(QWidget *w, const ControlSpec &row) {
    const QString text = qs(row.caption);
    const unsigned f = row.flags;
    if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
        // Wrapped labels are pinned to the top left so extra lines grow downward; unwrapped ones
        // follow the alignment flags.
        l->setAlignment((f & WordWrap) ? Qt::AlignLeft | Qt::AlignTop : alignment(f));
        l->setWordWrap(f & WordWrap);
        if (f & Boxed)
            l->setFrameShape(QFrame::Box);
        l->setScaledContents(f & Scaled);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        e->setAlignment(alignment(f));
        e->setReadOnly(f & ReadOnly);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
        p->setReadOnly(f & ReadOnly);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
        t->setReadOnly(f & ReadOnly);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(text);
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        g->setTitle(text);
    } else if (auto *t = qobject_cast<QTabBar *>(w)) {
        // A tab bar's caption lists its tabs separated by '|'. Empty pieces are skipped, so
        // "A||B|" gives two tabs.
        for (const QString &tab : text.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            t->addTab(tab);
    }
    // Any scroll area, such as the plain and rich text boxes, can drop both scroll bars, whichever
    // branch above set its text.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w); area && (f & NoScrollBars)) {
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

// Mouse press and click of one control.
class MouseWatcher : public QObject {
public:
    // The watcher is a child of owner and dies with it. The filter sits on target, which for
    // scroll areas is the viewport that receives the mouse events.
    MouseWatcher(QObject *owner, QWidget *target, QEvent::Type type, std::function<void()> handler)
        : QObject(owner), target_(target), type_(type), handler_(std::move(handler)) {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != type_)
            return false;
        // For releases, only a left-button release inside the target counts. Letting go after
        // dragging off the control therefore runs nothing, while presses fire for any button.
        if (type_ == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() != Qt::LeftButton ||
                !target_->rect().contains(mouse->position().toPoint()))
                return false;
        }
        handler_();
        // The event is never consumed, so the control still handles it after the handler has run.
        return false;
    }

private:
    QWidget *target_;
    QEvent::Type type_;
    std::function<void()> handler_;
};

// Runs a control's setup once, at the first event of a type it gets.
class FirstEventWatcher : public QObject {
public:
    // Parented to the control, so the watcher is deleted with it if the awaited event never
    // arrives.
    FirstEventWatcher(QWidget *control, QEvent::Type type, std::function<void()> setup)
        : QObject(control), type_(type), setup_(std::move(setup)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == type_) {
            // The filter is removed before setup runs, so setup runs at most once, even if it
            // causes another event of the same type on this control.
            watched->removeEventFilter(this);
            deleteLater();
            setup_();
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> setup_;
};

// Text and back colour in one palette, set only where they differ: each
// palette set on a widget is resolved against its parent's and announced,
// which for the hundred cells of a page adds up.
void setColours(QWidget *w, std::uint32_t fore, std::uint32_t back) {
    // Works on a copy of the widget's palette; differs reports whether any listed role is not yet
    // the wanted colour.
    QPalette pal = w->palette();
    const auto differs = [&pal](std::initializer_list<QPalette::ColorRole> roles, const QColor &c) {
        for (auto role : roles)
            if (pal.color(role) != c)
                return true;
        return false;
    };
    const std::initializer_list<QPalette::ColorRole> foreRoles{QPalette::WindowText, QPalette::Text,
                                                               QPalette::ButtonText};
    const std::initializer_list<QPalette::ColorRole> backRoles{QPalette::Window, QPalette::Base,
                                                               QPalette::Button};
    bool changed = false;
    if (fore != kNoColour && differs(foreRoles, vbColor(fore))) {
        for (auto role : foreRoles)
            pal.setColor(role, vbColor(fore));
        changed = true;
    }
    // While autofill is off, the back roles are written even if they already match. The first back
    // colour therefore always lands in the palette, and later ones only when they differ.
    if (back != kNoColour && (!w->autoFillBackground() || differs(backRoles, vbColor(back)))) {
        for (auto role : backRoles)
            pal.setColor(role, vbColor(back));
        changed = true;
    }
    if (changed)
        w->setPalette(pal);
    // Autofill makes the widget paint its Window colour behind its contents; without it, widgets
    // such as labels would not show the back colour.
    if (back != kNoColour)
        w->setAutoFillBackground(true);
}

// Scroll areas receive mouse events on their viewport, not on the area itself, so the watchers are
// installed there.
QWidget *mouseTarget(QWidget *control) {
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        return area->viewport();
    return control;
}

QFont fontOf(const FontSpec &face) {
    return vbFont(qs(face.family), face.points, face.bold);
}

} // namespace

// Searches by object name in the order controls were added. With duplicate names the first one
// wins, and an unknown name gives null.
QWidget *Controls::operator[](const QString &name) const {
    for (QWidget *w : widgets_)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

void Controls::add(QWidget *w) {
    widgets_.append(w);
}

QWidget *buildControl(QWidget *form, const ControlSpec &row, const Controls &built) {
    // A row's parent must name a control already in built, so parents must come before their
    // children in the rows. A row without a parent goes on the form.
    QWidget *parent = row.parent ? built[QLatin1String(row.parent)] : form;
    Q_ASSERT_X(parent, "buildControl", row.name);
    QWidget *w = create(row.kind, parent);
    placeControl(w, QLatin1String(row.name), row.left, row.top, row.width, row.height);
    if (!row.font.family.empty()) {
        const QFont font = fontOf(row.font);
        // A line edit lays its text out, and so opens the font's file, as soon
        // as it gets a font: each CJK face opened keeps most of a megabyte of
        // its file resident, for boxes that many lessons never show.
        if ((row.flags & Hidden) && qobject_cast<QLineEdit *>(w))
            onFirstShow(w, [w, font] { w->setFont(font); });
        else
            w->setFont(font);
    }
    applyText(w, row);
    setColours(w, row.fore, row.back);
    if (!row.tooltip.empty())
        w->setToolTip(qs(row.tooltip));
    if (row.flags & NoFocus)
        w->setFocusPolicy(Qt::NoFocus);
    if (row.flags & PointingHand)
        w->setCursor(Qt::PointingHandCursor);
    // Hiding comes after the deferred font is attached. A hidden line edit therefore gets its font
    // only at its first Show event, and never if it is never shown.
    if (row.flags & Hidden)
        w->hide();
    return w;
}

Controls buildControls(QWidget *form, std::span<const ControlSpec> rows, Controls built) {
    // Each control is added to built before the next row is read, which is what lets a later row
    // name an earlier one as its parent. built may already hold controls from another table.
    for (const ControlSpec &row : rows)
        built.add(buildControl(form, row, built));
    return built;
}

void prepareFonts(std::span<const ControlSpec> rows, std::span<const FontSpec> more) {
    // Captions are drawn at baseline 48 into a throwaway 64-by-64 image. This opens each font's
    // faces for the glyphs the caption uses; text falling outside the image does not matter.
    QImage canvas(64, 64, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    // What a control without a caption shows is not known yet: its font's
    // faces are opened, for Han text and for digits, and nothing is drawn.
    const auto open = [](const FontSpec &face) {
        QFontMetricsF(fontOf(face)).horizontalAdvance(QStringLiteral("中0"));
    };
    for (const ControlSpec &row : rows) {
        if (row.font.family.empty())
            continue;
        if (row.caption.empty()) {
            open(row.font);
            continue;
        }
        painter.setFont(fontOf(row.font));
        painter.drawText(QPointF(0, 48), qs(row.caption));
    }
    // Extra faces that no table row names are opened the same way as captionless rows.
    for (const FontSpec &face : more)
        open(face);
}

void setupForm(QWidget *form, const QString &name, int clientWidth, int clientHeight,
               std::uint32_t backColor, const QString &caption) {
    form->setObjectName(name);
    // The client size is given in the same units as control geometry and is converted by
    // twips::size.
    form->resize(twips::size(clientWidth, clientHeight));
    setBackColor(form, backColor);
    form->setWindowTitle(caption);
}

void placeControl(QWidget *control, const QString &name, int left, int top, int width, int height) {
    control->setObjectName(name);
    control->setGeometry(twips::rect(left, top, width, height));
}

// Passing kNoColour for the text colour leaves that half of the palette untouched; setForeColor
// does the reverse.
void setBackColor(QWidget *widget, std::uint32_t color) {
    setColours(widget, kNoColour, color);
}

void setForeColor(QWidget *widget, std::uint32_t color) {
    setColours(widget, color, kNoColour);
}

void setShown(QWidget *widget, bool shown) {
    // Compares visibility relative to the parent rather than on screen, so a control on a form not
    // yet shown still counts as shown, and setVisible is not called again.
    if (widget->isVisibleTo(widget->parentWidget()) != shown)
        widget->setVisible(shown);
}

void setCaption(QLabel *label, const QString &text) {
    // Like the setters below, it writes only when the value differs, so an unchanged value causes
    // no set call and none of its side effects.
    if (label->text() != text)
        label->setText(text);
}

void setCaption(QAbstractButton *button, const QString &text) {
    if (button->text() != text)
        button->setText(text);
}

void setToolTipText(QWidget *widget, const QString &text) {
    if (widget->toolTip() != text)
        widget->setToolTip(text);
}

void setBoxText(QLineEdit *box, const QString &text) {
    // setText resets an input method's composition, as the InputBox code notes; the comparison
    // avoids that whenever the text is already right.
    if (box->text() != text)
        box->setText(text);
}

void setItems(QComboBox *list, const std::vector<std::string> &items) {
    // Compares the list item by item and rebuilds it only if the count or any text differs. A
    // rebuild loses the current row, and adding items back makes the first row current.
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->itemText(i) == qs(items[static_cast<std::size_t>(i)]);
    if (same)
        return;
    list->clear();
    for (const std::string &item : items)
        list->addItem(qs(item));
}

void setCurrentRow(QComboBox *list, int row) {
    if (list->currentIndex() != row)
        list->setCurrentIndex(row);
}

void setChecked(QAbstractButton *button, bool checked) {
    if (button->isChecked() != checked)
        button->setChecked(checked);
}

void setEnabledState(QWidget *widget, bool enabled) {
    // Compares with the state the widget would have if its parent were enabled, so a disabled
    // parent alone does not trigger setEnabled.
    if (widget->isEnabledTo(widget->parentWidget()) != enabled)
        widget->setEnabled(enabled);
}

void setCurrentTab(QTabBar *tabs, int index) {
    if (tabs->currentIndex() != index)
        tabs->setCurrentIndex(index);
}

void setTableRows(QTableWidget *table, const std::vector<std::string> &header,
                  const std::vector<std::vector<std::string>> &rows) {
    // The header fixes the column count: extra cells in a row are ignored and missing ones show
    // empty. With a header of 3, the row {"Day 1", "40"} fills columns 0 and 1 and leaves column 2
    // blank.
    const int columns = static_cast<int>(header.size());
    if (table->columnCount() != columns)
        table->setColumnCount(columns);
    for (int c = 0; c < columns; ++c) {
        const QString caption = qs(header[static_cast<std::size_t>(c)]);
        QTableWidgetItem *item = table->horizontalHeaderItem(c);
        if (!item)
            table->setHorizontalHeaderItem(c, new QTableWidgetItem(caption));
        else if (item->text() != caption)
            item->setText(caption);
    }
    // Changing the row count keeps the items in rows that remain, so the loop below creates items
    // only for new cells and rewrites only changed text.
    if (table->rowCount() != static_cast<int>(rows.size()))
        table->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const std::vector<std::string> &cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < columns; ++c) {
            const QString text = c < static_cast<int>(cells.size())
                                     ? qs(cells[static_cast<std::size_t>(c)])
                                     : QString();
            QTableWidgetItem *item = table->item(r, c);
            // Alignment is set only when an item is created; reused items keep what they had.
            if (!item) {
                item = new QTableWidgetItem(text);
                // Figures line up on the right; the first column names the row.
                item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                              : Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(r, c, item);
            } else if (item->text() != text) {
                item->setText(text);
            }
        }
    }
}

void setAccessibleText(QWidget *widget, const QString &name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void selectOption(QAbstractButton *option) {
    // setChecked emits toggled but not clicked, so clicked is emitted by hand with checked true
    // for the handlers connected to it.
    option->setChecked(true);
    // click() would do nothing on a disabled button; the program's selection still counts.
    emit option->clicked(true);
}

void onClick(QWidget *control, std::function<void()> handler) {
    // The watcher is owned by the control, so it is deleted with it. Several handlers on one
    // control each get their own watcher, and all of them run.
    new MouseWatcher(control, mouseTarget(control), QEvent::MouseButtonRelease, std::move(handler));
}

void onFirstShow(QWidget *control, std::function<void()> setup) {
    new FirstEventWatcher(control, QEvent::Show, std::move(setup));
}

void afterFirstPaint(QWidget *widget, std::function<void()> then) {
    // Posted, so that the paint's backing store is flushed to the display first.
    new FirstEventWatcher(widget, QEvent::Paint, [widget, then = std::move(then)] {
        // The timer's context is the widget, so the call is dropped if the widget is destroyed
        // before the event loop reaches it.
        QTimer::singleShot(0, widget, then);
    });
}

void tabThrough(QWidget *previous, QWidget *container) {
    // setTabOrder ignores a control that takes no focus, so those are skipped
    // rather than chained through.
    for (QWidget *control : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control->focusPolicy() != Qt::NoFocus) {
            // The chain follows the container's direct children in child-list order; grandchildren
            // are not linked in.
            QWidget::setTabOrder(previous, control);
            previous = control;
        }
}

void onPress(QWidget *control, std::function<void()> handler) {
    new MouseWatcher(control, mouseTarget(control), QEvent::MouseButtonPress, std::move(handler));
}

// The filter covers the whole application but is owned by the form, and the destructor removes it
// again.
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
    // Key presses for widgets outside this form, such as other windows, pass through untouched.
    if (target != form_ && !form_->isAncestorOf(target))
        return false;
    auto &key = static_cast<QKeyEvent &>(*event);
    // A key its control leaves unused travels on to the control's parents as the
    // same event object; only its first stop counts. The release that follows
    // every press ends the journey, so a later press at the same address is new;
    // so is one at the same control, as a held key's repeats come without
    // releases.
    if (event == lastEvent_ && key.key() == lastKey_ && lastTarget_ && target != lastTarget_ &&
        target->isAncestorOf(lastTarget_))
        return false;
    // Remembers the first stop of this press: the event's address, its key and the widget that
    // received it.
    lastEvent_ = event;
    lastKey_ = key.key();
    lastTarget_ = target;
    // A true result filters the key out before the control sees it; false lets it through as
    // usual.
    return handler_(key);
}

} // namespace wubi
