// Filming deals. With "Save games as GIFs" on (the smallest window only), every deal becomes an animated GIF
// in the game folder's GIFGame: a picture of the window every 100 ms from the deal's start, the last one when
// the deal ends, with its hands shown. The window only takes the pictures and shows the banner "Creating a
// GIF..." while a file is being finished; the GIF library drops repeated pictures, counts the frames and
// encodes them on its worker thread, so the game goes on meanwhile.

#include "app/main_window.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/artwork/artwork.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace vexlar {

namespace {

constexpr QSize kBannerSize{175, 40};
constexpr int kBannerTextTop = 10;
constexpr int kBannerOrnamentWidth = 24; // the suit signs at the plate's two ends
constexpr int kBannerSmallestText = 10;

} // namespace

void TForm1::setUpGifRecording() {
    m_timerGif.setObjectName(QStringLiteral("TimerGIF"));
    m_timerGif.setInterval(gif::kCaptureIntervalMs);
    connect(&m_timerGif, &QTimer::timeout, this, &TForm1::TimerGIFTimer);
    connect(&m_gif, &gif::GifRecorder::savingChanged, this, [this] { update(gifBannerRect()); });
}

void TForm1::TimerGIFTimer() {
    CaptureGifFrame();
}

// At the end of every deal's preparation.
void TForm1::StartGifRecording() {
    if (!m_options.gifRecording)
        return;
    m_gif.start(m_folders.gifDir(), m_options.gifDelayMs);
    m_timerGif.start();
    CaptureGifFrame();
}

// Switching the option off (or leaving the smallest window) stops the pictures at once.
void TForm1::CaptureGifFrame(gif::GifRecorder::Moment moment) {
    if (!m_options.gifRecording || !m_gif.isRecording())
        return;
    m_gif.addFrame(gifPicture(), moment);
}

// The deal ended, was left or the program closes: what was filmed is written. A recording whose option was
// switched off meanwhile is dropped.
void TForm1::SaveGifRecording() {
    m_timerGif.stop();
    if (!m_gif.isRecording())
        return;
    if (m_options.gifRecording)
        m_gif.save();
    else
        m_gif.discard();
}

void TForm1::dealEnded() {
    CaptureGifFrame(gif::GifRecorder::Moment::Closing);
    SaveGifRecording();
}

// Capture 1: the client area as the window paints it. Capture 2: the window with its frame, as the screen
// shows it, where a program may read the screen (X11); under Wayland or offscreen the client area instead,
// which is said once on standard error.
QImage TForm1::gifPicture() {
    if (m_options.gifCapture == 2) {
        QScreen* s = screen();
        if (s && QGuiApplication::platformName() == QLatin1String("xcb")) {
            const QRect frame = frameGeometry().translated(-s->geometry().topLeft());
            return s->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
        }
        if (!m_screenCaptureUnavailableTold) {
            m_screenCaptureUnavailableTold = true;
            qWarning("GIF recording: the %s platform does not let a program read the screen; the frames show "
                     "the window without its frame",
                     qPrintable(QGuiApplication::platformName()));
        }
    }
    m_takingGifPicture = true;
    const QImage picture = grab().toImage();
    m_takingGifPicture = false;
    return picture;
}

QRect TForm1::gifBannerRect() const {
    return {layout::rnd(m_scale.width / 2.0 - kBannerSize.width() / 2.0),
            layout::rnd(m_scale.height / 2.0 - kBannerSize.height() / 2.0), kBannerSize.width(),
            kBannerSize.height()};
}

// The banner while a recording is being finished: its plate over the table's background, the words in red.
void TForm1::paintGifBanner(QPainter& p) {
    if (!m_gif.isSaving() || m_takingGifPicture)
        return;
    const QRect r = gifBannerRect();
    p.drawImage(r.topLeft(), backgroundPiece(r));
    p.drawImage(r, artwork::picture(u"AdvBar3", kBannerSize));
    const QString text = Phrase(phrase_row::creatingGif);
    // Between the plate's ornaments; a longer text in another language gives way.
    p.setFont(narrowedToWidth(m_fonts.font(TextRole::Serif, 20 * m_scale.card, false, text), text,
                              kBannerSize.width() - 2 * kBannerOrnamentWidth, kBannerSmallestText));
    p.setPen(Qt::red);
    p.drawText(r.adjusted(0, kBannerTextTop, 0, 0), Qt::AlignHCenter | Qt::AlignTop, text);
}

} // namespace vexlar
