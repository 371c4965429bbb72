#pragma once

#include "articletest/ArticleTest.h"
#include "ui/services/Services.h"

#include "ui/controls/SessionWindow.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace wubi {

class InputArea;
class InputMethodCatalogue;
class KeyPreview;

// The article typing test: a page of the article in 100 cells, the typing box
// under it, the score, the clock and the code hints. The logic lives in
// ArticleTest; this class binds the controls to it, carries out what the test
// asks of the desktop and renders its state.
class Form2 : public SessionWindow, private ArticleTestEffects {
    Q_OBJECT
public:
    explicit Form2(Services &services, QWidget *parent = nullptr);
    ~Form2() override;

    const ArticleTest &test() const { return *test_; }

protected:
    // Hover over the cells and the release on the restart label, which the
    // toolkit's click and press watchers do not report.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void wireHandlers();
    // Brings every control in line with the test's state; touches only what
    // differs, so it is cheap after each key.
    void render() override;
    // Every handler: one test operation, then the window shows its result.

    // ArticleTestEffects
    void focusTypingBox() override;
    void switchToWubi(WubiVersion edition) override;
    void buildCatalogue() override;
    void startClock() override;
    std::optional<std::string> readDataFile(std::string_view fileName) override;
    std::optional<std::string> chooseOwnFile() override;
    std::optional<std::string> readOwnFile(const std::string &path) override;

    Services &services_;
    std::unique_ptr<InputMethodCatalogue> catalogue_;
    std::unique_ptr<ArticleTest> test_;
    std::unique_ptr<Timer> Timer1; // test clock
    KeyPreview *keyPreview_ = nullptr;
    bool rendering_ = false;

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
    QComboBox *Combo1; // the input-method catalogue's entries

    // The colours render() last applied, since palettes are costly to compare.
    // What render() last set in the cells, since reading a cell back costs more.
    std::array<std::string, kCellCount> shownCells_{};
    std::array<std::string, kCellCount> shownCellTooltips_{};
    std::array<std::uint32_t, kCellCount> shownCellColour_{};
    std::array<std::uint32_t, kArticleSourceCount> shownArticleColour_{};
    std::uint32_t shownRestartColour_ = 0;
};

} // namespace wubi
