// Zoom factors, the placement of the screen and the frame pacing rule.
#include "app/screen_fit.h"

#include <algorithm>

#include "app/app_options.h"
#include "state/game.h"

int DefaultZoom(int screenPhysicalHeight) {
    // "About half": a factor may overshoot the half by up to a tenth of it,
    // so a 1080-line screen still gets 2x (464 lines) and 1440 lines get 3x.
    const int allowed = screenPhysicalHeight * 11 / 20;
    return std::clamp(allowed / kWindowHeight, kMinZoom, kMaxZoom);
}

int FitZoom(QSize areaPhysical) {
    const int byWidth = areaPhysical.width() / kScreenWidth;
    const int byHeight = areaPhysical.height() / kScreenHeight;
    return std::clamp(std::min(byWidth, byHeight), kMinZoom, kMaxZoom);
}

QRect ScreenTarget(QSize areaPhysical, int zoom) {
    const int w = kScreenWidth * zoom;
    const int h = kScreenHeight * zoom;
    return QRect((areaPhysical.width() - w) / 2, (areaPhysical.height() - h) / 2, w, h);
}

int64_t NextFrameDelayNs(int64_t frameStartNs, int64_t nowNs) {
    const int64_t due = frameStartNs + int64_t{kFramePeriodMs} * 1'000'000;
    return std::max<int64_t>(0, due - nowNs);
}
