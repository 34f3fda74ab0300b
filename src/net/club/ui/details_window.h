#pragma once
// TFAcc2, the own account's details: the fourteen fields of the contact card, saved together and read back
// as the service stored them, and the photo, uploaded from a JPEG file the player chooses. A file that does
// not load as a JPEG picture is refused before anything is sent.

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;

namespace vexlar {

class TQivCardsButton;

namespace club {

class ClubAccount;

class TFAcc2 : public QDialog {
    Q_OBJECT
public:
    explicit TFAcc2(ClubAccount& account, QWidget* parent = nullptr);

    // Uploads the JPEG file at `path`: false, with the message why, when it is not one.
    bool uploadPhotoFile(const QString& path);
    QLineEdit* field(int index) const { return m_fields.value(index); }

signals:
    void messageWanted(const QString& text);

private:
    void relabel();
    void showAccount();

    ClubAccount& m_account;
    QList<QLabel*> m_labels;
    QList<QLineEdit*> m_fields;
    QLabel* m_photo = nullptr;
    TQivCardsButton *m_save = nullptr, *m_upload = nullptr;
};

} // namespace club
} // namespace vexlar
