#include "net/world/ui/stats_window.h"

#include "i18n/countries.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"
#include "net/world/world_rules.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/options.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vexlar::world {
namespace {

constexpr int kLikesRow = 2;
constexpr int kLastLikeRow = 3;

int captionRow(int row) {
    static const int rows[TFStat::kRows] = {phrase_row::numberOfStarts,  phrase_row::numberOfUniqueStarts,
                                            phrase_row::likes,           phrase_row::lastLike,
                                            phrase_row::statGamesWithPc, phrase_row::statCyclesWithPc,
                                            phrase_row::statPeopleWon,   phrase_row::statPeopleLost,
                                            phrase_row::statGamesNet,    phrase_row::statGamesOnline};
    return rows[row];
}

} // namespace

TFStat::TFStat(service::ServiceClient& service, Options& options, bool labelLayout,
               std::function<bool()> saveOptions, QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_options(options)
    , m_labelLayout(labelLayout)
    , m_saveOptions(std::move(saveOptions)) {
    setModal(true);
    setWindowTitle(QStringLiteral("WORLD STATS"));
    askNick = [this] { return askNickByDialog(); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 10);

    if (m_labelLayout) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        QFont bold = font();
        bold.setBold(true);
        for (int row = 0; row < kRows; ++row) {
            m_captions[row] = new QLabel(this);
            m_values[row] = new QLabel(this);
            m_values[row]->setFont(bold);
            m_values[row]->setTextFormat(Qt::PlainText);
            m_values[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(m_captions[row], row, 0);
            grid->addWidget(m_values[row], row, 1);
        }
        column->addLayout(grid);
    } else {
        m_grid = new QTableWidget(kRows, 2, this);
        m_grid->horizontalHeader()->hide();
        m_grid->verticalHeader()->hide();
        m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_grid->setSelectionMode(QAbstractItemView::NoSelection);
        m_grid->setFocusPolicy(Qt::NoFocus);
        for (int row = 0; row < kRows; ++row)
            for (int c = 0; c < 2; ++c)
                m_grid->setItem(row, c, new QTableWidgetItem);
        m_grid->setColumnWidth(0, 280);
        m_grid->setColumnWidth(1, 130);
        m_grid->setFixedSize(280 + 130 + 2 * m_grid->frameWidth(),
                             kRows * m_grid->verticalHeader()->defaultSectionSize() +
                                 2 * m_grid->frameWidth());
        m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        column->addWidget(m_grid);
    }

    m_like = dialogButton(QString(), this);
    m_like->setMinimumSize(200, 30);
    m_like->setEnabled(!m_options.general.statsListed);
    connect(m_like, &QPushButton::clicked, this, &TFStat::like);
    column->addWidget(m_like, 0, Qt::AlignHCenter);
    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFStat::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("TopTen"), {}, 3});

    const QPointer<TFStat> self(this);
    m_service.ReadStatistics([self](std::optional<service::TQivStat> stat) {
        if (!self)
            return;
        self->m_stat = std::move(stat);
        self->m_loaded = true;
        self->showValues();
        emit self->statisticsRead();
    });
}

void TFStat::relabel() {
    for (int row = 0; row < kRows; ++row) {
        const QString text = Phrase(captionRow(row));
        if (m_labelLayout)
            m_captions[row]->setText(text);
        else
            m_grid->item(row, 0)->setText(text);
    }
    m_like->setText(Phrase(phrase_row::iLikeThisGame));
}

void TFStat::setValue(int row, const QString& text) {
    if (m_labelLayout)
        m_values[row]->setText(text);
    else
        m_grid->item(row, 1)->setText(text);
}

void TFStat::showValues() {
    if (!m_stat) {
        setValue(0, noConnectText());
        return;
    }
    const service::TQivStat& s = *m_stat;
    setValue(0, QString::number(s.Stat1));
    setValue(1, QString::number(s.Stat2));
    setValue(kLikesRow, QString::number(s.Stat3));
    setValue(kLastLikeRow, s.Stat4);
    for (int k = 0; k < 6; ++k)
        setValue(4 + k, QString::number(s.StatX[std::size_t(k)]));
}

std::optional<QString> TFStat::askNickByDialog() {
    bool ok = false;
    const QString nick = QInputDialog::getText(this, Phrase(phrase_row::nick), Phrase(phrase_row::nick),
                                               QLineEdit::Normal, QString(), &ok);
    return ok ? std::optional<QString>(nick) : std::nullopt;
}

void TFStat::like() {
    if (!m_like->isEnabled() || m_liking)
        return;
    if (likeNeedsNick(m_options.nickname)) {
        std::optional<QString> nick;
        do {
            nick = askNick();
            if (!nick)
                return;
        } while (checkPassportField(*nick, kPassportNickMaxLength) == FieldCheck::Invalid);
        m_options.nickname = *nick;
    }
    m_liking = true;
    m_like->setEnabled(false);
    const QString nick = m_options.nickname;
    const QPointer<TFStat> self(this);
    m_service.ReportLike(nick, [self, nick](bool ok) {
        if (!self)
            return;
        self->m_liking = false;
        if (ok) {
            self->m_options.general.statsListed = true;
            if (self->m_saveOptions)
                self->m_saveOptions();
            // The grid shows the new like at the next opening; the labels at once.
            if (self->m_labelLayout && self->m_stat) {
                ++self->m_stat->Stat3;
                self->m_stat->Stat4 = nick;
                self->showValues();
            }
        } else {
            self->m_like->setEnabled(true);
        }
        emit self->likeDone(ok);
    });
}

QString TFStat::caption(int row) const {
    return m_labelLayout ? m_captions[row]->text() : m_grid->item(row, 0)->text();
}

QString TFStat::value(int row) const {
    return m_labelLayout ? m_values[row]->text() : m_grid->item(row, 1)->text();
}

} // namespace vexlar::world
