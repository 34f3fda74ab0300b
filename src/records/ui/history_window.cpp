#include "history_window.h"

#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vexlar {
namespace {

constexpr int kPhraseCaption = 401;     // "History of games"
constexpr int kPhraseFirstHeader = 402; // "Time", "Date", "Player", "Games", "Result", "Rating", "Type"
constexpr int kColumns = 7;
constexpr std::array<int, kColumns> kColumnWidths{45, 65, 210, 45, 55, 55, 80};
constexpr int kPlayerColumn = 2;
constexpr int kNarrowPlayerWidth = 190; // when the table needs its scroll bar
const QColor kHeaderText(128, 0, 0);
const QColor kHeaderGround(230, 230, 255);
const QColor kCurrentRow(255, 204, 204);

} // namespace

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
    resize(770, 530);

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
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setStyleSheet(QString("QHeaderView::section { color: %1; background: %2; }")
                                                   .arg(kHeaderText.name(), kHeaderGround.name()));
    m_table->setStyleSheet(
        QString("QTableWidget::item:selected { background: %1; color: black; }").arg(kCurrentRow.name()));
    for (int c = 0; c < kColumns; ++c)
        m_table->setColumnWidth(c, kColumnWidths[std::size_t(c)]);
    m_ok = dialogButton(QStringLiteral("Ok"), this);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* left = new QVBoxLayout;
    left->addWidget(m_list, 1);
    left->addWidget(m_ok);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addWidget(m_table, 1);

    relabel();
    listFiles();
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int index) {
        if (index >= 0 && index < m_files.size())
            showFile(m_files[index].number);
    });
}

void TFHistory::relabel() {
    setWindowTitle(Phrase(kPhraseCaption));
    QStringList headers;
    for (int c = 0; c < kColumns; ++c)
        headers << Phrase(kPhraseFirstHeader + c);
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

    const QList<HistoryRow> rows =
        number > 0 ? readHistoryRows(historyFilePath(m_dir, number)) : QList<HistoryRow>{};
    m_table->clearContents();
    m_table->setRowCount(std::max<int>(1, int(rows.size()))); // the table keeps at least one data row
    for (int r = 0; r < rows.size(); ++r) {
        const HistoryRow& row = rows[r];
        const QStringList cells{row.time,   row.date,   row.player,        row.games,
                                row.result, row.rating, kindName(row.kind)};
        // The fields as stored, with their spaces: a right-aligned number keeps its blanks in front.
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == kPlayerColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            item->setForeground(kindColour(row.kind, palette()));
            m_table->setItem(r, c, item);
        }
    }
    // The oldest game first; with more than one, the first is the current row and shows its colour.
    if (rows.size() > 1)
        m_table->selectRow(0);
    m_table->setColumnWidth(kPlayerColumn, kColumnWidths[kPlayerColumn]);
    if (m_table->verticalScrollBar()->maximum() > 0)
        m_table->setColumnWidth(kPlayerColumn, kNarrowPlayerWidth);
}

} // namespace vexlar
