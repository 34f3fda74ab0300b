#include "end_game_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace vexlar {
namespace {

constexpr int kPictureWidth = 230;
constexpr int kPictureHeight = 240;
constexpr qreal kPi = std::numbers::pi;

bool inTopTen(int place) {
    return place >= 1 && place <= 10;
}

// ---- The medal -------------------------------------------------------------------------------------------
//
// The medal hangs from the top edge of the picture on a ribbon folded into a V. It enters swinging like a
// pendulum whose swing dies away, while sparkles light up around it one after the other.

constexpr qreal kPivotX = kPictureWidth / 2.0;
constexpr qreal kRingY = 96; // where the ribbon meets the medal's ring
constexpr qreal kDiscRadius = 50;
constexpr qreal kDiscCentreY = kRingY + 10 + kDiscRadius;
constexpr qreal kSwingDegrees = 32;  // the first swing
constexpr qreal kSwingPeriod = 1.15; // seconds
constexpr qreal kSwingDamping = 1.6; // per second
constexpr qreal kFadeInSeconds = 0.2;

struct MedalColours {
    QColor light, body, dark; // the metal: highlight, face, rim
    QColor ribbon, stripe;
    QColor enamel; // the field behind the number; invalid for a plain metal face
    QColor glow;
};

MedalColours medalColours(int place) {
    const QColor blue(32, 78, 170), white(245, 245, 250);
    switch (place) {
    case 1:
        return {QColor(255, 243, 176), QColor(242, 184, 24), QColor(150, 100, 10),
                QColor(196, 28, 36),   QColor(250, 208, 70), QColor(),
                QColor(255, 214, 90)};
    case 2:
        return {QColor(255, 255, 255), QColor(196, 202, 210), QColor(104, 112, 124), blue, white, QColor(),
                QColor(190, 210, 255)};
    case 3:
        return {QColor(250, 210, 160), QColor(198, 124, 58), QColor(112, 66, 24), blue, white, QColor(),
                QColor(250, 200, 150)};
    default:
        return {QColor(250, 250, 252), QColor(184, 190, 200), QColor(90, 98, 112), blue, white,
                QColor(40, 96, 200),   QColor(180, 205, 255)};
    }
}

// One strap of the ribbon, `width` wide, from above the picture (its top stays hidden however the medal
// swings) down to the ring.
QPolygonF strap(qreal topLeftX, qreal bottomLeftX, qreal width) {
    const qreal top = -40;
    return QPolygonF({QPointF(topLeftX, top), QPointF(topLeftX + width, top),
                      QPointF(bottomLeftX + width, kRingY), QPointF(bottomLeftX, kRingY)});
}

// The band in the middle of a strap, from `from` to `to` of its width.
QPolygonF stripeOf(const QPolygonF& s, qreal from, qreal to) {
    auto along = [](QPointF a, QPointF b, qreal f) { return a + (b - a) * f; };
    return QPolygonF(
        {along(s[0], s[1], from), along(s[0], s[1], to), along(s[3], s[2], to), along(s[3], s[2], from)});
}

void paintRibbon(QPainter& p, const MedalColours& c) {
    const qreal width = 28;
    const QPolygonF back = strap(kPivotX + 22, kPivotX - 16, width);
    const QPolygonF front = strap(kPivotX - 22 - width, kPivotX + 16 - width, width);
    p.setPen(Qt::NoPen);
    // The strap behind lies in shadow.
    p.setBrush(c.ribbon.darker(135));
    p.drawPolygon(back);
    p.setBrush(c.stripe.darker(125));
    p.drawPolygon(stripeOf(back, 0.38, 0.62));
    p.setBrush(c.ribbon);
    p.drawPolygon(front);
    p.setBrush(c.stripe);
    p.drawPolygon(stripeOf(front, 0.38, 0.62));
    // A soft fold shadow where the front strap meets the ring.
    QLinearGradient fold(0, kRingY - 18, 0, kRingY);
    fold.setColorAt(0, QColor(0, 0, 0, 0));
    fold.setColorAt(1, QColor(0, 0, 0, 60));
    p.setBrush(fold);
    p.drawPolygon(front);
}

// Laurel branches round the lower half of the disc, for the best result. Each branch runs from the bottom of
// the disc up one side; theta is the angle from the bottom, leaves grow in pairs along the stem.
void paintLaurel(QPainter& p, QPointF centre) {
    const qreal radius = kDiscRadius + 12;
    auto pointAt = [&](int side, qreal theta) {
        return centre + QPointF(side * radius * std::sin(theta), radius * std::cos(theta));
    };
    for (int side : {-1, 1}) {
        QPainterPath stem;
        stem.moveTo(pointAt(side, 0.15));
        for (int d = 10; d <= 140; d += 5)
            stem.lineTo(pointAt(side, d * kPi / 180));
        p.setPen(QPen(QColor(40, 90, 30), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(stem);
        for (int i = 0; i < 7; ++i) {
            const qreal theta = (22 + i * 19) * kPi / 180;
            p.save();
            p.translate(pointAt(side, theta));
            // Along the stem, pointing up the branch.
            p.rotate(side * (90 - theta * 180 / kPi));
            for (int k : {-1, 1}) {
                p.save();
                p.rotate(k * 32);
                QLinearGradient leaf(-4, 0, 4, 0);
                leaf.setColorAt(0, QColor(96, 170, 70));
                leaf.setColorAt(1, QColor(34, 104, 40));
                p.setBrush(leaf);
                p.setPen(QPen(QColor(24, 70, 28), 0.8));
                QPainterPath shape;
                shape.moveTo(0, 0);
                shape.quadTo(6, -8, 0, -17);
                shape.quadTo(-6, -8, 0, 0);
                p.drawPath(shape);
                p.restore();
            }
            p.restore();
        }
    }
}

// A four-pointed sparkle of size `size` (its half height).
void paintSparkle(QPainter& p, QPointF at, qreal size, qreal opacity, const QColor& glow) {
    if (size <= 0.5 || opacity <= 0)
        return;
    p.save();
    p.setOpacity(opacity);
    QRadialGradient halo(at, size * 1.2);
    QColor outer = glow;
    outer.setAlpha(0);
    QColor inner = glow;
    inner.setAlpha(150);
    halo.setColorAt(0, inner);
    halo.setColorAt(1, outer);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(at, size * 1.2, size * 1.2);
    QPainterPath star;
    const qreal waist = size * 0.18;
    star.moveTo(at + QPointF(0, -size));
    star.quadTo(at + QPointF(waist, -waist), at + QPointF(size, 0));
    star.quadTo(at + QPointF(waist, waist), at + QPointF(0, size));
    star.quadTo(at + QPointF(-waist, waist), at + QPointF(-size, 0));
    star.quadTo(at + QPointF(-waist, -waist), at + QPointF(0, -size));
    QRadialGradient core(at, size);
    core.setColorAt(0, Qt::white);
    core.setColorAt(1, glow.lighter(115));
    p.setBrush(core);
    p.setPen(QPen(glow.darker(150), 0.8));
    p.drawPath(star);
    p.restore();
}

void paintDisc(QPainter& p, QPointF centre, int place, const MedalColours& c) {
    const qreal r = kDiscRadius;
    // The ring that holds the disc on the ribbon.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.dark, 4));
    p.drawEllipse(QPointF(kPivotX, kRingY + 3), 7, 6);
    p.setPen(QPen(c.body, 2));
    p.drawEllipse(QPointF(kPivotX, kRingY + 3), 7, 6);

    // A milled edge: a many-pointed star just behind the disc.
    QPolygonF edge;
    for (int i = 0; i < 72; ++i) {
        const qreal a = i * kPi / 36;
        const qreal reach = i % 2 ? r + 1 : r + 4;
        edge << centre + QPointF(reach * std::cos(a), reach * std::sin(a));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(c.dark);
    p.drawPolygon(edge);

    // The face, lit from the upper left.
    QRadialGradient face(centre + QPointF(-r * 0.35, -r * 0.4), r * 1.5);
    face.setColorAt(0, c.light);
    face.setColorAt(0.45, c.body);
    face.setColorAt(1, c.dark);
    p.setBrush(face);
    p.setPen(QPen(c.dark, 1.5));
    p.drawEllipse(centre, r, r);

    // The raised inner field, lit the other way round so that it seems to stand out.
    const qreal inner = r * 0.76;
    if (c.enamel.isValid()) {
        QRadialGradient enamel(centre + QPointF(-inner * 0.3, -inner * 0.35), inner * 1.3);
        enamel.setColorAt(0, c.enamel.lighter(150));
        enamel.setColorAt(1, c.enamel.darker(140));
        p.setBrush(enamel);
    } else {
        QLinearGradient field(centre + QPointF(0, -inner), centre + QPointF(0, inner));
        field.setColorAt(0, c.body.darker(108));
        field.setColorAt(1, c.light);
        p.setBrush(field);
    }
    p.setPen(QPen(c.light, 2));
    p.drawEllipse(centre, inner, inner);
    p.setPen(QPen(c.dark, 1));
    p.drawEllipse(centre, inner - 1.5, inner - 1.5);

    // The place, embossed.
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(place < 10 ? 52 : 40);
    p.setFont(font);
    const QRectF box(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    const QString number = QString::number(place);
    const bool onEnamel = c.enamel.isValid();
    p.setPen(onEnamel ? QColor(10, 30, 80) : c.dark.darker(130));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, number);
    p.setPen(onEnamel ? QColor(250, 250, 255) : c.light);
    p.drawText(box.translated(-1, -1), Qt::AlignCenter, number);
    p.setPen(onEnamel ? QColor(235, 240, 250) : c.body.darker(112));
    p.drawText(box, Qt::AlignCenter, number);

    // A gleam across the upper left of the face.
    QPainterPath gleam;
    gleam.arcMoveTo(QRectF(centre.x() - r + 6, centre.y() - r + 6, 2 * r - 12, 2 * r - 12), 110);
    gleam.arcTo(QRectF(centre.x() - r + 6, centre.y() - r + 6, 2 * r - 12, 2 * r - 12), 110, 55);
    p.setPen(QPen(QColor(255, 255, 255, 170), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gleam);
}

// Where the sparkles light up (around the disc's resting place), when (seconds) and how big.
struct Sparkle {
    QPointF at;
    qreal start;
    qreal size;
    bool stays; // the last ones stay lit on the finished picture
};
const std::array<Sparkle, 9> kSparkles{{
    {{kPivotX - 74, kDiscCentreY - 40}, 0.45, 15, false},
    {{kPivotX + 70, kDiscCentreY - 18}, 0.65, 18, false},
    {{kPivotX - 62, kDiscCentreY + 46}, 0.85, 12, false},
    {{kPivotX + 58, kDiscCentreY + 52}, 1.05, 14, false},
    {{kPivotX - 84, kDiscCentreY + 6}, 1.25, 11, false},
    {{kPivotX + 84, kDiscCentreY + 20}, 1.45, 11, false},
    {{kPivotX + 64, kDiscCentreY - 56}, 1.7, 16, true},
    {{kPivotX - 70, kDiscCentreY - 62}, 1.95, 12, true},
    {{kPivotX + 22, kDiscCentreY - 20}, 2.2, 11, true},
}};
constexpr qreal kSparkleLife = 0.8;

void paintMedal(QPainter& p, int place, int frame) {
    const MedalColours c = medalColours(place);
    const bool last = frame >= EndGamePicture::kMedalFrames;
    const qreal t = std::min(frame, EndGamePicture::kMedalFrames) * EndGamePicture::kFrameMs / 1000.0;
    const QPointF centre(kPivotX, kDiscCentreY);

    // A glow behind the medal grows as it settles.
    const qreal glowStrength = std::min(1.0, t / 1.5);
    QRadialGradient glow(centre, kDiscRadius * 1.9);
    QColor warm = c.glow;
    warm.setAlpha(int(170 * glowStrength));
    QColor clear = c.glow;
    clear.setAlpha(0);
    glow.setColorAt(0, warm);
    glow.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, kDiscRadius * 1.9, kDiscRadius * 1.9);

    const qreal swing =
        last ? 0 : kSwingDegrees * std::exp(-kSwingDamping * t) * std::cos(2 * kPi * t / kSwingPeriod);
    p.save();
    p.setOpacity(std::min(1.0, t / kFadeInSeconds));
    p.translate(kPivotX, 0);
    p.rotate(swing);
    p.translate(-kPivotX, 0);
    // A soft shadow under the disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawEllipse(centre + QPointF(4, 6), kDiscRadius + 3, kDiscRadius + 3);
    paintRibbon(p, c);
    if (place == 1)
        paintLaurel(p, centre);
    paintDisc(p, centre, place, c);
    p.restore();

    for (const Sparkle& s : kSparkles) {
        const qreal u = (t - s.start) / kSparkleLife;
        if (u <= 0)
            continue;
        qreal size = 0;
        if (s.stays)
            size = s.size * (u < 0.5 ? std::sin(kPi * u) : 0.6 + 0.4 * std::sin(kPi * std::min(u, 1.0)));
        else if (u < 1)
            size = s.size * std::sin(kPi * u);
        paintSparkle(p, s.at, size, 1.0, c.glow);
    }
}

// ---- The rain cloud
// ----------------------------------------------------------------------------------------
//
// A grey cloud with a sorry face; drops fall from it into a puddle, each ringing the water where it lands.

constexpr qreal kCloudY = 72;
constexpr qreal kRainTop = kCloudY + 30;
constexpr qreal kPuddleY = 214;

struct Drop {
    qreal x;
    qreal phase; // 0..1 of a round
};
const std::array<Drop, 12> kDrops{{
    {62, 0.00},
    {78, 0.55},
    {92, 0.25},
    {104, 0.80},
    {118, 0.40},
    {130, 0.05},
    {142, 0.65},
    {154, 0.30},
    {166, 0.90},
    {86, 0.15},
    {124, 0.72},
    {148, 0.47},
}};

void paintRegrets(QPainter& p, int frame) {
    const qreal round = qreal(frame % EndGamePicture::kRainFrames) / EndGamePicture::kRainFrames;

    // The puddle.
    QRadialGradient water(QPointF(kPivotX, kPuddleY), 70);
    water.setColorAt(0, QColor(150, 180, 220, 200));
    water.setColorAt(1, QColor(150, 180, 220, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(water);
    p.drawEllipse(QPointF(kPivotX, kPuddleY), 78, 12);

    for (const Drop& d : kDrops) {
        const qreal u = std::fmod(round + d.phase, 1.0);
        const qreal fall = 0.82; // falling; the rest of the round the ring spreads
        if (u < fall) {
            const qreal y = kRainTop + (kPuddleY - 6 - kRainTop) * (u / fall) * (u / fall);
            QPainterPath drop;
            drop.moveTo(d.x, y - 9);
            drop.cubicTo(d.x + 1, y - 5, d.x + 4, y - 2, d.x + 4, y + 1);
            drop.arcTo(QRectF(d.x - 4, y - 3, 8, 8), 0, -180);
            drop.cubicTo(d.x - 4, y - 2, d.x - 1, y - 5, d.x, y - 9);
            QLinearGradient shade(d.x - 4, 0, d.x + 4, 0);
            shade.setColorAt(0, QColor(120, 160, 220));
            shade.setColorAt(1, QColor(60, 100, 170));
            p.setBrush(shade);
            p.setPen(Qt::NoPen);
            p.drawPath(drop);
        } else {
            const qreal v = (u - fall) / (1 - fall);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(70, 110, 170, int(200 * (1 - v))), 1.2));
            p.drawEllipse(QPointF(d.x, kPuddleY - 2), 3 + 12 * v, 1.5 + 3 * v);
        }
    }

    // The cloud: overlapping puffs on a flat base, merged into one outline.
    QPainterPath cloud;
    cloud.addRoundedRect(QRectF(kPivotX - 70, kCloudY + 4, 146, 30), 15, 15);
    const std::array<std::array<qreal, 4>, 4> puffs{
        {{-46, 8, 30, 24}, {-12, -12, 38, 34}, {30, -2, 34, 30}, {58, 14, 24, 20}}};
    for (const auto& [dx, dy, rx, ry] : puffs) {
        QPainterPath puff;
        puff.addEllipse(QPointF(kPivotX + dx, kCloudY + dy), rx, ry);
        cloud = cloud.united(puff);
    }
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawPath(cloud.translated(3, 5));
    QLinearGradient grey(0, kCloudY - 46, 0, kCloudY + 34);
    grey.setColorAt(0, QColor(236, 239, 244));
    grey.setColorAt(1, QColor(150, 158, 172));
    p.setBrush(grey);
    p.setPen(QPen(QColor(118, 126, 140), 1.5));
    p.drawPath(cloud);

    // The face: worried brows, small eyes, a frown.
    p.setPen(QPen(QColor(70, 76, 90), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(kPivotX - 27, kCloudY - 6), QPointF(kPivotX - 15, kCloudY - 11));
    p.drawLine(QPointF(kPivotX + 9, kCloudY - 11), QPointF(kPivotX + 21, kCloudY - 6));
    p.drawArc(QRectF(kPivotX - 13, kCloudY + 15, 20, 12), 30 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 76, 90));
    p.drawEllipse(QPointF(kPivotX - 20, kCloudY + 1), 2.6, 3.2);
    p.drawEllipse(QPointF(kPivotX + 14, kCloudY + 1), 2.6, 3.2);
    // A tear under one eye.
    QPainterPath tear;
    tear.moveTo(kPivotX + 17, kCloudY + 6);
    tear.cubicTo(kPivotX + 18, kCloudY + 9, kPivotX + 20, kCloudY + 11, kPivotX + 20, kCloudY + 13);
    tear.arcTo(QRectF(kPivotX + 14, kCloudY + 10, 6, 6), 0, -180);
    tear.cubicTo(kPivotX + 14, kCloudY + 11, kPivotX + 16, kCloudY + 9, kPivotX + 17, kCloudY + 6);
    p.setBrush(QColor(110, 160, 230));
    p.drawPath(tear);
}

} // namespace

// ---- EndGamePicture
// ----------------------------------------------------------------------------------------

EndGamePicture::EndGamePicture(int place, QWidget* parent)
    : QWidget(parent)
    , m_place(place) {
    setFixedSize(kPictureWidth, kPictureHeight);
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, &EndGamePicture::advance);
}

QSize EndGamePicture::sizeHint() const {
    return {kPictureWidth, kPictureHeight};
}

void EndGamePicture::restart() {
    m_frame = 0;
    m_timer.start();
    update();
}

void EndGamePicture::advance() {
    if (isFinished()) {
        m_timer.stop();
        return;
    }
    // The rain's frame count wraps so that it never runs out, however long the window stays open.
    m_frame = repeats() ? (m_frame + 1) % (kRainFrames * 1000) : m_frame + 1;
    if (isFinished())
        m_timer.stop();
    update();
}

void EndGamePicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    restart();
}

void EndGamePicture::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QWidget::hideEvent(event);
}

void EndGamePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A card of soft colour: warm for the best, cool for the others, grey for the regrets.
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient ground(0, 0, 0, height());
    if (m_place == 1) {
        ground.setColorAt(0, QColor(255, 250, 230));
        ground.setColorAt(1, QColor(255, 230, 170));
    } else if (showsMedal()) {
        ground.setColorAt(0, QColor(240, 246, 255));
        ground.setColorAt(1, QColor(206, 222, 250));
    } else {
        ground.setColorAt(0, QColor(240, 243, 247));
        ground.setColorAt(1, QColor(212, 219, 228));
    }
    QPainterPath frame;
    frame.addRoundedRect(card, 10, 10);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(ground);
    p.drawPath(frame);
    p.setClipPath(frame);

    if (showsMedal())
        paintMedal(p, m_place, m_frame);
    else
        paintRegrets(p, m_frame);
}

// ---- TFormEndGame
// --------------------------------------------------------------------------------------------

TFormEndGame::TFormEndGame(int place, int result, bool lanGame, QWidget* parent)
    : QDialog(parent)
    , m_place(inTopTen(place) ? place : 0)
    , m_result(result)
    , m_lanGame(lanGame) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 10);
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    m_picture = new EndGamePicture(m_place, this);
    row->addWidget(m_picture, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(12);
    texts->addStretch(1);
    const QColor headline = m_place ? QColor(176, 0, 0) : QColor(60, 76, 100);
    const std::array<int, kLines> sizes{8, 3, 2, 2};
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setFixedWidth(340);
        QFont f = label->font();
        f.setPointSizeF(f.pointSizeF() + sizes[i]);
        f.setBold(i != 2);
        label->setFont(f);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, i == 0 ? headline : i == 3 ? QColor(0, 0, 128) : Qt::black);
        label->setPalette(palette);
        texts->addWidget(label);
        m_lines[i] = label;
    }
    texts->addStretch(1);
    row->addLayout(texts);
    column->addLayout(row);

    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormEndGame::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("EndG"), {}, 4});
}

const char* TFormEndGame::soundFor(int place) {
    if (place == 1)
        return "WFiBest";
    return inTopTen(place) ? "WFiGood" : "WFiBads";
}

void TFormEndGame::relabel() {
    setWindowTitle(Phrase(phrase_row::completionOfGame));
    std::array<int, kLines> rows{};
    if (m_place == 1)
        rows = {phrase_row::congratulations, phrase_row::bestResult, phrase_row::result,
                m_lanGame ? phrase_row::becomeBachelor : phrase_row::becomeMaster};
    else if (m_place != 0)
        rows = {phrase_row::congratulations, phrase_row::goodResult, phrase_row::result,
                phrase_row::inTopTen};
    else
        rows = {phrase_row::ourRegrets, phrase_row::wishBest, phrase_row::result, phrase_row::notInTopTen};
    for (std::size_t i = 0; i < rows.size(); ++i)
        m_lines[i]->setText(Phrase(rows[i]));
    m_lines[2]->setText(Phrase(phrase_row::result) + QString::number(m_result));
}

QString TFormEndGame::lineText(int line) const {
    return m_lines[std::size_t(line)]->text();
}

} // namespace vexlar
