/*
 * Builds small binary resource packs for the tests and fills them with pictures whose colours
 * identify them. A PackFixture keeps an ordered list of (kind, name, bytes) entries, in which add
 * replaces any entry with the same kind and name. writeTo dumps each entry into a temporary
 * folder, writes a resource list that places it at the path resourcePath gives, and runs the
 * resource compiler to produce the pack file. The free helpers add decks, backs and window
 * pictures. Each picture is one flat colour hashed from its identity, and faces are masked with
 * maskFaceForPack, so a loader's output can be checked pixel by pixel.
 */
#include "pack_fixture.h"

#include "presentation/artwork/artwork_names.h"
#include "presentation/gif/gif_writer.h"
#include "presentation/packs/pack_images.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

namespace vexlar::test {

using namespace vexlar::packs;

PackFixture::PackFixture(QString packFileName)
    : m_fileName(std::move(packFileName)) {}

// The file name comes from packFileName, so the pack lands under the name the loaders search for.
PackFixture::PackFixture(Pack pack)
    : m_fileName(packFileName(pack)) {}

void PackFixture::add(ResourceKind kind, const QString& name, const QByteArray& bytes) {
    // Removing first leaves at most one entry per kind and name, so a later add overrides an
    // earlier one. The new entry moves to the end of the list.
    remove(kind, name);
    m_entries.append({kind, name, bytes});
}

namespace {
// JPEG is saved at quality 100 to keep the decoded colours close to the source, which the loading
// tests compare within a small tolerance. Other formats use Qt's default quality (-1).
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, qstrcmp(format, "JPEG") == 0 ? 100 : -1);
    return bytes;
}
} // namespace

void PackFixture::addPng(const QString& name, const QImage& image) {
    add(ResourceKind::Png, name, encoded(image, "PNG"));
}

void PackFixture::addJpeg(const QString& name, const QImage& image) {
    add(ResourceKind::Jpeg, name, encoded(image, "JPEG"));
}

void PackFixture::remove(ResourceKind kind, const QString& name) {
    // Drops every matching entry, and does nothing when there is none.
    m_entries.removeIf([&](const Entry& e) { return e.kind == kind && e.name == name; });
}

QString PackFixture::writeTo(const QString& folder) const {
    // The sources folder and everything in it are deleted when this function returns, so rcc must
    // have finished reading them before then, which the wait below ensures.
    QTemporaryDir sources;
    if (!sources.isValid())
        return QStringLiteral("no temporary folder");
    QString qrc;
    QXmlStreamWriter xml(&qrc);
    xml.writeStartElement(QStringLiteral("RCC"));
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        // Source files are named by their index (0, 1, 2, ...), so any resource name works. The
        // alias written below restores the real name inside the pack.
        const QString file = sources.filePath(QString::number(i));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(e.bytes) != e.bytes.size())
            return QStringLiteral("cannot write ") + file;
        // The prefix is the resource's folder, the alias its bare name.
        const QString path = resourcePath(m_fileName, e.kind, e.name);
        xml.writeStartElement(QStringLiteral("qresource"));
        // For a path a/b/c the prefix becomes a/b, and the alias supplies c.
        xml.writeAttribute(QStringLiteral("prefix"), path.left(path.lastIndexOf(QLatin1Char('/'))));
        xml.writeStartElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("alias"), e.name);
        // The absolute path of the temporary file, from which rcc reads the bytes.
        xml.writeCharacters(file);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    const QString qrcFile = sources.filePath(QStringLiteral("pack.qrc"));
    QFile list(qrcFile);
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc.toUtf8()) < 0)
        return QStringLiteral("cannot write the resource list");
    // Closing flushes the list to disk before rcc opens it.
    list.close();

    // The result is not checked; if the folder cannot be made, rcc fails and its error text is
    // returned.
    QDir().mkpath(folder);
    QProcess rcc;
    rcc.start(QStringLiteral(VEXLAR_RCC), {QStringLiteral("--binary"), QStringLiteral("--no-compress"),
                                           qrcFile, QStringLiteral("-o"), QDir(folder).filePath(m_fileName)});
    // Waits up to 30 seconds. A program that fails to start also ends here, because
    // waitForFinished returns false.
    if (!rcc.waitForFinished(30000) || rcc.exitStatus() != QProcess::NormalExit || rcc.exitCode() != 0)
        return QStringLiteral("rcc failed: ") + QString::fromLocal8Bit(rcc.readAllStandardError());
    return {};
}

// Folds the three parts into a 32-bit hash, one xor-and-multiply per part with each part offset by
// 7. It keeps the low 24 bits as the RGB value and forces alpha to 255. Equal inputs always give
// equal colours.
QRgb fixtureColour(int a, int b, int c) {
    quint32 h = 2166136261u;
    for (const int v : {a, b, c})
        h = (h ^ quint32(v + 7)) * 16777619u;
    return 0xff000000u | (h & 0x00ffffffu);
}

// ARGB32 keeps an alpha channel, so the face mask and the transparent corner of small signs have
// somewhere to live.
QImage flatPicture(QSize size, QRgb colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QRgb faceColour(int deck, int faceIndex, bool large) {
    return fixtureColour(deck, faceIndex, large ? 1 : 0);
}

QRgb signColour(int deck, int suit, bool large) {
    // The 50 offset keeps the inputs for suits 1..4 (51..54) away from the small face indices of
    // the same deck and size.
    return fixtureColour(deck, 50 + suit, large ? 1 : 0);
}

void addDeck(PackFixture& pack, int deck) {
    const bool wide = deckInfo(deck).wide;
    // Large faces are 146 x 198 for wide decks and 126 x 198 for narrow ones; small faces use
    // artwork::kSmallFaceSize.
    const QSize largeFace(wide ? 146 : 126, 198);
    for (int i = 1; i <= kFacesPerDeck; ++i) {
        pack.addPng(
            faceName(deck, i, false),
            maskFaceForPack(flatPicture(artwork::kSmallFaceSize, faceColour(deck, i, false)), false, wide));
        pack.addPng(faceName(deck, i, true),
                    maskFaceForPack(flatPicture(largeFace, faceColour(deck, i, true)), true, wide));
    }
    for (int suit = 1; suit <= 4; ++suit) {
        QImage small = flatPicture(artwork::kSmallSignSize, signColour(deck, suit, false));
        QPainter p(&small);
        // Source mode is needed here, because with the default SourceOver a transparent fill would
        // leave the pixels as they were.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(0, 0, 10, 10, Qt::transparent);
        // Painting is ended before the picture is encoded, so the cleared corner is in the stored
        // PNG.
        p.end();
        pack.addPng(suitSignName(deck, suit, false), small);
        pack.addPng(suitSignName(deck, suit, true),
                    flatPicture(artwork::kLargeSignSize, signColour(deck, suit, true)));
    }
}

QRgb backColour(int backSet, int index, BackSize size) {
    // The 100 offset in the first part keeps back colours apart from deck colours, and the size
    // goes into the third part. For example, back 3 of set 0 in LargeNarrow hashes (100, 3,
    // int(LargeNarrow)).
    return fixtureColour(100 + backSet, index, int(size));
}

void addBacks(PackFixture& pack, int backSet) {
    // Backs are stored unmasked, in sizes that match the small face and both large face widths
    // used in addDeck.
    for (int i = 1; i <= backSetInfo(backSet).backs; ++i) {
        pack.addPng(backName(i, backSet, BackSize::Small),
                    flatPicture(artwork::kSmallFaceSize, backColour(backSet, i, BackSize::Small)));
        pack.addPng(backName(i, backSet, BackSize::LargeWide),
                    flatPicture({146, 198}, backColour(backSet, i, BackSize::LargeWide)));
        pack.addPng(backName(i, backSet, BackSize::LargeNarrow),
                    flatPicture({126, 198}, backColour(backSet, i, BackSize::LargeNarrow)));
    }
}

QByteArray loopingGif() {
    QImage white(1, 1, QImage::Format_RGB32), black(1, 1, QImage::Format_RGB32);
    white.fill(Qt::white);
    black.fill(Qt::black);
    return gif::encodeAnimation({white, black}, 100, false);
}

void addWindowPictures(PackFixture& pack, const QString& tag, int iconFrames, const QString& ribbon) {
    pack.addJpeg(formBackgroundName(tag), flatPicture(QSize(200, 150), qRgb(60, 20, 90)));
    // The frames sit side by side, so 10 frames give a 480 x 48 strip. Frame k is filled with
    // fixtureColour(7, k), so a test can tell which frame it got.
    QImage strip(48 * iconFrames, 48, QImage::Format_ARGB32);
    for (int k = 0; k < iconFrames; ++k)
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                strip.setPixel(k * 48 + x, y, fixtureColour(7, k));
    pack.addPng(windowIconName(tag), strip);
    // An empty ribbon name falls back to titleStripName(tag).
    pack.addPng(ribbon.isEmpty() ? titleStripName(tag) : ribbon,
                flatPicture(QSize(300, 100), qRgb(200, 30, 40)));
    pack.addPng(titleOverlayName(tag, u"Eng"), flatPicture(QSize(300, 100), qRgb(240, 200, 80)));
}

} // namespace vexlar::test
