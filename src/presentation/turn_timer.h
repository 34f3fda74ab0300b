#pragma once
// The move clock of a seat at an online table (ImTimer1..ImTimer4): the seconds left on a small plate, red
// digits on "GTimerY" from 8 seconds up, yellow digits on "GTimerR" below. Without the window-graphics pack
// the plates are drawn here.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>

namespace vexlar {

// The plate for 8 seconds and more (`urgent` false) or fewer, `size` pixels: the pack's picture when given,
// else the program's own.
QImage turnTimerPlate(bool urgent, QSize size, const QImage& fromPack = {});

// Paints the clock into `r`: the plate and the seconds centred, bold; yellow digits when `urgent`, else red.
void drawTurnTimer(QPainter& p, const QRect& r, int seconds, bool urgent, const QImage& plate, QFont font);

} // namespace vexlar
