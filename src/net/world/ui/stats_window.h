#pragma once
// The world statistics window TFStat ("WORLD STATS"): starts, unique starts, likes, the last like's nick and
// the first six game counters of the statistics script, beside their captions. Two layouts: a grid, or pairs
// of labels when the side windows wear the window-graphics pack.
//
// "I like this game!" is enabled until the player has given his like (general flag 11). With the passport's
// default nick the player is first asked for a nick (asked again while it is not a valid passport nick;
// cancelling sends nothing), which becomes the passport nick. A like that the service acknowledged disables
// the button, sets the flag and writes the options file; the label layout shows the new like at once.

#include "net/service/service_records.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QTableWidget;

namespace vexlar {
struct Options;
class TQivCardsButton;
namespace service {
class ServiceClient;
}
} // namespace vexlar

namespace vexlar::world {

class TFStat : public QDialog {
    Q_OBJECT

public:
    static constexpr int kRows = 10;

    // `labelLayout`: pairs of labels (the pack's look) instead of the grid. `saveOptions` writes the options
    // file (false when it could not).
    TFStat(service::ServiceClient& service, Options& options, bool labelLayout,
           std::function<bool()> saveOptions, QWidget* parent = nullptr);

    // The nick question: by default an input box; tests answer it. nullopt: cancelled.
    std::function<std::optional<QString>()> askNick;

    TQivCardsButton* likeButton() const { return m_like; }
    bool labelLayout() const { return m_labelLayout; }
    // Row 0..9 as shown: caption and value.
    QString caption(int row) const;
    QString value(int row) const;
    // The statistics have come back (or failed).
    bool loaded() const { return m_loaded; }

    // "I like this game!"
    void like();

signals:
    void statisticsRead();
    void likeDone(bool ok);

private:
    void relabel();
    void showValues();
    void setValue(int row, const QString& text);
    std::optional<QString> askNickByDialog();

    service::ServiceClient& m_service;
    Options& m_options;
    bool m_labelLayout = false;
    std::function<bool()> m_saveOptions;
    std::optional<service::TQivStat> m_stat;
    bool m_loaded = false;
    bool m_liking = false;
    QTableWidget* m_grid = nullptr;
    QLabel* m_captions[kRows]{};
    QLabel* m_values[kRows]{};
    TQivCardsButton* m_like = nullptr;
};

} // namespace vexlar::world
