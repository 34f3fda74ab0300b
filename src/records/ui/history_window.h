#pragma once
// The history window: the list of valid history files on the left, the games of the selected file in a
// table on the right, each game coloured by its kind (local, LAN, club account, tournament).

#include "records/history.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class QTableWidget;

namespace vexlar {

// What the window remembers between openings during one run of the program.
struct HistoryWindowMemory {
    int selectedFile = 0; // 0 until the window was first opened with files listed
};

class TFHistory : public QDialog {
    Q_OBJECT

public:
    TFHistory(const QString& historyDir, HistoryWindowMemory& memory, QWidget* parent = nullptr);

    QListWidget* fileList() const { return m_list; }
    QTableWidget* table() const { return m_table; }
    // The file shown in the table, 0 when there is none.
    int selectedFile() const { return m_memory.selectedFile; }

    // The text colour of a game of this kind.
    static QColor kindColour(GameKind kind, const QPalette& palette);
    static QString kindName(GameKind kind);

private:
    void listFiles();
    void showFile(int number);
    void relabel();

    QString m_dir;
    HistoryWindowMemory& m_memory;
    QList<HistoryFileEntry> m_files;
    QListWidget* m_list = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace vexlar
