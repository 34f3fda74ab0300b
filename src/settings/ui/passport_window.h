#pragma once
// The passport window TFormServerInfo ("My Passport"): the name, country, city and sex under which the
// player's results appear in the world tables.
//
// It edits the passport fields of the settings in memory (nickname, country code, city, gender) as the
// player changes them; nothing is written to disk here.
//  - The continent list refills the country list (each country with its flag and English name) and makes
//    the code "d-000"; choosing a country puts its index into the code.
//  - The nick and the city are checked on every change (checkPassportField): a lamp beside each shows red,
//    yellow (Cyrillic letters) or green. While both are at least yellow the nick and the city are stored and
//    Ok is enabled.
//  - The window refuses to close, by Ok, Escape or its frame, while a field is red; the focus goes to the
//    nick when the nick is red, else to the city.

#include "i18n/countries.h"

#include <QDialog>
#include <QImage>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vexlar {

struct Options;
class TQivCardsButton;

// The sex pictures ("FaceMan16", "FaceWoman16" at 16 pixels): a man for 'M', a woman for anything else,
// drawn at `size` x `size`.
QImage sexPicture(QChar sex, int size = 16);
void DrawSex(QChar sex, QPainter& painter, QPoint at);
// The flag of a code "d-iii" (the unknown country's for a code outside the table), as a picture or at `at`.
QImage flagPicture(QStringView code);
// Fills a country list with the countries of a continent, each with its flag and English name, the unknown
// country first.
void fillCountryList(QComboBox& list, int continent);
void DrawFlag(QStringView code, QPainter& painter, QPoint at);
// The lamp of a field check ("LampR24", "LampY24", "LampG24"), `size` x `size`.
QImage lampImage(FieldCheck check, int size = 24);

class TFormServerInfo : public QDialog {
    Q_OBJECT

public:
    explicit TFormServerInfo(Options& options, QWidget* parent = nullptr);

    QLineEdit* nickField() const { return m_nick; }
    QLineEdit* cityField() const { return m_city; }
    QComboBox* continentList() const { return m_continent; }
    QComboBox* countryList() const { return m_country; }
    QComboBox* sexList() const { return m_sex; }
    TQivCardsButton* okButton() const { return m_ok; }
    FieldCheck nickCheck() const { return m_nickCheck; }
    FieldCheck cityCheck() const { return m_cityCheck; }
    // Both fields at least partly valid: the window may close.
    bool fieldsAcceptable() const;

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void relabel();
    void fillCountries(int continent);
    void continentChosen(int entry);
    void countryChosen(int entry);
    void sexChosen(int entry);
    void fieldsEdited();
    // Gives the focus to the first invalid field; true when one was found.
    bool focusInvalidField();

    Options& m_options;
    QLabel* m_nickLabel = nullptr;
    QLabel* m_continentLabel = nullptr;
    QLabel* m_countryLabel = nullptr;
    QLabel* m_cityLabel = nullptr;
    QLabel* m_sexLabel = nullptr;
    QLabel* m_nickLamp = nullptr;
    QLabel* m_cityLamp = nullptr;
    QLabel* m_sexPicture = nullptr;
    QLabel* m_flag = nullptr;
    QLineEdit* m_nick = nullptr;
    QLineEdit* m_city = nullptr;
    QComboBox* m_continent = nullptr;
    QComboBox* m_country = nullptr;
    QComboBox* m_sex = nullptr;
    TQivCardsButton* m_ok = nullptr;
    FieldCheck m_nickCheck = FieldCheck::Invalid;
    FieldCheck m_cityCheck = FieldCheck::Invalid;
    bool m_filling = false;
};

} // namespace vexlar
