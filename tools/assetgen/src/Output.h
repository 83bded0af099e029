// Writing pictures: PNG with alpha through cairo's libpng writer, JPEG through libjpeg-turbo.
//
// DOES: write a rendered surface to the path, choosing the format by the file's extension,
//       through a temporary name and a rename, so a reader never sees half a file.
// DOES NOT: draw anything.
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Writes `surface` to `path` as PNG (".png") or JPEG (".jpg", flattened onto white). Creates
// the parent folder. Returns false and prints why on failure.
bool writePicture(cairo_surface_t* surface, const std::string& path);

// Moves a finished temporary file into place. Returns false on failure.
bool commitFile(const std::string& tmp, const std::string& path);

// A temporary name next to `path`, unique per thread.
std::string tempNameFor(const std::string& path);

}  // namespace assetgen
