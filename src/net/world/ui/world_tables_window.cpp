#include "net/world/ui/world_tables_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"
#include "net/world/ui/world_pictures.h"
#include "net/world/world_rules.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/player_file.h"
#include "settings/ui/passport_window.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexlar::world {
namespace {

constexpr int kRefreshSize = 24;
constexpr int kSheetWidth = 420;
constexpr int kMedalPlaces = 3;
const QColor kMedalColour(200, 0, 0);
const QColor kOtherColour(0, 0, 128);

QString ratingText(double rating) {
    return QString::number(rating, 'f', 2);
}

} // namespace

TFormServerRead::TFormServerRead(service::ServiceClient& service, WorldTablesSources sources, int page,
                                 QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_sources(std::move(sources)) {
    setModal(true);
    setWindowTitle(QStringLiteral("World Top Ten"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);

    auto* body = new QHBoxLayout;
    // The page buttons, 1 to 7, each with its page's title as the hint.
    auto* buttons = new QVBoxLayout;
    for (int k = 1; k <= kPageCount; ++k) {
        auto* b = dialogButton(QString::number(k), this);
        b->setFixedSize(34, 30);
        b->setToolTip(pageTitle(k));
        connect(b, &QPushButton::clicked, this, [this, k] {
            showPage(k);
            emit pageChosen(k);
        });
        buttons->addWidget(b);
        m_pageButtons[std::size_t(k - 1)] = b;
    }
    buttons->addStretch();
    body->addLayout(buttons);

    // The table stands on a white sheet.
    QFrame* sheet = whiteSheet(this);
    sheet->setMinimumWidth(kSheetWidth); // the window keeps its width from page to page
    auto* sheetColumn = new QVBoxLayout(sheet);
    sheetColumn->setContentsMargins(12, 8, 12, 8);

    auto* titleRow = new QHBoxLayout;
    m_title = new QLabel(sheet);
    QFont bold = font();
    bold.setBold(true);
    m_title->setFont(bold);
    setTextColour(m_title, Qt::black);
    titleRow->addWidget(m_title, 1);
    m_refresh = new QToolButton(sheet);
    m_refresh->setIcon(QIcon(QPixmap::fromImage(refreshPicture(kRefreshSize))));
    m_refresh->setIconSize(QSize(kRefreshSize, kRefreshSize));
    m_refresh->setAutoRaise(true);
    m_refresh->setVisible(false);
    connect(m_refresh, &QToolButton::clicked, this, &TFormServerRead::refresh);
    titleRow->addWidget(m_refresh);
    sheetColumn->addLayout(titleRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    QFont entryFont = font();
    entryFont.setBold(true);
    for (int line = 0; line < kLines; ++line) {
        Line& l = m_lines[std::size_t(line)];
        l.place = new QLabel(sheet);
        l.flag = new QLabel(sheet);
        l.sex = new QLabel(sheet);
        l.nick = new QLabel(sheet);
        l.city = new QLabel(sheet);
        l.score = new QLabel(sheet);
        l.place->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l.score->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l.flag->setFixedWidth(16);
        l.sex->setFixedWidth(18);
        const QColor colour = line < kMedalPlaces ? kMedalColour : kOtherColour;
        int at = 0;
        for (QLabel* label : {l.place, l.flag, l.sex, l.nick, l.city, l.score}) {
            label->setFont(entryFont);
            label->setTextFormat(Qt::PlainText);
            setTextColour(label, colour);
            grid->addWidget(label, line, at++);
        }
        l.nick->setMinimumWidth(110);
        l.city->setMinimumWidth(150);
    }
    grid->setColumnStretch(4, 1);
    sheetColumn->addLayout(grid);

    m_noConnect = noConnectNotice(sheet, bold);
    sheetColumn->addWidget(m_noConnect);

    auto* rule = new QFrame(sheet);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    sheetColumn->addWidget(rule);
    m_gameCount = new QLabel(sheet);
    m_ownEntries = new QLabel(sheet);
    for (QLabel* label : {m_gameCount, m_ownEntries}) {
        label->setTextFormat(Qt::PlainText);
        setTextColour(label, Qt::black);
    }
    sheetColumn->addWidget(m_gameCount);
    sheetColumn->addWidget(m_ownEntries);
    sheetColumn->addStretch();
    body->addWidget(sheet, 1);
    column->addLayout(body);

    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Ten seconds after a read the page may be read again.
    m_timer1.setInterval(kRefreshMs);
    connect(&m_timer1, &QTimer::timeout, this, [this] { m_refresh->setVisible(true); });
    m_timer1.start();

    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            &TFormServerRead::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("TopTen"), {}, 1});
    showPage(page);
}

void TFormServerRead::relabel() {
    m_gameCount->setText(m_countText.isNull() ? QString()
                                              : Phrase(phrase_row::numberOfGames) + ": " + m_countText);
}

void TFormServerRead::clearLines() {
    for (Line& l : m_lines) {
        for (QLabel* label : {l.place, l.nick, l.city, l.score})
            label->clear();
        l.flag->clear();
        l.sex->clear();
    }
    m_noConnect->setVisible(false);
    m_countText = QString();
    m_gameCount->clear();
    m_ownEntries->clear();
}

void TFormServerRead::showPage(int page) {
    m_page = page >= 1 && page <= kPageCount ? page : openingPage(page);
    ++m_generation;
    m_pending = 0;
    m_title->setText(pageTitle(m_page));
    for (int k = 0; k < kPageCount; ++k)
        m_pageButtons[std::size_t(k)]->setEnabled(k + 1 != m_page);
    clearLines();
    m_refresh->setVisible(false);
    m_timer1.start();

    const int generation = m_generation;
    const QPointer<TFormServerRead> self(this);
    switch (pageSource(m_page)) {
    case PageSource::PlayerFile:
        showPlayerFile(m_page == 6 ? m_sources.localPlayerFile : m_sources.lanPlayerFile);
        emit pageRead();
        return;
    case PageSource::TournamentTopTen:
        // The tournament's best players by score.
        m_pending = 1;
        m_service.ReadTournamentTopTen(u's', [self, generation](std::optional<service::WorldTable> table) {
            if (!self || !self->current(generation))
                return;
            if (table)
                self->showTournamentTable(*table);
            else
                self->showNoConnect();
            self->readDone();
        });
        return;
    case PageSource::ClubTopTen:
        m_pending = 1;
        m_service.ReadClubTopTen([self, generation](std::optional<service::ClubTopTen> table) {
            if (!self || !self->current(generation))
                return;
            if (table)
                self->showClubTopTen(*table);
            else
                self->showNoConnect();
            self->readDone();
        });
        return;
    case PageSource::WorldTable:
        break;
    }

    const int gid = pageGameNumber(m_page);
    const bool account = gid == service::kGameAccount && !m_sources.accountNick.isEmpty();
    const QString nick = account ? m_sources.accountNick : m_sources.nick;
    const QString city = account ? m_sources.accountCity : m_sources.city;
    m_pending = 3;
    m_service.ReadWorldTable(gid, [self, generation](std::optional<service::WorldTable> table) {
        if (!self || !self->current(generation))
            return;
        if (table)
            self->showWorldTable(*table);
        else
            self->showNoConnect();
        self->readDone();
    });
    m_service.ReadWorldGameCount(gid, [self, generation](int count) {
        if (!self || !self->current(generation))
            return;
        self->m_countText = count >= 0 ? QString::number(count) : QString();
        self->relabel();
        self->readDone();
    });
    m_service.ReadWorldPlace(
        gid, nick, city, [self, generation, nick](std::optional<service::WorldTable> own) {
            if (!self || !self->current(generation))
                return;
            QStringList entries;
            if (own)
                for (const service::TQivRecord& r : *own)
                    if (!r.isEmpty())
                        entries << QString::number(r.Place) + ". " + nick + "  " + QString::number(r.Score);
            self->m_ownEntries->setText(entries.join(u'\n'));
            self->readDone();
        });
}

void TFormServerRead::readDone() {
    if (--m_pending == 0)
        emit pageRead();
}

void TFormServerRead::refresh() {
    showPage(m_page);
}

void TFormServerRead::showLine(int line, int place, const QString& country, QChar sex, const QString& nick,
                               const QString& city, const QString& score, bool flag) {
    Line& l = m_lines[std::size_t(line)];
    l.place->setText(QString::number(place) + u'.');
    if (flag)
        l.flag->setPixmap(QPixmap::fromImage(flagPicture(country)));
    l.sex->setPixmap(QPixmap::fromImage(sexPicture(sex)));
    l.nick->setText(nick);
    l.city->setText(city);
    l.score->setText(score);
}

void TFormServerRead::showNoConnect() {
    clearLines();
    m_noConnect->setVisible(true);
}

void TFormServerRead::showWorldTable(const service::WorldTable& table) {
    const bool flags = pageShowsFlags(m_page);
    for (int line = 0; line < kLines; ++line) {
        const service::TQivRecord& r = table[std::size_t(line)];
        if (r.isEmpty())
            continue;
        const QString city = flags ? r.City : r.City + ", " + r.Country;
        showLine(line, line + 1, r.Country, r.R07.isEmpty() ? u'M' : r.R07[0], r.Nick, city,
                 QString::number(r.Score), flags);
    }
}

void TFormServerRead::showTournamentTable(const service::WorldTable& table) {
    for (int line = 0; line < kLines; ++line) {
        const service::TQivRecord& r = table[std::size_t(line)];
        if (r.isEmpty())
            continue;
        Line& l = m_lines[std::size_t(line)];
        l.place->setText(QString::number(line + 1) + u'.');
        l.nick->setText(r.Nick);
        l.city->setText(r.City + ", " + r.Country);
        l.score->setText(QString::number(r.Score));
    }
}

void TFormServerRead::showClubTopTen(const service::ClubTopTen& table) {
    for (int line = 0; line < kLines; ++line) {
        const service::TQivTop10& r = table[std::size_t(line)];
        if (r.Nick.isEmpty())
            continue;
        showLine(line, line + 1, r.Country, r.Sex, r.Nick, r.City, ratingText(r.Rating), true);
    }
}

void TFormServerRead::showPlayerFile(const QList<QByteArray>& lines) {
    for (int line = 0; line < kLines; ++line) {
        const TopTenLine entry = topTenLineOf(lines, line + 1);
        // An unused place of the file is filled with "#": like an empty world-table line, it stays empty.
        const QString name = entry.name.trimmed();
        if (name.isEmpty() || name.count(u'#') == name.size())
            continue;
        Line& l = m_lines[std::size_t(line)];
        l.place->setText(QString::number(line + 1) + u'.');
        l.nick->setText(name);
        l.score->setText(entry.score.trimmed());
    }
}

QString TFormServerRead::lineText(int line) const {
    const Line& l = m_lines[std::size_t(line)];
    if (l.nick->text().isEmpty())
        return {};
    return QStringList{l.place->text(), l.nick->text(), l.city->text(), l.score->text()}.join(u' ');
}

bool TFormServerRead::noConnectShown() const {
    return !m_noConnect->isHidden();
}

QString TFormServerRead::gameCountText() const {
    return m_gameCount->text();
}

QStringList TFormServerRead::ownEntries() const {
    return m_ownEntries->text().isEmpty() ? QStringList{} : m_ownEntries->text().split(u'\n');
}

bool TFormServerRead::refreshShown() const {
    return !m_refresh->isHidden();
}

QString TFormServerRead::pageTitleText() const {
    return m_title->text();
}

TFormServerRead* OpenWorldTables(service::ServiceClient& service, WorldTablesSources sources, int page,
                                 QWidget* parent, const std::function<void(const QString&)>& tell) {
    if (service.worldPaused()) {
        tell(Phrase(phrase_row::worldTopTenUnavailable));
        return nullptr;
    }
    return new TFormServerRead(service, std::move(sources), page, parent);
}

} // namespace vexlar::world
