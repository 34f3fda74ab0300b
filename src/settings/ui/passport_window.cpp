#include "passport_window.h"

#include "flags/flags.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "settings/options.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

namespace vexlar {

namespace {

constexpr int kLampSize = 24;
constexpr int kSexPictureSize = 32;
constexpr int kFieldWidth = 200;

QChar sexOfEntry(int entry) {
    return entry == 1 ? u'W' : u'M';
}

} // namespace

QImage sexPicture(QChar sex, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    const bool man = sex == u'M';
    const QColor skin(246, 204, 164);
    const QColor hair = man ? QColor(92, 58, 30) : QColor(196, 120, 40);
    const QColor clothes = man ? QColor(40, 90, 190) : QColor(212, 40, 90);
    const QPen edge(QColor(60, 40, 30), 0.5);
    if (!man) {
        // Long hair falls behind the head to the shoulders.
        QPainterPath back;
        back.addRoundedRect(QRectF(3.6, 2.2, 8.8, 10.2), 4, 4);
        p.fillPath(back, hair);
    }
    // Shoulders.
    QPainterPath body;
    body.moveTo(1.5, 16);
    body.cubicTo(1.5, 11.5, 4.5, 10.5, 8, 10.5);
    body.cubicTo(11.5, 10.5, 14.5, 11.5, 14.5, 16);
    body.closeSubpath();
    p.setPen(edge);
    p.setBrush(clothes);
    p.drawPath(body);
    if (man) {
        p.setBrush(Qt::white); // the collar
        p.drawPolygon(QPolygonF({QPointF(6.4, 10.7), QPointF(8, 12.6), QPointF(9.6, 10.7)}));
    }
    // Head.
    p.setBrush(skin);
    p.drawEllipse(QRectF(4.8, 2.6, 6.4, 7.4));
    // Hair over the head.
    QPainterPath top;
    if (man) {
        top.moveTo(4.7, 5.8);
        top.cubicTo(4.4, 1.6, 11.6, 1.6, 11.3, 5.8);
        top.cubicTo(10.2, 4.3, 7.0, 4.0, 4.7, 5.8);
    } else {
        top.moveTo(4.5, 7.0);
        top.cubicTo(3.8, 0.8, 12.2, 0.8, 11.5, 7.0);
        top.cubicTo(10.8, 4.2, 8.4, 3.6, 6.6, 4.4);
        top.cubicTo(5.6, 4.9, 5.0, 5.8, 4.5, 7.0);
    }
    p.setBrush(hair);
    p.drawPath(top);
    // Eyes and a smile.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(6.9, 6.4), 0.45, 0.5);
    p.drawEllipse(QPointF(9.1, 6.4), 0.45, 0.5);
    p.setPen(QPen(QColor(170, 60, 50), 0.45));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6.9, 6.9, 2.2, 1.6), 200 * 16, 140 * 16);
    p.end();
    return image;
}

void DrawSex(QChar sex, QPainter& painter, QPoint at) {
    painter.drawImage(at, sexPicture(sex, 16));
}

QImage flagPicture(QStringView code) {
    const auto parsed = CountryCode::parse(code);
    return parsed ? flags::countryFlag(*parsed) : flags::countryFlag(0, 0);
}

void DrawFlag(QStringView code, QPainter& painter, QPoint at) {
    painter.drawImage(at, flagPicture(code));
}

QImage lampImage(FieldCheck check, int size) {
    QColor colour;
    switch (check) {
    case FieldCheck::Invalid:
        colour = QColor(220, 30, 30);
        break;
    case FieldCheck::PartlyValid:
        colour = QColor(240, 200, 20);
        break;
    case FieldCheck::Valid:
        colour = QColor(40, 190, 50);
        break;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ball(1.5, 1.5, size - 3.0, size - 3.0);
    QRadialGradient light(ball.center() - QPointF(size * 0.15, size * 0.18), size * 0.55);
    light.setColorAt(0, colour.lighter(190));
    light.setColorAt(0.45, colour);
    light.setColorAt(1, colour.darker(170));
    p.setPen(QPen(QColor(70, 70, 70), 1.0));
    p.setBrush(light);
    p.drawEllipse(ball);
    p.end();
    return image;
}

TFormServerInfo::TFormServerInfo(Options& options, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_options(options) {
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 12);
    column->setSpacing(12);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    column->addLayout(grid);

    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto lamp = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFixedSize(kLampSize, kLampSize);
        return l;
    };
    m_nickLabel = label("Label1");
    m_continentLabel = label("Label2");
    m_countryLabel = label("Label3");
    m_cityLabel = label("Label4");
    m_sexLabel = label("Label5");
    m_nickLamp = lamp("ImageLamp1");
    m_cityLamp = lamp("ImageLamp2");

    m_nick = new QLineEdit(this);
    m_nick->setObjectName(QStringLiteral("Edit1"));
    m_nick->setMaxLength(kPassportNickMaxLength);
    m_nick->setFixedWidth(kFieldWidth);
    m_city = new QLineEdit(this);
    m_city->setObjectName(QStringLiteral("Edit2"));
    m_city->setMaxLength(kPassportCityMaxLength);
    m_city->setFixedWidth(kFieldWidth);
    m_continent = new QComboBox(this);
    m_continent->setObjectName(QStringLiteral("ComboBox1"));
    m_continent->setFixedWidth(kFieldWidth);
    m_country = new QComboBox(this);
    m_country->setObjectName(QStringLiteral("ComboBox2"));
    m_country->setFixedWidth(kFieldWidth);
    m_country->setIconSize(flags::kSmallFlagSize);
    m_country->setMaxVisibleItems(16);
    m_sex = new QComboBox(this);
    m_sex->setObjectName(QStringLiteral("ComboBox3"));
    m_sex->setFixedWidth(kFieldWidth);
    m_sex->setIconSize(QSize(16, 16));
    m_sexPicture = new QLabel(this);
    m_sexPicture->setFixedSize(kSexPictureSize, kSexPictureSize);

    m_nickLabel->setBuddy(m_nick);
    m_cityLabel->setBuddy(m_city);
    m_continentLabel->setBuddy(m_continent);
    m_countryLabel->setBuddy(m_country);
    m_sexLabel->setBuddy(m_sex);

    grid->addWidget(m_nickLabel, 0, 0);
    grid->addWidget(m_nick, 0, 1);
    grid->addWidget(m_nickLamp, 0, 2, Qt::AlignCenter);
    grid->addWidget(m_continentLabel, 1, 0);
    grid->addWidget(m_continent, 1, 1);
    grid->addWidget(m_countryLabel, 2, 0);
    grid->addWidget(m_country, 2, 1);
    grid->addWidget(m_cityLabel, 3, 0);
    grid->addWidget(m_city, 3, 1);
    grid->addWidget(m_cityLamp, 3, 2, Qt::AlignCenter);
    grid->addWidget(m_sexLabel, 4, 0);
    grid->addWidget(m_sex, 4, 1);
    grid->addWidget(m_sexPicture, 4, 2, Qt::AlignCenter);
    grid->setColumnMinimumWidth(2, kSexPictureSize);

    m_ok = dialogButton(QStringLiteral("Ok"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setDefault(true);
    column->addWidget(m_ok, 0, Qt::AlignCenter);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    // The settings' values; a code outside the table shows Russia, the passport's default.
    const CountryCode code = CountryCode::parse(m_options.countryCode).value_or(CountryCode::defaultCode());
    m_filling = true;
    for (int c = 1; c <= kContinentCount; ++c)
        m_continent->addItem(QString());
    for (const QChar sex : {u'M', u'W'})
        m_sex->addItem(QIcon(QPixmap::fromImage(sexPicture(sex, 16))), QString());
    m_continent->setCurrentIndex(code.continent() - 1);
    fillCountries(code.continent());
    m_country->setCurrentIndex(code.index());
    m_sex->setCurrentIndex(m_options.gender == u'W' ? 1 : 0);
    m_sexPicture->setPixmap(
        QPixmap::fromImage(sexPicture(sexOfEntry(m_sex->currentIndex()), kSexPictureSize)));
    m_nick->setText(m_options.nickname);
    m_city->setText(m_options.city);
    m_filling = false;

    connect(m_continent, &QComboBox::currentIndexChanged, this, &TFormServerInfo::continentChosen);
    connect(m_country, &QComboBox::currentIndexChanged, this, &TFormServerInfo::countryChosen);
    connect(m_sex, &QComboBox::currentIndexChanged, this, &TFormServerInfo::sexChosen);
    connect(m_nick, &QLineEdit::textChanged, this, &TFormServerInfo::fieldsEdited);
    connect(m_city, &QLineEdit::textChanged, this, &TFormServerInfo::fieldsEdited);
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            &TFormServerInfo::relabel);
    relabel();
    fieldsEdited();
    m_nick->setFocus();
    SideWindowDecor::dress(this, {QStringLiteral("Pass"), {}, -1});
}

void TFormServerInfo::relabel() {
    setWindowTitle(Phrase(phrase_row::myPassport));
    m_nickLabel->setText(Phrase(phrase_row::nick));
    m_continentLabel->setText(Phrase(phrase_row::continent));
    m_countryLabel->setText(Phrase(phrase_row::country));
    m_cityLabel->setText(Phrase(phrase_row::city));
    m_sexLabel->setText(Phrase(phrase_row::sex));
    for (int c = 0; c < kContinentCount; ++c)
        m_continent->setItemText(c, Phrase(phrase_row::europe + c));
    m_sex->setItemText(0, Phrase(phrase_row::man));
    m_sex->setItemText(1, Phrase(phrase_row::woman));
    adjustSize(); // another language's labels may be longer
}

void fillCountryList(QComboBox& list, int continent) {
    list.clear();
    for (int index = 0; index <= continentInfo(continent).countries; ++index)
        list.addItem(QIcon(QPixmap::fromImage(flags::countryFlag(continent, index))),
                     CountryNames(continent, index).english);
}

void TFormServerInfo::fillCountries(int continent) {
    const bool filling = m_filling;
    m_filling = true;
    fillCountryList(*m_country, continent);
    m_filling = filling;
}

void TFormServerInfo::continentChosen(int entry) {
    if (m_filling || entry < 0)
        return;
    const int continent = entry + 1;
    m_options.countryCode = CountryCode::of(continent, 0)->toString();
    fillCountries(continent);
    m_filling = true;
    m_country->setCurrentIndex(0);
    m_filling = false;
}

void TFormServerInfo::countryChosen(int entry) {
    if (m_filling || entry < 0)
        return;
    if (const auto code = CountryCode::of(m_continent->currentIndex() + 1, entry))
        m_options.countryCode = code->toString();
}

void TFormServerInfo::sexChosen(int entry) {
    m_sexPicture->setPixmap(QPixmap::fromImage(sexPicture(sexOfEntry(entry), kSexPictureSize)));
    if (!m_filling && entry >= 0)
        m_options.gender = sexOfEntry(entry);
}

void TFormServerInfo::fieldsEdited() {
    m_nickCheck = checkPassportField(m_nick->text(), kPassportNickMaxLength);
    m_cityCheck = checkPassportField(m_city->text(), kPassportCityMaxLength);
    m_nickLamp->setPixmap(QPixmap::fromImage(lampImage(m_nickCheck, kLampSize)));
    m_cityLamp->setPixmap(QPixmap::fromImage(lampImage(m_cityCheck, kLampSize)));
    m_nickLamp->setToolTip(lampPicture(m_nickCheck).toString());
    m_cityLamp->setToolTip(lampPicture(m_cityCheck).toString());
    const bool acceptable = fieldsAcceptable();
    if (acceptable && !m_filling) {
        m_options.nickname = m_nick->text();
        m_options.city = m_city->text();
    }
    m_ok->setEnabled(acceptable);
}

bool TFormServerInfo::fieldsAcceptable() const {
    return m_nickCheck != FieldCheck::Invalid && m_cityCheck != FieldCheck::Invalid;
}

bool TFormServerInfo::focusInvalidField() {
    if (m_nickCheck == FieldCheck::Invalid) {
        m_nick->setFocus();
        return true;
    }
    if (m_cityCheck == FieldCheck::Invalid) {
        m_city->setFocus();
        return true;
    }
    return false;
}

void TFormServerInfo::done(int result) {
    if (focusInvalidField())
        return;
    QDialog::done(result);
}

void TFormServerInfo::closeEvent(QCloseEvent* event) {
    if (focusInvalidField()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace vexlar
