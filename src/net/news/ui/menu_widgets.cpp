#include "net/news/ui/menu_widgets.h"

#include "net/news/ui/news_pictures.h"
#include "presentation/artwork/artwork.h"

#include <QMouseEvent>
#include <QPainter>

namespace vexlar::news {

namespace {

constexpr int kDigitWidth = 18;
constexpr int kDigitStep = 19;
constexpr int kDigitTop = 15;
constexpr QSize kDigitSize{18, 34};
const QColor kAmber(255, 176, 40);

} // namespace

void paintServiceDial(QPainter& p, QPoint at, const ServiceDial& dial) {
    p.drawImage(at, dialFacePicture());
    const QString value = dial.value().left(kDialMaxCharacters);
    // The characters stand centred on the dial, each in a digit's place.
    const int left = (kDialSize.width() - int(value.size()) * kDigitStep + (kDigitStep - kDigitWidth)) / 2;
    QFont letters(QStringLiteral("Liberation Sans"));
    letters.setPixelSize(26);
    letters.setBold(true);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QPoint place = at + QPoint(left + int(i) * kDigitStep, kDigitTop);
        const QChar ch = value[i];
        if (ch.isDigit()) {
            p.drawImage(place, artwork::picture(QStringLiteral("GBClock") + ch));
        } else {
            p.setFont(letters);
            p.setPen(kAmber);
            p.drawText(QRect(place, kDigitSize), Qt::AlignCenter, QString(ch));
        }
    }
    p.drawImage(at + QPoint(5, 2), dialIconPicture(dial.icon()));
    if (!dial.label().isEmpty()) {
        QFont small(QStringLiteral("Liberation Sans"));
        small.setPixelSize(10);
        small.setBold(true);
        p.setFont(small);
        p.setPen(kAmber);
        p.drawText(QRect(at + QPoint(22, 1), QSize(40, 14)), Qt::AlignLeft | Qt::AlignVCenter, dial.label());
    }
}

ServiceDialView::ServiceDialView(ServiceDial& dial, QWidget* parent)
    : QWidget(parent)
    , m_dial(dial) {
    setObjectName(QStringLiteral("ImClock2"));
    resize(kDialSize);
    connect(&m_dial, &ServiceDial::changed, this, [this] {
        setToolTip(m_dial.hint());
        update();
    });
}

void ServiceDialView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintServiceDial(p, {}, m_dial);
}

NewsSiren::NewsSiren(bool red, QWidget* parent)
    : QWidget(parent)
    , m_red(red) {
    setObjectName(red ? QStringLiteral("GSirenaR") : QStringLiteral("GSirenaB"));
    // Hints as they stand in every language.
    setToolTip(red ? QStringLiteral("Qiv Chat!") : QStringLiteral("Qiv News!"));
    setCursor(Qt::PointingHandCursor);
    resize(kSirenSize);
    hide();
    m_turn.setInterval(kSirenFrameMs);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_frame = (m_frame + 1) % kSirenFrames;
        update();
    });
}

void NewsSiren::setRunning(bool on) {
    setVisible(on);
    if (on)
        m_turn.start();
    else
        m_turn.stop();
}

void NewsSiren::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, sirenPicture(m_red, m_frame));
}

void NewsSiren::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace vexlar::news
