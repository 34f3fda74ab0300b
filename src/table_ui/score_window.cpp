/*
 * Builds a modal window with seven lines of a player's count. Each label comes from the phrase row
 * in kLabelRows, and each value comes from the matching string field of the TCount, trimmed and
 * shown bold on the right. Values are read once at construction. The heading, the labels and the
 * title are set again by relabel whenever the language changes. labelText and valueText read back
 * what is shown.
 */
#include "score_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlar {
namespace {

// Games, game of the series, initial score, current score, general score, initial rating, current rating.
constexpr std::array<int, 7> kLabelRows{phrase_row::totalGames,        phrase_row::gameOfCycle,
                                        phrase_row::initialScoreLabel, phrase_row::currentScoreLabel,
                                        phrase_row::generalScoreLabel, phrase_row::initialRatingLabel,
                                        phrase_row::currentRatingLabel};

} // namespace

TFormCount::TFormCount(const QString& playerName, const TCount& count, QWidget* parent)
    : QDialog(parent)
    , m_player(playerName) {
    setModal(true);
    auto* column = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setAlignment(Qt::AlignCenter);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    column->addWidget(m_heading);

    auto* grid = new QGridLayout;
    // Index i here must match index i of kLabelRows, because both land in grid row i; swapping two
    // entries would put a value beside another line's label.
    const std::array<const std::string*, 7> values{
        &count.Count_KonAll, &count.Count_KonCur, &count.Count_ScoBeg, &count.Count_ScoCur,
        &count.Count_ScoAll, &count.Count_ReiBeg, &count.Count_ReiCur};
    for (std::size_t i = 0; i < values.size(); ++i) {
        m_labels[i] = new QLabel(this);
        // The text is taken from the TCount only here, so later changes to that count do not reach
        // an open window.
        m_values[i] = new QLabel(QString::fromStdString(*values[i]).trimmed(), this);
        m_values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_values[i]->setFont(bold);
        grid->addWidget(m_labels[i], int(i), 0);
        grid->addWidget(m_values[i], int(i), 1);
    }
    column->addLayout(grid);

    addOkButton(this, column);

    // Calling relabel before connecting fills every label at once; the connection then keeps the
    // title, heading and labels in step with each later language change.
    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormCount::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("Count"), {}, 3});
}

void TFormCount::relabel() {
    // The player name is not translated, so it is stored and joined to the translated word each
    // time.
    setWindowTitle(Phrase(phrase_row::player) + ":  " + m_player);
    m_heading->setText(Phrase(phrase_row::gameInformation));
    for (std::size_t i = 0; i < kLabelRows.size(); ++i)
        m_labels[i]->setText(Phrase(kLabelRows[i]));
}

// line must be 0 to 6, in the order of kLabelRows; the array access does not check it.
QString TFormCount::labelText(int line) const {
    return m_labels[std::size_t(line)]->text();
}

QString TFormCount::valueText(int line) const {
    return m_values[std::size_t(line)]->text();
}

} // namespace vexlar
