// The kernels 32 bytes at a time. This file alone is compiled with AVX2 enabled; it is reached
// only through `kernels()`, after the processor said it has AVX2.

#include "platform/render/PixelKernelBodies.h"

namespace bi {

extern const PixelKernels avx2_pixel_kernels;
const PixelKernels avx2_pixel_kernels{"AVX2", tally_vector<32>, recolor_vector<32>,
                                      count_tiles_vector<32>};

}  // namespace bi
