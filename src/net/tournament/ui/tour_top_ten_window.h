#pragma once
// The tournament's top ten TFormTourTop10: the ten best players of the World Online Tournament by score, by
// rating or by games played (the radio group RG), each line with its place picture, and under them the own
// place in that order. "No Connect" replaces the list when the service cannot be read.

#include "net/service/service_records.h"

#include <QDialog>
#include <array>

class QButtonGroup;
class QLabel;

namespace vexlar::service {
class ServiceClient;
}

namespace vexlar::tournament {

class TFormTourTop10 : public QDialog {
    Q_OBJECT

public:
    static constexpr int kLines = 10;
    // The orders of the radio group and their kind letters on the wire.
    enum class Order { Score = 0, Rating = 1, Games = 2 };

    // `own`: the own player's record, whose score, rating or games give the own place.
    TFormTourTop10(service::ServiceClient& service, const service::TQivClient& own,
                   QWidget* parent = nullptr);

    Order order() const { return m_order; }
    void showOrder(Order order);
    // What the player reads: line 0..9 as one text ("" for an empty line), the notice, the own place line.
    QString lineText(int line) const;
    bool noConnectShown() const;
    QString ownPlaceText() const;
    // The kind letter of an order ('s', 'r', 'k') and the own value it sorts by.
    static QChar kindOf(Order order);
    static int ownValue(const service::TQivClient& own, Order order);

signals:
    // Both reads of the order shown have come back.
    void orderRead();

private:
    struct Line {
        QLabel* place = nullptr;
        QLabel* nick = nullptr;
        QLabel* city = nullptr;
        QLabel* value = nullptr;
    };

    void relabel();
    void clearLines();
    void readDone();

    service::ServiceClient& m_service;
    service::TQivClient m_own;
    Order m_order = Order::Score;
    int m_generation = 0;
    int m_pending = 0;
    std::array<Line, kLines> m_lines;
    QButtonGroup* m_group = nullptr;
    QLabel* m_noConnect = nullptr;
    QLabel* m_ownPlace = nullptr;
    QString m_placeValue; // the own place as read, or "No Connect"
};

} // namespace vexlar::tournament
