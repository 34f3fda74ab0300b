/*
 * Turns a window scale into the main menu's rectangles, and builds the club list's text: member
 * captions cut from fixed-column record lines, and a header split into three headings. clubCaption
 * makes a caption, clubColumnPlaces measures where its columns fall on a button, clubHeadingRects
 * fits the headings over those places, and paintClubHeader draws them. Every position comes from
 * the metrics passed in, so headings line up only with captions measured in the same font.
 */
#include "main_menu.h"

#include "catalogue/calendar_names.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace vexlar {

using layout::rnd;

MenuLayout menuLayout(const layout::Scale& s, bool calendarShown) {
    MenuLayout m;
    const int u = rnd(30 * s.card);
    m.row = u;
    auto x = [&](double v) { return rnd(s.x * v); };
    auto y = [&](double v) { return rnd(s.y * v); };
    const int listTop = y(265);

    m.title = QRect(x(230), y(90) - rnd(5 * s.card), x(300), 3 * u);
    m.caption = layout::place(s, 180, 12, 580, 82);
    m.clubTitle = layout::place(s, 205, 183, 555, 223);
    m.clubHeader = QRect(x(180), listTop - u - rnd(10 * s.card), x(400), u);
    for (int k = 0; k < 5; ++k)
        m.members[std::size_t(k)] = QRect(x(180), listTop + k * u, x(400), u);
    m.newPlayer = QRect(x(280), listTop + 5 * u + rnd(10 * s.card), x(200), u);
    m.topTen = QRect(x(40), y(225), x(100), u);
    m.history = QRect(x(40), y(255), x(100), u);
    m.options = QRect(x(620), y(225), x(100), u);
    m.mode = QRect(x(620), y(255), x(100), u);
    m.exit = QRect(x(330), y(465), x(100), u);

    // The animations keep their size and are centred where a scaled element would stand.
    constexpr QSize kAnimation{160, 200};
    // Shifting by half the growth keeps the centre. At ScaleX = ScaleY = 2, left 7 and top 290
    // give 14 + 80 = 94 and 580 + 100 = 680, so the 160 x 200 box is centred at (174, 780), where
    // a scaled 320 x 400 box at (14, 580) would be centred.
    auto animationAt = [&](int left, int top) {
        return QRect(x(left) + rnd((s.x - 1) * kAnimation.width() / 2.0),
                     y(top) + rnd((s.y - 1) * kAnimation.height() / 2.0), kAnimation.width(),
                     kAnimation.height());
    };
    m.animationLeft = animationAt(7, 290);
    m.animationRight = animationAt(592, 290);

    // The calendar's images keep their size too; every term of their place is rounded on its own.
    const int calendarTop = y(95) + rnd(50 * (s.y - 1));
    const int calendarShift = rnd(30 * (s.x - 1));
    m.calendarLeft = QRect(QPoint(x(150) + calendarShift, calendarTop), calendar::kTileSize);
    m.calendarRight = QRect(QPoint(x(550) + calendarShift, calendarTop), calendar::kTileSize);

    // The side pictures; the clock under the left one, the service dial under the right one.
    m.sideLeft = QRect(QPoint(x(calendarShown ? 40 : 60), y(30)), kSidePictureSize);
    m.sideRight = QRect(QPoint(x(calendarShown ? 620 : 600), y(30)), kSidePictureSize);
    constexpr QSize kClock{115, 64};
    constexpr int kClockLeftOfPicture = 7;
    m.clocksShown = s.width >= 1290 && s.height >= 850;
    // The clock is centred in the room between the picture's last row and the button. A picture
    // ending at 229 over a button at 330 leaves 100 rows, so the clock's top is 230 + (100 - 64) /
    // 2 = 248. A room under 64 makes the offset negative, and the clock then reaches up into the
    // picture.
    auto under = [&](const QRect& picture, const QRect& button) {
        const int room = button.top() - (picture.bottom() + 1);
        return QRect(
            QPoint(picture.left() - kClockLeftOfPicture, picture.bottom() + 1 + (room - kClock.height()) / 2),
            kClock);
    };
    m.clock = under(m.sideLeft, m.topTen);
    m.serviceDial = under(m.sideRight, m.options);
    return m;
}

namespace {

constexpr int kNameWidth = 20;
constexpr int kShortestName = 5;

// The rating of a record ("  1,500000") rounded to hundredths, with a comma.
QString roundedRating(const QString& stored) {
    bool ok = false;
    const double value = QString(stored).trimmed().replace(',', '.').toDouble(&ok);
    if (!ok)
        return QString(6, '#');
    // '  1,500000' becomes 1.5, then '1,50', and padded to six '  1,50'. rightJustified never
    // cuts, so a longer value widens the caption.
    return QString::number(value, 'f', 2).replace('.', ',').rightJustified(6);
}

// Both layouts add 17 characters after the 20-character name. Score is 4 blanks, the games (3), 4
// blanks and the score (columns 38..43). Rating is 2 blanks, the raw games field (30..36), 2
// blanks and the rating (20..29). A '#' at column 36 marks an unused record.
QString secondColumn(const QString& line, ClubColumn column) {
    const bool unused = line.at(36) == '#';
    if (column == ClubColumn::Score) {
        // The count is shown modulo 30, so 47 gives ' 17'; a field that does not parse counts as
        // 0.
        const QString games =
            unused ? QStringLiteral("###")
                   : QString::number(line.mid(30, 7).trimmed().toLongLong() % 30).rightJustified(3);
        return QString(4, ' ') + games + QString(4, ' ') + line.mid(38, 6);
    }
    const QString rating = unused ? QString(6, '#') : roundedRating(line.mid(20, 10));
    return QString(2, ' ') + line.mid(30, 7) + QString(2, ' ') + rating;
}

} // namespace

QString clubCaptionUnshortened(const QString& recordLine, ClubColumn column) {
    // Padding or cutting to exactly 59 characters keeps every fixed offset in range, so even an
    // empty record line yields a caption.
    const QString line = recordLine.leftJustified(59, ' ', true);
    return line.left(kNameWidth) + secondColumn(line, column);
}

QString clubCaption(const QString& recordLine, ClubColumn column, const QFontMetrics& metrics) {
    const QString line = recordLine.leftJustified(59, ' ', true);
    QString name = line.left(kNameWidth);
    const QString rest = secondColumn(line, column);
    bool lostText = false;
    // Only the name shrinks, one character per pass. Removing a blank or '#' filler does not count
    // as lost text, and the columns on the right are never cut.
    while (metrics.horizontalAdvance(name + rest) >= kClubCaptionMaxWidth && name.size() > kShortestName) {
        const QChar removed = name.back();
        lostText = lostText || (removed != ' ' && removed != '#');
        name.chop(1);
    }
    // The name keeps at least five characters, so three of them can always give way to '...'.
    if (lostText)
        name = name.left(name.size() - 3) + QStringLiteral("...");
    return name + rest;
}

ClubHeadings splitClubHeader(const QString& header) {
    // Runs of two or more blanks separate the headings, while single blanks stay inside one. Parts
    // after the second gap join the last heading, and missing parts stay empty.
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    const QStringList parts = header.trimmed().split(gap, Qt::SkipEmptyParts);
    ClubHeadings h;
    if (!parts.isEmpty())
        h.members = parts.at(0);
    if (parts.size() > 1)
        h.games = parts.at(1);
    if (parts.size() > 2)
        h.last = parts.mid(2).join(QLatin1Char(' '));
    return h;
}

ClubColumnPlaces clubColumnPlaces(const QString& caption, ClubColumn column, const QFontMetrics& metrics,
                                  int width) {
    // From the end a caption is: games (3 characters), 4 blanks, the score (6); or games (7), 2 blanks, the
    // rating (6). The name in front of them may have been shortened.
    const int lastWidth = 6;
    const int gap = column == ClubColumn::Score ? 4 : 2;
    const int gamesWidth = column == ClubColumn::Score ? 3 : 7;
    const int tail = gamesWidth + gap + lastWidth;
    // tail is 3 + 4 + 6 = 13 for Score and 7 + 2 + 6 = 15 for Rating. A shorter caption is padded
    // on the left so that offsets counted from its end stay valid. left turns negative when the
    // text is wider than the button.
    const QString text = caption.size() >= tail ? caption : caption.rightJustified(tail);
    const int left = (width - metrics.horizontalAdvance(text)) / 2;
    // A column's centre is the width of the text before it plus half the width of its own
    // characters.
    const auto centreOf = [&](int from, int count) {
        return left + metrics.horizontalAdvance(text.left(from)) +
               metrics.horizontalAdvance(text.mid(from, count)) / 2;
    };
    ClubColumnPlaces places;
    places.namesLeft = left;
    places.gamesCentre = centreOf(int(text.size()) - tail, gamesWidth);
    places.lastCentre = centreOf(int(text.size()) - lastWidth, lastWidth);
    return places;
}

ClubHeadingRects clubHeadingRects(const ClubHeadings& headings, const ClubColumnPlaces& places,
                                  const QFontMetrics& metrics, QSize size) {
    const int h = size.height();
    const int spacing = metrics.horizontalAdvance(QLatin1Char(' '));
    const auto centred = [&](const QString& text, int centre) {
        const int w = metrics.horizontalAdvance(text);
        return QRect(centre - w / 2, 0, w, h);
    };
    ClubHeadingRects r;
    // The headings are placed right to left. last keeps one blank's width from the right edge,
    // games keeps a blank before last, and members ends a blank before games, so each one moves
    // against a neighbour already settled.
    r.last = centred(headings.last, places.lastCentre);
    if (r.last.right() >= size.width() - spacing)
        r.last.moveRight(size.width() - 1 - spacing);
    r.games = centred(headings.games, places.gamesCentre);
    if (r.games.right() >= r.last.left() - spacing)
        r.games.moveRight(r.last.left() - 1 - spacing);
    r.members = QRect(std::max(places.namesLeft, spacing), 0, metrics.horizontalAdvance(headings.members), h);
    // A members' heading too long for its room ends where the games' heading begins (and is elided there).
    r.members.setRight(std::min(r.members.right(), r.games.left() - 1 - spacing));
    return r;
}

void paintClubHeader(QPainter& painter, const QRect& rect, const ClubHeadings& headings,
                     const ClubColumnPlaces& places, const QFont& font, const QColor& colour) {
    const QFontMetrics metrics(font);
    const ClubHeadingRects r = clubHeadingRects(headings, places, metrics, rect.size());
    // The heading rectangles are relative to the header's top-left, hence the translation; save
    // and restore keep it, the font and the pen from outlasting the call.
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.translate(rect.topLeft());
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    const bool fits = metrics.horizontalAdvance(headings.members) <= r.members.width();
    painter.drawText(r.members, flags | Qt::AlignLeft,
                     fits ? headings.members
                          : metrics.elidedText(headings.members, Qt::ElideRight, r.members.width()));
    painter.drawText(r.games, flags | Qt::AlignHCenter, headings.games);
    painter.drawText(r.last, flags | Qt::AlignHCenter, headings.last);
    painter.restore();
}

} // namespace vexlar
