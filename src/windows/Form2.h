// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "articletest/ArticleTest.h"
#include "ui/controls/SessionWindow.h"

#include <array>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace wubi {

class InputArea;

// The article typing test: a page of the article in 100 cells, the typing box
// under it, the score, the clock and the code hints. The logic lives in
// ArticleTest; this class binds the controls to it, opens the file dialog and
// moves the focus for it, and renders its state.
class Form2 : public SessionWindow, private ArticleTestEffects {
    Q_OBJECT
public:
    explicit Form2(Services &services, QWidget *parent = nullptr);
    // The fonts this window shows, resolved before its first opening.
    static void prepareFonts();

    const ArticleTest &test() const { return test_; }

protected:
    // Hover over the cells and the release on the restart label, which the
    // toolkit's click and press watchers do not report.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    void render() override;
    void renderCells(const ArticleBoard &b);
    void renderLabels(const ArticleBoard &b, const ArticleView &v);

    // ArticleTestEffects
    void focusTypingBox() override;
    std::optional<std::string> chooseOwnFile() override;

    ArticleTest &test_; // its timer is the clock Timer1

    std::array<QLineEdit *, kCellCount> Text1{};                // the character cells
    InputArea *Text3;                                           // typing box
    QLabel *Label16;                                            // code hint
    std::array<QLabel *, kArticleSourceCount> articleLabels_{}; // Label22 ... Label26
    QLabel *Label29;                                            // restart "测　试"
    QRadioButton *Option1, *Option2;                            // hint mode: automatic, on F1
    QRadioButton *Option3, *Option4;                            // edition, never shown
    QLineEdit *Text4;                                           // edition box
    QLabel *Label20, *Label21;                                  // "第　　页", page number
    QLabel *Label9, *Label10, *Label11, *Label12;               // total, correct, errors, accuracy
    QLabel *Label19, *Label13, *Label14;                        // speed, minutes, seconds

    // The colours render() last applied, since palettes are costly to compare.
    // What render() last set in the cells, since reading a cell back costs more.
    std::array<std::string, kCellCount> shownCells_{};
    std::array<std::string, kCellCount> shownCellTooltips_{};
    std::array<std::uint32_t, kCellCount> shownCellColour_{};
    std::array<std::uint32_t, kArticleSourceCount> shownArticleColour_{};
    std::uint32_t shownRestartColour_ = 0;
};

} // namespace wubi
