// Fuzz target: any bytes as the hall of fame's index ("Hall.dat", a file or
// the browser's storage). Reading never crashes; a refused index is told in
// one line and no save ever writes over it; an accepted one writes back the
// same text and takes a new entry within the tables' sizes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/runs/hall.h"
#include "host/runs/replay.h"
#include "state/hall_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Hall parsed;
    const HallIndexLoad load = ParseHallIndex(text, parsed);
    if (load.kind != HallIndexLoad::Ok && (load.Why.empty() || load.Why.find('\n') != std::string::npos)) std::abort();
    if (load.kind == HallIndexLoad::Ok) {
        Hall again;
        if (ParseHallIndex(FormatHallIndex(parsed), again).kind != HallIndexLoad::Ok) std::abort();
        if (FormatHallIndex(again) != FormatHallIndex(parsed)) std::abort();
    }
    MemoryHallFiles files;
    files.Files[kHallFileName] = text;
    int warnings = 0;
    HallStore store(files, [&](const std::string& line) {
        if (line.empty() || line.find('\n') != std::string::npos) std::abort();
        ++warnings;
    });
    store.Load();
    ReplayHeader h;
    h.Score = 500;
    HallEntry e;
    e.Score = 500;
    e.Initials = "ANN";
    e.Date = "2027-01-04";
    e.Replay = FormatReplayHeader(h);
    const int rank = store.Add(e);
    if (!store.MaySave()) {
        if (warnings != 1 || rank != 0 || files.Files.size() != 1 || files.Files[kHallFileName] != text) std::abort();
        return 0;
    }
    if (rank < 1 || rank > kHallSize) std::abort();
    if (HallTable(store.hall(), "").size() > static_cast<size_t>(kHallSize)) std::abort();
    return 0;
}
