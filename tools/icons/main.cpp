// dorb-icons: the desktop icons, drawn at build time from the hero's own
// picture on the sprite sheet, so no icon is kept as a binary in the sources.
// usage: dorb-icons OUTDIR NAME SIZE...  writes OUTDIR/SIZExSIZE/apps/NAME.png
#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <string>

#include "assets/sheets.h"

namespace {

// The hero walking right, facing the player: the friendliest picture he has.
constexpr int kHeroCol = 2;
constexpr int kHeroRow = 0;
constexpr int kCell = 39;

bool IsBackground(Colour c) { return c == kKeyYellow || c == kMagenta; }

// The hero's cell with its yellow key made transparent, cropped to the
// figure. A cell with nothing painted in it yet is kept whole.
QImage HeroPicture(const Bitmap& sprites) {
    QImage cell(kCell, kCell, QImage::Format_ARGB32);
    int left = kCell, top = kCell, right = -1, bottom = -1;
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const Colour c = sprites.At(40 * kHeroCol + x, 40 * kHeroRow + y);
            const bool clear = IsBackground(c);
            cell.setPixel(x, y, clear ? 0u : (0xFF000000u | c));
            if (!clear) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0) {
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
                cell.setPixel(x, y, 0xFF000000u | sprites.At(40 * kHeroCol + x, 40 * kHeroRow + y));
        return cell;
    }
    return cell.copy(left, top, right - left + 1, bottom - top + 1);
}

// The picture centred on a square: whole-pixel enlargement where it fits, so
// the pixels stay sharp; smooth reduction only for the smallest sizes.
QImage IconOfSize(const QImage& hero, int size) {
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    const int longest = std::max(hero.width(), hero.height());
    QImage scaled;
    if (longest <= size) {
        const int factor = size / longest;
        scaled = hero.scaled(hero.width() * factor, hero.height() * factor, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    } else {
        scaled = hero.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPainter p(&icon);
    p.drawImage((size - scaled.width()) / 2, (size - scaled.height()) / 2, scaled);
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: dorb-icons OUTDIR NAME SIZE...\n", stderr);
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QImage hero = HeroPicture(GetPaintedSheets().Sprites);
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "dorb-icons: bad size '%s'\n", argv[i]);
            return 2;
        }
        const QString dir = QString("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(dir) || !IconOfSize(hero, size).save(dir + "/" + name + ".png")) {
            std::fprintf(stderr, "dorb-icons: cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
