// Renders the program's picture from the drawing the window uses:
//   render_icons <output folder> <size>...   writes <folder>/<size>x<size>/<name>.png
//   render_icons --ico <file> <size>...      writes one Windows icon holding every size
#include "app/Pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <vector>

namespace {

// Appends the low `bytes` bytes of value, least significant first; for example, value 0x0120 with
// bytes 2 appends 0x20 then 0x01. Any higher bytes are dropped, so a value of 256 written in one
// byte would come out as 0.
void appendLittleEndian(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// An icon file whose images are PNG, as Windows reads them since Vista: a header, one entry per
// size, then the images.
QByteArray iconFile(const std::vector<int>& sizes) {
    // Every size is encoded before the header is written, because each entry needs its image's
    // length and start offset. One failed encode returns an empty array, which writeIcon reports
    // as a failed write.
    std::vector<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!vellicor::programPicture(size).save(&buffer, "PNG"))
            return {};
        images.push_back(png);
    }
    QByteArray out;
    appendLittleEndian(out, 0, 2);
    appendLittleEndian(out, 1, 2); // an icon
    appendLittleEndian(out, quint32(sizes.size()), 2);
    // The images start after the 6-byte header and one 16-byte entry per size. For sizes 16, 32
    // and 256 the first image begins at 6 + 48 = 54, and each later offset adds the length of the
    // image before it.
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const quint32 side = sizes[i] >= 256 ? 0 : quint32(sizes[i]); // 0 stands for 256
        appendLittleEndian(out, side, 1);
        appendLittleEndian(out, side, 1);
        appendLittleEndian(out, 0, 2); // no palette
        appendLittleEndian(out, 1, 2); // planes
        // Bits per pixel.
        appendLittleEndian(out, 32, 2);
        appendLittleEndian(out, quint32(images[i].size()), 4);
        appendLittleEndian(out, offset, 4);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images)
        out += image;
    return out;
}

int writeIcon(const QString& fileName, const std::vector<int>& sizes) {
    const QByteArray icon = iconFile(sizes);
    QFile file(fileName);
    // An empty array from iconFile, a file that won't open, and a short write all end in the same
    // message and exit code 1.
    if (icon.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(icon) != icon.size()) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(fileName));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Set before the application object is made, so the pictures render without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool ico = argc > 1 && QByteArray(argv[1]) == "--ico";
    const int first = ico ? 2 : 1;
    // A destination and at least one size are required; "--ico out.ico" alone gives argc 3, below
    // the 4 needed.
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: render_icons [--ico <file> | <output folder>] <size>...\n");
        return 2;
    }
    std::vector<int> sizes;
    for (int i = first + 1; i < argc; ++i) {
        // toInt gives 0 for text that is not a number, so such text is refused along with the
        // out-of-range sizes.
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0 || size > 256) {
            std::fprintf(stderr, "render_icons: bad size %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (ico)
        return writeIcon(QString::fromLocal8Bit(argv[first]), sizes);

    const QDir out(QString::fromLocal8Bit(argv[first]));
    for (int size : sizes) {
        // For size 48 the folder is "48x48". mkpath also makes missing parents. The first failure
        // stops the loop, so later sizes are not written.
        const QString dir = QStringLiteral("%1x%1").arg(size);
        const QString file = out.filePath(dir + QStringLiteral("/io.github.vellicor.Vellicor.png"));
        if (!out.mkpath(dir) || !vellicor::programPicture(size).save(file)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
