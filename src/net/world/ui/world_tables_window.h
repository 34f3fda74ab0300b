#pragma once
// The world tables window TFormServerRead ("World Top Ten"): seven pages chosen by the numbered buttons on
// its left.
//
//  - Page 1: the club's top ten by rating (the account script).
//  - Pages 2 to 4: a cycle table of the world server (club accounts, this game, the mobile edition): ten
//    lines with place, flag (this game's table) or country text, sex picture, nick, city and score; below
//    them the number of results stored, and the player's own entries in that table.
//  - Page 5: the online tournament's top ten by score: place, nick, city and country, and the score.
//  - Pages 6 and 7: the top tens of the two player files (games with the computer, LAN games).
//
// Every read is asynchronous: the window stays live while it waits, a reply for a page the player has left
// or for a window that has closed changes nothing. Ten seconds after a page was read the refresh picture
// appears; a click on it reads the page again.

#include "net/service/service_records.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

class QLabel;
class QToolButton;

namespace vexlar {
class TQivCardsButton;
namespace service {
class ServiceClient;
}
} // namespace vexlar

namespace vexlar::world {

// What the window shows besides the service's replies.
struct WorldTablesSources {
    QList<QByteArray> localPlayerFile; // the lines of the player file of games with the computer
    QList<QByteArray> lanPlayerFile;   // ... and of LAN games
    QString nick, city;                // the passport: the own entries of pages 3 and 4
    QString accountNick,
        accountCity; // the club account: the own entries of page 2 (the passport's when empty)
};

class TFormServerRead : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLines = 10;
    static constexpr int kRefreshMs = 10000;

    TFormServerRead(service::ServiceClient& service, WorldTablesSources sources, int page,
                    QWidget* parent = nullptr);

    int page() const { return m_page; }
    // Shows page 1..7 and reads it.
    void showPage(int page);
    // Reads the page again (the refresh picture's click).
    void refresh();

    // What the player sees, for the tests and the automation: line 0..9 as one text ("" for an empty line),
    // the "No Connect" notice, the number of games line, the own entries, the refresh picture, the title.
    QString lineText(int line) const;
    bool noConnectShown() const;
    QString gameCountText() const;
    QStringList ownEntries() const;
    bool refreshShown() const;
    QString pageTitleText() const;
    // Replies still awaited for the page shown.
    int pendingReads() const { return m_pending; }

signals:
    // The player chose a page (kept by the program for the next opening).
    void pageChosen(int page);
    // Every read of the page shown has come back.
    void pageRead();

private:
    struct Line {
        QLabel* place = nullptr;
        QLabel* flag = nullptr;
        QLabel* sex = nullptr;
        QLabel* nick = nullptr;
        QLabel* city = nullptr;
        QLabel* score = nullptr;
    };

    void relabel();
    void clearLines();
    void showLine(int line, int place, const QString& country, QChar sex, const QString& nick,
                  const QString& city, const QString& score, bool flag);
    void showNoConnect();
    void showWorldTable(const service::WorldTable& table);
    void showClubTopTen(const service::ClubTopTen& table);
    void showTournamentTable(const service::WorldTable& table);
    void showPlayerFile(const QList<QByteArray>& lines);
    // A read of page generation `generation` has come back; false when the page has changed since.
    bool current(int generation) const { return generation == m_generation; }
    void readDone();

    service::ServiceClient& m_service;
    WorldTablesSources m_sources;
    int m_page = 3;
    int m_generation = 0;
    int m_pending = 0;
    std::array<Line, kLines> m_lines;
    std::array<TQivCardsButton*, 7> m_pageButtons{};
    QLabel* m_title = nullptr;
    QLabel* m_noConnect = nullptr;
    QLabel* m_gameCount = nullptr;
    QLabel* m_ownEntries = nullptr;
    QToolButton* m_refresh = nullptr;
    QTimer m_timer1;
    QString m_countText; // the number of games as read ("" on failure)
};

// Opens the world tables on `page` (not yet shown: the caller shows it), or, while the locator has marked the
// world server paused, tells the player so (row 154) and opens nothing.
TFormServerRead* OpenWorldTables(service::ServiceClient& service, WorldTablesSources sources, int page,
                                 QWidget* parent, const std::function<void(const QString&)>& tell);

} // namespace vexlar::world
