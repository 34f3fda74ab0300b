#include "net/club/ui/details_window.h"

#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "net/club/club_account.h"
#include "net/club/ui/club_pictures.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "presentation/skinned_button.h"

#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vexlar::club {

namespace {

// The photo the service takes: at most 1 MiB.
constexpr qint64 kMaxPhotoFile = service::ServiceClient::kMaxPhotoBody;
constexpr int kContactMaxLength = 100;

// The card's fields in their order, with their labels.
struct DetailField {
    const char* name; // the field's control
    int phraseRow;
    QString service::TInfo14::*field;
};
const std::array<DetailField, 14> kDetailFields{{
    {"EditName1", phrase_row::firstName, &service::TInfo14::Name1},
    {"EditName2", phrase_row::lastName, &service::TInfo14::Name2},
    {"EditAbout", phrase_row::aboutMe, &service::TInfo14::About},
    {"EditTelephone", phrase_row::telephone, &service::TInfo14::Telephone},
    {"EditEMail", phrase_row::eMail, &service::TInfo14::EMailO},
    {"EditSkype", phrase_row::skype, &service::TInfo14::Skype},
    {"EditWebSite", phrase_row::webSite, &service::TInfo14::WebSite},
    {"EditOK", phrase_row::odnoklassniki, &service::TInfo14::OK},
    {"EditVK", phrase_row::vkontakte, &service::TInfo14::VK},
    {"EditTelegram", phrase_row::telegram, &service::TInfo14::Telegram},
    {"EditFaceBook", phrase_row::facebook, &service::TInfo14::FaceBook},
    {"EditTwitter", phrase_row::twitter, &service::TInfo14::Twitter},
    {"EditInstagramm", phrase_row::instagram, &service::TInfo14::Instagramm},
    {"EditYouTube", phrase_row::youtube, &service::TInfo14::YouTube},
}};

} // namespace

TFAcc2::TFAcc2(ClubAccount& account, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_account(account) {
    setObjectName(QStringLiteral("FAcc2"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    column->addLayout(row);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    row->addLayout(grid);
    for (int f = 0; f < int(kDetailFields.size()); ++f) {
        auto* icon = new QLabel(this);
        icon->setPixmap(QPixmap::fromImage(contactIcon(f)));
        auto* label = new QLabel(this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(kDetailFields[std::size_t(f)].name));
        edit->setMaxLength(kContactMaxLength);
        edit->setMinimumWidth(240);
        label->setBuddy(edit);
        m_labels << label;
        m_fields << edit;
        grid->addWidget(icon, f, 0);
        grid->addWidget(label, f, 1);
        grid->addWidget(edit, f, 2);
    }
    auto* photoColumn = new QVBoxLayout;
    m_photo = new QLabel(this);
    m_photo->setFixedSize(kFrameSize, kFrameSize);
    photoColumn->addWidget(m_photo);
    m_upload = dialogButton(QString(), this);
    m_upload->setObjectName(QStringLiteral("ButtonOKF"));
    photoColumn->addWidget(m_upload, 0, Qt::AlignCenter);
    photoColumn->addStretch(1);
    row->addLayout(photoColumn);
    m_save = dialogButton(QString(), this);
    m_save->setObjectName(QStringLiteral("ButtonOkI"));
    column->addWidget(m_save, 0, Qt::AlignCenter);

    connect(m_save, &QPushButton::clicked, this, [this] {
        service::TInfo14 info;
        for (int f = 0; f < m_fields.size(); ++f)
            info.*kDetailFields[std::size_t(f)].field = m_fields[f]->text();
        m_account.saveContactInfo(info);
    });
    connect(m_upload, &QPushButton::clicked, this, [this] {
        auto* dialog = new QFileDialog(this, Phrase(phrase_row::uploadPhoto), QString(),
                                       QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG)"));
        dialog->setObjectName(QStringLiteral("OpenPictureDialog1"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        connect(dialog, &QFileDialog::fileSelected, this,
                [this](const QString& path) { uploadPhotoFile(path); });
        dialog->open();
    });
    connect(&m_account, &ClubAccount::changed, this, &TFAcc2::showAccount);
    connect(&m_account, &ClubAccount::busyChanged, this, [this](bool busy) {
        m_save->setEnabled(!busy);
        m_upload->setEnabled(!busy && m_upload->property("uploaded").toBool() == false);
    });
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFAcc2::relabel);
    relabel();
    showAccount();
    SideWindowDecor::dress(this, {QStringLiteral("Acc1"), {}, -1});
}

void TFAcc2::relabel() {
    setWindowTitle(Phrase(phrase_row::myDetails));
    for (int f = 0; f < m_labels.size(); ++f)
        m_labels[f]->setText(Phrase(kDetailFields[std::size_t(f)].phraseRow));
    m_save->setText(Phrase(phrase_row::saveDetails));
    m_upload->setText(Phrase(phrase_row::uploadPhoto));
}

void TFAcc2::showAccount() {
    const service::TInfo14& info = m_account.ownInfo();
    for (int f = 0; f < m_fields.size(); ++f)
        m_fields[f]->setText(info.*kDetailFields[std::size_t(f)].field);
    m_photo->setPixmap(QPixmap::fromImage(framedPhoto(m_account.ownPhoto(), m_account.user().Sex)));
}

bool TFAcc2::uploadPhotoFile(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMaxPhotoFile)
        bytes = file.read(kMaxPhotoFile + 1);
    QImage picture;
    if (bytes.isEmpty() || bytes.size() > kMaxPhotoFile || !picture.loadFromData(bytes, "JPG")) {
        emit messageWanted(Phrase(phrase_row::notJpeg));
        return false;
    }
    m_account.uploadPhoto(bytes, [this](bool stored) {
        if (!stored)
            return;
        // One photo per visit: the button rests until the window opens again.
        m_upload->setProperty("uploaded", true);
        m_upload->setEnabled(false);
    });
    return true;
}

} // namespace vexlar::club
