/*
 * Renders the installed SVG icon and programPicture at several sizes into premultiplied ARGB
 * images, and requires their per-pixel channel differences to stay small on average and rarely
 * large.
 */
#include "app/Pictures.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace vellicor {
namespace {

// Scales the SVG to the whole square image. An invalid file leaves a fully transparent image, so
// the comparison fails rather than the renderer.
QImage renderedSvg(int size) {
    QSvgRenderer svg(QStringLiteral(VELLICOR_PROGRAM_SVG));
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!svg.isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    return image;
}

// The installed SVG icon is drawn by hand after the window's picture; it must stay the same
// picture, up to antialiasing.
TEST(ProgramIconTest, SvgIsTheWindowsDrawing) {
    for (int size : {16, 48, 64, 256}) {
        // Both images share one premultiplied format, so the values pixel returns can be compared
        // directly.
        const QImage drawn =
            programPicture(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage svg = renderedSvg(size);
        long total = 0;
        int far = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb a = drawn.pixel(x, y), b = svg.pixel(x, y);
                // The sum of absolute differences over the four channels, from 0 to 1020.
                const int difference =
                    std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
                total += difference;
                // A pixel counts as far apart when its channels differ by more than 96 in total,
                // which is more than antialiasing edges are allowed.
                far += difference > 96 ? 1 : 0;
            }
        }
        const double pixels = double(size) * size;
        // At 16 pixels, 256 pixels share a total below 768, and fewer than 2.56 may be far apart,
        // so at most two.
        EXPECT_LT(total / pixels, 3.0) << size << " pixels: mean difference";
        EXPECT_LT(far / pixels, 0.01) << size << " pixels: pixels far apart";
    }
}

} // namespace
} // namespace vellicor
