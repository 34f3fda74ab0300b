/*
 * Animates the start-up screen. The constructor paints everything fixed into m_still once and
 * scales the four suit signs, then calls tick so that a first frame exists. Each tick copies
 * m_still into m_frame and draws the title word letter by letter at the edges from
 * titleLetterLefts, in colours from a ten-entry palette that rotates every ten ticks. It then
 * draws the four icons and moves each one step clockwise with nextIconPosition. titleLetterLefts,
 * nextIconPosition and drawFramedPanel depend only on their arguments.
 */
#include "splash.h"

#include "artwork/artwork.h"
#include "i18n/languages.h"
#include "table_painter.h"

#include <QPainter>

namespace vexlar {

namespace {

constexpr QSize kSize{760, 500};
// Right() and bottom() are 550 and 362, the inclusive corners, so one lap of the path is 2 × (395
// + 294) = 1378 steps.
constexpr QRect kIconPath{QPoint(155, 68), QPoint(550, 362)};
constexpr int kIconSize = 36;
constexpr int kTicksPerColourStep = 10;
constexpr int kTextHeight = 24;
constexpr int kTitleTop = 175;
constexpr int kTitleHeight = 44;

// Draws `text` centred between x = a and x = b with its top at y.
void centredText(QPainter& p, const QString& text, int a, int b, int y) {
    const QFontMetrics fm(p.font());
    // Rounds the centred left edge: a 100-pixel text between 230 and 530 starts at 330. drawText
    // takes a baseline, hence the added ascent.
    const int left = int(std::lround(a + (b - a - fm.horizontalAdvance(text)) / 2.0));
    p.drawText(left, y + fm.ascent(), text);
}

bool isWideLetter(QChar c) {
    return c == 'W' || c == 'M' || c == QChar(0x041C) || c == QChar(0x042E); // W, M, Cyrillic М and Ю
}

bool isNarrowLetter(QChar c) {
    return c == 'I' || c == QChar(0x00CD); // I and Í
}

} // namespace

// Each bevel is two pixels thick. The outer one, light at top-left, looks raised; the inner one,
// five pixels in with its colours swapped, looks sunken.
void drawFramedPanel(QImage& image, int left, int top, int right, int bottom) {
    QPainter p(&image);
    p.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor(192, 192, 192));
    auto bevel = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
        for (int i = 0; i < 2; ++i) {
            const int l = left + inset + i, t = top + inset + i, r = right - inset - i,
                      b = bottom - inset - i;
            p.setPen(topLeft);
            p.drawLine(l, t, r, t);
            p.drawLine(l, t, l, b);
            p.setPen(bottomRight);
            p.drawLine(l, b, r, b);
            p.drawLine(r, t, r, b);
        }
    };
    bevel(0, Qt::white, Qt::black);
    bevel(5, Qt::black, Qt::white);
}

std::vector<int> titleLetterLefts(const QString& word) {
    const QString letters = word.left(10);
    const int n = int(letters.size());
    std::vector<int> shift(std::size_t(n), 0);
    // With the 26-pixel pitch this centres the word on x = 381: six letters start at 303.
    int start = 381 - 13 * n;
    // Each letter moves the letters after it (and the whole word's start) so that wide and narrow letters
    // keep even gaps.
    for (int k = 0; k < n; ++k) {
        const QChar c = letters.at(k);
        int later = 0;
        if (isWideLetter(c)) {
            later = 8;
            start -= 5;
        } else if (c == 'Q') {
            later = 6;
            start -= 4;
        } else if (isNarrowLetter(c) || c == '-') {
            later = isNarrowLetter(c) ? -12 : -10;
            start += 6;
            // Only the narrow letter itself moves 3 right; the others shift only later letters.
            shift[std::size_t(k)] += 3;
        }
        for (int j = k + 1; j < n; ++j)
            shift[std::size_t(j)] += later;
    }
    std::vector<int> lefts;
    for (int k = 0; k < n; ++k)
        lefts.push_back(start + 26 * k + shift[std::size_t(k)]);
    return lefts;
}

QPoint nextIconPosition(QPoint p) {
    const QRect& r = kIconPath;
    if (p.y() == r.top() && p.x() < r.right())
        return {p.x() + 1, p.y()};
    if (p.x() == r.right() && p.y() < r.bottom())
        return {p.x(), p.y() + 1};
    if (p.y() == r.bottom() && p.x() > r.left())
        return {p.x() - 1, p.y()};
    if (p.x() == r.left() && p.y() > r.top())
        return {p.x(), p.y() - 1};
    // The four corners all lie on the path, so the icons started there never take this branch.
    return r.topLeft(); // off the path: start again at the top-left corner
}

SplashScreen::SplashScreen(int language)
    : m_still(kSize, QImage::Format_RGB32)
    , m_frame(kSize, QImage::Format_RGB32)
    , m_word(languageEntry(language).titleWord.toString())
    , m_colours{QColor(128, 0, 0),   QColor(0, 0, 255), QColor(255, 255, 0),  QColor(0, 128, 0),
                QColor(255, 0, 0),   QColor(0, 0, 128), QColor(255, 128, 64), QColor(0, 255, 255),
                QColor(128, 0, 128), QColor(0, 255, 0)}
    , m_icons{QPoint(155, 68), QPoint(550, 68), QPoint(155, 362), QPoint(550, 362)} {
    m_still.fill(Qt::black);
    drawFramedPanel(m_still, 130, 50, 630, 450);
    drawFramedPanel(m_still, 230, 150, 530, 350);
    const LanguageEntry& entry = languageEntry(language);
    FontRoles fonts;
    QPainter p(&m_still);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The three texts share one font: the release date in red, the credit line and the version in blue.
    p.setFont(fonts.font(TextRole::Decor, kTextHeight, false));
    p.setPen(Qt::red);
    centredText(p, entry.releaseDate.toString(), 230, 530, 240);
    p.setPen(Qt::blue);
    centredText(p, entry.creditLine.toString(), 230, 530, 265);
    centredText(p, QString::fromLatin1(kVersionText), 230, 530, 315);
    const QImage logo = artwork::picture(u"Logo");
    p.drawImage(250, 270, logo);
    p.drawImage(445, 270, logo);
    p.end();
    // In this order the signs match m_icons: hearts at top-left, spades at top-right, diamonds at
    // bottom-left and clubs at bottom-right.
    const std::array<Suit, 4> suits{Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};
    for (std::size_t i = 0; i < 4; ++i)
        m_iconPictures[i] =
            artwork::suitSign(suits[i], true)
                .scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Besides drawing the first frame, this sets m_ticks to 1 and moves each icon one step.
    tick();
}

void SplashScreen::tick() {
    // The m_ticks > 0 test keeps the constructor's tick from rotating; later, ticks 10, 20, ...
    // each shift the palette by one, so colour k takes the old colour k + 1 and colour 10 takes
    // the old colour 1.
    if (m_ticks > 0 && m_ticks % kTicksPerColourStep == 0)
        std::rotate(m_colours.begin(), m_colours.begin() + 1, m_colours.end());
    ++m_ticks;

    // Starting from the still picture removes the previous letters and icons.
    m_frame = m_still.copy();
    QPainter p(&m_frame);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font("Arial");
    font.setPixelSize(kTitleHeight);
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics fm(font);
    const QString letters = m_word.left(10);
    const std::vector<int> lefts = titleLetterLefts(letters);
    for (int k = 0; k < int(letters.size()); ++k) {
        // Letter 1 takes colour 9, letter 2 colour 8, ... letter 9 colour 1; letter 10 colour 10.
        const int colour = k < 9 ? 9 - k : 10;
        p.setPen(letterColour(colour));
        p.drawText(lefts[std::size_t(k)], kTitleTop + fm.ascent(), QString(letters.at(k)));
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The icon is centred on its current point and only then moved, so iconPosition already
        // reports the point of the next frame.
        p.drawImage(m_icons[i] - QPoint(kIconSize / 2, kIconSize / 2), m_iconPictures[i]);
        m_icons[i] = nextIconPosition(m_icons[i]);
    }
}

} // namespace vexlar
