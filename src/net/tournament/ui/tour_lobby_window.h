#pragma once
// The tournament lobby TFTour4: the ten tables of the World Online Tournament with four seat buttons each,
// the server's picture and greeting, the own results panel, and Refresh, Top 10 and Close.
//
// The window draws what its model (TourLobby) read last and passes the player's clicks to it: a free seat
// that can be taken next is taken, the own seat is left. Timer1 reads the lobby again every ten seconds;
// Timer2 looks once a second whether the table connection failed. While the player holds a seat the window
// cannot be closed (neither Esc nor the close button): the game begins when the fourth player sits down,
// and then the first deal closes it.

#include "net/service/service_records.h"

#include <QDialog>
#include <QTimer>
#include <array>
#include <functional>

class QLabel;

namespace vexlar {
class TQivCardsButton;
namespace service {
class ServiceClient;
}
} // namespace vexlar

namespace vexlar::tournament {

class TableConnection;
class TourLobby;

class TFTour4 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRefreshMs = 10000;     // Timer1
    static constexpr int kConnectCheckMs = 1000; // Timer2

    // Opens the lobby for the logged-in account `account` with its password: reads the own address, then the
    // tables. Not yet shown: the caller shows it.
    TFTour4(service::ServiceClient& service, TableConnection& connection, const service::TQivUser& account,
            const QString& password, QWidget* parent = nullptr);

    TourLobby& lobby() const { return *m_lobby; }
    // The seat button of seat 1..4 of table 1..10.
    TQivCardsButton* seatButton(int table, int seat) const;
    TQivCardsButton* refreshButton() const { return m_refresh; }
    TQivCardsButton* topTenButton() const { return m_topTen; }
    TQivCardsButton* closeButton() const { return m_close; }
    // What the player reads: the greeting line, the server picture's hint, the own results panel's lines.
    QString greetingText() const;
    QString serverHint() const;
    QStringList ownResults() const;
    // The window may close now: no seat is held, or the game has begun.
    bool mayClose() const;

    // Where the window's messages go (a message box by default); the main window and the tests replace it.
    std::function<void(const QString&)> tell;
    // The Top 10 button; by default opens TFormTourTop10.
    std::function<void()> openTopTen;

    void reject() override;

signals:
    void soundWanted(const QString& name);
    // The first deal came: the game begins and the lobby has closed.
    void gameBegins();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void relabel();
    void showLobby();
    void showOwnResults();
    void seatClicked(int table, int seat);
    void refused(int phraseRow);

    service::ServiceClient& m_service;
    TourLobby* m_lobby = nullptr;
    std::array<std::array<TQivCardsButton*, 4>, 10> m_seats{};
    std::array<QLabel*, 10> m_tableLabels{};
    QLabel* m_server = nullptr;
    QLabel* m_greeting = nullptr;
    std::array<QLabel*, 6> m_ownNames{};
    std::array<QLabel*, 6> m_ownValues{};
    TQivCardsButton* m_refresh = nullptr;
    TQivCardsButton* m_topTen = nullptr;
    TQivCardsButton* m_close = nullptr;
    QTimer m_timer1;
    QTimer m_timer2;
    bool m_read = false; // the first refresh has come back
    bool m_gameBegun = false;
};

} // namespace vexlar::tournament
