#include "chat_panel.h"

#include "artwork/artwork.h"

#include <QPainter>
#include <algorithm>

namespace vexlar {

namespace {
constexpr int kMaxCut = 12;
constexpr int kLineWidth = 85; // base units
} // namespace

QColor chatColour(int netSeat) {
    switch (netSeat) {
    case 1:
        return {128, 0, 0};
    case 2:
        return {0, 0, 128};
    case 3:
        return {0, 128, 0};
    default:
        return {128, 128, 0};
    }
}

QString shortenChatLine(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QString shown = text;
    int cut = 0;
    while (cut < kMaxCut && !shown.isEmpty() && metrics.horizontalAdvance(shown) > maxWidth) {
        shown.chop(1);
        ++cut;
    }
    return cut > 0 ? shown + QStringLiteral("...") : shown;
}

QFont chatFont(const layout::Scale& scale, const FontRoles& fonts) {
    return fonts.font(TextRole::Serif, 14 * scale.card, false);
}

void ChatPanel::AddChatLine(int netSeat, const QString& text, const layout::Scale& scale,
                            const FontRoles& fonts) {
    auto free =
        std::find_if(m_lines.begin(), m_lines.end(), [](const ChatLine& l) { return l.text.isEmpty(); });
    if (free == m_lines.end()) {
        std::move(m_lines.begin() + 1, m_lines.end(), m_lines.begin());
        free = m_lines.end() - 1;
    }
    const QFontMetrics metrics(chatFont(scale, fonts));
    *free = {shortenChatLine(text, metrics, layout::rnd(kLineWidth * scale.card)), chatColour(netSeat)};
}

void drawChatPanel(QImage& panel, const layout::Scale& scale, const FontRoles& fonts, const ChatPanel& chat) {
    QPainter p(&panel);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    const bool smallTable = scale.width <= layout::kBaseWidth && scale.height <= layout::kBaseHeight;
    p.drawImage(0, 0,
                smallTable ? artwork::picture(u"RamkaERSm") : artwork::picture(u"RamkaERBg", panel.size()));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFont font = chatFont(scale, fonts);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const double s = scale.card;
    for (int n = 1; n <= ChatPanel::kLines; ++n) {
        const ChatLine& line = chat.lines()[std::size_t(n - 1)];
        if (line.text.isEmpty())
            continue;
        p.setPen(line.colour);
        p.drawText(layout::rnd(20 * s), layout::rnd((14 * n + 3) * s) + metrics.ascent(), line.text);
    }
}

} // namespace vexlar
