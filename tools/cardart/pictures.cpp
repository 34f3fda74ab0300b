// The program's pictures other than cards: rendered from the hand-drawn SVG sources, lettered from words or
// composed from the card pictures, and previews of them laid out as the table and the main menu use them.

#include "presentation/artwork/picture_names.h"
#include "presentation/title_colours.h"
#include "render.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <cstdio>
#include <tuple>

using namespace vexlar;
using namespace vexlar::artwork;

namespace cardart {

namespace {

// A well-mixed integer hash of a pixel position, so that the cloth's grain is the same on every build.
quint32 grainHash(int x, int y) {
    quint32 h = quint32(x) * 0x8da6b343u ^ quint32(y) * 0xd8163841u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

// Baize seen close up: a fine diagonal twill (threads running one way, two pixels wide) and a little
// irregularity in every thread, a few percent of brightness each, so the cloth is not a flat colour but
// stays calm behind the cards.
void weaveCloth(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int twill = ((x + y) & 3) < 2 ? 3 : -3;
            const int fibre = int(grainHash(x, y) % 9) - 4;
            const int slub = int(grainHash(x / 3, y) % 5) - 2; // a thicker stretch along a thread
            const int percent = 100 + twill + fibre + slub;
            const QRgb c = line[x];
            line[x] = qRgb(std::min(255, qRed(c) * percent / 100), std::min(255, qGreen(c) * percent / 100),
                           std::min(255, qBlue(c) * percent / 100));
        }
    }
}

QImage renderPicture(QSvgRenderer& svg, const PictureSpec& spec) {
    QImage image(spec.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(spec.size)));
    p.end();
    if (!spec.cloth)
        return image.convertToFormat(QImage::Format_ARGB32);
    QImage cloth = image.convertToFormat(QImage::Format_RGB32);
    weaveCloth(cloth);
    return cloth;
}

} // namespace

bool renderPictures(const QDir& svgFolder, const QDir& cards, const QDir& out) {
    Writer writer(out, QStringLiteral("vexlar_pictures.qrc"), QStringLiteral("/vexlar/pictures"));
    bool ok = true;
    for (const PictureSpec& spec : kPictures) {
        const QString file = svgFolder.filePath(QLatin1String(spec.source) + QStringLiteral(".svg"));
        QSvgRenderer svg(file);
        if (!svg.isValid()) {
            std::fprintf(stderr, "vexlar_cardart: cannot read %s\n", qPrintable(file));
            return false;
        }
        ok &= writer.save(QLatin1String(spec.name), renderPicture(svg, spec));
    }
    for (const LetteringSpec& spec : kLetterings)
        ok &= writer.save(QLatin1String(spec.name),
                          paintLettering(QString::fromUtf8(spec.words), spec.size, spec.kind));
    for (const ComposedSpec& spec : kComposedPictures)
        ok &= writer.save(QLatin1String(spec.name), paintComposed(spec, cards));
    return ok && writer.writeResourceList();
}

namespace {

class Preview {
public:
    Preview(const QString& folder, QImage& image)
        : m_dir(folder)
        , m_p(&image) {
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
        m_p.setRenderHint(QPainter::SmoothPixmapTransform);
    }

    QImage load(const char* name) const { return QImage(m_dir.filePath(QLatin1String(name) + ".png")); }

    // The picture at `at`, stretched to `size` when one is given, as the table draws it.
    void put(const char* name, QPoint at, QSize size = {}) {
        const QImage picture = load(name);
        if (picture.isNull()) {
            m_p.fillRect(QRect(at, size.isValid() ? size : QSize(40, 40)), Qt::magenta);
            return;
        }
        m_p.drawImage(QRect(at, size.isValid() ? size : picture.size()), picture);
    }

    // A part of a picture at `factor` times its size without smoothing, to see its pixels.
    void zoomed(const char* name, QRect part, QPoint at, int factor) {
        m_p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_p.drawImage(QRect(at, part.size() * factor), load(name), part);
        m_p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }

    void fill(QRect area, QColor colour) { m_p.fillRect(area, colour); }

    // Bold text of pixel height `height`, centred horizontally between `left` and `right`, its top at `top`.
    void text(const QString& s, int left, int right, int top, int height, QColor colour) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(height);
        m_p.setFont(font);
        m_p.setPen(colour);
        m_p.drawText(QRect(left, top, right - left, height + height / 3), Qt::AlignHCenter | Qt::AlignTop, s);
    }

    // White text centred over a plate.
    void plateText(const QString& s, QRect plate, int height) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setBold(true);
        font.setPixelSize(height);
        m_p.setFont(font);
        m_p.setPen(Qt::white);
        m_p.drawText(plate, Qt::AlignCenter, s);
    }

    // A score panel at `scale` with sample values: the star, a total, an order, a deal score and tricks
    // (equal to the order, so green), and the turn pointer.
    void scorePanel(QPoint at, int scale, bool pointer, bool pointerRight) {
        const auto r = [&](int v) { return v * scale; };
        put(scale == 1 ? "TabloSm" : "TabloBg", at, QSize(r(155), r(95)));
        put("ZvezdaBSm", at + QPoint(r(17), r(17)), QSize(r(26), r(26)));
        text(QStringLiteral("+124"), at.x(), at.x() + r(155), at.y() + r(17), r(26) * 3 / 4, QColor(Qt::red));
        text(QStringLiteral("3"), at.x() + r(15), at.x() + r(51), at.y() + r(53), r(24) * 3 / 4,
             QColor(0, 0, 128));
        if (!pointer)
            text(QStringLiteral("+30"), at.x() + r(55), at.x() + r(100), at.y() + r(53), r(24) * 3 / 4,
                 QColor(Qt::blue));
        text(QStringLiteral("3"), at.x() + r(105), at.x() + r(141), at.y() + r(53), r(24) * 3 / 4,
             QColor(0, 128, 0));
        if (!pointer)
            return;
        if (pointerRight)
            put(scale == 1 ? "Hand_Right" : "Hand_RightB", at + QPoint(r(62), r(54)), QSize(r(30), r(20)));
        else
            put(scale == 1 ? "Hand_Up" : "Hand_UpB", at + QPoint(r(67), r(49)), QSize(r(20), r(30)));
    }

    void dealPanel(QPoint at, int scale, bool secondHalf) {
        const auto r = [&](int v) { return v * scale; };
        put(scale == 1 ? "RamkaABSm" : "RamkaABBg", at, QSize(r(110), r(160)));
        text(secondHalf ? QStringLiteral("Round: 12") : QStringLiteral("Round: 3"), at.x(), at.x() + r(110),
             at.y() + r(15), r(24) * 3 / 4, QColor(Qt::blue));
        text(secondHalf ? QStringLiteral("5") : QStringLiteral("3"), at.x(), at.x() + r(110), at.y() + r(40),
             r(24) * 3 / 4, QColor(Qt::red));
        put(secondHalf ? "ArrowBDown" : "ArrowYUp", at + QPoint(r(55) - 24, r(80) + r(17) - 24));
    }

    void clock(QPoint at, const char* digits) {
        put("GClockBG", at);
        const int xs[] = {14, 34, 61, 81};
        for (int i = 0; i < 4; ++i)
            if (digits[i] != ' ')
                put(QByteArray("GBClock").append(digits[i]).constData(), at + QPoint(xs[i], 15));
        put("GBClockP", at + QPoint(55, 24));
    }

private:
    QDir m_dir;
    QPainter m_p;
};

} // namespace

QImage picturePreview(const QString& folder) {
    QImage image(1140, 760, QImage::Format_RGB32);
    {
        Preview preview(folder, image);
        preview.put("FonG", QPoint(0, 0), image.size());

        preview.scorePanel(QPoint(20, 20), 1, false, false);
        preview.scorePanel(QPoint(195, 20), 1, true, true);
        preview.scorePanel(QPoint(20, 135), 2, true, false);
        preview.dealPanel(QPoint(350, 20), 1, false);
        preview.dealPanel(QPoint(480, 20), 2, true);

        const char* const plates[] = {"SPBlue", "SPGreen", "SPRed", "SPYellow", "SPFiolet"};
        const char* const largePlates[] = {"SPBlueB", "SPGreenB", "SPRedB", "SPYellowB", "SPFioletB"};
        const QString words[] = {QStringLiteral("I Take 4"), QStringLiteral("Anna"), QStringLiteral("Pass"),
                                 QStringLiteral("Boris"), QStringLiteral("Chat")};
        for (int i = 0; i < 5; ++i) {
            const QRect small(QPoint(20, 345 + i * 26), QSize(160, 20));
            preview.put(plates[i], small.topLeft());
            preview.plateText(words[i], small, 14);
            const QRect large(QPoint(200, 345 + i * 48), QSize(320, 40));
            preview.put(largePlates[i], large.topLeft());
            preview.plateText(words[i], large, 28);
        }

        preview.put("AdvBar3", QPoint(740, 20));
        preview.text(QStringLiteral("Please, wait..."), 740, 1090, 42, 28, QColor(Qt::red));
        preview.clock(QPoint(740, 120), " 945");
        preview.clock(QPoint(870, 120), "1807");
        for (int i = 0; i < 10; ++i)
            preview.put(QByteArray("GBClock").append(char('0' + i)).constData(), QPoint(740 + i * 24, 200));
        preview.put("GBClockP", QPoint(740 + 10 * 24, 209));

        preview.put("Hand_Up", QPoint(740, 260));
        preview.put("Hand_Right", QPoint(770, 265));
        preview.put("ZvezdaBSm", QPoint(810, 262));
        preview.put("ArrowYUp", QPoint(850, 250));
        preview.put("ArrowBDown", QPoint(905, 250));
        // The pointers and the star as a large window stretches them.
        preview.put("Hand_UpB", QPoint(960, 240), QSize(40, 60));
        preview.put("Hand_RightB", QPoint(1010, 250), QSize(60, 40));
        preview.put("ZvezdaBSm", QPoint(1080, 250), QSize(52, 52));

        // The logo as the start-up screen shows it, on black, and at three times its size.
        preview.fill(QRect(740, 330, 280, 140), Qt::black);
        preview.put("Logo", QPoint(755, 340));
        preview.put("Logo", QPoint(830, 340), QSize(180, 120));

        // Pixels of the small pictures and of the cloth, four times enlarged.
        preview.zoomed("Hand_Up", QRect(0, 0, 20, 30), QPoint(560, 500), 4);
        preview.zoomed("Hand_Right", QRect(0, 0, 30, 20), QPoint(650, 500), 4);
        preview.zoomed("ZvezdaBSm", QRect(0, 0, 26, 26), QPoint(780, 500), 4);
        preview.fill(QRect(900, 500, 240, 160), Qt::black);
        preview.zoomed("Logo", QRect(0, 0, 60, 40), QPoint(900, 500), 4);
        preview.zoomed("FonG", QRect(300, 120, 50, 25), QPoint(560, 630), 4);
        preview.zoomed("TabloSm", QRect(0, 0, 60, 50), QPoint(20, 590), 3);
    }
    return image;
}

} // namespace cardart

namespace cardart {

namespace {

// A frame of an animation strip in `folder`.
QImage frameOf(const QDir& folder, const ComposedSpec& spec, int frame) {
    const QImage strip(folder.filePath(QLatin1String(spec.name) + QStringLiteral(".png")));
    return strip.copy(frame * spec.frameSize.width(), 0, spec.frameSize.width(), spec.frameSize.height());
}

QImage loadPicture(const QDir& folder, const QString& name) {
    return QImage(folder.filePath(name + QStringLiteral(".png")));
}

// A stand-in for a skinned menu button, to judge the pictures beside the menu's controls.
void button(QPainter& p, QRect r, QColor colour, QColor text, const QString& caption) {
    p.setPen(QPen(colour.darker(170), 1));
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, colour.lighter(140));
    g.setColorAt(1, colour);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(text);
    p.drawText(r, Qt::AlignCenter, caption);
}

} // namespace

QImage menuPreview(const QString& folderPath) {
    const QDir folder(folderPath);
    QImage image(2440, 1960, QImage::Format_RGB32);
    image.fill(QColor(40, 40, 40));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const auto put = [&](const QString& name, QRect r, int variant = kTitleRed) {
        const QImage picture = loadPicture(folder, name);
        if (picture.isNull())
            p.fillRect(r, Qt::magenta);
        else
            p.drawImage(
                r, recolourTitle(picture.scaled(r.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                 variant));
    };
    const auto label = [&](const QString& s, QPoint at) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(at, s);
    };

    // 1. The main menu at 760 x 500, its controls as plain stand-ins.
    p.drawImage(QRect(0, 0, 760, 500), loadPicture(folder, QStringLiteral("FonG")));
    put(QStringLiteral("CapEng"), QRect(180, 12, 400, 70));
    put(QStringLiteral("GTitle"), QRect(230, 85, 300, 90));
    put(QStringLiteral("EliteEng"), QRect(205, 183, 350, 40));
    button(p, QRect(180, 225, 400, 30), QColor(0, 0, 200), Qt::white, QStringLiteral("Club members"));
    const char* const names[] = {"Anna", "Boris", "Chen", "Dora", "Emil"};
    for (int k = 0; k < 5; ++k)
        button(p, QRect(180, 265 + 30 * k, 400, 30), QColor(0, 0, 128), QColor(0, 255, 255),
               QStringLiteral("%1                    %2    +%3")
                   .arg(QLatin1String(names[k]))
                   .arg(k * 3)
                   .arg(40 - k * 7));
    button(p, QRect(280, 425, 200, 30), QColor(0, 0, 128), QColor(0, 255, 255), QStringLiteral("New Player"));
    for (const auto& [x, y, caption] : {std::tuple{40, 225, "Top Ten"},
                                        {40, 255, "History"},
                                        {620, 225, "Options"},
                                        {620, 255, "Mode"},
                                        {330, 465, "Exit"}})
        button(p, QRect(x, y, 100, 30), QColor(200, 0, 0), Qt::white, QLatin1String(caption));
    p.drawImage(QPoint(7, 290), frameOf(folder, kComposedPictures[1], 0));
    p.drawImage(QPoint(592, 290), frameOf(folder, kComposedPictures[2], 0));

    // 2. The English title and club strip in the seven colours, on the cloth, at their base sizes.
    const QImage cloth = loadPicture(folder, QStringLiteral("FonG"));
    p.drawImage(QRect(780, 0, 780, 560), cloth);
    for (int variant = 1; variant <= kTitleColourCount; ++variant) {
        const int y = 4 + (variant - 1) * 79;
        put(QStringLiteral("CapEng"), QRect(784, y, 400, 70), variant);
        put(QStringLiteral("EliteEng"), QRect(1194, y + 4, 350, 40), variant);
        put(QStringLiteral("Net__Eng"), QRect(1194, y + 38, 350, 40), variant);
    }

    // 3. Every language's pictures with words, in red.
    p.drawImage(QRect(0, 560, 1160, 640), cloth);
    int row = 0;
    for (const LetteringSpec& spec : kLetterings) {
        const QString name = QLatin1String(spec.name);
        if (spec.kind == Lettering::Title)
            put(name, QRect(4, 564 + row++ * 78, 400, 70));
    }
    row = 0;
    for (const LetteringSpec& spec : kLetterings) {
        const QString name = QLatin1String(spec.name);
        if (spec.kind != Lettering::Title) {
            const int column = spec.kind == Lettering::Order ? 0 : 1;
            put(name, QRect(410 + column * 370, 574 + (row++ % 8) * 78, 350, 40));
        }
    }

    // 4. Every frame of the two animations on the cloth, eight to a row.
    p.drawImage(QRect(1160, 560, 1280, 1400), cloth);
    int line = 0;
    for (const ComposedSpec& spec : kComposedPictures) {
        if (spec.frames < 2)
            continue;
        for (int k = 0; k < spec.frames; ++k)
            p.drawImage(QPoint(1160 + (k % 8) * 160, 560 + (line + k / 8) * 200 - (line > 2 ? 0 : 0)),
                        frameOf(folder, spec, k));
        line += (spec.frames + 7) / 8;
    }
    (void)line;

    // 5. The emblem at its rendered size, the cursors and the pointers at their size and four times
    //    enlarged, on the cloth and on white.
    p.drawImage(QRect(1560, 0, 880, 560), cloth);
    put(QStringLiteral("GTitle"), QRect(1570, 4, 600, 180));
    p.fillRect(QRect(0, 1200, 1160, 360), Qt::white);
    p.drawImage(QRect(0, 1200, 580, 360), cloth);
    const char* const small[] = {"CURARROW", "CURHAND", "CURWAIT", "CUREDIT", "Hand_Up", "Hand_Right"};
    for (int i = 0; i < 6; ++i)
        for (const int x0 : {0, 580}) {
            const QImage picture = loadPicture(folder, QLatin1String(small[i]));
            p.drawImage(QPoint(x0 + 10 + i * 36, 1210), picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(QRect(QPoint(x0 + 10 + (i % 4) * 136, 1260 + (i / 4) * 136), picture.size() * 4),
                        picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        }
    for (const auto& [name, x, size] : {std::tuple{"Hand_UpB", 1800, QSize(40, 60)},
                                        {"Hand_RightB", 1860, QSize(60, 40)},
                                        {"Hand_UpB", 1940, QSize(60, 90)},
                                        {"Hand_RightB", 2020, QSize(90, 60)}})
        put(QLatin1String(name), QRect(QPoint(x, 200), size));
    label(QStringLiteral("CURARROW CURHAND CURWAIT CUREDIT Hand_Up Hand_Right"), QPoint(10, 1556));
    return image;
}

} // namespace cardart
