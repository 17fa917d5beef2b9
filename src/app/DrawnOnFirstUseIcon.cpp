/*
 * Wraps a drawing function in an icon engine that calls it only the first time the icon is
 * painted, measured or asked for a pixmap. After that the engine passes every request to the icon
 * it made. The function and its result sit in a shared block, so the engines cloned when QIcon is
 * copied all reuse one drawing.
 */
#include "app/DrawnOnFirstUseIcon.h"

#include <QIconEngine>

#include <memory>

namespace vellicor {

namespace {

class DrawnOnFirstUseEngine final : public QIconEngine {
public:
    explicit DrawnOnFirstUseEngine(std::function<QIcon()> draw)
        : drawn_(std::make_shared<Drawn>(Drawn{std::move(draw), {}})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The drawn icon is centred in rect.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("DrawnOnFirstUse"); }
    // Copies share the drawing, made once for all of them.
    QIconEngine* clone() const override { return new DrawnOnFirstUseEngine(*this); }

private:
    struct Drawn {
        std::function<QIcon()> draw;
        QIcon icon;
    };

    // Clearing draw marks the icon as made, so a draw that returns a null icon is never called
    // again.
    const QIcon& icon() {
        if (drawn_->draw) {
            drawn_->icon = drawn_->draw();
            drawn_->draw = nullptr;
        }
        return drawn_->icon;
    }

    std::shared_ptr<Drawn> drawn_;
};

} // namespace

QIcon drawnOnFirstUse(std::function<QIcon()> draw) {
    return QIcon(new DrawnOnFirstUseEngine(std::move(draw)));
}

} // namespace vellicor
