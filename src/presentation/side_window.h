#pragma once
// The look of the side windows (top ten, history, passport, general score, end of game, speed, waiting, the
// start dialog, about): a heading over the window's controls and, in the purple design, the window's own
// background, animated icon and animation from the window-graphics pack (QivCGraph1.dll).
//
// Looks, chosen by the options (window backgrounds from the pack, or else one of three title styles):
//  - Aristocratic: the program's own heading, the caption in capitals, bold yellow with a shadow, on a dark
//    red plate. Also the look of every window whose pack pictures are missing.
//  - Concise: the window's title lettered in gold ("GForm" + tag + picture code), without a plate.
//  - Ribbons: the same title on its ribbon ("GForm" + tag + "L").
//  - Pack: the ribbon and title over the form background "GForm" + tag, with the animated icon strip
//    "GIcon48" + tag in the top-left corner and one of the animations "GifA" .. "GifG".
// A red bar runs under every heading. A window dresses itself once its controls are laid out in a column:
// the heading takes the column's first place. It follows the language.

#include "presentation/packs/pack_locator.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QTimer>

class QBuffer;
class QColor;
class QDialog;
class QFrame;
class QLabel;
class QMovie;
class QWidget;

namespace vexlar {

// The side windows' design as the options give it. The main window keeps it up to date; windows opened
// later dress themselves in it.
struct SideWindowDesign {
    bool packBackgrounds = false; // the purple design: the window backgrounds from the pack
    int titleStyle = 2;           // otherwise: 1 concise, 2 aristocratic, 3 ribbons
    bool gifAnimation = true;     // the animations move; otherwise they stand on their first frame
    packs::PackLocator packs{QStringList{}};
};

void setSideWindowDesign(const SideWindowDesign& design);
const SideWindowDesign& sideWindowDesign();

// The window-graphics pack can be opened from the design's folders: the pack designs are possible.
bool windowGraphicsAvailable(const packs::PackLocator& packs);

// A label's text colour, as the side windows' lists colour their places.
void setTextColour(QLabel* label, const QColor& colour);
// The white sheet, framed, on which the top-ten lists stand like printed tables.
QFrame* whiteSheet(QWidget* parent);
// What a window shows in place of figures the service could not give; the same in every language.
QString noConnectText();
// The list's notice of that: bold, red, centred, hidden until the read fails.
QLabel* noConnectNotice(QWidget* parent, const QFont& bold);

class SideWindowDecor : public QObject {
    Q_OBJECT
public:
    enum class Look { Aristocratic, Concise, Ribbons, Pack };

    struct Pictures {
        QString tag;        // "TopTen", "History", ...
        QString ribbon;     // the ribbon's picture; empty: "GForm" + tag + "L"
        int animation = -1; // 0..6 for "GifA" .. "GifG", -1 for none
    };

    // Dresses `window`, whose layout is built, in the current design: adds the heading over its layout and,
    // in the pack look, paints its background and runs its icon and animation.
    static SideWindowDecor* dress(QDialog* window, const Pictures& pictures);
    SideWindowDecor(QDialog* window, const Pictures& pictures, const SideWindowDesign& design);

    Look look() const { return m_look; }
    QLabel* heading() const { return m_heading; }
    QWidget* bar() const { return m_bar; }
    QLabel* icon() const { return m_icon; }           // the pack look only
    QLabel* animation() const { return m_animation; } // the pack look with an animation only
    int iconFrame() const { return m_iconFrame; }     // 0-based
    int iconFrames() const;
    const QImage& background() const { return m_background; }
    // The strip at the top of the window's column that holds the heading and its bar (and the icon and the
    // animation of the pack look), and its height.
    QWidget* header() const { return m_header; }
    int headerHeight() const;
    // The animation stands in the heading's right corner unless the window takes it into its own layout.
    QLabel* takeAnimation();

    static constexpr int kIconMs = 60;
    static constexpr int kIconSize = 48;
    static constexpr int kAnimationSize = 70;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void relabel();
    void place();
    void iconTick();
    void showIconFrame();
    int headingHeight() const;
    QImage aristocraticHeading() const;

    QDialog* m_window;
    Pictures m_pictures;
    SideWindowDesign m_design;
    Look m_look = Look::Aristocratic;
    QImage m_background;
    QImage m_iconStrip;
    QImage m_ribbon;
    QImage m_title;
    QByteArray m_gif;
    QWidget* m_header = nullptr;
    QLabel* m_heading = nullptr;
    QWidget* m_bar = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_animation = nullptr;
    QBuffer* m_gifBuffer = nullptr;
    QMovie* m_movie = nullptr;
    QTimer m_iconTimer;
    int m_iconFrame = 0;
    bool m_animationInHeader = true;
};

} // namespace vexlar
