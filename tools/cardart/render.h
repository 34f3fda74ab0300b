#pragma once
// Rendering helpers shared by the parts of the card picture tool.

#include "presentation/artwork/picture_names.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QSvgRenderer>

namespace cardart {

// Saves pictures as PNG files into a folder and lists them in a resource file that compiles them under
// `prefix`, each under its bare name, the way the loaders ask for it.
class Writer {
public:
    Writer(QDir dir, QString resourceFile, QString prefix);

    bool save(const QString& name, const QImage& image);
    bool writeResourceList() const;

private:
    QDir m_dir;
    QString m_resourceFile;
    QString m_prefix;
    QStringList m_names;
};

// The deck's card element `id` drawn to fill an image of `size` (ARGB, transparent around the rounded
// corners).
QImage renderElement(QSvgRenderer& deck, const QString& id, QSize size);

// The small picture of a whole card: the 69 x 94 inside of its 71 x 96 rendering, on white and opaque. The
// card's own 1-pixel outline is dropped because the table draws the slot's frame there.
QImage smallInside(const QImage& card71x96);

// One of the seven backs, 1..7, as a whole card of `size`. Back 1 is the deck's own; the others are drawn
// here.
QImage paintBack(int index, QSvgRenderer& deck, QSize size);

// A picture of every file in `folder`, for looking the set over: on a green table, each picture under its
// name.
QImage contactSheet(const QString& folder);

// A soft copy of `image` (premultiplied): three box blurs of `radius` pixels across and down, which come
// close to a Gaussian. For shadows.
QImage blurred(const QImage& image, int radius);

// Words lettered in the style of the main menu's titles (see kLetterings), on a transparent picture.
QImage paintLettering(const QString& words, QSize size, vexlar::artwork::Lettering kind);

// A picture of kComposedPictures drawn from the card pictures in `cards` (the folder the card set was
// rendered into): a still picture, or the whole strip of an animation.
QImage paintComposed(const vexlar::artwork::ComposedSpec& spec, const QDir& cards);

// Renders every picture of picture_names.h into `out`, with the resource list vexlar_pictures.qrc: those of
// kPictures from their SVG sources in `svgFolder`, the lettered ones from their words, the composed ones
// from the card pictures in `cards`.
bool renderPictures(const QDir& svgFolder, const QDir& cards, const QDir& out);

// The pictures already in `folder` laid out on the table cloth as the table uses them, with sample values,
// names and numbers written over the plates, for looking the set over.
QImage picturePreview(const QString& folder);

// The main menu's pictures in `folder` laid out on the cloth at the smallest window size, the titles in
// all seven colours, a frame of each animation strip, and the cursors and pointers enlarged.
QImage menuPreview(const QString& folder);

} // namespace cardart
