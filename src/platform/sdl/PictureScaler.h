#pragma once
// The picture enlarged by a whole number straight into the memory the window shows: every pixel
// a square block. One pass: a row is widened once, then copied down for the rest of its block.
// Plain memory work (no SDL), so it can be checked against the obvious loop.
#include <cstddef>
#include <cstdint>

// Writes the width x height picture (rows srcPitch pixels apart) at scale (1 or more) into target,
// whose rows are targetPitchBytes apart. Target rows and columns past width * scale and
// height * scale are left alone.
void EnlargeWhole(const uint32_t* source, int width, int height, size_t srcPitch, int scale, void* target,
                  size_t targetPitchBytes);
