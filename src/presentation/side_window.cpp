/*
 * Dresses the side windows from one design kept for the whole process: setSideWindowDesign stores
 * it, and SideWindowDecor::dress hands it to each window opened afterwards. The decor first runs
 * load(), which picks a look from the design and drops back to the Aristocratic look when a
 * picture it needs is missing. The constructor then builds the header strip with the heading label
 * and red bar, plus the icon and GIF label in the Pack look, and inserts the strip at the top of
 * the window's box layout. relabel() redraws the heading and sizes the strip, and place()
 * positions its children. Both run again on a language change, and place() also runs on each
 * header resize through the event filter.
 */
#include "side_window.h"

#include "i18n/languages.h"
#include "i18n/phrases.h"
#include "presentation/packs/packs.h"
#include "table_painter.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace vexlar {

namespace {

// A function-local static, so the design exists before any window reads it. Each decor copies it
// into m_design, so a later setSideWindowDesign restyles only windows dressed after it.
SideWindowDesign& currentDesign() {
    static SideWindowDesign design;
    return design;
}

QString windowGraphicsPack() {
    return packs::packFileName(packs::Pack::WindowGraphics);
}

// Heading heights by look, and the gaps and the bar under a heading.
constexpr int kAristocraticHeight = 64;
constexpr int kAristocraticWidth = 300;
constexpr int kConciseHeight = 48;
constexpr int kRibbonHeight = 90;
constexpr int kTopGap = 4;
constexpr int kBarGap = 3;
constexpr int kBarHeight = 3;
constexpr int kBarMargin = 8;
const QColor kBarColour(200, 0, 0);
const QColor kPackText(255, 240, 200);

// Hands a null image back unchanged, so a missing picture yields an empty heading rather than a
// scaling call on nothing.
QImage scaledToHeight(const QImage& image, int height) {
    return image.isNull() ? image : image.scaledToHeight(height, Qt::SmoothTransformation);
}

} // namespace

void setSideWindowDesign(const SideWindowDesign& design) {
    currentDesign() = design;
}

const SideWindowDesign& sideWindowDesign() {
    return currentDesign();
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QFrame* whiteSheet(QWidget* parent) {
    auto* sheet = new QFrame(parent);
    sheet->setFrameShape(QFrame::StyledPanel);
    sheet->setAutoFillBackground(true);
    QPalette palette = sheet->palette();
    palette.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(palette);
    return sheet;
}

QString noConnectText() {
    return QStringLiteral("No Connect");
}

QLabel* noConnectNotice(QWidget* parent, const QFont& bold) {
    auto* notice = new QLabel(noConnectText(), parent);
    setTextColour(notice, QColor(200, 0, 0));
    notice->setFont(bold);
    notice->setAlignment(Qt::AlignCenter);
    notice->setVisible(false);
    return notice;
}

bool windowGraphicsAvailable(const packs::PackLocator& packs) {
    return packs.open(packs::Pack::WindowGraphics).isOpen();
}

// The decor's QObject parent is the window, so it is deleted together with the window.
SideWindowDecor* SideWindowDecor::dress(QDialog* window, const Pictures& pictures) {
    return new SideWindowDecor(window, pictures, sideWindowDesign());
}

SideWindowDecor::SideWindowDecor(QDialog* window, const Pictures& pictures, const SideWindowDesign& design)
    : QObject(window)
    , m_window(window)
    , m_pictures(pictures)
    , m_design(design) {
    // load() must come first: the look it settles on decides the palette and whether the icon and
    // animation labels are created at all.
    load();
    m_header = new QWidget(window);
    m_header->setObjectName(QStringLiteral("Header"));
    m_header->installEventFilter(this);
    m_heading = new QLabel(m_header);
    m_heading->setObjectName(QStringLiteral("Image0"));
    m_heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar = new QWidget(m_header);
    m_bar->setObjectName(QStringLiteral("Panel1"));
    m_bar->setAutoFillBackground(true);
    QPalette barPalette = m_bar->palette();
    barPalette.setColor(QPalette::Window, kBarColour);
    m_bar->setPalette(barPalette);

    if (m_look == Look::Pack) {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::black);
        palette.setColor(QPalette::WindowText, kPackText);
        window->setPalette(palette);
        m_icon = new QLabel(m_header);
        m_icon->setObjectName(QStringLiteral("ImIcon"));
        m_icon->setFixedSize(kIconSize, kIconSize);
        // The icon label exists in every Pack window, but it is fed and timed only when the strip
        // loaded. Showing frame 0 before the timer starts fills it at once rather than after
        // kIconMs.
        if (!m_iconStrip.isNull()) {
            m_iconTimer.setInterval(kIconMs);
            connect(&m_iconTimer, &QTimer::timeout, this, &SideWindowDecor::iconTick);
            showIconFrame();
            m_iconTimer.start();
        }
        if (!m_gif.isEmpty()) {
            m_animation = new QLabel(m_header);
            m_animation->setObjectName(QStringLiteral("RxGIFAnimator1"));
            m_animation->setFixedSize(kAnimationSize, kAnimationSize);
            m_animation->setAlignment(Qt::AlignCenter);
            // The buffer reads m_gif in place, so m_gif must stay untouched while the movie lives.
            // load() is the only code that clears it, and it has already run by this point.
            m_gifBuffer = new QBuffer(&m_gif, this);
            m_movie = new QMovie(m_gifBuffer, QByteArray("gif"), this);
            m_movie->setScaledSize(QSize(kAnimationSize, kAnimationSize));
            m_animation->setMovie(m_movie);
            // With animation switched off, the first frame is still shown as a still picture.
            if (m_design.gifAnimation)
                m_movie->start();
            else
                m_movie->jumpToFrame(0);
        }
    }
    // The heading takes the first place of the window's column.
    if (auto* column = qobject_cast<QBoxLayout*>(window->layout()))
        column->insertWidget(0, m_header);
    // The window's paint events draw the pack background, and the header's resize events (filter
    // at 243) re-run place().
    window->installEventFilter(this);
    relabel();
    // `this` is the context object, so the connection ends when the decor is destroyed.
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, [this] {
        // The window labels itself first; the heading follows its new caption or the title lettered in the
        // new language (the old one stays when the pack has none).
        if (m_look != Look::Aristocratic) {
            // The Aristocratic heading letters the window caption itself and needs no picture. The
            // other looks reload only the title overlay for the new language code.
            QImage title;
            if (packs::LoadPngFromPack(
                    m_design.packs,
                    packs::titleOverlayName(m_pictures.tag, languageEntry(Language()).pictureCode.toString()),
                    windowGraphicsPack(), title))
                m_title = title;
        }
        relabel();
    });
}

// The pictures of the look the design asks for; a look whose pictures are missing gives way to the
// program's own heading.
void SideWindowDecor::load() {
    const QString pack = windowGraphicsPack();
    const QString code = languageEntry(Language()).pictureCode.toString();
    const QString& tag = m_pictures.tag;
    // Clears the pictures first, so nothing from an earlier load survives into this one.
    m_background = m_iconStrip = m_ribbon = m_title = QImage();
    m_gif.clear();
    const packs::PackLocator& locator = m_design.packs;
    const auto png = [&](const QString& name, QImage& target) {
        return packs::LoadPngFromPack(locator, name, pack, target);
    };
    const QString ribbon = m_pictures.ribbon.isEmpty() ? packs::titleStripName(tag) : m_pictures.ribbon;
    bool ok = false;
    if (m_design.packBackgrounds) {
        m_look = Look::Pack;
        // The && chain stops at the first missing picture: background, ribbon and title are all
        // required. The icon strip and the GIF are optional and their results are ignored. For
        // example, a found background with a missing ribbon makes ok false.
        ok = packs::LoadJpegFromPack(locator, packs::formBackgroundName(tag), pack, m_background) &&
             png(ribbon, m_ribbon) && png(packs::titleOverlayName(tag, code), m_title);
        if (ok) {
            png(packs::windowIconName(tag), m_iconStrip);
            if (m_pictures.animation >= 0 && m_pictures.animation < packs::kAnimationCount)
                packs::LoadGifFromPack(locator, packs::animationName(m_pictures.animation), pack, m_gif);
        }
    } else if (m_design.titleStyle == 1) {
        m_look = Look::Concise;
        ok = png(packs::titleOverlayName(tag, code), m_title);
    } else if (m_design.titleStyle == 3) {
        m_look = Look::Ribbons;
        ok = png(ribbon, m_ribbon) && png(packs::titleOverlayName(tag, code), m_title);
    }
    // Wipes any partial load. Otherwise a background loaded before a failed ribbon would still be
    // painted, because eventFilter only checks that m_background is not null.
    if (!ok) {
        m_look = Look::Aristocratic;
        m_background = m_iconStrip = m_ribbon = m_title = QImage();
        m_gif.clear();
    }
}

int SideWindowDecor::headingHeight() const {
    switch (m_look) {
    case Look::Concise:
        return kConciseHeight;
    case Look::Ribbons:
    case Look::Pack:
        return kRibbonHeight;
    case Look::Aristocratic:
        break;
    }
    return kAristocraticHeight;
}

int SideWindowDecor::headerHeight() const {
    // Gap, heading, gap, bar, gap. For example, Pack: 4 + 90 + 3 + 3 + 3 = 103, Aristocratic: 77,
    // Concise: 61.
    return kTopGap + headingHeight() + kBarGap + kBarHeight + kBarGap;
}

QLabel* SideWindowDecor::takeAnimation() {
    // From now on place() no longer moves the animation, and its caller positions it. The returned
    // pointer is null when there is no animation.
    m_animationInHeader = false;
    return m_animation;
}

int SideWindowDecor::iconFrames() const {
    return packs::stripFrameCount(m_iconStrip, kIconSize);
}

// The program's own heading: a dark red plate with a gold rim, the caption in capitals over it.
QImage SideWindowDecor::aristocraticHeading() const {
    QImage image(kAristocraticWidth, kAristocraticHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kAristocraticHeight);
    ground.setColorAt(0, QColor(150, 20, 30));
    ground.setColorAt(1, QColor(70, 5, 15));
    QPainterPath plate;
    // The plate is inset by 1.5 pixels so the 2-pixel rim is drawn inside the 300 x 64 image.
    plate.addRoundedRect(QRectF(1.5, 1.5, kAristocraticWidth - 3, kAristocraticHeight - 3), 12, 12);
    p.fillPath(plate, ground);
    p.setPen(QPen(QColor(220, 180, 80), 2));
    p.drawPath(plate);
    const QString caption = m_window->windowTitle().toUpper();
    const QFont font =
        narrowedToWidth(FontRoles{}.font(TextRole::Serif, 40, true), caption, kAristocraticWidth - 24, 10);
    p.setFont(font);
    const QFontMetrics fm(font);
    const int x = (kAristocraticWidth - fm.horizontalAdvance(caption)) / 2;
    // Centres the text box vertically by its baseline. For example, height 50 and ascent 40 give y
    // = (64 - 50) / 2 + 40 = 47.
    const int y = (kAristocraticHeight - fm.height()) / 2 + fm.ascent();
    // The shadow is drawn first and one pixel down-right, so the yellow text lies over it.
    p.setPen(QColor(128, 128, 0)); // the shadow: half the yellow
    p.drawText(x + 1, y + 1, caption);
    p.setPen(Qt::yellow);
    p.drawText(x, y, caption);
    return image;
}

void SideWindowDecor::relabel() {
    QImage heading;
    switch (m_look) {
    case Look::Aristocratic:
        heading = aristocraticHeading();
        break;
    case Look::Concise: {
        // The lettering fills the middle half of its picture.
        const int h = m_title.height();
        // For example, a 200-pixel title keeps rows 50..149, which are then scaled to 48 pixels
        // high.
        heading = scaledToHeight(m_title.copy(0, h / 4, m_title.width(), h / 2), kConciseHeight);
        break;
    }
    case Look::Ribbons:
    case Look::Pack: {
        // The conversion returns a separate image, so drawing the title over it leaves m_ribbon
        // unchanged for the next relabel. The title is stretched over the whole ribbon.
        QImage ribbon = m_ribbon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter p(&ribbon);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(ribbon.rect(), m_title);
        p.end();
        heading = scaledToHeight(ribbon, kRibbonHeight);
        break;
    }
    }
    m_heading->setPixmap(QPixmap::fromImage(heading));
    m_heading->resize(heading.size());
    // Room for the heading, and beside it for the icon and the animation of the pack look.
    const int beside = m_look == Look::Pack ? kAnimationSize + kBarMargin : 0;
    m_header->setFixedHeight(headerHeight());
    // Symmetric room on both sides keeps the heading centred. For example, a 300-wide heading in
    // the Pack look needs 300 + 2 × (8 + 78) = 472 pixels.
    m_header->setMinimumWidth(heading.width() + 2 * (kBarMargin + beside));
    place();
}

void SideWindowDecor::place() {
    const int width = m_header->width();
    const QSize heading = m_heading->size();
    // The heading is centred horizontally. The bar spans the full header width, just under the
    // heading band of the current look.
    m_heading->move((width - heading.width()) / 2, kTopGap);
    m_bar->setGeometry(0, kTopGap + headingHeight() + kBarGap, width, kBarHeight);
    if (m_icon)
        m_icon->move(0, kTopGap + (kRibbonHeight - kIconSize) / 2);
    if (m_animation && m_animationInHeader)
        m_animation->move(width - kAnimationSize, kTopGap + (kRibbonHeight - kAnimationSize) / 2);
}

void SideWindowDecor::iconTick() {
    const int frames = iconFrames();
    // A strip that gives no frames stops the ticks from changing anything, which also avoids a
    // modulo by zero.
    if (frames <= 0)
        return;
    // Wraps to the start. For example, with 8 frames, frame 7 is followed by 0.
    m_iconFrame = (m_iconFrame + 1) % frames;
    showIconFrame();
}

void SideWindowDecor::showIconFrame() {
    if (m_icon)
        m_icon->setPixmap(
            QPixmap::fromImage(m_iconStrip.copy(m_iconFrame * kIconSize, 0, kIconSize, kIconSize)));
}

bool SideWindowDecor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::Paint && !m_background.isNull()) {
        QPainter p(m_window);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The background is stretched over the whole window on every paint. The filter then
        // returns the base result, so the window's own painting still follows on top.
        p.drawImage(m_window->rect(), m_background);
    } else if (watched == m_header && event->type() == QEvent::Resize) {
        // place() reads the header's current width, so it has to run again whenever that width
        // changes.
        place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vexlar
