/*
 * Keeps the host's two callbacks in file-wide variables and passes questions and hints on to them,
 * answering yes while none is set.
 */
#include "Classes/base/PictureSupply.h"

namespace {

PictureSupply::Ready g_ready;
PictureSupply::Ahead g_ahead;

}  // namespace

void PictureSupply::configure(Ready ready, Ahead ahead) {
    g_ready = std::move(ready);
    g_ahead = std::move(ahead);
}

bool PictureSupply::ready(const std::string& what) { return !g_ready || g_ready(what); }

void PictureSupply::ahead(const std::string& what) {
    if (g_ahead) g_ahead(what);
}
