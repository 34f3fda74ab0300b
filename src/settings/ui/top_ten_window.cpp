#include "top_ten_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/player_file.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kMedalPlaces = 3;
const QColor kMedalColour(255, 0, 0);
const QColor kOtherColour(0, 0, 128);

} // namespace

TFormTopTen::TFormTopTen(const QList<QByteArray>& playerFileLines, bool lanMode, QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    // Not phrases: the window's title is the same in every language.
    setWindowTitle(lanMode ? QStringLiteral("WINDOWS. NET GAMES")
                           : QStringLiteral("WINDOWS. LOCAL GAMES WITH PC"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 10);

    // The list stands on a white sheet, like a printed table.
    QFrame* sheet = whiteSheet(this);
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(14, 8, 14, 10);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(3);

    QFont bold = font();
    bold.setBold(true);
    m_nameHeading = new QLabel(sheet);
    m_scoreHeading = new QLabel(sheet);
    for (QLabel* heading : {m_nameHeading, m_scoreHeading}) {
        heading->setFont(bold);
        setTextColour(heading, Qt::black);
    }
    m_scoreHeading->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_nameHeading, 0, 1);
    grid->addWidget(m_scoreHeading, 0, 2);
    auto* rule = new QFrame(sheet);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    grid->addWidget(rule, 1, 0, 1, 3);

    // The entries keep their fixed columns in a fixed-pitch face, so names and scores line up as in the file.
    QFont entryFont(QStringLiteral("Courier New"));
    entryFont.setStyleHint(QFont::TypeWriter);
    entryFont.setPointSizeF(font().pointSizeF() + 1);
    entryFont.setBold(true);

    for (int line = 0; line < kPlaces; ++line) {
        const TopTenLine entry = topTenLineOf(playerFileLines, line + 1);
        const auto i = std::size_t(line);
        const QColor colour = line < kMedalPlaces ? kMedalColour : kOtherColour;
        m_places[i] = new QLabel(QString::number(line + 1) + u'.', sheet);
        m_names[i] = new QLabel(entry.name, sheet);
        m_scores[i] = new QLabel(entry.score, sheet);
        m_places[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_scores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (QLabel* label : {m_places[i], m_names[i], m_scores[i]}) {
            label->setFont(entryFont);
            label->setTextFormat(Qt::PlainText);
            setTextColour(label, colour);
        }
        grid->addWidget(m_places[i], line + 2, 0);
        grid->addWidget(m_names[i], line + 2, 1);
        grid->addWidget(m_scores[i], line + 2, 2);
    }
    grid->setColumnStretch(1, 1);
    column->addWidget(sheet);

    addOkButton(this, column);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormTopTen::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("TopTen"), {}, 1});
}

void TFormTopTen::relabel() {
    m_nameHeading->setText(Phrase(phrase_row::topTen));
    m_scoreHeading->setText(Phrase(phrase_row::score));
}

QString TFormTopTen::placeText(int line) const {
    return m_places[std::size_t(line)]->text();
}

QString TFormTopTen::nameText(int line) const {
    return m_names[std::size_t(line)]->text();
}

QString TFormTopTen::scoreText(int line) const {
    return m_scores[std::size_t(line)]->text();
}

QColor TFormTopTen::lineColour(int line) const {
    return m_names[std::size_t(line)]->palette().color(QPalette::WindowText);
}

QString TFormTopTen::nameHeading() const {
    return m_nameHeading->text();
}

QString TFormTopTen::scoreHeading() const {
    return m_scoreHeading->text();
}

} // namespace vexlar
