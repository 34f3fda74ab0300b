#include "dialog_buttons.h"

#include <QBoxLayout>
#include <QDialog>

namespace vexlar {

namespace {
constexpr int kMinimumWidth = 90;
}

TQivCardsButton* dialogButton(const QString& text, QWidget* parent) {
    auto* button = new TQivCardsButton(text, parent);
    button->setColorSB(TQivCardsButton::DNavy);
    button->setCaptionColour(Qt::white);
    button->setHoverColour(Qt::yellow);
    button->setGrayDis(true);
    button->setMinimumWidth(kMinimumWidth);
    return button;
}

TQivCardsButton* addOkButton(QDialog* dialog, QBoxLayout* layout) {
    auto* ok = dialogButton(QStringLiteral("Ok"), dialog);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    return ok;
}

} // namespace vexlar
