// Any bytes as a replay file: either a reason to refuse it, or a replay that writes back to the
// same bytes and whose runs add up to its frame count.
#include <cstddef>
#include <cstdint>

#include "formats/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ReplayParse parsed = ParseReplay({data, size});
    if (!parsed.Data) {
        if (parsed.Why.empty()) __builtin_trap();
        return 0;
    }
    const ReplayData& replay = *parsed.Data;
    const std::vector<uint8_t> again = FormatReplay(replay);
    if (again.size() != size) __builtin_trap();
    for (size_t i = 0; i < size; ++i)
        if (again[i] != data[i]) __builtin_trap();
    RunReader runs(replay.Runs);
    uint64_t frames = 0;
    uint32_t count = 0;
    FrameInput input;
    std::string why;
    while (runs.Next(count, input, why)) frames += count;
    if (!why.empty() || frames != replay.Frames) __builtin_trap();
    return 0;
}
