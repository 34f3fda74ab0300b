#pragma once
// The note panel of a shared table: the last four chat lines, each in the colour of the player who wrote
// it. A new line takes the first empty line; when all four are written the oldest leaves at the top.
// A line too wide for the panel is cut and ends in "...".

#include "presentation/geometry.h"
#include "table_painter.h"

#include <QColor>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <array>

namespace vexlar {

struct ChatLine {
    QString text;
    QColor colour;
};

// The colour of a network seat's lines: 1 maroon, 2 navy, 3 green, 4 olive.
QColor chatColour(int netSeat);

// Cuts `text` while it is wider than `maxWidth` pixels, one character at a time and at most 12 of them;
// a cut text ends in "...".
QString shortenChatLine(const QString& text, const QFontMetrics& metrics, int maxWidth);

class ChatPanel {
public:
    static constexpr int kLines = 4;

    // Adds a line under network seat `netSeat`, cut to the panel's width at this scale.
    void AddChatLine(int netSeat, const QString& text, const layout::Scale& scale, const FontRoles& fonts);
    void clear() { m_lines = {}; }
    const std::array<ChatLine, kLines>& lines() const { return m_lines; }

private:
    std::array<ChatLine, kLines> m_lines;
};

// The chat font: the "serif" role at height 14 times CardScale, regular.
QFont chatFont(const layout::Scale& scale, const FontRoles& fonts);

// Paints the panel: its frame (the small one as it is on the smallest table, the large one stretched
// otherwise) and the four lines at x 20 and y 14 n + 3 base units.
void drawChatPanel(QImage& panel, const layout::Scale& scale, const FontRoles& fonts, const ChatPanel& chat);

} // namespace vexlar
