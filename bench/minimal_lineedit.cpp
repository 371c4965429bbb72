// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for key-to-pixels: the least a Qt 6 Widgets program that shows
// typed characters does, one QLineEdit in a window, focused.
#include <QApplication>
#include <QFont>
#include <QLineEdit>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // A blinking cursor's redraws would be timed as answers to keys.
    QApplication::setCursorFlashTime(0);
    QLineEdit box;
    box.setWindowTitle(QStringLiteral("minimal_lineedit"));
    // About the size of the tutor's input boxes, so both draw a like area.
    QFont font = box.font();
    font.setPointSizeF(21.75);
    font.setBold(true);
    box.setFont(font);
    box.resize(240, 48);
    box.show();
    return QApplication::exec();
}
