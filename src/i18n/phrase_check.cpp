// Build step: reads phrases.tsv as the program will and fails the build at its first malformed line, with the
// file and line in the compiler's message form.
#include "phrase_file.h"
#include "phrases.h"

#include <QFile>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PHRASES.tsv\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    QFile input(QString::fromLocal8Bit(path));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: error: %s\n", path, qPrintable(input.errorString()));
        return 1;
    }
    const vexlar::PhraseFile file = vexlar::parsePhraseFile(input.readAll());
    if (!file.ok()) {
        std::fprintf(stderr, "%s:%d: error: %s\n", path, file.errorLine, qPrintable(file.error));
        return 1;
    }
    if (int(file.rows.size()) < vexlar::kPhraseRowCount) {
        std::fprintf(stderr, "%s: error: the table stops after row %d; rows 0 to %d must all be listed\n",
                     path, int(file.rows.size()) - 1, vexlar::kPhraseRowCount - 1);
        return 1;
    }
    return 0;
}
