#pragma once
// The history window: the list of valid history files on the left, the games of the selected file in a
// table on the right, each game coloured by its kind (local, LAN, club account, tournament).
//
// It wears the side windows' design (presentation/side_window.h) with its own ribbon "GLenta590x116", and
// an animation under the file list that runs while the window is open: the pack's "GifA" in the purple
// design, the program's turning card otherwise. Its height follows the heading: 475 with the concise
// title, 490 with the program's own heading, 530 with a ribbon.

#include "presentation/side_window.h"
#include "records/history.h"

#include <QDialog>
#include <QTimer>

class QLabel;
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

    SideWindowDecor* decor() const { return m_decor; }
    QLabel* animation() const { return m_animation; }
    bool animationRunning() const;
    // The row the person is on (the first one at opening), -1 with one data row or none.
    int currentRow() const { return m_currentRow; }

    // The text colour of a game of this kind.
    static QColor kindColour(GameKind kind, const QPalette& palette);
    static QString kindName(GameKind kind);

    // The table's colours in the plain look and with the window graphics of the pack.
    struct Colours {
        QColor headerText;
        QColor headerGround;
        QColor rowGround;     // invalid: the window colour
        QColor currentGround; // the current row's ground; its text keeps the colour of its kind
        QColor listText;      // invalid: the window text colour
    };
    static Colours colours(bool packLook);

private:
    void listFiles();
    void showFile(int number);
    void relabel();
    void paintRows();
    void setCurrentRow(int row);

    QString m_dir;
    HistoryWindowMemory& m_memory;
    QList<HistoryFileEntry> m_files;
    QListWidget* m_list = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_ok = nullptr;
    SideWindowDecor* m_decor = nullptr;
    QLabel* m_animation = nullptr;
    QList<QImage> m_ownFrames; // the stand-in animation's frames
    QTimer m_ownTimer;
    int m_ownFrame = 0;
    QList<HistoryRow> m_rows;
    int m_currentRow = -1;
};

} // namespace vexlar
