#include "balloon.h"

#include "engine/rating.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScreen>
#include <algorithm>

namespace vexlar {
namespace {

// The balloon's measures, in pixels.
constexpr int kPadding = 9;
constexpr int kTitleGap = 5;
constexpr qreal kCornerRadius = 7;
constexpr int kTailLength = 14;
constexpr int kTailBase = 14;
constexpr int kTailInset = 22; // from the body's side to the tail's end, when there is room
constexpr int kMaxTextWidth = 420;

const QColor kPaper(255, 255, 225);
const QColor kEdge(118, 118, 118);

QFont titleFont(const QFont& base) {
    QFont f = base;
    f.setBold(true);
    return f;
}

} // namespace

BalloonText dealPanelBalloon(int gamesPlayed, int sessionGames) {
    BalloonText text;
    text.title = Phrase(phrase_row::currentGame);
    text.lines << Phrase(phrase_row::totalGames) + u' ' + QString::number(gamesPlayed);
    text.lines << Phrase(phrase_row::gameOfCycle) + u' ' + QString::number(gameOfSeries(gamesPlayed)) +
                      " / " + QString::number(kSeriesLength);
    if (sessionGames > 0) {
        // The session counts like the series: its last game shows the session's length, never 0.
        const int remainder = ((gamesPlayed % sessionGames) + sessionGames) % sessionGames;
        const int game = remainder == 0 ? sessionGames : remainder;
        text.lines << Phrase(phrase_row::gameOfSession) + u' ' + QString::number(game) + " / " +
                          QString::number(sessionGames);
    }
    return text;
}

Balloon::Balloon(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                          Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

QRectF Balloon::bodyRect() const {
    return QRectF(0.5, m_below ? kTailLength + 0.5 : 0.5, width() - 1.0, height() - kTailLength - 1.0);
}

QPainterPath Balloon::outline() const {
    const QRectF body = bodyRect();
    QPainterPath path;
    path.addRoundedRect(body, kCornerRadius, kCornerRadius);
    // The tail leans from its base on the body towards the anchor; its base stays on the straight part of
    // the edge, on the side of the tip that has more room.
    const qreal tipX = m_tip.x() + 0.5;
    const bool baseRight = tipX < body.center().x();
    const qreal baseNear = baseRight ? tipX + 2 : tipX - 2;
    const qreal baseFar = baseRight ? tipX + 2 + kTailBase : tipX - 2 - kTailBase;
    const qreal edgeY = m_below ? body.top() + 1 : body.bottom() - 1;
    QPainterPath tail;
    tail.moveTo(baseNear, edgeY);
    tail.lineTo(tipX, m_below ? 0.5 : height() - 0.5);
    tail.lineTo(baseFar, edgeY);
    tail.closeSubpath();
    return path.united(tail).simplified();
}

void Balloon::showAt(QPoint globalAnchor, const QString& title, const QStringList& lines) {
    m_title = title;
    m_lines = lines;

    // Size: the widest text, the title over the lines.
    const QFontMetrics bold(titleFont(font()));
    const QFontMetrics plain(font());
    int textWidth = bold.horizontalAdvance(title);
    for (const QString& line : lines)
        textWidth = std::max(textWidth, plain.horizontalAdvance(line));
    textWidth = std::min(textWidth, kMaxTextWidth);
    const int textHeight =
        bold.height() + (lines.isEmpty() ? 0 : kTitleGap + int(lines.size()) * plain.height());
    // Two pixels more than the text: the outline is drawn on the half pixel inside the widget's edge.
    const int w = std::max(textWidth + 2 * kPadding + 2, 2 * kTailInset + kTailBase);
    const int h = textHeight + 2 * kPadding + kTailLength;

    // Place: above the anchor when it fits on the screen, else below; stretching right, else left.
    const QScreen* screen = QGuiApplication::screenAt(globalAnchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area =
        screen ? screen->availableGeometry() : QRect(globalAnchor - QPoint(w, h), QSize(2 * w, 2 * h));
    m_below = globalAnchor.y() - h < area.top();
    const int top = m_below ? globalAnchor.y() : globalAnchor.y() - h + 1;
    int left = globalAnchor.x() - kTailInset;
    left = std::min(left, area.right() + 1 - w);
    left = std::max(left, area.left());
    // Keep the tail's end within the straight part of the body's edge, even for an anchor at a screen edge.
    const int margin = int(kCornerRadius) + 2;
    left = std::clamp(left, globalAnchor.x() - (w - 1 - margin), globalAnchor.x() - margin);
    m_tip = QPoint(globalAnchor.x() - left, m_below ? 0 : h - 1);

    resize(w, h);
    move(left, top);
    QPainterPathStroker stroke;
    stroke.setWidth(2);
    const QPainterPath shape = outline().united(stroke.createStroke(outline()));
    setMask(QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill));
    update();
    show();
}

QPoint Balloon::tailTip() const {
    return pos() + m_tip;
}

void Balloon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kEdge, 1));
    p.setBrush(kPaper);
    p.drawPath(outline());

    const QRectF body = bodyRect();
    QRectF text = body.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    p.setPen(Qt::black);
    p.setFont(titleFont(font()));
    const QFontMetrics bold(p.font());
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop,
               bold.elidedText(m_title, Qt::ElideRight, int(text.width())));
    text.setTop(text.top() + bold.height() + kTitleGap);
    p.setFont(font());
    const QFontMetrics plain(font());
    for (const QString& line : m_lines) {
        p.drawText(text, Qt::AlignLeft | Qt::AlignTop,
                   plain.elidedText(line, Qt::ElideRight, int(text.width())));
        text.setTop(text.top() + plain.height());
    }
}

} // namespace vexlar
