#pragma once
// Painting the table's elements from values: the score panel of a seat, a speech plate, the deal panel.
//
// Each function paints into the element's own picture, which is as big as the element on the window. Every
// coordinate below is in base units of the 760 x 500 table and is multiplied by CardScale and rounded.

#include "engine/table_state.h"
#include "presentation/geometry.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>

namespace vexlar {

// The four font roles of the table's texts, each a font name and a size percentage (from the options file).
enum class TextRole { Decor, Serif, Fixed, Conew };

struct FontRoles {
    std::array<QString, 4> names{"Comic Sans MS", "Comic Sans MS", "FixedSys", "Courier New"};
    std::array<int, 4> percent{100, 100, 100, 100};

    // The font of a role for text of `height` pixels (already scaled) before the role's percentage.
    QFont font(TextRole role, double height, bool bold) const;
    // The same for one text: a text whose letters the role's font lacks gets the stand-in that has them all.
    QFont font(TextRole role, double height, bool bold, const QString& text) const;
};

// Whether `font` itself (not a fallback font) has a glyph for every letter, digit and sign of `text`.
bool fontHasAllLetters(const QFont& font, const QString& text);

// A font that draws the whole of `text` by itself: `font` when it has every letter, else the first font of
// the same kind (fixed-pitch or not) that does, at the same size and weight. Qt would otherwise borrow the
// missing letters one by one from another font, so that a Russian or Japanese text mixed two fonts within a
// word and set its digits on another baseline.
QFont wholeTextFont(const QFont& font, const QString& text);

// `font` made smaller, a pixel at a time but not below `smallest` pixels, until `text` advances at most
// `width` pixels.
QFont narrowedToWidth(QFont font, const QString& text, int width, int smallest);

namespace panel {
// A value that erases its cell and writes nothing, and one that leaves its cell as it is.
inline constexpr int kErase = -1000000;
inline constexpr int kUntouched = -2000000;
} // namespace panel

struct SeatPanelValues {
    Seat seat = 1;
    int marker = 0;     // 1: the turn pointer; 2: erase the pointer's cell
    int starMode = 0;   // 1: the star of the seat that orders first; 2: erase the star
    bool plate = false; // paint the whole plate first
    int tricks = panel::kUntouched;
    int dealScore = panel::kUntouched;
    int order = panel::kUntouched;
    int total = panel::kUntouched;
};

// Repaints the parts of a score panel the values name. `panel` is the panel's picture (155 x 95 base units
// times CardScale).
void drawSeatPanel(QImage& panel, const layout::Scale& scale, const FontRoles& fonts,
                   const SeatPanelValues& v);

// The colour of a tricks count against the order: short maroon, exact green, over navy.
QColor tricksColour(int tricks, int order);

// A seat's speech plate: the background under it and, with a text, the coloured plate ('b' blue, 'g' green,
// 'r' red, 'y' yellow, 'o' violet) with the text in white bold, centred. `plate` is the plate's picture,
// `background` the piece of the table's background it covers.
void drawSpeechPlate(QImage& plate, const QImage& background, const layout::Scale& scale,
                     const FontRoles& fonts, const QString& text, char colour);
// The text's nominal height before scaling: 18, or 16 and then 14 while the text is wider than 150 units.
int speechTextHeight(const QString& text, const layout::Scale& scale, const FontRoles& fonts);

// The mark of the seat whose order or card the table waits for: a lit frame around its speech plate, beside
// the pointer of the panel that marks who leads the trick. `turnMarkArea` is the window area it covers around
// the plate's rectangle; the plate itself stays as it is.
inline constexpr QRgb kTurnMarkColour = 0xFFFFEC40;
QRect turnMarkArea(const QRect& plate, const layout::Scale& scale);
void drawTurnMark(QPainter& painter, const QRect& plate, const layout::Scale& scale);

// The deal panel: "Round:" (the caller's text in the current language) and the deal number in blue, the cards
// each player holds in red, and the arrow of the rising (deals 1-8) or falling (9-16) half of the game.
void drawDealPanel(QImage& panel, const layout::Scale& scale, const FontRoles& fonts,
                   const QString& roundText, int dealNo);

} // namespace vexlar
