#pragma once
// The chat window TFormChat ("Qiv Games Chat"): the last ten messages of the club's chat, newest first (or at
// the bottom, as the player chooses), and a line to write a message of up to 80 characters.
//
// Each message is a band of two lines: the number, the flag and sex of its writer, then city, time, date,
// program and nick; below it the text. A message the player has not seen yet carries the "GNew" mark on both
// lines. Writing is open while the passport's nick and city are at least partly valid; after a message (or a
// change of the order) the player waits for the next tick of the 15-second timer, which also brings up the
// refresh picture. Closing the window marks every message as seen.
//
// Every request runs in the background: the window answers while the service does, and an answer that comes
// after the window closed is dropped.

#include "net/service/service_records.h"

#include <QDialog>
#include <QTimer>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vexlar {
struct Options;
}
namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::news {

class LiveNews;
class ChatSheet;

class TFormChat : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 15000;
    static constexpr int kBandHeight = 50;
    static constexpr int kLines = 10;

    TFormChat(service::ServiceClient& client, LiveNews& news, Options& options, QWidget* parent = nullptr);
    ~TFormChat() override;

    QLineEdit* edit() const { return m_edit; } // Edit1
    QPushButton* sendButton() const { return m_send; }
    QToolButton* refreshPicture() const { return m_refresh; }
    QCheckBox* newestAtBottomBox() const { return m_bottom; }
    QCheckBox* openOnNewBox() const { return m_openOnNew; }
    QTimer& timer() { return m_timer1; }

    // What the window shows: the messages as read (nullopt before the first answer or after a failed read).
    const std::optional<service::WorldTable>& messages() const { return m_messages; }
    bool readFailed() const { return m_readFailed; }
    bool reading() const { return m_requests > 0; }
    // The band (0..9 from the top) a message line stands in, and whether it carries the "GNew" mark.
    int bandOf(int line) const;
    bool markedNew(int line) const;
    // The two lines of a message's band as they are shown.
    QString headerText(int line) const;
    QString messageText(int line) const;
    // The sheet the messages are drawn on.
    QWidget* sheet() const;
    // The message box of a failed send, while it is open.
    QWidget* errorBox() const { return m_errorBox; }

    void readChat();
    void sendMessage();
    void Timer1Timer();

protected:
    void done(int result) override;

private:
    void relabel();
    void passportChanged();
    bool passportAcceptable() const;
    void showSendFailure();

    service::ServiceClient& m_client;
    LiveNews& m_news;
    Options& m_options;
    QTimer m_timer1;
    ChatSheet* m_sheet = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_passport = nullptr;
    QToolButton* m_refresh = nullptr;
    QCheckBox* m_bottom = nullptr;
    QCheckBox* m_openOnNew = nullptr;
    QWidget* m_errorBox = nullptr;
    std::optional<service::WorldTable> m_messages;
    bool m_readFailed = false;
    int m_requests = 0;
    friend class ChatSheet;
};

} // namespace vexlar::news
