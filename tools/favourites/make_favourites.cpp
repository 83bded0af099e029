// make-favourites DIR COUNT [WxH]: fills the data folder DIR with COUNT favourites of W × H
// pixels (default 1136x640) drawn from the generated assets and sets "fileNumb" to COUNT, so
// that `hotdog --data DIR` opens a gallery of that many pictures.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "FavouritePictures.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: make-favourites DIR COUNT [WxH]\n");
        return 2;
    }
    std::string dir = argv[1];
    if (dir.empty() || dir.back() != '/') dir += '/';
    const int count = std::atoi(argv[2]);
    int width = 1136, height = 640;
    if (argc == 4 && std::sscanf(argv[3], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "make-favourites: size must be WxH, not %s\n", argv[3]);
        return 2;
    }
    if (count < 0 || width <= 0 || height <= 0) {
        std::fprintf(stderr, "make-favourites: COUNT must be 0 or more and the size positive\n");
        return 2;
    }
    ::mkdir(dir.c_str(), 0777);
    if (!favourites::writeFavourites(dir, HOTDOG_ASSET_DIR, count, width, height)) return 1;
    return 0;
}
