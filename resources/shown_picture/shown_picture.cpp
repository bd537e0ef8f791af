// Decodes the part of the background picture that the main window shows (ui/main_window_controls.h)
// and writes it in the form that the program paints from without decoding: a header of four 32-bit
// words (the part's left, top, width and height in the picture), then its pixels row by row,
// each a 32-bit word 0xffRRGGBB. Every word is little-endian, the order of the machines the
// program is built for, so that the program can paint the words where they lie.
//
// Usage: quillmor-shown-picture PICTURE OUTPUT

#include "ui/main_window_controls.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTextStream>
#include <QtEndian>

#include <cstdint>

namespace {

void Write(QFile& file, std::uint32_t word) {
    const std::uint32_t little = qToLittleEndian(word);
    file.write(reinterpret_cast<const char*>(&little), sizeof little);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "usage: quillmor-shown-picture PICTURE OUTPUT\n";
        return 2;
    }
    // The client area, in the picture's pixels.
    const QRect part = QRect(QPoint(0, 0), quillmor::MainWindowControls::ClientArea)
                           .translated(-quillmor::MainWindowControls::Picture.place.topLeft());

    // The whole picture is decoded, then cut, so that the part has the pixels of the whole.
    const QImage picture = QImage(args.at(1)).convertToFormat(QImage::Format_RGB32);
    if (picture.isNull() || !picture.rect().contains(part)) {
        err << "cannot read the shown part of " << args.at(1) << '\n';
        return 1;
    }
    QFile output(args.at(2));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        err << "cannot write " << args.at(2) << '\n';
        return 1;
    }
    for (const int number : {part.left(), part.top(), part.width(), part.height()}) {
        Write(output, static_cast<std::uint32_t>(number));
    }
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) Write(output, line[x]);
    }
    if (!output.flush()) {
        err << "cannot write " << args.at(2) << '\n';
        return 1;
    }
    return 0;
}
