#include "net/tournament/ui/tour_top_ten_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/service/service_client.h"
#include "net/tournament/ui/tour_pictures.h"
#include "presentation/dialog_buttons.h"
#include "presentation/packs/pack_names.h"
#include "presentation/side_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vexlar::tournament {
namespace {

constexpr int kMedalPlaces = 3;
const QColor kMedalColour(200, 0, 0);
const QColor kOtherColour(0, 0, 128);
// The radio group's captions, in the order of the orders.
constexpr std::array<int, 3> kOrderRows{phrase_row::score, phrase_row::accountRating,
                                        phrase_row::historyGames};

} // namespace

QChar TFormTourTop10::kindOf(Order order) {
    switch (order) {
    case Order::Rating:
        return u'r';
    case Order::Games:
        return u'k';
    case Order::Score:
        break;
    }
    return u's';
}

int TFormTourTop10::ownValue(const service::TQivClient& own, Order order) {
    switch (order) {
    case Order::Rating:
        return own.Rating;
    case Order::Games:
        return own.Kon;
    case Order::Score:
        break;
    }
    return own.Score;
}

TFormTourTop10::TFormTourTop10(service::ServiceClient& service, const service::TQivClient& own,
                               QWidget* parent)
    : QDialog(parent)
    , m_service(service)
    , m_own(own) {
    setModal(true);
    setObjectName(QStringLiteral("TFormTourTop10"));
    setWindowTitle(QStringLiteral("Tournament Top 10"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);

    auto* rg = new QGroupBox(this);
    rg->setObjectName(QStringLiteral("RG"));
    auto* rgRow = new QHBoxLayout(rg);
    m_group = new QButtonGroup(this);
    for (int k = 0; k < int(kOrderRows.size()); ++k) {
        auto* radio = new QRadioButton(rg);
        m_group->addButton(radio, k);
        rgRow->addWidget(radio);
    }
    m_group->button(0)->setChecked(true);
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { showOrder(Order(id)); });
    column->addWidget(rg);

    QFrame* sheet = whiteSheet(this);
    auto* sheetColumn = new QVBoxLayout(sheet);
    sheetColumn->setContentsMargins(12, 8, 12, 8);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    QFont bold = font();
    bold.setBold(true);
    for (int line = 0; line < kLines; ++line) {
        Line& l = m_lines[std::size_t(line)];
        l.place = new QLabel(sheet);
        l.nick = new QLabel(sheet);
        l.city = new QLabel(sheet);
        l.value = new QLabel(sheet);
        l.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QColor colour = line < kMedalPlaces ? kMedalColour : kOtherColour;
        int at = 0;
        for (QLabel* label : {l.place, l.nick, l.city, l.value}) {
            label->setFont(bold);
            label->setTextFormat(Qt::PlainText);
            setTextColour(label, colour);
            grid->addWidget(label, line, at++);
        }
        l.place->setFixedSize(packs::kTourPlaceSize, packs::kTourPlaceSize);
        l.nick->setMinimumWidth(120);
        l.city->setMinimumWidth(170);
        l.value->setMinimumWidth(50);
    }
    grid->setColumnStretch(2, 1);
    sheetColumn->addLayout(grid);
    m_noConnect = noConnectNotice(sheet, bold);
    sheetColumn->addWidget(m_noConnect);
    auto* rule = new QFrame(sheet);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    sheetColumn->addWidget(rule);
    m_ownPlace = new QLabel(sheet);
    m_ownPlace->setTextFormat(Qt::PlainText);
    m_ownPlace->setFont(bold);
    setTextColour(m_ownPlace, Qt::black);
    sheetColumn->addWidget(m_ownPlace);
    column->addWidget(sheet);

    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            &TFormTourTop10::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("TopTen"), {}, 1});
    relabel();
    showOrder(Order::Score);
}

void TFormTourTop10::relabel() {
    for (int k = 0; k < int(kOrderRows.size()); ++k)
        m_group->button(k)->setText(Phrase(kOrderRows[std::size_t(k)]));
    m_ownPlace->setText(m_placeValue.isNull() ? QString()
                                              : Phrase(phrase_row::yourPlace) + ": " + m_placeValue);
}

void TFormTourTop10::clearLines() {
    for (Line& l : m_lines) {
        for (QLabel* label : {l.nick, l.city, l.value})
            label->clear();
        l.place->clear();
    }
    m_noConnect->setVisible(false);
}

void TFormTourTop10::showOrder(Order order) {
    m_order = order;
    m_group->button(int(order))->setChecked(true);
    ++m_generation;
    m_pending = 2;
    clearLines();
    m_placeValue = QString();
    relabel();
    const int generation = m_generation;
    const QPointer<TFormTourTop10> self(this);
    m_service.ReadTournamentTopTen(kindOf(order),
                                   [self, generation](std::optional<service::WorldTable> table) {
                                       if (!self || generation != self->m_generation)
                                           return;
                                       if (!table) {
                                           self->m_noConnect->setVisible(true);
                                       } else {
                                           for (int line = 0; line < kLines; ++line) {
                                               const service::TQivRecord& r = (*table)[std::size_t(line)];
                                               if (r.isEmpty())
                                                   continue;
                                               Line& l = self->m_lines[std::size_t(line)];
                                               l.place->setPixmap(QPixmap::fromImage(placePicture(line + 1)));
                                               l.nick->setText(r.Nick);
                                               l.city->setText(r.City + ", " + r.Country);
                                               l.value->setText(r.R07);
                                           }
                                       }
                                       self->readDone();
                                   });
    m_service.ReadTournamentPlace(kindOf(order), ownValue(m_own, order), [self, generation](int place) {
        if (!self || generation != self->m_generation)
            return;
        self->m_placeValue = place > 0 ? QString::number(place) : noConnectText();
        self->relabel();
        self->readDone();
    });
}

void TFormTourTop10::readDone() {
    if (--m_pending == 0)
        emit orderRead();
}

QString TFormTourTop10::lineText(int line) const {
    const Line& l = m_lines[std::size_t(line)];
    if (l.nick->text().isEmpty())
        return {};
    return QStringList{QString::number(line + 1) + u'.', l.nick->text(), l.city->text(), l.value->text()}
        .join(u' ');
}

bool TFormTourTop10::noConnectShown() const {
    return !m_noConnect->isHidden();
}

QString TFormTourTop10::ownPlaceText() const {
    return m_ownPlace->text();
}

} // namespace vexlar::tournament
