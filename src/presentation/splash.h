#pragma once
// The start-up screen: a dark picture with two framed panels, the release date, the credit line and the
// version, the program's big title word whose letters change colour, and four suit signs that travel
// clockwise around the inner edge. The window calls tick() every 20 ms and shows frame().

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <array>

namespace vexlar {

inline constexpr char kVersionText[] = "V 5.7f";

// The left edges of the title word's letters, from the first letter's start and the corrections after wide
// and narrow letters. At most ten letters are placed.
std::vector<int> titleLetterLefts(const QString& word);

// One step of the icons' path round the rectangle (155, 68)-(550, 362): right along the top, down the right
// edge, left along the bottom, up the left edge.
QPoint nextIconPosition(QPoint p);

class SplashScreen {
public:
    explicit SplashScreen(int language);

    void tick();
    const QImage& frame() const { return m_frame; }
    int ticks() const { return m_ticks; }
    // Colour k (1..10) of the rotating palette.
    QColor letterColour(int k) const { return m_colours[std::size_t(k - 1)]; }
    QPoint iconPosition(int i) const { return m_icons[std::size_t(i)]; }

private:
    QImage m_still; // everything that does not move
    QImage m_frame;
    QString m_word;
    std::array<QColor, 10> m_colours;
    std::array<QPoint, 4> m_icons;
    std::array<QImage, 4> m_iconPictures;
    int m_ticks = 0;
};

// A light grey panel with a raised outer bevel and a sunken inner one.
void drawFramedPanel(QImage& image, int left, int top, int right, int bottom);

} // namespace vexlar
