// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QComboBox;
class QTabBar;
class QTableWidget;
class QKeyEvent;
class QLabel;
class QLineEdit;

namespace wubi {

// The toolkit every window builds its stored layout with. Positions and sizes
// are in twips relative to the parent's client area; colours are 0x00BBGGRR
// values or system colours 0x800000nn.

// ---------------------------------------------------------------------------
// A window's layout as data: one row per control, built by buildControls().

enum class ControlKind {
    Label,       // QLabel: captions, frames drawn as coloured panels, pictures
    LineEdit,    // QLineEdit
    DisplayLine, // a read-only line of large text, drawn from kept pictures (DisplayLine)
    InputBox,    // the input-method aware line edit of the exercises (InputBox)
    InputArea,   // its multi-line counterpart (InputArea)
    PlainText,   // QPlainTextEdit
    RichText,    // QTextEdit
    Button,      // QPushButton
    Option,      // QRadioButton
    Frame,       // QFrame with a sunken box
    Line,        // a thin QFrame filled with its back colour
    Combo,       // QComboBox (the hidden catalogue lists)
    Group,       // QGroupBox: a frame with its caption on the border
    Check,       // QCheckBox
    Tabs,        // QTabBar; the caption lists the tabs, separated by '|'
    Table,       // QTableWidget, read-only, filled with setTableRows
    Chart,       // a chart of a measure per day (DayChart)
};

// Optional properties of a row.
enum ControlFlag : unsigned {
    Hidden = 1u << 0,
    ReadOnly = 1u << 1,
    NoFocus = 1u << 2,      // never takes the keyboard focus
    Centred = 1u << 3,      // text centred
    RightAligned = 1u << 4, // text right-aligned
    WordWrap = 1u << 5,     // labels: wrap the caption
    Boxed = 1u << 6,        // labels: a thin box around
    PointingHand = 1u << 7, // the mouse pointer of links and lesson labels
    Scaled = 1u << 8,       // labels: the picture fills the label
    NoScrollBars = 1u << 9, // text boxes
};

inline constexpr std::uint32_t kNoColour = 0xFFFFFFFFu; // keep the toolkit's colour

struct FontSpec {
    std::string_view family; // empty: the toolkit's font
    double points = 0;
    bool bold = false;
};

struct ControlSpec {
    const char *name; // objectName, as the layout names the control
    ControlKind kind;
    int left, top, width, height; // twips
    FontSpec font = {};
    std::uint32_t fore = kNoColour;
    std::uint32_t back = kNoColour;
    std::string_view caption = {}; // label and button text, text box content
    std::string_view tooltip = {};
    unsigned flags = 0;
    const char *parent = nullptr; // an earlier row's name; the window when null
};

// The controls of one window by name.
class Controls {
public:
    QWidget *operator[](const QString &name) const;
    template <class W> W *get(const char *name) const {
        auto *w = qobject_cast<W *>((*this)[QLatin1String(name)]);
        Q_ASSERT_X(w, "Controls::get", name);
        return w;
    }
    void add(QWidget *w);

private:
    QList<QWidget *> widgets_;
};

// Creates the rows' controls on `form` in table order (later rows lie above
// earlier ones) and returns them by name, with those already `built` that
// rows may name as their parent.
Controls buildControls(QWidget *form, std::span<const ControlSpec> rows, Controls built = {});
// One row, for controls made in a loop from another table.
QWidget *buildControl(QWidget *form, const ControlSpec &row, const Controls &built = {});

// Resolves the fonts of a window's rows and of `more` before the window first
// opens: fontconfig's substitution and matching and the faces opened at their
// sizes, and the rows' captions drawn off screen into the glyph caches. A
// window's first opening would otherwise pay for them on the way to its first
// frame.
void prepareFonts(std::span<const ControlSpec> rows, std::span<const FontSpec> more = {});

// Names a window, gives it its stored client size and background colour, and
// sets its caption.
void setupForm(QWidget *form, const QString &name, int clientWidth, int clientHeight,
               std::uint32_t backColor, const QString &caption = {});

// Gives a control its name (as objectName) and its place.
void placeControl(QWidget *control, const QString &name, int left, int top, int width, int height);

// ---------------------------------------------------------------------------
// Change-checking setters: each touches the widget only when the value
// differs, so rendering a window's whole state after every event repaints
// only what changed.

// Background and text colour of a control or window. The background is painted
// by the widget itself, as the stored layouts expect, also for labels: the
// Window, Base and Button roles carry it; WindowText, Text and ButtonText the
// text colour.
void setBackColor(QWidget *widget, std::uint32_t color);
void setForeColor(QWidget *widget, std::uint32_t color);
void setShown(QWidget *widget, bool shown);
void setCaption(QLabel *label, const QString &text);
void setCaption(QAbstractButton *button, const QString &text);
void setToolTipText(QWidget *widget, const QString &text);
// For boxes whose change handling is not connected; InputBox::replaceText keeps
// the input method's composition instead.
void setBoxText(QLineEdit *box, const QString &text);
// A list's items (UTF-8).
void setItems(QComboBox *list, const std::vector<std::string> &items);
// A list's chosen row (-1: none).
void setCurrentRow(QComboBox *list, int row);
// A check box's or option's state, without the click handling: the program
// showing a state is no learner's click.
void setChecked(QAbstractButton *button, bool checked);
void setEnabledState(QWidget *widget, bool enabled);
// The tab shown.
void setCurrentTab(QTabBar *tabs, int index);
// A table's column captions and rows of cells (UTF-8).
void setTableRows(QTableWidget *table, const std::vector<std::string> &header,
                  const std::vector<std::vector<std::string>> &rows);
// What a screen reader says for a control that shows no text of its own.
void setAccessibleText(QWidget *widget, const QString &name);

inline QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Selects an option button from the program and runs its click handling, exactly
// as a learner's click does (connect the handling to QAbstractButton::clicked).
// Also for hidden or disabled buttons, and also when it is already selected.
void selectOption(QAbstractButton *option);

// ---------------------------------------------------------------------------
// Mouse events of controls that have no signal for them: labels, picture
// boxes, text boxes (a scroll area is watched on its viewport, where the
// clicks land). A click is the left button released over the control.
void onClick(QWidget *control, std::function<void()> handler);
void onPress(QWidget *control, std::function<void()> handler);
// Setup a control needs only once it is seen (a font, a style sheet), run when
// it is first shown: what a hidden control would load is not loaded at the
// window's opening.
void onFirstShow(QWidget *control, std::function<void()> setup);
// Work that must not hold back a window's first picture, run once from the
// event loop after that picture has gone to the display.
void afterFirstPaint(QWidget *widget, std::function<void()> then);
// Puts the controls that take focus directly in `container`, in the order
// they were made, after `previous` in the Tab order. Controls made after
// those below them on screen would otherwise come last.
void tabThrough(QWidget *previous, QWidget *container);

// Key preview: the window sees every key press before its focused control does.
// The handler returns true to consume the key (the control then never sees it).
// It runs once per key, for keys aimed at any control inside `form` or at the
// form itself. Text changes need no helper: QLineEdit and QTextEdit report
// program changes through textChanged at once, nested, like a learner's edit.
class KeyPreview : public QObject {
    Q_OBJECT
public:
    KeyPreview(QWidget *form, std::function<bool(QKeyEvent &)> handler);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *form_;
    std::function<bool(QKeyEvent &)> handler_;
    const QEvent *lastEvent_ = nullptr;
    int lastKey_ = 0;
    QPointer<QWidget> lastTarget_;
};

} // namespace wubi
