#include "history_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/artwork/artwork.h"
#include "presentation/dialog_buttons.h"
#include "presentation/packs/pack_names.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMovie>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kColumns = 7;
constexpr std::array<int, kColumns> kColumnWidths{45, 65, 210, 45, 55, 55, 80};
constexpr int kPlayerColumn = 2;
constexpr int kNarrowPlayerWidth = 190; // when the table needs its scroll bar
constexpr int kWidth = 770;
constexpr int kAnimationSide = 70;
// The stand-in animation without the pack: the main menu's turning card.
constexpr QStringView kOwnAnimation = u"GifMenu1";

int heightFor(SideWindowDecor::Look look) {
    switch (look) {
    case SideWindowDecor::Look::Concise:
        return 475;
    case SideWindowDecor::Look::Aristocratic:
        return 490;
    case SideWindowDecor::Look::Ribbons:
    case SideWindowDecor::Look::Pack:
        break;
    }
    return 530;
}

} // namespace

TFHistory::Colours TFHistory::colours(bool packLook) {
    if (packLook)
        return {Qt::yellow, QColor(112, 52, 168), QColor(227, 185, 255), QColor(255, 255, 180), Qt::yellow};
    return {QColor(128, 0, 0), QColor(230, 230, 255), QColor(), QColor(255, 204, 204), QColor()};
}

QColor TFHistory::kindColour(GameKind kind, const QPalette& palette) {
    switch (kind) {
    case GameKind::Lan:
        return QColor(0, 128, 0);
    case GameKind::ClubAccount:
        return QColor(255, 0, 0);
    case GameKind::Tournament:
        return QColor(0, 0, 255);
    case GameKind::Local:
        break;
    }
    return palette.color(QPalette::WindowText);
}

QString TFHistory::kindName(GameKind kind) {
    switch (kind) {
    case GameKind::Lan:
        return QStringLiteral("Net");
    case GameKind::ClubAccount:
        return QStringLiteral("Account");
    case GameKind::Tournament:
        return QStringLiteral("Tourney");
    case GameKind::Local:
        break;
    }
    return QStringLiteral("Local");
}

TFHistory::TFHistory(const QString& historyDir, HistoryWindowMemory& memory, QWidget* parent)
    : QDialog(parent)
    , m_dir(historyDir)
    , m_memory(memory) {
    setModal(true);

    m_list = new QListWidget(this);
    m_table = new QTableWidget(0, kColumns, this);
    m_table->verticalHeader()->hide();
    // The columns are narrow by design; a compact font and rows keep dates and headers whole.
    QFont compact = m_table->font();
    compact.setPixelSize(11);
    m_table->setFont(compact);
    m_table->horizontalHeader()->setFont(compact);
    m_table->verticalHeader()->setDefaultSectionSize(18);
    m_table->setTextElideMode(Qt::ElideNone);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The current row is shown by its ground alone, so that its text keeps the colour of its kind.
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int c = 0; c < kColumns; ++c)
        m_table->setColumnWidth(c, kColumnWidths[std::size_t(c)]);
    m_ok = dialogButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    m_animation = new QLabel(this);
    m_animation->setObjectName(QStringLiteral("RxGIFAnimator1"));
    m_animation->setFixedSize(kAnimationSide, kAnimationSide);
    m_animation->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addWidget(m_animation, 0, Qt::AlignHCenter);
    left->addWidget(m_ok);
    auto* row = new QHBoxLayout;
    row->addLayout(left);
    row->addWidget(m_table, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row, 1);

    relabel();
    m_decor =
        SideWindowDecor::dress(this, {QStringLiteral("History"), QLatin1String(packs::kHistoryRibbon), 0});
    resize(kWidth, heightFor(m_decor->look()));

    // The animation: the pack's in the purple design, else the program's own.
    const bool packLook = m_decor->look() == SideWindowDecor::Look::Pack;
    if (QLabel* packAnimation = packLook ? m_decor->takeAnimation() : nullptr) {
        // The layout hands back the item that held the program's animation: it is ours to delete.
        delete left->replaceWidget(m_animation, packAnimation);
        delete m_animation;
        m_animation = packAnimation;
    } else {
        for (const QImage& frame : artwork::animationFrames(kOwnAnimation))
            m_ownFrames << frame.scaled(kAnimationSide, kAnimationSide, Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation);
        if (!m_ownFrames.isEmpty()) {
            m_animation->setPixmap(QPixmap::fromImage(m_ownFrames.first()));
            connect(&m_ownTimer, &QTimer::timeout, this, [this] {
                m_ownFrame = (m_ownFrame + 1) % int(m_ownFrames.size());
                m_animation->setPixmap(QPixmap::fromImage(m_ownFrames[m_ownFrame]));
            });
            m_ownTimer.setInterval(artwork::frameDuration(kOwnAnimation));
            if (sideWindowDesign().gifAnimation)
                m_ownTimer.start();
        }
    }

    const Colours c = colours(packLook);
    m_table->horizontalHeader()->setStyleSheet(QString("QHeaderView::section { color: %1; background: %2; }")
                                                   .arg(c.headerText.name(), c.headerGround.name()));
    if (c.listText.isValid()) {
        // With window graphics the file list's items are written in yellow on the violet of the pack.
        QPalette list = m_list->palette();
        list.setColor(QPalette::Text, c.listText);
        list.setColor(QPalette::Base, c.headerGround.darker(160));
        m_list->setPalette(list);
    }

    listFiles();
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0 && index < m_files.size())
            showFile(m_files[index].number);
    });
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int currentRow, int, int, int) { setCurrentRow(currentRow); });
}

bool TFHistory::animationRunning() const {
    if (m_ownTimer.isActive())
        return true;
    return m_animation->movie() && m_animation->movie()->state() == QMovie::Running;
}

void TFHistory::relabel() {
    setWindowTitle(Phrase(phrase_row::historyOfGames));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c) // the headers stand in order, historyTime to historyType
        headers << Phrase(phrase_row::historyTime + c);
    m_table->setHorizontalHeaderLabels(headers);
}

void TFHistory::listFiles() {
    m_files = listHistoryFiles(m_dir);
    m_list->clear();
    if (m_files.isEmpty()) {
        m_list->addItem(QStringLiteral("No History Files"));
        m_list->setEnabled(false);
        m_memory.selectedFile = 0;
        showFile(0);
        return;
    }
    for (const HistoryFileEntry& f : m_files)
        m_list->addItem(QString("File I%1 %2")
                            .arg(f.number, 4, 10, QChar('0'))
                            .arg(QLocale().toString(f.lastModified.date(), QLocale::ShortFormat)));
    // The file shown before, unless fewer files are listed now; the last file the first time.
    int selected = m_memory.selectedFile;
    if (selected < 1 || selected > m_files.size())
        selected = int(m_files.size());
    m_list->setCurrentRow(selected - 1);
    showFile(selected);
}

void TFHistory::showFile(int number) {
    m_memory.selectedFile = number;
    const int listWidth = number > 16 ? 193 : 180;
    m_list->setFixedWidth(listWidth);
    m_ok->setFixedWidth(listWidth);

    m_rows = number > 0 ? readHistoryRows(historyFilePath(m_dir, number)) : QList<HistoryRow>{};
    m_table->clearContents();
    m_table->setRowCount(std::max<int>(1, int(m_rows.size()))); // the table keeps at least one data row
    for (int r = 0; r < m_rows.size(); ++r) {
        const HistoryRow& row = m_rows[r];
        const QStringList cells{row.time,   row.date,   row.player,        row.games,
                                row.result, row.rating, kindName(row.kind)};
        // The fields as stored, with their spaces: a right-aligned number keeps its blanks in front.
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == kPlayerColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // The system's window text colour for local games, even on the pack's light text.
            item->setForeground(kindColour(row.kind, QApplication::palette(m_table)));
            m_table->setItem(r, c, item);
        }
    }
    // The oldest game first; with more than one, the first is the current row and shows its ground.
    m_currentRow = -1;
    {
        const QSignalBlocker quiet(m_table);
        if (m_rows.size() > 1)
            m_table->setCurrentCell(0, 0);
    }
    setCurrentRow(m_rows.size() > 1 ? 0 : -1);
    m_table->setColumnWidth(kPlayerColumn, kColumnWidths[kPlayerColumn]);
    if (m_table->verticalScrollBar()->maximum() > 0)
        m_table->setColumnWidth(kPlayerColumn, kNarrowPlayerWidth);
}

// Grounds: every data row on the look's row colour, the current one on its own colour.
void TFHistory::setCurrentRow(int row) {
    m_currentRow = m_rows.size() > 1 ? row : -1;
    paintRows();
}

void TFHistory::paintRows() {
    const Colours c = colours(m_decor && m_decor->look() == SideWindowDecor::Look::Pack);
    const QBrush ground = c.rowGround.isValid() ? QBrush(c.rowGround) : QBrush();
    for (int r = 0; r < m_rows.size(); ++r)
        for (int col = 0; col < kColumns; ++col)
            if (QTableWidgetItem* item = m_table->item(r, col))
                item->setBackground(r == m_currentRow ? QBrush(c.currentGround) : ground);
}

} // namespace vexlar
