// Any bytes as a record file: only a record of the right length is taken, its settings always
// unpack in range, and what it holds is written back byte for byte apart from tamed settings.
#include <cstddef>
#include <cstdint>

#include "formats/RecordImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto record = ParseRecord({data, size});
    if (!record) {
        if (size == kRecordSize) __builtin_trap();
        return 0;
    }
    const uint8_t settings = record->SettingsByte;
    if ((settings & 48) / 16 > 2 || (settings & 15) > 10) __builtin_trap();
    const std::vector<uint8_t> again = FormatRecord(*record);
    if (again.size() != size) __builtin_trap();
    for (size_t i = 0; i < size; ++i)
        if (i != 481 && again[i] != data[i]) __builtin_trap();
    return 0;
}
