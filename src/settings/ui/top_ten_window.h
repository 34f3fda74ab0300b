#pragma once
// The local top ten: the ten best 30-game cycle scores kept in the player file in use (games against the
// computer, or LAN games).
//
// Lines 6 to 15 of the player file are shown as they stand: the place "1." to "10.", the name (characters
// 1 to 20) and the cycle score (characters 21 to 26). Places 1 to 3 are red, the others navy. The window only
// reads the lines it is given; a line shorter than 26 characters shows what it has.

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QList>
#include <array>

class QLabel;

namespace vexlar {

class TFormTopTen : public QDialog {
    Q_OBJECT

public:
    static constexpr int kPlaces = 10;

    TFormTopTen(const QList<QByteArray>& playerFileLines, bool lanMode, QWidget* parent = nullptr);

    // Line 0..9 as shown.
    QString placeText(int line) const;
    QString nameText(int line) const;
    QString scoreText(int line) const;
    QColor lineColour(int line) const; // the colour the line is written in
    // The two column headings.
    QString nameHeading() const;
    QString scoreHeading() const;

private:
    void relabel();

    QLabel* m_nameHeading = nullptr;
    QLabel* m_scoreHeading = nullptr;
    std::array<QLabel*, kPlaces> m_places{};
    std::array<QLabel*, kPlaces> m_names{};
    std::array<QLabel*, kPlaces> m_scores{};
};

} // namespace vexlar
