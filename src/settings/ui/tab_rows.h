#pragma once
// A page control whose tabs wrap into as many rows as their captions need, like a multi-line page control:
// the options window has nine tabs in a 360-pixel wide control, and no language's captions fit on one row.
//
// The rows are filled in order, each row's tabs share its full width, and the row holding the current tab
// stands next to the pages. Pages are plain widgets; the control paints their ground (the window's colour,
// or a vertical gradient) and a frame around them.

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <utility>

class QStackedWidget;

namespace vexlar {

class TabRows : public QWidget {
    Q_OBJECT

public:
    explicit TabRows(QWidget* parent = nullptr);

    int addTab(QWidget* page, const QString& text);
    int count() const { return int(m_texts.size()); }
    QString tabText(int index) const;
    void setTabText(int index, const QString& text);
    QWidget* widget(int index) const;
    QWidget* currentWidget() const;
    int currentIndex() const;
    void setCurrentIndex(int index);

    // The captions' font; the rows are worked out again.
    void setHeaderFont(const QFont& font);
    // Pages painted with a vertical gradient from `top` to `bottom`; nullopt: the window's colour.
    void setPageGradient(std::optional<std::pair<QColor, QColor>> gradient);

    // Where tab `index` stands now, and the tab under a point (-1 for none).
    QRect tabRect(int index) const;
    int tabAt(QPoint point) const;
    int rowCount() const { return m_rowCount; }
    // The area the pages take.
    QRect pageRect() const;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    int rowHeight() const;

    QList<QString> m_texts;
    QList<QRect> m_rects;
    QStackedWidget* m_stack = nullptr;
    QFont m_headerFont;
    std::optional<std::pair<QColor, QColor>> m_gradient;
    int m_rowCount = 1;
    int m_hover = -1;
};

} // namespace vexlar
