#pragma once
// Tiny packs for the tests, written with the real resource compiler (rcc --binary) in a temporary folder:
// a PackFixture collects resources by kind and name and writes the pack file into any folder.
//
// The pictures encode where they come from, so a test can tell which pack, which folder and which picture
// the loader returned: every face, sign and back is one flat colour (fixtureColour), stored the way the
// builder stores it (faces masked).

#include "presentation/packs/pack_names.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace vexlar::test {

class PackFixture {
public:
    explicit PackFixture(QString packFileName);
    explicit PackFixture(packs::Pack pack);

    QString fileName() const { return m_fileName; }

    void add(packs::ResourceKind kind, const QString& name, const QByteArray& bytes);
    void addPng(const QString& name, const QImage& image);
    void addJpeg(const QString& name, const QImage& image);
    void remove(packs::ResourceKind kind, const QString& name);

    // Writes <folder>/<file name>. An empty text on success, else what went wrong.
    QString writeTo(const QString& folder) const;

private:
    struct Entry {
        packs::ResourceKind kind;
        QString name;
        QByteArray bytes;
    };
    QString m_fileName;
    QList<Entry> m_entries;
};

// A flat colour that tells pictures apart: a hash of the parts, always opaque.
QRgb fixtureColour(int a, int b = 0, int c = 0);
QImage flatPicture(QSize size, QRgb colour);

// The faces (both sizes, masked as packs store them) and both sizes of suit signs of `deck`. Face i of
// size large has colour fixtureColour(deck, i, large); small signs are transparent in their top-left
// quarter, so the loader's colour key shows there.
void addDeck(PackFixture& pack, int deck);
QRgb faceColour(int deck, int faceIndex, bool large);
QRgb signColour(int deck, int suit, bool large);

// Every back of `backSet` in all three sizes (small, "B", "U"); colour fixtureColour(100 + set, index, size).
void addBacks(PackFixture& pack, int backSet);
QRgb backColour(int backSet, int index, packs::BackSize size);

// A looping GIF of two 1 x 1 frames (white, then black), a tenth of a second each.
QByteArray loopingGif();

// The window-graphics pictures of one side window: its form background "GForm" + tag (JPEG, 200 x 150), an
// icon strip of `iconFrames` 48 x 48 frames, its ribbon (`ribbon`, or "GForm" + tag + "L") and its English
// title, each a flat colour.
void addWindowPictures(PackFixture& pack, const QString& tag, int iconFrames = 10,
                       const QString& ribbon = {});

} // namespace vexlar::test
