#include "calendar_tiles.h"

#include "catalogue/calendar_names.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <string_view>

namespace vexlar::calendar {

namespace {

using packs::ResourceKind;

static_assert(std::string_view(packs::kPacks[std::size_t(packs::Pack::Calendar)].fileName) ==
                  kCalendarPackFile,
              "the pack list and the calendar name the calendar pack alike");

// The room a month name may take across the tile before it is made smaller still.
constexpr int kMonthRoom = kTileSize.width() - 4;

// A tile's page over the window's background under it.
QImage page(const QImage& under, const QImage& base) {
    QImage tile(kTileSize, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    {
        QPainter p(&tile);
        if (!under.isNull())
            p.drawImage(0, 0, under);
        if (!base.isNull())
            p.drawImage(0, 0, base);
    }
    return tile;
}

void drawPicture(QImage& tile, const QImage& picture, QPoint at) {
    if (picture.isNull())
        return;
    QPainter p(&tile);
    p.drawImage(at, picture);
}

// Text centred across the tile with its top at `top`.
void writeCentred(QPainter& p, int top, const QString& text) {
    const QFontMetrics metrics(p.font());
    p.drawText(QRect(0, top, kTileSize.width(), metrics.height()), Qt::AlignHCenter | Qt::AlignTop, text);
}

CalendarTile dateTile(const CalendarDay& day, int language, const CalendarFonts& fonts, const QImage& under,
                      const QImage& base, const packs::OpenPack& pack) {
    CalendarTile tile{page(under, base), zodiacName(day.zodiac, language)};
    {
        QPainter p(&tile.image);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font(fonts.family);
        font.setPointSize(fonts.dayPoints > 0 ? fonts.dayPoints : kDayNumberPoints);
        font.setBold(true);
        p.setFont(font);
        p.setPen(day.date.dayOfWeek() == Qt::Sunday ? QColor(Qt::red) : QColor(Qt::black));
        writeCentred(p, kDayNumberTop, QString::number(day.date.day()));

        const QString month = monthName(day.date.month(), language);
        font.setBold(false);
        int points = fonts.monthPoints > 0 ? fonts.monthPoints : kMonthNamePoints;
        if (month.size() > 8)
            --points;
        font.setPointSize(points);
        // A name that is still too wide for the page shrinks until it fits.
        while (points > 5 && QFontMetrics(font).horizontalAdvance(month) > kMonthRoom)
            font.setPointSize(--points);
        p.setFont(font);
        p.setPen(Qt::black);
        writeCentred(p, kMonthNameTop, month);
    }
    drawPicture(
        tile.image,
        pack.image(ResourceKind::Png, QString::fromLatin1(kZodiacPictures[std::size_t(day.zodiac - 1)])),
        kZodiacAt);
    return tile;
}

CalendarTile pictureTile(const QString& picture, QString hint, const QImage& under, const QImage& base,
                         const packs::OpenPack& pack) {
    CalendarTile tile{page(under, base), std::move(hint)};
    drawPicture(tile.image, pack.image(ResourceKind::Png, picture), kPictureAt);
    return tile;
}

} // namespace

CalendarBuild BuildCalendar(const packs::PackLocator& packs, QDate date, int language,
                            const CalendarFonts& fonts, const QImage& underLeft, const QImage& underRight) {
    CalendarBuild build;
    const packs::OpenPack pack = packs.open(packs::Pack::Calendar);
    if (!pack.isOpen() || !date.isValid())
        return build;
    const CalendarDay day = calendarDay(date);
    const QImage base = pack.image(ResourceKind::Png, QString::fromLatin1(kTileBase));
    build.tiles.push_back(dateTile(day, language, fonts, underLeft, base, pack));
    build.tiles.push_back(pictureTile(QString::fromLatin1(kAnimalPictures[std::size_t(day.animal)]),
                                      yearName(day.animal, language), underRight, base, pack));
    for (const int index : day.holidays)
        build.tiles.push_back(pictureTile(QString::fromLatin1(holidayTable()[std::size_t(index)].picture),
                                          holidayHint(index, date.year(), language), underRight, base, pack));
    build.ok = true;
    return build;
}

} // namespace vexlar::calendar
