// SPDX-License-Identifier: GPL-3.0-or-later
// The references of the menu rows: a maximised QMdiArea frame whose menu bar
// has the tutor's six captions; each command closes the open child window
// and opens its own, placed where the tutor places a work window, and sets the
// frame's caption, as the tutor's commands do.
//
//   mdi_menu                 each child is an empty widget: a minimal MDI child
//   mdi_menu --forms FILE    each child holds the controls of the tutor's window
//                            of that command (tutor_layout dump), built by plain
//                            Qt code in a scroll area as the tutor's are: the
//                            same classes, places, fonts, colours, texts and
//                            pictures, without the toolkit
//
// The first command's window is open from the start, as the practice window is.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QTextEdit>

#include <cstdio>
#include <optional>
#include <vector>

#include "BenchPlacement.h"

namespace {

// One control as the dump describes it, read before the first click.
struct Control {
    // cls picks the widget class in create; name becomes the object name, so findChild and style
    // sheets can reach the control.
    QString cls, name, text, toolTip, styleSheet;
    // Index of the parent control within the same Form; -1 marks the root, which build makes a
    // plain QWidget whatever its class.
    int parent = -1;
    QRect geometry;
    bool hidden = false, disabled = false, autoFill = false, wordWrap = false, scaled = false,
         readOnly = false;
    // scrollBars defaults to true; false turns off both scroll bars of a plain or rich text edit.
    bool checked = false, scrollBars = true;
    std::optional<QFont> font;
    std::optional<QPalette> palette;
    // For focusPolicy, cursor and frameStyle, -1 means apply leaves Qt's own default in place.
    int alignment = -1, frameStyle = -1, focusPolicy = -1, cursor = -1;
    std::optional<QMargins> margins;
    QByteArray picture;            // PNG, decoded when the window opens
    QStringList items;             // a combo's entries, tabs, a table's header
    std::vector<QStringList> rows; // a table's cells
    int current = -1;              // the tab shown
};
using Form = std::vector<Control>;

// Builds one Control from one JSON object of the dump. Absent keys fall back to fixed defaults:
// false for the flags, true for scrollBars, -1 for the numbers, and empty for the texts and lists.
// Nested objects (font, palette, margins) are read only when their key is present, so the
// optionals stay empty otherwise.
Control readControl(const QJsonObject &d) {
    Control c;
    c.cls = d[QStringLiteral("class")].toString();
    c.name = d[QStringLiteral("name")].toString();
    c.parent = d[QStringLiteral("parent")].toInt(-1);
    const QJsonArray g = d[QStringLiteral("geometry")].toArray();
    c.geometry = QRect(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt());
    c.hidden = d[QStringLiteral("hidden")].toBool();
    c.disabled = d[QStringLiteral("disabled")].toBool();
    c.autoFill = d[QStringLiteral("autoFill")].toBool();
    c.focusPolicy = d[QStringLiteral("focusPolicy")].toInt(-1);
    c.cursor = d[QStringLiteral("cursor")].toInt(-1);
    c.text = d[QStringLiteral("text")].toString();
    c.toolTip = d[QStringLiteral("toolTip")].toString();
    c.styleSheet = d[QStringLiteral("styleSheet")].toString();
    c.alignment = d[QStringLiteral("alignment")].toInt(-1);
    c.frameStyle = d[QStringLiteral("frameStyle")].toInt(-1);
    c.wordWrap = d[QStringLiteral("wordWrap")].toBool();
    c.scaled = d[QStringLiteral("scaled")].toBool();
    c.readOnly = d[QStringLiteral("readOnly")].toBool();
    c.checked = d[QStringLiteral("checked")].toBool();
    c.scrollBars = d[QStringLiteral("scrollBars")].toBool(true);
    if (d.contains(QStringLiteral("font"))) {
        const QJsonObject f = d[QStringLiteral("font")].toObject();
        QFont font;
        QStringList families;
        // The whole family list is kept, so Qt can fall back through it in the dumped order.
        for (const QJsonValue &v : f[QStringLiteral("families")].toArray())
            families << v.toString();
        font.setFamilies(families);
        font.setPointSizeF(f[QStringLiteral("points")].toDouble());
        font.setBold(f[QStringLiteral("bold")].toBool());
        // Hinting, style strategy and spacing type arrive as the integer values of Qt's enums and
        // are cast back unchanged.
        font.setHintingPreference(QFont::HintingPreference(f[QStringLiteral("hinting")].toInt()));
        font.setStyleStrategy(QFont::StyleStrategy(f[QStringLiteral("strategy")].toInt()));
        font.setLetterSpacing(QFont::SpacingType(f[QStringLiteral("spacingType")].toInt()),
                              f[QStringLiteral("spacing")].toDouble());
        c.font = font;
    }
    if (d.contains(QStringLiteral("palette"))) {
        const QJsonObject p = d[QStringLiteral("palette")].toObject();
        QPalette palette;
        // Each role named in bench::kPaletteRoles takes its colour from the string stored under
        // that name.
        for (auto [name, role] : bench::kPaletteRoles)
            palette.setColor(role, QColor(p[QLatin1String(name)].toString()));
        c.palette = palette;
    }
    if (d.contains(QStringLiteral("margins"))) {
        const QJsonArray m = d[QStringLiteral("margins")].toArray();
        c.margins = QMargins(m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt());
    }
    // An absent picture decodes to an empty array, and apply then sets no pixmap.
    c.picture = QByteArray::fromBase64(d[QStringLiteral("picture")].toString().toLatin1());
    for (const QJsonValue &v : d[QStringLiteral("items")].toArray())
        c.items << v.toString();
    for (const QJsonValue &row : d[QStringLiteral("rows")].toArray()) {
        QStringList cells;
        for (const QJsonValue &v : row.toArray())
            cells << v.toString();
        c.rows.push_back(cells);
    }
    c.current = d[QStringLiteral("current")].toInt(-1);
    return c;
}

// Maps a dumped class name to a new widget under parent. Any class not listed here becomes a plain
// QWidget, which still keeps its place and geometry.
QWidget *create(const QString &cls, QWidget *parent) {
    if (cls == QLatin1String("QLabel"))
        return new QLabel(parent);
    if (cls == QLatin1String("QLineEdit"))
        return new QLineEdit(parent);
    if (cls == QLatin1String("QPlainTextEdit"))
        return new QPlainTextEdit(parent);
    if (cls == QLatin1String("QTextEdit"))
        return new QTextEdit(parent);
    if (cls == QLatin1String("QPushButton"))
        return new QPushButton(parent);
    if (cls == QLatin1String("QRadioButton"))
        return new QRadioButton(parent);
    if (cls == QLatin1String("QCheckBox"))
        return new QCheckBox(parent);
    if (cls == QLatin1String("QTabBar")) {
        auto *tabs = new QTabBar(parent);
        // The tab bar keeps its tabs at their natural width and draws no base line, so only the
        // tabs show.
        tabs->setExpanding(false);
        tabs->setDrawBase(false);
        return tabs;
    }
    if (cls == QLatin1String("QTableWidget")) {
        // Read-only, rows as tall as their text, columns sharing the width.
        auto *table = new QTableWidget(parent);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setSelectionMode(QAbstractItemView::NoSelection);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->setAlternatingRowColors(true);
        return table;
    }
    if (cls == QLatin1String("QFrame"))
        return new QFrame(parent);
    if (cls == QLatin1String("QComboBox"))
        return new QComboBox(parent);
    if (cls == QLatin1String("QGroupBox"))
        return new QGroupBox(parent);
    return new QWidget(parent);
}

// Copies one Control onto its widget. The generic properties come first, then the class-specific
// ones, and disabling and hiding come last.
void apply(QWidget *w, const Control &c) {
    w->setObjectName(c.name);
    w->setGeometry(c.geometry);
    if (c.font)
        w->setFont(*c.font);
    if (c.palette)
        w->setPalette(*c.palette);
    w->setAutoFillBackground(c.autoFill);
    if (c.focusPolicy >= 0)
        w->setFocusPolicy(Qt::FocusPolicy(c.focusPolicy));
    if (c.cursor >= 0)
        w->setCursor(Qt::CursorShape(c.cursor));
    if (!c.toolTip.isEmpty())
        w->setToolTip(c.toolTip);
    if (!c.styleSheet.isEmpty())
        w->setStyleSheet(c.styleSheet);
    // This check stands apart from the chain below because labels, text edits and tables are
    // QFrames too, and they also take the frame style.
    if (auto *f = qobject_cast<QFrame *>(w); f && c.frameStyle >= 0)
        f->setFrameStyle(c.frameStyle);
    if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(c.text);
        l->setAlignment(Qt::Alignment(c.alignment));
        l->setWordWrap(c.wordWrap);
        l->setScaledContents(c.scaled);
        // The PNG bytes are decoded only here, when the window opens, and not when the dump is
        // read.
        if (!c.picture.isEmpty())
            l->setPixmap(QPixmap::fromImage(QImage::fromData(c.picture, "PNG")));
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(c.text);
        e->setAlignment(Qt::Alignment(c.alignment));
        e->setReadOnly(c.readOnly);
        if (c.margins)
            e->setTextMargins(*c.margins);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(c.text);
        p->setReadOnly(c.readOnly);
        if (!c.scrollBars) {
            p->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            p->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(c.text);
        t->setReadOnly(c.readOnly);
        if (!c.scrollBars) {
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(c.text);
        b->setChecked(c.checked);
    } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
        g->setTitle(c.text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        combo->addItems(c.items);
    } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
        for (const QString &tab : c.items)
            tabs->addTab(tab);
        if (c.current >= 0)
            tabs->setCurrentIndex(c.current);
    } else if (auto *table = qobject_cast<QTableWidget *>(w)) {
        // Columns come from the header list, so a form with no header items gets no columns.
        table->setColumnCount(int(c.items.size()));
        table->setHorizontalHeaderLabels(c.items);
        table->setRowCount(int(c.rows.size()));
        for (int r = 0; r < int(c.rows.size()); ++r)
            for (int col = 0; col < int(c.rows[std::size_t(r)].size()); ++col)
                table->setItem(r, col, new QTableWidgetItem(c.rows[std::size_t(r)][col]));
    }
    if (c.disabled)
        w->setEnabled(false);
    if (c.hidden)
        w->hide();
}

// Creates the widgets in dump order. Each control's parent must come before it, because built
// holds only the widgets made so far. The first control's widget becomes the page of a frameless,
// unfocusable scroll area, which the MDI child then holds.
QWidget *build(const Form &form) {
    std::vector<QWidget *> built;
    built.reserve(form.size());
    for (const Control &c : form) {
        // A root control (parent < 0) is made as a top-level QWidget, so it has no parent until
        // the scroll area adopts it.
        QWidget *w = c.parent < 0 ? new QWidget : create(c.cls, built[std::size_t(c.parent)]);
        apply(w, c);
        built.push_back(w);
    }
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setWidget(built.front());
    return area;
}

// Reads a JSON array of windows, each an array of controls. An unopenable file yields no forms,
// and so does JSON that is not an array.
std::vector<Form> readForms(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Form> forms;
    for (const QJsonValue &window : QJsonDocument::fromJson(file.readAll()).array()) {
        Form form;
        for (const QJsonValue &control : window.toArray())
            form.push_back(readControl(control.toObject()));
        forms.push_back(std::move(form));
    }
    return forms;
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    std::vector<Form> forms;
    // Without --forms and a path, forms stays empty and every command opens a bare QWidget.
    if (argc > 2 && QByteArray(argv[1]) == "--forms") {
        forms = readForms(QString::fromLocal8Bit(argv[2]));
        // There must be one form per menu caption, because run indexes forms by command. This also
        // catches an unreadable or malformed file, which yields zero forms.
        if (forms.size() != std::size(bench::kMenuCaptions)) {
            std::fprintf(stderr, "mdi_menu: %s holds no six windows\n", argv[2]);
            return 2;
        }
    }
    QMainWindow frame;
    frame.setWindowTitle(QStringLiteral("五笔字型练习"));
    auto *area = new QMdiArea(&frame);
    // A black MDI background shows around the placed child.
    area->setBackground(Qt::black);
    frame.setCentralWidget(area);
    // A QPointer, because WA_DeleteOnClose may delete the child when the user closes it; the
    // pointer then reads null, and the next command builds anew.
    QPointer<QMdiSubWindow> open;
    int openCommand = -1;
    // Opens the window of one command. If a different command's child is open, it is deleted
    // first. The same command keeps its child and only places and activates it again. For example,
    // run(0) then run(2) deletes window 0 and builds form 2, while a second run(2) reuses that
    // window.
    const auto run = [&](int command) {
        if (open && openCommand != command)
            delete open.data();
        if (!open) {
            QWidget *child = forms.empty() ? new QWidget : build(forms[std::size_t(command)]);
            open = area->addSubWindow(child);
            open->setAttribute(Qt::WA_DeleteOnClose);
            openCommand = command;
        }
        // The geometry is set on every run, so a child the user moved or resized is put back in
        // the tutor's place.
        open->setGeometry(bench::childGeometry());
        open->show();
        area->setActiveSubWindow(open);
        frame.setWindowTitle(QString::fromUtf8(bench::kMenuCaptions[command]));
    };
    for (int i = 0; i < int(std::size(bench::kMenuCaptions)); ++i) {
        QAction *action = frame.menuBar()->addAction(QString::fromUtf8(bench::kMenuCaptions[i]));
        // i is captured by value so each action runs its own command. run is captured by reference
        // and outlives every trigger, since it lives until exec returns.
        QObject::connect(action, &QAction::triggered, [&run, i] { run(i); });
    }
    // The first child is created before the frame is shown, so it is there on the first paint.
    run(0);
    // The frame gets the screen's usable area as its normal geometry before it is maximised.
    frame.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    frame.showMaximized();
    return QApplication::exec();
}
