// Any bytes as a font file: looked at without a read outside the buffer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/FontFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string why = CheckFontFile({data, size});
    if (why.size() > 200) __builtin_trap(); // a reason is a short sentence
    return 0;
}
