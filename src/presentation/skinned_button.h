#pragma once
// TQivCardsButton: the push button of every window of the game (menu buttons, Ok buttons, the pack buttons of
// the options, the table's command buttons). It is a QPushButton that paints itself from the skin pieces of
// skin_pieces.h, recoloured into one of eight colours, in the classic look or the "new buttons" look.
//
// It behaves as a QPushButton in every other way: clicked(), shortcuts, default buttons, the icon (drawn as
// the glyph, beside the caption). It knows nothing of the game.
//
// Painting. The picture of the button in its current state (size, pressed, hover, enabled, caption, glyph) is
// composed once into a pixmap and kept; a paint event only copies it, and only a change of state or of a
// property makes a new one. The corners, the bottom row and the right column are left transparent, so the
// window shows through them, and a pressed button is the same picture moved one pixel right and down.

#include <QColor>
#include <QPushButton>
#include <QRgb>
#include <vector>

namespace vexlar {

class TQivCardsButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(TColorSB ColorSB READ colorSB WRITE setColorSB)
    Q_PROPERTY(QColor ColorMouse READ colorMouse WRITE setColorMouse)
    Q_PROPERTY(bool LightFont READ lightFont WRITE setLightFont)
    Q_PROPERTY(bool GrayDis READ grayDis WRITE setGrayDis)
    Q_PROPERTY(THeightSB HeightSB READ heightSB WRITE setHeightSB)
    Q_PROPERTY(int KLightSB READ kLightSB WRITE setKLightSB)
    Q_PROPERTY(bool Kontur READ kontur WRITE setKontur)
    Q_PROPERTY(bool Smooth READ smooth WRITE setSmooth)
    Q_PROPERTY(bool Nata READ nata WRITE setNata)
    Q_PROPERTY(QColor captionColour READ captionColour WRITE setCaptionColour)
    Q_PROPERTY(GlyphLayout glyphLayout READ glyphLayout WRITE setGlyphLayout)
    Q_PROPERTY(int margin READ margin WRITE setMargin)

public:
    // The skin colours. DBlue is a light sea blue, DNavy a deep blue; DCards is the violet of the card-style
    // designs.
    enum TColorSB { DRed, DGreen, DBlue, DNavy, DYellow, DViolet, DOrang, DCards };
    Q_ENUM(TColorSB)
    // Nominal heights 30, 45 and 60.
    enum THeightSB { D30, D45, D60 };
    Q_ENUM(THeightSB)
    // Where the glyph (the button's icon) stands. With GlyphTop no glyph is drawn.
    enum GlyphLayout { GlyphLeft, GlyphRight, GlyphTop, GlyphBottom };
    Q_ENUM(GlyphLayout)
    // The state passed to drawButton().
    enum DrawStateFlag { StatePressed = 0x1, StateDisabled = 0x2, StateFocused = 0x4 };
    Q_DECLARE_FLAGS(DrawState, DrawStateFlag)
    Q_FLAG(DrawState)

    // A new button is 100 x 30, red, with a black caption.
    explicit TQivCardsButton(QWidget* parent = nullptr);
    explicit TQivCardsButton(const QString& text, QWidget* parent = nullptr);

    TColorSB colorSB() const { return m_colorSB; }
    void setColorSB(TColorSB colour);

    // The caption's colour (black by default).
    QColor captionColour() const { return m_captionColour; }
    void setCaptionColour(const QColor& colour);

    // The caption's colour while the mouse is over the button; used only with lightFont().
    QColor colorMouse() const { return m_colorMouse; }
    void setColorMouse(const QColor& colour);
    bool lightFont() const { return m_lightFont; }
    void setLightFont(bool on);
    // Both at once: the caption turns `colour` under the mouse.
    void setHoverColour(const QColor& colour);

    // A disabled button turns grey, its caption dark grey; otherwise it keeps its colours.
    bool grayDis() const { return m_grayDis; }
    void setGrayDis(bool on);

    // Sets the button's height to 30, 45 or 60 (when the value changes).
    THeightSB heightSB() const { return m_heightSB; }
    void setHeightSB(THeightSB height);

    // Lightening towards white, 0 to 100 percent (values outside are clamped).
    int kLightSB() const { return m_kLightSB; }
    void setKLightSB(int percent);

    // The focus mark of the focused button.
    bool kontur() const { return m_kontur; }
    void setKontur(bool on);

    // At heights other than 30, 45 and 60 the pieces are resized smoothly, or else stretched.
    bool smooth() const { return m_smooth; }
    void setSmooth(bool on);

    // The "new buttons" look.
    bool nata() const { return m_nata; }
    void setNata(bool on);

    GlyphLayout glyphLayout() const { return m_glyphLayout; }
    void setGlyphLayout(GlyphLayout layout);
    // -1 centres the caption on the button; any other value sets it left-aligned after the glyph.
    int margin() const { return m_margin; }
    void setMargin(int margin);

    bool isMouseOver() const { return m_mouseOver; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // After the button is painted, before its focus mark: `painter` paints on the button.
    void drawButton(QPainter* painter, const QRect& rect, TQivCardsButton::DrawState state);
    void mouseEnter();
    void mouseLeave();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the cached pictures depend on besides the properties (a property change drops them all).
    struct FaceKey {
        QSize size;
        qreal pixelRatio = 1;
        bool pressed = false;
        bool hover = false;
        bool enabled = true;
        QString text;
        qint64 iconKey = 0;
        QSize iconSize;
        bool operator==(const FaceKey&) const = default;
    };
    struct Face {
        FaceKey key;
        QPixmap pixmap;
    };

    bool isPressed() const { return isDown() || isChecked(); }
    const QPixmap& face(const FaceKey& key);
    QPixmap composeFace(const FaceKey& key) const;
    void paintSkin(QPainter& painter, bool enabled) const;
    QPixmap glyph() const;
    void paintCaption(QPainter& painter, const FaceKey& key, const QPixmap& glyph) const;
    void paintFocusMark(QPainter& painter, int shift) const;
    void restyle();

    TColorSB m_colorSB = DRed;
    QColor m_captionColour = Qt::black;
    QColor m_colorMouse = Qt::black;
    bool m_lightFont = false;
    bool m_grayDis = false;
    THeightSB m_heightSB = D30;
    int m_kLightSB = 0;
    bool m_kontur = true;
    bool m_smooth = true;
    bool m_nata = false;
    GlyphLayout m_glyphLayout = GlyphLeft;
    int m_margin = -1;
    bool m_mouseOver = false;
    std::vector<Face> m_faces; // the most recently used last
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TQivCardsButton::DrawState)

// The skin colour transform of one colour of the red art. Step 1 maps the channels by skin colour (DRed as it
// is; DGreen (G, R, B); DBlue (B, R, R); DNavy (B, G, R); DYellow (R, R, B); DViolet (R, G, R); DOrang, where
// green and blue are both below red: blue := 0.7 B, then green := the new blue + 0.4 (R - the new blue);
// DCards (0.7 R, 0, R)); step 2 lightens each channel by `kLight` percent towards 255.
// The new look maps every pixel's channels the same way, but the DCards mapping (there (0.6 R, 0.7 G, R)) and
// the lightening touch only the red face, the pixels nearer than 180 to pure red: the grey and white frame
// keeps its colour. Rounding is to the nearest integer, an exact half to the even one; alpha is kept.
QRgb skinRecolour(QRgb colour, TQivCardsButton::TColorSB design, int kLight, bool newLook = false);

// A skin piece with skinRecolour applied to every pixel. DRed without lightening is the piece as drawn.
QImage skinRecolour(const QImage& piece, TQivCardsButton::TColorSB design, int kLight, bool newLook = false);

// The font for `button`'s caption: `font`, or the stand-in that has all of the caption's letters, made
// smaller (down to 8 pixels) while the caption would not stand clear of the button's rounded ends.
QFont fittedCaptionFont(const QPushButton* button, const QFont& font);

// The grey of a disabled button's skin (with GrayDis): the brightest channel of `colour` mapped into light
// greys, so the skin's shading stays and every skin colour greys alike. Alpha is kept.
QRgb disabledGrey(QRgb colour);

// The colour of the focus mark: the classic rounded rectangle, or the new look's two dots.
QColor focusMarkColour(TQivCardsButton::TColorSB design, bool newLook);

} // namespace vexlar
