// Picture files, as 8-bit RGB with or without transparency. Failures are thrown.
#pragma once

#include <string>

#include "tools/test_host/image.h"

Image ReadPicture(const std::string& path);
void WritePng(const std::string& path, const Image& image);
