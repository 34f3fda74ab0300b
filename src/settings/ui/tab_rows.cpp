#include "tab_rows.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

namespace vexlar {

namespace {
constexpr int kTextPadding = 7; // on each side of a caption
constexpr int kRaise = 2;       // the current tab stands this much higher
constexpr int kFrame = 2;       // the page frame's width inside the page rectangle
} // namespace

TabRows::TabRows(QWidget* parent)
    : QWidget(parent)
    , m_stack(new QStackedWidget(this))
    , m_headerFont(font()) {
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    connect(m_stack, &QStackedWidget::currentChanged, this, [this](int index) {
        relayout();
        emit currentChanged(index);
    });
}

int TabRows::addTab(QWidget* page, const QString& text) {
    page->setAutoFillBackground(false);
    const int index = m_stack->addWidget(page);
    m_texts.append(text);
    relayout();
    return index;
}

QString TabRows::tabText(int index) const {
    return index >= 0 && index < count() ? m_texts[index] : QString();
}

void TabRows::setTabText(int index, const QString& text) {
    if (index < 0 || index >= count())
        return;
    m_texts[index] = text;
    relayout();
}

QWidget* TabRows::widget(int index) const {
    return m_stack->widget(index);
}

QWidget* TabRows::currentWidget() const {
    return m_stack->currentWidget();
}

int TabRows::currentIndex() const {
    return m_stack->currentIndex();
}

void TabRows::setCurrentIndex(int index) {
    if (index >= 0 && index < count())
        m_stack->setCurrentIndex(index);
}

void TabRows::setHeaderFont(const QFont& font) {
    m_headerFont = font;
    relayout();
}

void TabRows::setPageGradient(std::optional<std::pair<QColor, QColor>> gradient) {
    m_gradient = std::move(gradient);
    update();
}

QRect TabRows::tabRect(int index) const {
    return index >= 0 && index < m_rects.size() ? m_rects[index] : QRect();
}

int TabRows::tabAt(QPoint point) const {
    for (int i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(point))
            return i;
    return -1;
}

int TabRows::rowHeight() const {
    return QFontMetrics(m_headerFont).height() + 8;
}

QRect TabRows::pageRect() const {
    const int top = m_rowCount * rowHeight() + kRaise;
    return QRect(0, top, width(), std::max(0, height() - top));
}

// Fills the rows in order, spreads each row over the whole width and puts the current tab's row last.
void TabRows::relayout() {
    const QFontMetrics metrics(m_headerFont);
    const int room = std::max(1, width());
    QList<QList<int>> rows{{}};
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = metrics.horizontalAdvance(m_texts[i]) + 2 * kTextPadding;
        if (!rows.back().isEmpty() && used + w > room) {
            rows.append(QList<int>{});
            used = 0;
        }
        rows.back().append(i);
        used += w;
    }
    m_rowCount = int(rows.size());
    int currentRow = 0;
    for (int r = 0; r < m_rowCount; ++r)
        if (rows[r].contains(currentIndex()))
            currentRow = r;

    m_rects = QList<QRect>(count());
    const int h = rowHeight();
    for (int r = 0; r < m_rowCount; ++r) {
        const int shown = (r + m_rowCount - 1 - currentRow) % m_rowCount;
        int natural = 0;
        for (const int i : rows[r])
            natural += metrics.horizontalAdvance(m_texts[i]) + 2 * kTextPadding;
        // The last row keeps its natural widths when it does not reach across; the others fill the width.
        const bool spread = rows[r].size() > 1 || natural > room;
        double x = 0;
        for (const int i : rows[r]) {
            const int w = metrics.horizontalAdvance(m_texts[i]) + 2 * kTextPadding;
            const double share = spread ? double(w) * room / natural : w;
            m_rects[i] = QRect(int(x + 0.5), kRaise + shown * h, int(x + share + 0.5) - int(x + 0.5), h);
            x += share;
        }
    }
    m_stack->setGeometry(pageRect().adjusted(kFrame + 2, kFrame + 2, -kFrame - 2, -kFrame - 2));
    update();
}

void TabRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void TabRows::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
}

void TabRows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& pal = palette();
    const QColor line = pal.color(QPalette::Dark);
    const QRect page = pageRect();
    const QColor pageTop = m_gradient ? m_gradient->first : pal.color(QPalette::Window).lighter(104);

    // The pages' ground and frame.
    if (m_gradient) {
        QLinearGradient g(page.topLeft(), page.bottomLeft());
        g.setColorAt(0, m_gradient->first);
        g.setColorAt(1, m_gradient->second);
        p.fillRect(page, g);
    } else {
        p.fillRect(page, pageTop);
    }
    p.setPen(QPen(line, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(page).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setPen(QPen(pal.color(QPalette::Light), 1));
    p.drawLine(QPointF(page.left() + 1.5, page.top() + 1.5), QPointF(page.right() - 1.5, page.top() + 1.5));

    p.setFont(m_headerFont);
    const int current = currentIndex();
    for (int i = 0; i < count(); ++i) {
        QRectF r = m_rects[i];
        const bool isCurrent = i == current;
        if (isCurrent)
            r.adjust(0, -kRaise, 0, 1); // over the frame's top line, into the page
        QPainterPath shape;
        const double radius = 4;
        shape.moveTo(r.left() + 0.5, r.bottom() + 0.5);
        shape.lineTo(r.left() + 0.5, r.top() + radius);
        shape.quadTo(r.left() + 0.5, r.top() + 0.5, r.left() + radius, r.top() + 0.5);
        shape.lineTo(r.right() - radius + 1, r.top() + 0.5);
        shape.quadTo(r.right() + 0.5, r.top() + 0.5, r.right() + 0.5, r.top() + radius);
        shape.lineTo(r.right() + 0.5, r.bottom() + 0.5);
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        if (isCurrent) {
            g.setColorAt(0, pageTop.lighter(106));
            g.setColorAt(1, pageTop);
        } else {
            const QColor base = pal.color(QPalette::Button);
            g.setColorAt(0, (i == m_hover ? base.lighter(112) : base.lighter(103)));
            g.setColorAt(1, (i == m_hover ? base : base.darker(108)));
        }
        p.fillPath(shape, g);
        p.setPen(QPen(line, 1));
        p.drawPath(shape);
        p.setPen(pal.color(isCurrent ? QPalette::WindowText : QPalette::ButtonText));
        p.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextSingleLine, m_texts[i]);
        if (isCurrent && hasFocus()) {
            p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
            p.drawRect(r.adjusted(4, 4, -5, -5));
        }
    }
}

void TabRows::mousePressEvent(QMouseEvent* event) {
    const int index = tabAt(event->position().toPoint());
    if (index >= 0 && event->button() == Qt::LeftButton)
        setCurrentIndex(index);
    QWidget::mousePressEvent(event);
}

void TabRows::mouseMoveEvent(QMouseEvent* event) {
    const int hover = tabAt(event->position().toPoint());
    if (hover != m_hover) {
        m_hover = hover;
        update();
    }
    QWidget::mouseMoveEvent(event);
}

void TabRows::leaveEvent(QEvent* event) {
    m_hover = -1;
    update();
    QWidget::leaveEvent(event);
}

void TabRows::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left && currentIndex() > 0)
        setCurrentIndex(currentIndex() - 1);
    else if (event->key() == Qt::Key_Right && currentIndex() + 1 < count())
        setCurrentIndex(currentIndex() + 1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace vexlar
