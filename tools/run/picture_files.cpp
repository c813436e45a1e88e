/*
 * Reads a picture file into an image of 8-bit samples, and writes an image as a PNG, both through
 * the stb libraries, whose code is compiled into this unit.
 */
#include "tools/run/picture_files.h"

#include <algorithm>
#include <stdexcept>

#include "host/scoped.h"

// The analyser is to judge our code, not the library's.
#ifndef __clang_analyzer__
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#endif
#define STBI_NO_THREAD_LOCALS
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

Image ReadPicture(const std::string& path)
{
    int width = 0, height = 0, channels = 0;
    const bool known = stbi_info(path.c_str(), &width, &height, &channels);
    // An even channel count means alpha: grey with alpha and RGBA load as 4 planes, grey and RGB
    // as 3. The file's header is read first because stbi_load must be told this number.
    const int planes = channels % 2 == 0 ? 4 : 3;
    const Scoped<stbi_uc*, stbi_image_free> pixels(
        known ? stbi_load(path.c_str(), &width, &height, &channels, planes) : nullptr);
    if (!pixels)
        throw std::runtime_error("Cannot read the picture: " + std::string(stbi_failure_reason()) + ".");

    Image image(width, height, planes);
    // Both sides hold rows without padding, so one copy is enough.
    std::copy_n(pixels.get(), image.bytes.size(), image.bytes.begin());
    return image;
}

void WritePng(const std::string& path, const Image& image)
{
    // A stride of 0 tells stb that the rows follow each other without gaps.
    if (!stbi_write_png(path.c_str(), image.width, image.height, image.planes, image.bytes.data(), 0))
        throw std::runtime_error("Cannot write " + path + ".");
}
