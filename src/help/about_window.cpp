#include "about_window.h"

#include "i18n/languages.h"
#include "i18n/phrase_rows.h"
#include "i18n/phrases.h"
#include "presentation/dialog_buttons.h"
#include "presentation/side_window.h"
#include "presentation/splash.h"

#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace vexlar {

QString TFormAbout::creditsHtml() {
    return QStringLiteral(
               "<p><b>%1</b> %2</p>"
               "<p>Copyright the Vexlar-Quartet developers. This program is free software: you can "
               "redistribute it and/or modify it under the terms of the GNU General Public License, "
               "version 3 or (at your option) any later version (GPL-3.0-or-later). It comes with "
               "ABSOLUTELY NO WARRANTY.</p>"
               "<h3>Pictures</h3><ul>"
               "<li>The cards of the program's own deck, its backs and suit signs, and the menu's emblem, "
               "side pictures and animations made from them: the \"Standard\" SVG card set of KDE "
               "(package kdegames-card-data-kf5), GPL-2.0-or-later; copyright 1997 John Fitzgibbon, "
               "1997 Jochen Tuchbreiter, 1998 Markus F.X.J. Oberhumer, 2004 Gunter Gerhardt, "
               "2006-2007 Mauricio Piacentini, 2007 Dmitry Suzdalev, 2007 Matt Williams, "
               "2009 Luciano Montanaro, 2009 Parker Coates, 2012 Viranch Mehta.</li>"
               "<li>The plates, frames, arrows, pointers, cloth, clock, cursors and titles, and in the "
               "picture packs the backgrounds, the window graphics, the calendar and most backs and court "
               "pictures: drawn for this program, GPL-3.0-or-later.</li>"
               "<li>The other decks and backs of the packs come from the SVG card decks of KDE (package "
               "kdegames-card-data-kf5): GPL-2.0-or-later (copyright 1996-2013 The K Desktop Environment "
               "project, and the authors above), \"Tigullio International\" LGPL-2.0-or-later (2004-2012 "
               "Luciano Montanaro, David Faure, Nicolas Roffet, Pino Toscano, Stefan Majewsky), "
               "\"Penguins\" GPL-3.0-or-later (1998 DJ Delorie, Markus F.X.J. Oberhumer, 2009 Matthew "
               "Woehlke). Original Tux artwork created by Larry Ewing, Simon Budig and Anja Gerwinski.</li>"
               "<li>The small country flags: the famfamfam flag icons by Mark James (package "
               "famfamfam-flag-png), public domain; the large language flags and the few missing ones are "
               "drawn by the program.</li></ul>"
               "<h3>Sounds and music</h3><ul>"
               "<li>The sound effects and the waltz: made for this program, GPL-3.0-or-later; the waltz is "
               "played with the TimGM6mb soundfont, copyright 2004 Tim Brechbill and 2010 David Bolton "
               "(package timgm6mb-soundfont), GPL-2.0.</li>"
               "<li>The spoken card names: espeak-ng (package espeak-ng), GPL-3.0-or-later.</li></ul>"
               "<h3>Fonts</h3><ul>"
               "<li>Comic Neue (package fonts-comic-neue), SIL Open Font License 1.1; Liberation fonts "
               "(package fonts-liberation), SIL Open Font License 1.1.</li></ul>"
               "<p>Built with Qt %3 (LGPL-3.0).</p>")
        .arg(languageEntry(Language()).productTitle.toString().toHtmlEscaped(),
             QString::fromLatin1(kVersionText), QString::fromLatin1(qVersion()));
}

TFormAbout::TFormAbout(QWidget* parent)
    : QDialog(parent) {
    setModal(true);
    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont big = m_title->font();
    big.setPixelSize(22);
    big.setBold(true);
    m_title->setFont(big);
    m_credits = new QTextBrowser(this);
    m_credits->setObjectName(QStringLiteral("Credits"));
    m_credits->setOpenExternalLinks(false);
    m_credits->setMinimumSize(460, 280);

    auto* column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addWidget(m_credits, 1);
    addOkButton(this, column);

    relabel();
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this, &TFormAbout::relabel);
    SideWindowDecor::dress(this, {QStringLiteral("About"), {}, 2});
}

void TFormAbout::relabel() {
    setWindowTitle(Phrase(phrase_row::about));
    m_title->setText(languageEntry(Language()).productTitle.toString() + QLatin1String("  ") +
                     QString::fromLatin1(kVersionText));
    m_credits->setHtml(creditsHtml());
}

} // namespace vexlar
