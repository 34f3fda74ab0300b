#pragma once
// The general-score window: the player's games, the game of the series, the scores and the ratings.

#include "engine/rating.h"

#include <QDialog>
#include <array>

class QLabel;

namespace vexlar {

class TFormCount : public QDialog {
    Q_OBJECT

public:
    TFormCount(const QString& playerName, const TCount& count, QWidget* parent = nullptr);

    // The seven lines as shown: label text and value, games first, current rating last.
    QString labelText(int line) const;
    QString valueText(int line) const;

private:
    void relabel();

    QString m_player;
    QLabel* m_heading = nullptr;
    std::array<QLabel*, 7> m_labels{};
    std::array<QLabel*, 7> m_values{};
};

} // namespace vexlar
