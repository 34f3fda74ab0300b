// The skinned push button: the colour transform pixel by pixel, the end widths and pieces, and the button as
// a player sees it on a window (grabbed from its parent, so that what shows through it counts too).
#include "presentation/skin_pieces.h"
#include "presentation/skinned_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

using namespace vexlar;
using B = TQivCardsButton;

// Registering these types as metatypes lets them serve as QTest data columns and be read back with
// QFETCH in the data-driven slots below.
Q_DECLARE_METATYPE(B::TColorSB)
Q_DECLARE_METATYPE(B::GlyphLayout)
Q_DECLARE_METATYPE(skin::HeightClass)

namespace {

// The window behind the buttons: a colour no skin ever paints.
const QColor kBackdrop(30, 160, 90);
// Every Host button is given this caption colour, so the tests find the caption by counting or
// bounding pixels of exactly this colour; anti-aliased edge pixels are not counted.
const QColor kAqua(0, 255, 255);
// The exact colour the disabled test expects caption pixels to take once setGrayDis(true) is on
// and the button is disabled.
const QColor kDisabledInk(56, 56, 56);

// A button of 150 x `height` at the top left of a window, its caption "Exit" in bold 14-pixel letters.
struct Host {
    // The parent that is grabbed. Because it fills its background with kBackdrop, any pixel the
    // button leaves unpainted shows up as kBackdrop in a grab.
    QWidget window;
    // Owned by window through Qt parenting, so it is deleted together with the Host.
    B* button;
    // Placed at 190,90, to the right of the button's 150 columns, so it never shows in a grab of
    // the button's geometry. Its StrongFocus policy lets focusMark move the focus away from the
    // button.
    QWidget* other; // something else to hold the focus

    // Every look setting is applied before the font, so each test's first grab already shows the
    // full configuration. By default the button is classic and navy.
    explicit Host(int height, bool newLook = false, B::TColorSB design = B::DNavy) {
        window.resize(200, 100);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kBackdrop);
        window.setPalette(palette);
        other = new QWidget(&window);
        other->setGeometry(190, 90, 5, 5);
        other->setFocusPolicy(Qt::StrongFocus);
        button = new B(QStringLiteral("Exit"), &window);
        button->setGeometry(0, 0, 150, height);
        button->setNata(newLook);
        button->setColorSB(design);
        button->setCaptionColour(kAqua);
        // A fixed family and a pixel size, rather than a point size, keep the caption's size in
        // pixels the same on any screen density.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        font.setBold(true);
        button->setFont(font);
    }

    // Grabbing the window over the button's rectangle, rather than the button alone, lets
    // transparent corners show the backdrop. RGB32 makes every pixel opaque, so pixel() can be
    // compared directly with QColor::rgb().
    QImage grab() { return window.grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32); }

    // Focus only reaches a widget in an active window, so focusMark calls this first. It returns
    // false if the window never becomes active within QTest's wait.
    bool activate() {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
};

// Counts exact matches only, with no tolerance. QColor::rgb() carries alpha 255, which matches the
// opaque pixels of an RGB32 grab.
int count(const QImage& image, const QColor& colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour.rgb();
    return n;
}

// Unites a 1x1 rectangle for each match. Uniting with a null rectangle gives the other one, so the
// result stays null when the colour is absent. For example, a 16x16 icon with its corner at (15,6)
// gives QRect(15,6,16,16).
QRect boundsOf(const QImage& image, const QColor& colour) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour.rgb())
                r |= QRect(x, y, 1, 1);
    return r;
}

// Wrapping the pixel in a QColor lets QCOMPARE print readable colours when a check fails.
QColor at(const QImage& image, int x, int y) {
    return QColor::fromRgb(image.pixel(x, y));
}

// The contrast ratio of two colours by their relative luminance, 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance: each sRGB channel is linearised, then the channels are weighted, with
    // green counting most. White gives 1 and black gives 0.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            // Below the threshold the curve is linear. Above it, for example, v = 255 gives s = 1,
            // and ((1 + 0.055) / 1.055)^2.4 = 1.
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking max over min makes the order of a and b irrelevant. The added 0.05 keeps the ratio
    // finite for black. Black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Each slot that has a _data partner runs once per row. Each slot builds its own Host, so no state
// carries over from one row to the next.
class TestSkinnedButton : public QObject {
    Q_OBJECT

private slots:
    // The colour transform, one art colour at a time.
    void recolour_data() {
        // The light column is a lightening amount, where 100 turns the colour fully white. newLook
        // chooses between the two recolour rules.
        QTest::addColumn<B::TColorSB>("design");
        QTest::addColumn<int>("light");
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<QColor>("art");
        QTest::addColumn<QColor>("expected");
        const auto row = [](const char* name, B::TColorSB design, int light, bool newLook, QColor art,
                            QColor expected) {
            QTest::newRow(name) << design << light << newLook << art << expected;
        };
        // Classic rows. Design swaps channels first: blue maps (200,136,100) to (100,200,200),
        // yellow copies red into green, violet copies red into blue.
        row("red as drawn", B::DRed, 0, false, QColor(232, 173, 173), QColor(232, 173, 173));
        row("green swaps red and green", B::DGreen, 0, false, QColor(232, 173, 173), QColor(173, 232, 173));
        row("blue", B::DBlue, 0, false, QColor(200, 136, 100), QColor(100, 200, 200));
        row("navy swaps red and blue", B::DNavy, 0, false, QColor(200, 136, 100), QColor(100, 136, 200));
        row("yellow", B::DYellow, 0, false, QColor(200, 136, 100), QColor(200, 200, 100));
        row("violet", B::DViolet, 0, false, QColor(200, 136, 100), QColor(200, 136, 200));
        // Orange: blue becomes rnd(0.7 b) = 10, then green becomes 10 + rnd(0.4 x (200 - 10)) = 10
        // + 76 = 86. With b = 25, blue becomes 18 and green becomes 18 + rnd(72.8) = 91.
        row("orange, 0.7 x 15 = 10.5 to even", B::DOrang, 0, false, QColor(200, 136, 15),
            QColor(200, 86, 10));
        row("orange, 0.7 x 25 = 17.5 to even", B::DOrang, 0, false, QColor(200, 136, 25),
            QColor(200, 91, 18));
        // Orange changes nothing when green is not below red; a grey has green equal to red.
        row("orange leaves a grey", B::DOrang, 0, false, QColor(128, 128, 128), QColor(128, 128, 128));
        row("orange leaves green above red", B::DOrang, 0, false, QColor(100, 150, 50), QColor(100, 150, 50));
        // Classic cards: red becomes rnd(0.7 r), green is dropped to 0, blue takes the old red. So
        // (17,0,0) gives 0.7 x 17 = 11.9, rounded to 12.
        row("cards, 0.7 x 135 = 94.5 to even", B::DCards, 0, false, QColor(135, 91, 91), QColor(94, 0, 135));
        row("cards on a dark row", B::DCards, 0, false, QColor(17, 0, 0), QColor(12, 0, 17));
        // Light moves each channel toward 255 by light percent of the gap. Red 0 at 50 gives
        // 127.5, which rounds to the even 128. Quarter light on 200 gives 200 + 55 x 0.25 =
        // 213.75, rounded to 214.
        row("half light on pure red", B::DRed, 50, false, QColor(255, 0, 0), QColor(255, 128, 128));
        // Red 2 gives 2 + 126.5 = 128.5, rounded to 128; green 4 gives 129.5, rounded to 130; blue
        // 0 gives 127.5, rounded to 128. All three are exact halves that go to the even integer.
        row("half light, halves to even", B::DRed, 50, false, QColor(2, 4, 0), QColor(128, 130, 128));
        row("quarter light", B::DRed, 25, false, QColor(200, 136, 100), QColor(214, 166, 139));
        row("full light is white", B::DRed, 100, false, QColor(17, 0, 0), QColor(255, 255, 255));
        // The swap comes before the light: (255,0,0) becomes (0,0,255) under navy, then the half
        // light gives (128,128,255).
        row("navy, then half light", B::DNavy, 50, false, QColor(255, 0, 0), QColor(128, 128, 255));

        // New-look rows. A pixel counts as face only if its squared distance from (255,0,0) is
        // below 180 squared. Other pixels take the design's channel swap but never the light, as
        // the grey and (150,150,100) rows show.
        row("new: grey frame under blue", B::DBlue, 0, true, QColor(224, 224, 224), QColor(224, 224, 224));
        row("new: grey frame under cards", B::DCards, 0, true, QColor(224, 224, 224), QColor(224, 224, 224));
        row("new: grey frame unlit", B::DRed, 50, true, QColor(224, 224, 224), QColor(224, 224, 224));
        row("new: face under navy", B::DNavy, 0, true, QColor(255, 0, 0), QColor(0, 0, 255));
        row("new: face lit", B::DRed, 50, true, QColor(255, 0, 0), QColor(255, 128, 128));
        row("new: face under navy, lit", B::DNavy, 50, true, QColor(255, 0, 0), QColor(128, 128, 255));
        row("new: frame mapped but unlit", B::DNavy, 50, true, QColor(150, 150, 100), QColor(100, 150, 150));
        row("new: orange maps every pixel", B::DOrang, 0, true, QColor(200, 136, 15), QColor(200, 86, 10));
        // New-look cards on the face: red becomes rnd(0.6 r), green becomes rnd(0.7 g), blue
        // becomes the old red. So 230 x 0.6 = 138 and 40 x 0.7 = 28.
        row("new: cards on the face", B::DCards, 0, true, QColor(230, 40, 30), QColor(138, 28, 230));
        row("new: cards on a light face", B::DCards, 0, true, QColor(255, 100, 100), QColor(153, 70, 255));
        // (135,91,91) lies sqrt(120^2 + 91^2 + 91^2), about 175.96, from pure red, so it is face:
        // 0.6 x 135 = 81 and 0.7 x 91 = 63.7, rounded to 64.
        row("new: cards at distance 176", B::DCards, 0, true, QColor(135, 91, 91), QColor(81, 64, 135));
        // 255 - 75 = 180, and 180 squared is not below 180 squared, so this pixel is frame and
        // stays as it is. At 76 the distance is 179, so it is face: 0.6 x 76 = 45.6, rounded to
        // 46.
        row("new: cards at distance 180 is frame", B::DCards, 0, true, QColor(75, 0, 0), QColor(75, 0, 0));
        row("new: cards at distance 179 is face", B::DCards, 0, true, QColor(76, 0, 0), QColor(46, 0, 76));
    }
    // Each row is run at three alphas, including fully transparent. The colour channels must match
    // the expected colour whatever the alpha, and the alpha must pass through unchanged.
    void recolour() {
        QFETCH(B::TColorSB, design);
        QFETCH(int, light);
        QFETCH(bool, newLook);
        QFETCH(QColor, art);
        QFETCH(QColor, expected);
        for (const int alpha : {255, 0, 77}) {
            const QRgb in = qRgba(art.red(), art.green(), art.blue(), alpha);
            const QRgb out = skinRecolour(in, design, light, newLook);
            // The output is rebuilt with qRgb so that only red, green and blue reach the QColor
            // comparison; the alpha is checked on its own below.
            QCOMPARE(QColor::fromRgb(qRgb(qRed(out), qGreen(out), qBlue(out))), expected);
            QCOMPARE(qAlpha(out), alpha);
        }
    }

    // Red at light 0 is the identity on a whole image. The image overload must give, pixel by
    // pixel, what the pixel overload gives with the same design and light, at the same size and
    // alpha.
    void recolouredPieceKeepsItsShape() {
        const QImage& left = skin::piece(skin::Look::Classic, skin::HeightClass::H44, skin::Piece::Left);
        QCOMPARE(skinRecolour(left, B::DRed, 0), left);
        const QImage navy = skinRecolour(left, B::DNavy, 30);
        QCOMPARE(navy.size(), left.size());
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x) {
                QCOMPARE(qAlpha(navy.pixel(x, y)), qAlpha(left.pixel(x, y)));
                QCOMPARE(navy.pixel(x, y), skinRecolour(left.pixel(x, y), B::DNavy, 30));
            }
    }

    // Heights up to 30 use H29, 31 to 45 use H44, and above that H59. The nominal heights are 30,
    // 45 and 60. The end width is the class end width scaled by height / nominal height, for
    // example 8 x 20 / 30 for a height of 20, or 17 x 90 / 60 = 25.5 for a height of 90.
    void endWidth_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<skin::HeightClass>("heightClass");
        QTest::addColumn<bool>("nominal");
        QTest::addColumn<int>("endWidth");
        QTest::newRow("15") << 15 << skin::HeightClass::H29 << false << 4;
        QTest::newRow("20: 5.33") << 20 << skin::HeightClass::H29 << false << 5;
        QTest::newRow("25: 6.67") << 25 << skin::HeightClass::H29 << false << 7;
        QTest::newRow("30") << 30 << skin::HeightClass::H29 << true << 8;
        QTest::newRow("31: 8.96") << 31 << skin::HeightClass::H44 << false << 9;
        QTest::newRow("38: 10.98") << 38 << skin::HeightClass::H44 << false << 11;
        QTest::newRow("45") << 45 << skin::HeightClass::H44 << true << 13;
        QTest::newRow("46: 13.03") << 46 << skin::HeightClass::H59 << false << 13;
        QTest::newRow("50: 14.17") << 50 << skin::HeightClass::H59 << false << 14;
        QTest::newRow("60") << 60 << skin::HeightClass::H59 << true << 17;
        QTest::newRow("75: 21.25") << 75 << skin::HeightClass::H59 << false << 21;
        QTest::newRow("90: 25.5 to even") << 90 << skin::HeightClass::H59 << false << 26;
    }
    // The three functions must agree on one height: its class, whether it is nominal, and its
    // rounded end width.
    void endWidth() {
        QFETCH(int, height);
        QFETCH(skin::HeightClass, heightClass);
        QFETCH(bool, nominal);
        QFETCH(int, endWidth);
        QCOMPARE(skin::heightClassFor(height), heightClass);
        QCOMPARE(skin::isNominalHeight(height), nominal);
        QCOMPARE(skin::endWidth(height), endWidth);
    }

    // Each piece has its size, the ends are mirror images, and the left end's last column is the middle
    // strip, so that no join shows.
    void pieces_data() {
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<skin::HeightClass>("heightClass");
        QTest::addColumn<QString>("leftName");
        QTest::addColumn<QSize>("endSize");
        QTest::newRow("R29") << false << skin::HeightClass::H29 << "R29_L" << QSize(8, 29);
        QTest::newRow("R44") << false << skin::HeightClass::H44 << "R44_L" << QSize(13, 44);
        QTest::newRow("R59") << false << skin::HeightClass::H59 << "R59_L" << QSize(17, 59);
        QTest::newRow("Q29") << true << skin::HeightClass::H29 << "Q29_L" << QSize(8, 29);
        QTest::newRow("Q44") << true << skin::HeightClass::H44 << "Q44_L" << QSize(13, 44);
        QTest::newRow("Q59") << true << skin::HeightClass::H59 << "Q59_L" << QSize(17, 59);
    }
    void pieces() {
        QFETCH(bool, newLook);
        QFETCH(skin::HeightClass, heightClass);
        QFETCH(QString, leftName);
        QFETCH(QSize, endSize);
        const skin::Look look = newLook ? skin::Look::New : skin::Look::Classic;
        QCOMPARE(skin::pieceName(look, heightClass, skin::Piece::Left), leftName);
        QCOMPARE(skin::pieceName(look, heightClass, skin::Piece::Middle),
                 leftName.chopped(1) + QLatin1Char('2'));
        const QImage& left = skin::piece(look, heightClass, skin::Piece::Left);
        const QImage& right = skin::piece(look, heightClass, skin::Piece::Right);
        const QImage& middle = skin::piece(look, heightClass, skin::Piece::Middle);
        QCOMPARE(left.size(), endSize);
        // mirrored(true, false) flips horizontally only, so the right end is the left end read
        // from right to left.
        QCOMPARE(right, left.mirrored(true, false));
        QCOMPARE(middle.size(), QSize(2, endSize.height()));
        QCOMPARE(qAlpha(left.pixel(0, 0)), 0); // a rounded corner
        // The middle strip is two identical, fully opaque columns. Each of its rows must equal the
        // left end's last column, so repeating the strip joins the ends seamlessly.
        for (int y = 0; y < middle.height(); ++y) {
            QCOMPARE(qAlpha(middle.pixel(0, y)), 255);
            QCOMPARE(middle.pixel(1, y), middle.pixel(0, y));
            QCOMPARE(left.pixel(left.width() - 1, y), middle.pixel(0, y));
        }
    }

    // The new look's strip is either neutral grey, which no skin colour touches, or near enough to pure red
    // to take the card colour and the lightening: nothing half-recoloured.
    void newLookStripIsGreyOrFace_data() {
        QTest::addColumn<skin::HeightClass>("heightClass");
        QTest::newRow("29") << skin::HeightClass::H29;
        QTest::newRow("44") << skin::HeightClass::H44;
        QTest::newRow("59") << skin::HeightClass::H59;
    }
    // A strip row passes if it is exactly grey or within the face radius of pure red, the same
    // test the new-look recolour rows use at distances 179 and 180.
    void newLookStripIsGreyOrFace() {
        QFETCH(skin::HeightClass, heightClass);
        const QImage& strip = skin::piece(skin::Look::New, heightClass, skin::Piece::Middle);
        int face = 0;
        for (int y = 0; y < strip.height(); ++y) {
            const QRgb c = strip.pixel(0, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            const bool grey = r == g && g == b;
            const bool red = (r - 255) * (r - 255) + g * g + b * b < 180 * 180;
            QVERIFY2(grey || red, qPrintable(QStringLiteral("row %1").arg(y)));
            face += red;
            if (grey) {
                // Even cards with half light, in the new look, leave a grey row untouched.
                QCOMPARE(skinRecolour(c, B::DCards, 50, true), c);
            }
        }
        // More than half the rows must be face; on a 44-row strip that means at least 23.
        QVERIFY(face > strip.height() / 2);
    }

    // There are 29 entries, one per row of the 30-pixel nominal height except the bottom row,
    // which is left to the window. Column 0 of the strip must reproduce them exactly.
    void classicProfile29IsExact() {
        const std::vector<QRgb> expected{
            qRgb(128, 0, 0),     qRgb(17, 0, 0),      qRgb(135, 91, 91),   qRgb(232, 173, 173),
            qRgb(223, 163, 163), qRgb(215, 153, 153), qRgb(207, 145, 145), qRgb(200, 136, 136),
            qRgb(194, 127, 127), qRgb(188, 117, 117), qRgb(184, 108, 108), qRgb(180, 99, 99),
            qRgb(178, 89, 89),   qRgb(176, 80, 80),   qRgb(152, 36, 36),   qRgb(136, 0, 0),
            qRgb(144, 0, 0),     qRgb(153, 0, 0),     qRgb(161, 0, 0),     qRgb(170, 0, 0),
            qRgb(178, 0, 0),     qRgb(187, 0, 0),     qRgb(195, 0, 0),     qRgb(204, 0, 0),
            qRgb(212, 0, 0),     qRgb(221, 0, 0),     qRgb(229, 0, 0),     qRgb(238, 0, 0),
            qRgb(128, 0, 0)};
        QCOMPARE(skin::classicProfile(skin::HeightClass::H29), expected);
        const QImage& strip = skin::piece(skin::Look::Classic, skin::HeightClass::H29, skin::Piece::Middle);
        for (int y = 0; y < strip.height(); ++y)
            QCOMPARE(strip.pixel(0, y), expected[std::size_t(y)]);
    }

    // The taller profiles: dark top rows, a fading highlight band, a dark line, evenly rising reds, a dark
    // row.
    void classicProfileShape_data() {
        QTest::addColumn<skin::HeightClass>("heightClass");
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("reds");
        QTest::addColumn<int>("firstRed");
        QTest::addColumn<int>("lastRed");
        QTest::newRow("29") << skin::HeightClass::H29 << 11 << 13 << 136 << 238;
        QTest::newRow("44") << skin::HeightClass::H44 << 19 << 20 << 136 << 244;
        QTest::newRow("59") << skin::HeightClass::H59 << 26 << 28 << 132 << 246;
    }
    // The layout is: index 0 dark red, 1 near black, 2 and 3 the start of the band, 2 + band the
    // band's last shade, 3 + band the dark line, then the pure reds, then a final dark red. H29
    // gives 4 + 11 + 13 + 1 = 29 entries, and H59 gives 4 + 26 + 28 + 1 = 59.
    void classicProfileShape() {
        QFETCH(skin::HeightClass, heightClass);
        QFETCH(int, band);
        QFETCH(int, reds);
        QFETCH(int, firstRed);
        QFETCH(int, lastRed);
        const std::vector<QRgb>& p = skin::classicProfile(heightClass);
        QCOMPARE(int(p.size()), skin::classMetrics(heightClass).nominalHeight - 1);
        QCOMPARE(p[0], qRgb(128, 0, 0));
        QCOMPARE(p[1], qRgb(17, 0, 0));
        QCOMPARE(p[2], qRgb(135, 91, 91));
        QCOMPARE(p[3], qRgb(232, 173, 173));
        QCOMPARE(p[std::size_t(2 + band)], qRgb(176, 80, 80));
        // From index 4 to 2 + band, each band shade keeps green equal to blue, lets red stay level
        // or fall, and makes green strictly fall, compared with the entry before it.
        for (int i = 4; i < 3 + band; ++i) {
            QCOMPARE(qGreen(p[std::size_t(i)]), qBlue(p[std::size_t(i)]));
            QVERIFY(qRed(p[std::size_t(i)]) <= qRed(p[std::size_t(i - 1)]));
            QVERIFY(qGreen(p[std::size_t(i)]) < qGreen(p[std::size_t(i - 1)]));
        }
        QCOMPARE(p[std::size_t(3 + band)], qRgb(152, 36, 36));
        const std::size_t first = std::size_t(4 + band);
        QCOMPARE(p[first], qRgb(firstRed, 0, 0));
        QCOMPARE(p[first + std::size_t(reds) - 1], qRgb(lastRed, 0, 0));
        // Each red after the first is pure red and rises by 3 to 9 over the one before it. For
        // H29, the 13 reds run from 136 at index 15 to 238 at index 27.
        for (std::size_t i = first + 1; i < first + std::size_t(reds); ++i) {
            QCOMPARE(qGreen(p[i]) + qBlue(p[i]), 0);
            const int step = qRed(p[i]) - qRed(p[i - 1]);
            QVERIFY(step >= 3 && step <= 9);
        }
        QCOMPARE(p.back(), qRgb(128, 0, 0));
    }

    // The four neighbours weighted by the fractions of x (w - 1) / newWidth, every channel, halves to even.
    void bilinearResize() {
        // The step is (2 - 1) / 4 = 0.25 source pixels per target pixel, so target x = 3 reads
        // fraction 0.75.
        QImage source(2, 2, QImage::Format_ARGB32);
        source.setPixel(0, 0, qRgba(0, 10, 0, 255));
        source.setPixel(1, 0, qRgba(200, 10, 0, 255));
        source.setPixel(0, 1, qRgba(100, 10, 0, 255));
        // This corner is fully transparent but keeps red 40. The weights apply to each channel on
        // its own, so its red still counts in the results at (2,1) and (3,3).
        source.setPixel(1, 1, qRgba(40, 10, 0, 0));
        const QImage out = skin::scalePng(source, 4, 4);
        QCOMPARE(out.size(), QSize(4, 4));
        QCOMPARE(out.pixel(0, 0), source.pixel(0, 0));
        QCOMPARE(qRed(out.pixel(1, 0)), 50);    // 200 x 0.25
        QCOMPARE(qRed(out.pixel(2, 1)), 92);    // 200 x 0.375 + 100 x 0.125 + 40 x 0.125 = 92.5
        QCOMPARE(qRed(out.pixel(3, 3)), 79);    // 200 x 0.1875 + 100 x 0.1875 + 40 x 0.5625 = 78.75
        // Three opaque corners against one transparent corner weighted 0.5625 give 1 - 0.5625 =
        // 0.4375 of 255.
        QCOMPARE(qAlpha(out.pixel(3, 3)), 112); // 255 x 0.4375 = 111.56
        QCOMPARE(qGreen(out.pixel(3, 2)), 10);
        // A source only one pixel wide, or a target width of 1, comes back at the source's size,
        // unscaled. The contents of this image are never read; only its size is.
        const QImage line(1, 5, QImage::Format_ARGB32);
        QCOMPARE(skin::scalePng(line, 3, 9).size(), QSize(1, 5));
        QCOMPARE(skin::scalePng(source, 1, 9).size(), QSize(2, 2));
    }

    // A button of every height paints its ends, its middle and its caption, and leaves its corners, bottom
    // row and right column to the window behind it.
    void paints_data() {
        // 30, 45 and 60 are nominal heights; 38 is a free height whose pieces are scaled.
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<int>("height");
        for (const bool newLook : {false, true})
            for (const int height : {30, 38, 45, 60})
                QTest::addRow("%s %d", newLook ? "new" : "classic", height) << newLook << height;
    }
    // mid is the middle row; for a height of 30 it is (30 - 1) / 2 = 14.
    void paints() {
        QFETCH(bool, newLook);
        QFETCH(int, height);
        Host host(height, newLook, B::DNavy);
        const QImage image = host.grab();
        QCOMPARE(image.size(), QSize(150, height));
        const int w = image.width(), mid = (height - 1) / 2;

        // The bottom row, the right column and the top-left rounded corner must all show the
        // window behind the button.
        for (int x = 0; x < w; ++x)
            QCOMPARE(at(image, x, height - 1), kBackdrop);
        for (int y = 0; y < height; ++y)
            QCOMPARE(at(image, w - 1, y), kBackdrop);
        QCOMPARE(at(image, 0, 0), kBackdrop);

        // The new look's grey outline is not touched by navy. The classic outline is the profile's
        // dark (128,0,0) after the navy swap.
        const QColor outline =
            newLook ? QColor(112, 112, 112) : QColor::fromRgb(skinRecolour(qRgb(128, 0, 0), B::DNavy, 0));
        QCOMPARE(at(image, 0, mid), outline);                        // the left end
        QVERIFY(at(image, w - 2, mid) != kBackdrop);                 // the right end
        QCOMPARE(at(image, skin::endWidth(height) + 2, 0), outline); // the middle's top row
        QVERIFY(count(image, kAqua) >= 10);

        // Only at nominal classic heights is the middle strip unscaled. There, column endWidth + 1
        // must equal the profile row by row after recolouring. At 38 the scaled values are not
        // pinned.
        if (!newLook && skin::isNominalHeight(height)) {
            const auto& profile = skin::classicProfile(skin::heightClassFor(height));
            for (int y = 0; y < height - 1; ++y)
                QCOMPARE(at(image, skin::classMetrics(skin::heightClassFor(height)).endWidth + 1, y),
                         QColor::fromRgb(skinRecolour(profile[std::size_t(y)], B::DNavy, 0)));
        }
    }

    void pressedMovesOnePixel_data() {
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<int>("height");
        QTest::newRow("classic 30") << false << 30;
        QTest::newRow("classic 38") << false << 38;
        QTest::newRow("new 45") << true << 45;
    }
    // Pressing shifts the whole picture right and down by one pixel: the top row and left column
    // show the backdrop, and the last row and column of the normal picture fall outside.
    void pressedMovesOnePixel() {
        QFETCH(bool, newLook);
        QFETCH(int, height);
        Host host(height, newLook, B::DRed);
        const QImage normal = host.grab();
        host.button->setDown(true);
        const QImage pressed = host.grab();
        for (int x = 0; x < normal.width(); ++x)
            QCOMPARE(at(pressed, x, 0), kBackdrop);
        for (int y = 0; y < height; ++y)
            QCOMPARE(at(pressed, 0, y), kBackdrop);
        for (int y = 0; y < height - 1; ++y)
            for (int x = 0; x < normal.width() - 1; ++x)
                QCOMPARE(pressed.pixel(x + 1, y + 1), normal.pixel(x, y));
    }

    void disabled_data() {
        QTest::addColumn<bool>("grayDis");
        QTest::newRow("grey caption") << true;
        QTest::newRow("caption as it is") << false;
    }
    // With setGrayDis(true) no aqua remains and the caption turns kDisabledInk. Without it,
    // disabling changes nothing visible. Re-enabling must restore the enabled picture exactly.
    void disabled() {
        QFETCH(bool, grayDis);
        Host host(45, false, B::DNavy);
        host.button->setGrayDis(grayDis);
        const QImage enabled = host.grab();
        host.button->setEnabled(false);
        const QImage disabled = host.grab();
        if (grayDis) {
            QCOMPARE(count(disabled, kAqua), 0);
            QVERIFY(count(disabled, kDisabledInk) >= 10);
        } else {
            QCOMPARE(disabled, enabled);
        }
        host.button->setEnabled(true);
        QCOMPARE(host.grab(), enabled);
    }

    // A button that cannot be pressed must look it, in every skin colour and look, dimmed or not: its skin
    // turns grey (no colour left, and far from the pressable button's), and its caption stays legible on it
    // (a contrast of at least 4.5 : 1 against the skin behind the letters).
    void disabledReadsAsUnavailable_data() {
        QTest::addColumn<B::TColorSB>("design");
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<int>("kLight");
        QTest::addColumn<int>("height");
        QTest::newRow("order dialog: navy") << B::DNavy << false << 0 << 34;
        QTest::newRow("table: red") << B::DRed << false << 0 << 30;
        QTest::newRow("table: red, new look") << B::DRed << true << 0 << 30;
        QTest::newRow("installed pack: red dimmed") << B::DRed << false << 50 << 30;
        QTest::newRow("installed pack: cards dimmed") << B::DCards << false << 50 << 30;
        QTest::newRow("card style") << B::DCards << false << 0 << 45;
        QTest::newRow("light blue, new look") << B::DBlue << true << 0 << 38;
        QTest::newRow("yellow") << B::DYellow << false << 0 << 60;
    }
    // A white caption of four 8s makes a heavy ink to measure. The light is set only after the
    // enabled grab, so the comparison is against an unlit, pressable button.
    void disabledReadsAsUnavailable() {
        QFETCH(B::TColorSB, design);
        QFETCH(bool, newLook);
        QFETCH(int, kLight);
        QFETCH(int, height);
        Host host(height, newLook, design);
        host.button->setGrayDis(true);
        host.button->setCaptionColour(Qt::white);
        host.button->setText(QStringLiteral("8888"));
        const QImage enabled = host.grab(); // a button that can be pressed, beside it
        host.button->setKLightSB(kLight);
        host.button->setEnabled(false);
        const QImage disabled = host.grab();

        // The skin beside the caption, a third of the way down (clear of the letters and of the frame).
        const int e = skin::endWidth(height);
        // For a height of 30, e is 8, so the probe is (14, 10).
        const QPoint probe(e + 6, height / 3);
        const QColor face = at(disabled, probe.x(), probe.y());
        // Grey here means no channel differs from the next by more than 2. moved is the summed
        // per-channel distance from the enabled colour at the same point.
        QVERIFY2(std::abs(face.red() - face.green()) <= 2 && std::abs(face.green() - face.blue()) <= 2,
                 qPrintable(face.name()));
        const QColor was = at(enabled, probe.x(), probe.y());
        const int moved = std::abs(face.red() - was.red()) + std::abs(face.green() - was.green()) +
                          std::abs(face.blue() - was.blue());
        QVERIFY2(moved >= 90, qPrintable(face.name() + " against " + was.name()));

        // The caption's ink: the pixel in the middle band that stands out most against the skin there.
        double best = 1;
        const int middle = height / 2;
        for (int x = e; x < disabled.width() - e; ++x)
            for (int y = middle - 4; y <= middle + 4; ++y) {
                const QColor behind = at(disabled, e + 3, y);
                best = std::max(best, contrast(at(disabled, x, y), behind));
            }
        QVERIFY2(best >= 4.5, qPrintable(QString::number(best)));
    }

    void hover_data() {
        QTest::addColumn<bool>("lightFont");
        QTest::newRow("light font") << true;
        QTest::newRow("no light font") << false;
    }
    // The events are sent straight to the button, so no real pointer is needed. The enter event's
    // local, scene and global points are all (5,5).
    void hover() {
        QFETCH(bool, lightFont);
        Host host(30, true, B::DNavy);
        host.button->setColorMouse(Qt::yellow);
        host.button->setLightFont(lightFont);
        QSignalSpy entered(host.button, &B::mouseEnter);
        QSignalSpy left(host.button, &B::mouseLeave);
        const QImage before = host.grab();

        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(host.button, &enter);
        QVERIFY(host.button->isMouseOver());
        QCOMPARE(entered.count(), 1);
        const QImage over = host.grab();
        // With the light font, the caption is drawn entirely in the mouse colour, leaving no aqua.
        // Without it, hovering only raises the signal and the picture stays identical.
        if (lightFont) {
            QVERIFY(count(over, Qt::yellow) >= 10);
            QCOMPARE(count(over, kAqua), 0);
        } else {
            QCOMPARE(over, before);
        }

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(host.button, &leave);
        // Leaving must emit once and restore the picture exactly as it was before hovering.
        QCOMPARE(left.count(), 1);
        QCOMPARE(host.grab(), before);
    }

    void clicks_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("clicks");
        QTest::newRow("mouse") << "mouse" << 1;
        QTest::newRow("space key") << "space" << 1;
        QTest::newRow("double click is two") << "double" << 2;
        QTest::newRow("disabled") << "disabled" << 0;
    }
    // Each row counts clicked emissions. A plain click and the space key each give one, the
    // click-then-double-click sequence gives two, and a disabled button gives none. In every case
    // the button must end up released.
    void clicks() {
        QFETCH(QString, how);
        QFETCH(int, clicks);
        Host host(30);
        QSignalSpy clicked(host.button, &QAbstractButton::clicked);
        if (how == "space") {
            QTest::keyClick(host.button, Qt::Key_Space);
        } else if (how == "double") {
            QTest::mouseClick(host.button, Qt::LeftButton);
            QTest::mouseDClick(host.button, Qt::LeftButton);
            QTest::mouseRelease(host.button, Qt::LeftButton);
        } else {
            host.button->setEnabled(how != "disabled");
            QTest::mouseClick(host.button, Qt::LeftButton);
        }
        QCOMPARE(clicked.count(), clicks);
        QVERIFY(!host.button->isDown());
    }

    // A default button is 100x30 with D30. setHeightSB resizes only when the value changes, so
    // repeating D45 keeps a manual height of 50. D60 sets both the height and the size hint, and
    // kLight is clamped to 100.
    void heightSB() {
        B button;
        QCOMPARE(button.size(), QSize(100, 30));
        QCOMPARE(button.heightSB(), B::D30);
        button.setHeightSB(B::D45);
        QCOMPARE(button.height(), 45);
        button.resize(100, 50);
        button.setHeightSB(B::D45); // unchanged: the height stays
        QCOMPARE(button.height(), 50);
        button.setHeightSB(B::D60);
        QCOMPARE(button.height(), 60);
        QCOMPARE(button.sizeHint().height(), 60);
        button.setKLightSB(150);
        QCOMPARE(button.kLightSB(), 100);
    }

    // The picture is kept between paints, so every change must make a new one.
    void changesRepaint_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("colour") << 0;
        QTest::newRow("light") << 1;
        QTest::newRow("new look") << 2;
        QTest::newRow("caption colour") << 3;
        QTest::newRow("text") << 4;
        QTest::newRow("font") << 5;
        QTest::newRow("smooth") << 6;
        QTest::newRow("margin") << 7;
        QTest::newRow("width") << 8;
        QTest::newRow("icon") << 9;
    }
    // Every setter must invalidate the kept picture. Comparing against a crop of before to after's
    // size lets the width change, from 150 to 140, be checked the same way.
    void changesRepaint() {
        QFETCH(int, change);
        Host host(38, false, B::DRed);
        const QImage before = host.grab();
        B& b = *host.button;
        switch (change) {
        case 0:
            b.setColorSB(B::DGreen);
            break;
        case 1:
            b.setKLightSB(20);
            break;
        case 2:
            b.setNata(true);
            break;
        case 3:
            b.setCaptionColour(Qt::white);
            break;
        case 4:
            b.setText(QStringLiteral("Exit!"));
            break;
        case 5: {
            QFont f = b.font();
            f.setPixelSize(17);
            b.setFont(f);
            break;
        }
        case 6:
            b.setSmooth(false);
            break;
        case 7:
            b.setMargin(0);
            break;
        case 8:
            b.resize(140, 38);
            break;
        case 9: {
            QPixmap icon(16, 16);
            icon.fill(Qt::magenta);
            b.setIcon(QIcon(icon));
            break;
        }
        }
        const QImage after = host.grab();
        QVERIFY(after != before.copy(after.rect()));
    }

    // The glyph (the icon) stands at the class's offset from its side, or 1.6 end widths at other heights.
    void glyph_data() {
        // At nominal heights the offset is the class's own (15, 18 or 20). At a free height it is
        // rnd(1.6 x end width). Vertically the icon sits at (height - 17) / 2 with halves to even:
        // 10.5 gives 10 and 21.5 gives 22. The bottom layout centres it at (150 - 16) / 2 = 67.
        QTest::addColumn<B::GlyphLayout>("layout");
        QTest::addColumn<int>("height");
        QTest::addColumn<QPoint>("topLeft");                             // (-1, -1): not drawn
        QTest::newRow("left 30") << B::GlyphLeft << 30 << QPoint(15, 6); // (30 - 16 - 1) / 2 = 6.5
        QTest::newRow("right 30") << B::GlyphRight << 30 << QPoint(150 - 16 - 15, 6);
        QTest::newRow("bottom 30") << B::GlyphBottom << 30 << QPoint(67, 6);
        QTest::newRow("top: none") << B::GlyphTop << 30 << QPoint(-1, -1);
        QTest::newRow("left 45") << B::GlyphLeft << 45 << QPoint(18, 14);
        QTest::newRow("left 60") << B::GlyphLeft << 60 << QPoint(20, 22); // 21.5
        QTest::newRow("left 38") << B::GlyphLeft << 38 << QPoint(18, 10); // 1.6 x 11 = 17.6; 10.5
        QTest::newRow("right 38") << B::GlyphRight << 38 << QPoint(150 - 16 - 18, 10);
    }
    void glyph() {
        QFETCH(B::GlyphLayout, layout);
        QFETCH(int, height);
        QFETCH(QPoint, topLeft);
        Host host(height, false, B::DRed);
        QPixmap icon(16, 16);
        icon.fill(Qt::magenta);
        host.button->setIconSize(QSize(16, 16));
        host.button->setIcon(QIcon(icon));
        host.button->setGlyphLayout(layout);
        // The icon is pure magenta, which nothing else paints, so its bounding box is its drawn
        // rectangle. A null box means the layout drew no glyph.
        const QRect found = boundsOf(host.grab(), Qt::magenta);
        if (topLeft.x() < 0) {
            QVERIFY(found.isNull());
        } else {
            QCOMPARE(found, QRect(topLeft, QSize(16, 16)));
        }
    }

    // With a margin the caption is left-aligned after the glyph: glyph width + 25 at 30, + rnd(1.6 e) + 10 at
    // a free height.
    void captionAfterGlyph_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("start");
        QTest::newRow("30") << 30 << 16 + 25;
        QTest::newRow("38") << 38 << 16 + 18 + 10;
        QTest::newRow("60") << 60 << 16 + 30;
    }
    void captionAfterGlyph() {
        QFETCH(int, height);
        QFETCH(int, start);
        Host host(height, false, B::DRed);
        QPixmap icon(16, 16);
        icon.fill(Qt::magenta);
        host.button->setIconSize(QSize(16, 16));
        host.button->setIcon(QIcon(icon));
        host.button->setMargin(2);
        const QRect caption = boundsOf(host.grab(), kAqua);
        // The first aqua pixel may sit a little right of where the text starts, so up to 3 pixels
        // of slack are allowed.
        QVERIFY(caption.left() >= start);
        QVERIFY(caption.left() <= start + 3);
    }

    // The handler's 3x3 fill must come out as exactly 9 magenta pixels, so its painter draws onto
    // the visible button. Three grabs give three calls, one emission per paint, each reporting the
    // current state.
    void drawButtonSignal() {
        Host host(30);
        B::DrawState seen;
        int calls = 0;
        connect(host.button, &B::drawButton, host.button,
                [&](QPainter* painter, const QRect& rect, B::DrawState state) {
                    QCOMPARE(rect, host.button->rect());
                    painter->fillRect(QRect(20, 5, 3, 3), Qt::magenta);
                    seen = state;
                    ++calls;
                });
        QCOMPARE(count(host.grab(), Qt::magenta), 9);
        QCOMPARE(seen, B::DrawState());
        host.button->setDown(true);
        host.grab();
        QCOMPARE(seen, B::DrawState(B::StatePressed));
        host.button->setDown(false);
        host.button->setEnabled(false);
        host.grab();
        QCOMPARE(seen, B::DrawState(B::StateDisabled));
        QCOMPARE(calls, 3);
    }

    // The focused button's mark: a rounded rectangle in the classic look, a dot at each end in the new one.
    void focusMark_data() {
        QTest::addColumn<bool>("newLook");
        QTest::addColumn<int>("height");
        QTest::addColumn<B::TColorSB>("design");
        QTest::addColumn<QPoint>("left");
        QTest::addColumn<int>("rightX");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("classic 30 red")
            << false << 30 << B::DRed << QPoint(7, 14) << 141 << QColor(255, 200, 200);
        QTest::newRow("classic 45 navy")
            << false << 45 << B::DNavy << QPoint(9, 22) << 139 << QColor(200, 255, 200);
        QTest::newRow("classic 60 cards")
            << false << 60 << B::DCards << QPoint(11, 30) << 137 << QColor(200, 175, 50);
        QTest::newRow("classic 38 green")
            << false << 38 << B::DGreen << QPoint(9, 19) << 139 << QColor(200, 200, 255);
        QTest::newRow("classic 30 orange")
            << false << 30 << B::DOrang << QPoint(7, 14) << 141 << QColor(255, 128, 64);
        QTest::newRow("new 30 red") << true << 30 << B::DRed << QPoint(11, 14) << 136 << QColor(255, 255, 0);
        QTest::newRow("new 45 navy") << true << 45 << B::DNavy << QPoint(15, 22) << 133 << QColor(0, 255, 0);
        QTest::newRow("new 60 cards")
            << true << 60 << B::DCards << QPoint(17, 29) << 130 << QColor(220, 180, 255);
        QTest::newRow("new 38 yellow")
            << true << 38 << B::DYellow << QPoint(13, 18) << 135 << QColor(255, 0, 0);
        QTest::newRow("new 30 violet")
            << true << 30 << B::DViolet << QPoint(11, 14) << 136 << QColor(255, 255, 255);
    }
    // The caption is cleared so that no letter can land on a probe point. The window must be
    // active, or setFocus would not take.
    void focusMark() {
        QFETCH(bool, newLook);
        QFETCH(int, height);
        QFETCH(B::TColorSB, design);
        QFETCH(QPoint, left);
        QFETCH(int, rightX);
        QFETCH(QColor, colour);
        Host host(height, newLook, design);
        host.button->setText(QString());
        QVERIFY(host.activate());
        const QImage unfocused = host.grab();
        QVERIFY(at(unfocused, left.x(), left.y()) != colour);

        host.button->setFocus();
        QTRY_VERIFY(host.button->hasFocus());
        const QImage focused = host.grab();
        QCOMPARE(at(focused, left.x(), left.y()), colour);
        QCOMPARE(at(focused, rightX, left.y()), colour);

        // While pressed, the mark moves with the one-pixel shift like the rest of the picture.
        host.button->setDown(true);
        QCOMPARE(at(host.grab(), left.x() + 1, left.y() + 1), colour);
        host.button->setDown(false);

        // setKontur(false) removes the mark although the button still has focus. Moving the focus
        // to other removes it too; both must give back the unfocused picture exactly.
        host.button->setKontur(false);
        QCOMPARE(host.grab(), unfocused);
        host.button->setKontur(true);
        host.other->setFocus();
        QTRY_VERIFY(!host.button->hasFocus());
        QCOMPARE(host.grab(), unfocused);
    }
};

// QTEST_MAIN provides main() with an application object, which widget tests need before any
// QWidget is made.
QTEST_MAIN(TestSkinnedButton)
#include "test_skinned_button.moc"
