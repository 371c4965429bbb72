// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "about/AboutSession.h"
#include "ui/controls/SessionWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace wubi {

// The settings and information window: the edition setting, the tutorial, the
// built-in text and the about text, and the two links to the author. The logic
// lives in AboutSession; this class binds the controls to it, carries out what
// the session asks of the desktop and renders its state.
class Form4 : public SessionWindow, private AboutEffects {
    Q_OBJECT
public:
    // `links`: the addresses of the two links; the build's own unless a test
    // gives others.
    explicit Form4(Services &services, QWidget *parent = nullptr, AboutLinks links = kAboutLinks);
    // The fonts this window shows, resolved before its first opening.
    static void prepareFonts();

    const AboutSession &session() const { return session_; }

private:
    void createControls();
    void wireHandlers();
    void render() override;

    // AboutEffects
    void openDocument(const std::string &pathOrAddress) override;
    void showAboutDocument(const RtfDocument &document) override;

    AboutSession &session_;

    QTextEdit *RichTextBox2; // about.rtf, under RichTextBox1
    QTextEdit *RichTextBox1; // built-in text
    QPushButton *Command1;   // tutorial
    QPushButton *Command2;   // about toggle
    QGroupBox *Frame1;       // edition setting
    QRadioButton *Option1;   // 98版
    QRadioButton *Option2;   // 86版
    QLabel *Label2;          // "访问作者："
    QLabel *Label3;          // web link
    QLabel *Label4;          // "写给作者："
    QLabel *Label5;          // mail link
};

} // namespace wubi
