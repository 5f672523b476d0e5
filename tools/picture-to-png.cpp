// Build step: decodes a picture (a GIF or a JPEG) as Qt decodes it and writes its pixels as a
// lossless PNG, so that the program reads PNGs alone and loads no image plugin or codec library at
// run time. Reads the PNG back and fails unless it holds exactly the same pixels.
//
//   picture-to-png SOURCE OUTPUT
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdio>

namespace {

int Fail(const char* what, const QString& path) {
    std::fprintf(stderr, "picture-to-png: %s: %s\n", what, qPrintable(path));
    return 1;
}

// The picture's pixels and nothing else: no text chunks, so the PNG says nothing but the pixels.
QImage PixelsOnly(const QImage& image) {
    QImage pixels(image.size(), image.format());
    pixels.setColorTable(image.colorTable());
    pixels.setDotsPerMeterX(image.dotsPerMeterX());
    pixels.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(image.constScanLine(y), image.bytesPerLine(), pixels.scanLine(y));
    return pixels;
}

// The same picture to the eye and to every conversion the program makes: size, alpha and every
// pixel's colour and opacity.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.hasAlphaChannel() != b.hasAlphaChannel()) return false;
    const QImage left = a.convertToFormat(QImage::Format_ARGB32);
    const QImage right = b.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        if (!std::equal(l, l + left.width(), r)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: picture-to-png SOURCE OUTPUT\n", stderr);
        return 2;
    }
    const QString& source = args[1];
    const QString& output = args[2];

    QImageReader reader(source);
    const QImage picture = reader.read();
    if (picture.isNull()) return Fail(qPrintable(reader.errorString()), source);

    QImageWriter writer(output, "png");
    // Best compression: the resource is made once and read at every start.
    writer.setCompression(100);
    if (!writer.write(PixelsOnly(picture))) return Fail(qPrintable(writer.errorString()), output);

    QImageReader check(output, "png");
    check.setAutoDetectImageFormat(false);
    if (!SamePixels(picture, check.read())) return Fail("the PNG does not hold the same pixels as its source", output);
    return 0;
}
