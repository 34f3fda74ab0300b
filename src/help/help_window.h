#pragma once
// The help: the rules of the game, the mouse and the keys, and the windows, as HTML pages compiled into the
// program, shown in a browser window of the program. The pages exist in English and Russian; every other
// language reads the English ones.

#include <QDialog>

class QTextBrowser;
class QPushButton;

namespace vexlar {

// The resource folder of the help pages in a language 0..9 (":/vexlar/help/ru" or ":/vexlar/help/en").
QString helpFolder(int language);

class TFormHelp : public QDialog {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }
    // Opens a page of the current language's folder ("index.html", "rules.html", ...).
    void showPage(const QString& page);

private:
    void relabel();

    QTextBrowser* m_browser = nullptr;
    QPushButton* m_contents = nullptr;
    QPushButton* m_back = nullptr;
};

} // namespace vexlar
