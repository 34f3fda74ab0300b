#pragma once
// The about window: the program's name and version, its licence, and where its pictures, sounds and fonts
// come from with their licences.

#include <QDialog>

class QLabel;
class QTextBrowser;

namespace vexlar {

class TFormAbout : public QDialog {
    Q_OBJECT

public:
    explicit TFormAbout(QWidget* parent = nullptr);

    QLabel* title() const { return m_title; }
    QTextBrowser* credits() const { return m_credits; }

    // The text of the window below its title (HTML): version, licence, sources.
    static QString creditsHtml();

private:
    void relabel();

    QLabel* m_title = nullptr;
    QTextBrowser* m_credits = nullptr;
};

} // namespace vexlar
