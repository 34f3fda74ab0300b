/*
 * Paints a push button from the skin pieces: each piece's red art is recoloured for the chosen
 * design and lightening, greyed when disabled, and composed with the glyph and caption into a face
 * pixmap. Every setter that changes what goes into that pixmap calls restyle, which empties the
 * small face cache; paintEvent builds a FaceKey from everything else that varies, and face() looks
 * it up or has composeFace draw it through paintSkin and paintCaption. After the face, paintEvent
 * emits drawButton so receivers can paint over it, and draws the focus mark last, outside the
 * cache.
 */
#include "skinned_button.h"

#include "geometry.h"
#include "skin_pieces.h"
#include "table_painter.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace vexlar {

using layout::rnd;

namespace {

// Pictures kept per button: normal, hover, pressed and one spare, enough for every change a mouse makes.
constexpr std::size_t kKeptFaces = 4;

// A disabled button with GrayDis turns grey: its skin keeps its shading in light greys and its caption is
// a dark grey that stays legible on them. (Silver, the old caption colour, vanished on a light skin and
// left a dark one looking pressable.)
const QColor kDisabledCaption(56, 56, 56);

// Squared distance from pure red below which a pixel of the new look's art belongs to the red face.
constexpr int kFaceDistanceSquared = 180 * 180;

// Squared distance from (255, 0, 0): the art's darkest face red (176, 0, 0) gives 79² = 6241,
// inside; the frame's grey line (140, 140, 140) gives 13225 + 19600 + 19600 = 52425, outside.
bool isFacePixel(int r, int g, int b) {
    return (r - 255) * (r - 255) + g * g + b * b < kFaceDistanceSquared;
}

// Moves v toward 255 by kLight percent: v = 100 with kLight = 50 gives (10000 + 7750) / 100 =
// 177.5 before rounding; kLight 0 keeps v and 100 gives 255.
int lighten(int v, int kLight) {
    return rnd((100.0 * v + (255.0 - v) * kLight) / 100.0); // exact halves stay halves
}

// D30 and any value outside the three enumerators both give 30.
int nominalHeight(TQivCardsButton::THeightSB height) {
    switch (height) {
    case TQivCardsButton::D45:
        return 45;
    case TQivCardsButton::D60:
        return 60;
    case TQivCardsButton::D30:
        break;
    }
    return 30;
}

// Step 1 of the transform: the channel mapping (DCards aside, which differs between the looks).
void mapChannels(int& r, int& g, int& b, TQivCardsButton::TColorSB design) {
    // The originals are copied first so a swap reads unchanged values. DOrang changes only pixels
    // where red dominates: (200, 0, 0) keeps b = 0 and gets g = 0 + rnd(0.4 x 200) = 80, giving
    // (200, 80, 0).
    const int r0 = r, g0 = g, b0 = b;
    switch (design) {
    case TQivCardsButton::DGreen:
        r = g0, g = r0;
        break;
    case TQivCardsButton::DBlue:
        r = b0, g = r0, b = r0;
        break;
    case TQivCardsButton::DNavy:
        r = b0, b = r0;
        break;
    case TQivCardsButton::DYellow:
        g = r0;
        break;
    case TQivCardsButton::DViolet:
        b = r0;
        break;
    case TQivCardsButton::DOrang:
        if (g0 < r0 && b0 < r0) {
            b = rnd(7.0 * b0 / 10.0);
            g = b + rnd(4.0 * (r0 - b) / 10.0);
        }
        break;
    case TQivCardsButton::DRed:
    case TQivCardsButton::DCards:
        break;
    }
}

} // namespace

QRgb disabledGrey(QRgb colour) {
    // The grey follows the brightest channel only, so every hue maps into the light range: v = 0
    // gives 110 and v = 255 gives 224.75 before rounding; alpha is kept.
    const int v = std::max({qRed(colour), qGreen(colour), qBlue(colour)});
    const int grey = rnd(110 + 0.45 * v);
    return qRgba(grey, grey, grey, qAlpha(colour));
}

QFont fittedCaptionFont(const QPushButton* button, const QFont& font) {
    // Mnemonic ampersands are stripped before measuring. The room is the width left between both
    // ends less 6: a 100 x 30 button has ends of rnd(8 x 30 / 30) = 8, leaving 100 - 16 - 6 = 78.
    const QString caption = QString(button->text()).remove(QLatin1Char('&'));
    const int room = button->width() - 2 * skin::endWidth(button->height()) - 6;
    return narrowedToWidth(wholeTextFont(font, caption), caption, room, 8);
}

QRgb skinRecolour(QRgb colour, TQivCardsButton::TColorSB design, int kLight, bool newLook) {
    // The art is drawn in red, so red with no lightening needs no work.
    if (design == TQivCardsButton::DRed && kLight == 0)
        return colour;
    int r = qRed(colour), g = qGreen(colour), b = qBlue(colour);
    // In the new look only the face takes the card colour and the lightening.
    const bool face = !newLook || isFacePixel(r, g, b);
    // DCards moves red into blue: a classic face pixel (200, 0, 0) becomes (140, 0, 200). New-look
    // pixels off the face are left as they are.
    if (design == TQivCardsButton::DCards) {
        if (face && newLook) {
            g = rnd(7.0 * g / 10.0);
            b = r;
            r = rnd(6.0 * r / 10.0);
        } else if (face) {
            g = 0;
            b = r;
            r = rnd(7.0 * r / 10.0);
        }
    } else {
        mapChannels(r, g, b, design);
    }
    // Lightening comes after the channel mapping, so it brightens the mapped colour; alpha is
    // passed through in every case.
    if (kLight != 0 && face) {
        r = lighten(r, kLight);
        g = lighten(g, kLight);
        b = lighten(b, kLight);
    }
    return qRgba(r, g, b, qAlpha(colour));
}

QImage skinRecolour(const QImage& piece, TQivCardsButton::TColorSB design, int kLight, bool newLook) {
    if (design == TQivCardsButton::DRed && kLight == 0)
        return piece;
    // The pixels are rewritten in out, one row at a time, with the same per-pixel rule as above.
    QImage out = piece.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::transform(line, line + out.width(), line,
                       [&](QRgb c) { return skinRecolour(c, design, kLight, newLook); });
    }
    return out;
}

QColor focusMarkColour(TQivCardsButton::TColorSB design, bool newLook) {
    using B = TQivCardsButton;
    // A design value outside the new-look switch falls through to the classic table below, and
    // past that to the pink default.
    if (newLook) {
        switch (design) {
        case B::DRed:
            return QColor(255, 255, 0);
        case B::DYellow:
            return QColor(255, 0, 0);
        case B::DGreen:
        case B::DBlue:
            return QColor(0, 0, 255);
        case B::DNavy:
            return QColor(0, 255, 0); // bright green: a darker one is lost on the navy face
        case B::DViolet:
        case B::DOrang:
            return QColor(255, 255, 255);
        case B::DCards:
            return QColor(220, 180, 255);
        }
    }
    switch (design) {
    case B::DRed:
    case B::DYellow:
        return QColor(255, 200, 200);
    case B::DGreen:
        return QColor(200, 200, 255);
    case B::DBlue:
    case B::DNavy:
        return QColor(200, 255, 200);
    case B::DViolet:
        return QColor(255, 255, 200);
    case B::DOrang:
        return QColor(255, 128, 64);
    case B::DCards:
        return QColor(200, 175, 50);
    }
    return QColor(255, 200, 200);
}

TQivCardsButton::TQivCardsButton(QWidget* parent)
    : QPushButton(parent) {
    // 100 x 30 is the minimum width sizeHint returns and the smallest nominal height.
    resize(100, 30);
}

TQivCardsButton::TQivCardsButton(const QString& text, QWidget* parent)
    : TQivCardsButton(parent) {
    setText(text);
}

void TQivCardsButton::restyle() {
    // Every cached face is dropped, so the next paint composes a new one; anything drawn into the
    // face must call this when it changes.
    m_faces.clear();
    update();
}

void TQivCardsButton::setColorSB(TColorSB colour) {
    if (colour == m_colorSB)
        return;
    m_colorSB = colour;
    restyle();
}

void TQivCardsButton::setCaptionColour(const QColor& colour) {
    if (colour == m_captionColour)
        return;
    m_captionColour = colour;
    restyle();
}

void TQivCardsButton::setColorMouse(const QColor& colour) {
    if (colour == m_colorMouse)
        return;
    m_colorMouse = colour;
    restyle();
}

void TQivCardsButton::setLightFont(bool on) {
    if (on == m_lightFont)
        return;
    m_lightFont = on;
    restyle();
}

void TQivCardsButton::setHoverColour(const QColor& colour) {
    // The hover colour only shows when the light font is on, since paintCaption uses m_colorMouse
    // only with m_lightFont and hover together.
    setColorMouse(colour);
    setLightFont(true);
}

void TQivCardsButton::setGrayDis(bool on) {
    if (on == m_grayDis)
        return;
    m_grayDis = on;
    restyle();
}

void TQivCardsButton::setHeightSB(THeightSB height) {
    if (height == m_heightSB)
        return;
    m_heightSB = height;
    // No restyle is needed: the size is part of the face key, so the new height misses the cache
    // on its own.
    resize(width(), nominalHeight(height));
    updateGeometry();
}

void TQivCardsButton::setKLightSB(int percent) {
    // Clamping happens before the comparison, so an out-of-range value that clamps to the current
    // one changes nothing.
    percent = std::clamp(percent, 0, 100);
    if (percent == m_kLightSB)
        return;
    m_kLightSB = percent;
    restyle();
}

void TQivCardsButton::setKontur(bool on) {
    if (on == m_kontur)
        return;
    m_kontur = on;
    // Only a repaint: the focus mark is drawn after the cached face and is never part of it.
    update();
}

void TQivCardsButton::setSmooth(bool on) {
    if (on == m_smooth)
        return;
    m_smooth = on;
    restyle();
}

void TQivCardsButton::setNata(bool on) {
    if (on == m_nata)
        return;
    m_nata = on;
    restyle();
}

void TQivCardsButton::setGlyphLayout(GlyphLayout layout) {
    if (layout == m_glyphLayout)
        return;
    m_glyphLayout = layout;
    restyle();
}

void TQivCardsButton::setMargin(int margin) {
    if (margin == m_margin)
        return;
    m_margin = margin;
    restyle();
}

QSize TQivCardsButton::sizeHint() const {
    const int h = nominalHeight(m_heightSB);
    const QString caption = QString(text()).remove(QLatin1Char('&'));
    // Caption width plus both ends plus 24: a 50-pixel caption at height 30 gives 50 + 16 + 24 =
    // 90, raised to the minimum of 100 below.
    int w = fontMetrics().horizontalAdvance(caption) + 2 * skin::endWidth(h) + 24;
    if (!icon().isNull() && m_glyphLayout != GlyphTop)
        w += iconSize().width() + 2 * skin::classMetrics(skin::heightClassFor(h)).glyphOffset;
    return QSize(std::max(w, 100), h);
}

QSize TQivCardsButton::minimumSizeHint() const {
    const int h = nominalHeight(m_heightSB);
    // Just room for the two ends and a 4-pixel middle at the nominal height.
    return QSize(2 * skin::endWidth(h) + 4, h);
}

void TQivCardsButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    // m_mouseOver becomes the hover field of the face key, so entering and leaving switch between
    // cached faces.
    m_mouseOver = true;
    update();
    emit mouseEnter();
}

void TQivCardsButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    m_mouseOver = false;
    update();
    emit mouseLeave();
}

void TQivCardsButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // The font and the style's mnemonic hint are baked into the cached caption, so they need
    // restyle; enabled state is in the key and needs only a repaint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        restyle();
    else if (event->type() == QEvent::EnabledChange)
        update();
}

void TQivCardsButton::paintEvent(QPaintEvent*) {
    // The key holds every input to composeFace that is not reset by restyle; two paints with equal
    // keys reuse one pixmap.
    FaceKey key;
    key.size = size();
    key.pixelRatio = devicePixelRatioF();
    key.pressed = isPressed();
    key.hover = m_mouseOver;
    key.enabled = isEnabled();
    key.text = text();
    key.iconKey = icon().cacheKey();
    key.iconSize = iconSize();

    QPainter painter(this);
    painter.drawPixmap(0, 0, face(key));

    DrawState state;
    state.setFlag(StatePressed, key.pressed);
    state.setFlag(StateDisabled, !key.enabled);
    state.setFlag(StateFocused, hasFocus());
    emit drawButton(&painter, rect(), state);

    // The pressed shift of one pixel keeps the mark aligned with the moved face.
    if (hasFocus() && m_kontur)
        paintFocusMark(painter, key.pressed ? 1 : 0);
}

const QPixmap& TQivCardsButton::face(const FaceKey& key) {
    // The cache is a list kept in order of use: a hit is rotated to the back, and a miss evicts
    // the front, the least recently used, once four faces are kept.
    const auto found =
        std::find_if(m_faces.begin(), m_faces.end(), [&](const Face& f) { return f.key == key; });
    if (found != m_faces.end()) {
        std::rotate(found, found + 1, m_faces.end());
        return m_faces.back().pixmap;
    }
    if (m_faces.size() >= kKeptFaces)
        m_faces.erase(m_faces.begin());
    m_faces.push_back({key, composeFace(key)});
    // The reference points into m_faces and stays valid only until the list changes again.
    return m_faces.back().pixmap;
}

QPixmap TQivCardsButton::composeFace(const FaceKey& key) const {
    // The pixmap is in device pixels, and the transparent fill leaves the bottom row and right
    // column that the skin never covers showing what lies behind.
    QPixmap pixmap(key.size * key.pixelRatio);
    pixmap.setDevicePixelRatio(key.pixelRatio);
    pixmap.fill(Qt::transparent);
    if (key.size.width() < 2 || key.size.height() < 2)
        return pixmap;

    QPainter painter(&pixmap);
    const int shift = key.pressed ? 1 : 0;
    const QPixmap g = glyph();
    // The skin and the glyph move as one picture when the button is pressed.
    painter.translate(shift, shift);
    paintSkin(painter, key.enabled);
    if (!g.isNull() && m_glyphLayout != GlyphTop) {
        const int w = width(), h = height();
        const QSize gs = g.deviceIndependentSize().toSize();
        // Off the nominal heights the glyph sits 1.6 ends in: at height 40 (class 44) the end is
        // rnd(13 x 40 / 45) = 12, so the side is rnd(19.2) = 19.
        const int side = skin::isNominalHeight(h) ? skin::classMetrics(skin::heightClassFor(h)).glyphOffset
                                                  : rnd(1.6 * skin::endWidth(h));
        const int x = m_glyphLayout == GlyphLeft    ? side
                      : m_glyphLayout == GlyphRight ? w - gs.width() - side
                                                    : rnd((w - gs.width()) / 2.0);
        // Centred over h - 1 rows, the height of the skin, not of the button.
        painter.drawPixmap(x, rnd((h - gs.height() - 1) / 2.0), g);
    }
    // The caption applies its own pressed shift to its rectangle, so the translation must not
    // stack on it.
    painter.resetTransform();
    paintCaption(painter, key, g);
    return pixmap;
}

// The two ends and the middle. The pieces are one pixel shorter than the button, and the right end stops one
// pixel short of the right side: the bottom row and the right column show what lies behind, and a pressed
// button, moved by one, still fits.
void TQivCardsButton::paintSkin(QPainter& painter, bool enabled) const {
    const int w = width(), h = height();
    const skin::HeightClass heightClass = skin::heightClassFor(h);
    const skin::ClassMetrics& metrics = skin::classMetrics(heightClass);
    const bool nominal = skin::isNominalHeight(h);
    // Only off the nominal heights with smoothing on do the pieces go through scalePng; otherwise
    // drawImage stretches them into their rectangles.
    const bool resized = !nominal && m_smooth;
    const int e = skin::endWidth(h);
    const skin::Look look = m_nata ? skin::Look::New : skin::Look::Classic;
    const bool grey = !enabled && m_grayDis;
    const auto piece = [&](skin::Piece which) {
        // Each piece is recoloured first and then greyed, so a disabled button keeps the design's
        // shading in greys.
        QImage art = skinRecolour(skin::piece(look, heightClass, which), m_colorSB, m_kLightSB, m_nata);
        if (grey) {
            art = art.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < art.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(art.scanLine(y));
                std::transform(line, line + art.width(), line, disabledGrey);
            }
        }
        return art;
    };

    const auto drawEnd = [&](const QImage& end, int x) {
        if (resized)
            painter.drawImage(QPoint(x, 0), skin::scalePng(end, e, h - 1));
        else
            painter.drawImage(QRect(x, 0, e, h - 1), end);
    };
    drawEnd(piece(skin::Piece::Left), 0);
    // The right end starts at w - e - 1, so the last column stays unpainted.
    drawEnd(piece(skin::Piece::Right), w - e - 1);

    // The stretched middle strip is used off the nominal heights, for DCards and for the new look;
    // otherwise the classic middle is filled row by row from the profile.
    if (!nominal || m_colorSB == DCards || m_nata) {
        QImage middle = piece(skin::Piece::Middle);
        // Resized the same way as the ends, so that the rows meet at the joins.
        if (resized)
            middle = skin::scalePng(middle, middle.width(), h - 1);
        if (w - 2 * e > 0)
            painter.drawImage(QRect(e, 0, w - 2 * e, h - 1), middle);
        return;
    }
    // The classic middle at a nominal height: one line per row of the profile, a single recoloured colour
    // each.
    const std::vector<QRgb>& profile = skin::classicProfile(heightClass);
    const int w0 = metrics.endWidth;
    // At a nominal height e equals the class width w0, so this is the gap between the two ends,
    // less the unpainted right column.
    if (w - 2 * w0 - 1 <= 0)
        return;
    // Here h is a nominal height, so its h - 1 rows match the profile's length and every index is
    // in range.
    for (int y = 0; y < h - 1; ++y) {
        const QRgb colour = skinRecolour(profile[std::size_t(y)], m_colorSB, m_kLightSB);
        painter.fillRect(QRect(w0, y, w - 2 * w0 - 1, 1),
                         QColor::fromRgb(grey ? disabledGrey(colour) : colour));
    }
}

QPixmap TQivCardsButton::glyph() const {
    if (icon().isNull())
        return {};
    // The icon is asked for its Disabled mode when the button is disabled, so the glyph dims with
    // the caption.
    return icon().pixmap(iconSize(), devicePixelRatioF(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void TQivCardsButton::paintCaption(QPainter& painter, const FaceKey& key, const QPixmap& g) const {
    if (key.text.isEmpty())
        return;
    const int h = key.size.height();
    // The painter's transform was reset, so the pressed shift is applied here; the new look lifts
    // the caption one more pixel.
    QRect r = QRect(QPoint(0, 0), key.size).translated(key.pressed ? 1 : 0, key.pressed ? 1 : 0);
    if (m_nata)
        r.translate(0, -1);

    int flags = Qt::TextSingleLine;
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                             : Qt::TextHideMnemonic;
    // A margin of -1 centres the caption; any other value left-aligns it and moves the glyph's
    // side of the rectangle in by room.
    if (m_margin == -1) {
        flags |= Qt::AlignCenter;
    } else {
        flags |= Qt::AlignLeft | Qt::AlignVCenter;
        const int glyphWidth = g.isNull() ? 0 : g.deviceIndependentSize().toSize().width();
        // At height 30 with a 16-pixel glyph, room is 16 + 25 = 41; at height 40 it is 16 +
        // rnd(19.2) + 10 = 45.
        const int room =
            glyphWidth + (skin::isNominalHeight(h) ? skin::classMetrics(skin::heightClassFor(h)).captionShift
                                                   : rnd(1.6 * skin::endWidth(h)) + 10);
        if (m_glyphLayout == GlyphLeft)
            r.setLeft(r.left() + room);
        else if (m_glyphLayout == GlyphRight)
            r.setRight(r.right() - room);
    }

    QColor colour = m_captionColour;
    // A disabled button uses the dark grey only with GrayDis; otherwise it keeps the caption
    // colour, and the hover colour applies only while enabled.
    if (!key.enabled)
        colour = m_grayDis ? kDisabledCaption : m_captionColour;
    else if (m_lightFont && key.hover)
        colour = m_colorMouse;
    painter.setPen(colour);
    painter.setFont(font());
    painter.drawText(r, flags, key.text);
}

// The classic look rings the caption with a rounded rectangle; the new look puts a dot at each end.
void TQivCardsButton::paintFocusMark(QPainter& painter, int shift) const {
    const int w = width(), h = height();
    const skin::ClassMetrics& metrics = skin::classMetrics(skin::heightClassFor(h));
    const bool nominal = skin::isNominalHeight(h);
    const int e = skin::endWidth(h);
    const QColor colour = focusMarkColour(m_colorSB, m_nata);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_nata) {
        // Dot diameter steps with height: up to 20 gives 3, then 4, 5 and 6 up to 30, 45 and 60,
        // and 7 above.
        const int d = h <= 20 ? 3 : h <= 30 ? 4 : h <= 45 ? 5 : h <= 60 ? 6 : 7;
        const int top = rnd(h / 2.0 - d / 2.0) + shift;
        const int inset = nominal ? metrics.dotInset : e;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(inset + shift, top, d, d));
        // The right dot mirrors the left about the face, whose right edge is one pixel inside the
        // button.
        painter.drawEllipse(QRectF(w - 1 - inset - d + shift, top, d, d));
    } else {
        int insetX = metrics.focusInsetX, insetY = metrics.focusInsetY, corner = metrics.focusCorner;
        if (!nominal) {
            // Off the nominal heights the insets follow the height; corner is twice insetY, so the
            // rounding radius passed below equals insetY.
            insetX = rnd(0.8 * e);
            insetY = h <= 20 ? 3 : h <= 30 ? 4 : h <= 60 ? 5 : 6;
            corner = 2 * insetY;
        }
        // A one-pixel line through pixel centres, as far in from the face's right and bottom (which end one
        // pixel before the button's) as from its left and top.
        const QRectF ring(insetX + 0.5 + shift, insetY + 0.5 + shift, w - 2 - 2 * insetX, h - 2 - 2 * insetY);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        // A button too small for the insets gets no ring.
        if (ring.width() > 0 && ring.height() > 0)
            painter.drawRoundedRect(ring, corner / 2.0, corner / 2.0);
    }
    painter.restore();
}

} // namespace vexlar
