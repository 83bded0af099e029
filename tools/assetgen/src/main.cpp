// assetgen: makes every picture, sound and font file the game reads.
//
//   assetgen --out DIR --list assets.txt [--jobs N] [--stamp FILE]
//       writes every path of the list into DIR (in parallel), every picture also at 2x and 3x
//       density as DIR/2x/PATH and DIR/3x/PATH; fails if a path has no maker.
//   assetgen --contact-sheet OUT.png PREFIX [--cell PIXELS]
//       lays every picture whose path starts with PREFIX on one labelled sheet.
//   assetgen --mockup NAME OUT.png [--size WxH]
//       a screen (home, loading, chooser, grill, cooking, decorate, result, gallery, dialog)
//       made of the generated pictures placed as the game places them.
//   assetgen --app-icons DIR NAME [--stamp FILE]
//   assetgen --web-icons DIR [--stamp FILE]    the browser game's icons and turn picture
//       the program's desktop icon at every theme size, as DIR/hicolor/NxN/apps/NAME.png.
#include "AppIcon.h"
#include "Mockup.h"
#include "Output.h"
#include "Registry.h"
#include "Text.h"
#include "Toolkit.h"
#include "WebIcons.h"
#include "Workers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace assetgen;
namespace fs = std::filesystem;

namespace {

// Turns the command line into one job: main reads the options into locals, picks a mode and
// returns its exit status. In list mode, generate looks each path up in a Registry, expands it
// into one Job per density and has worker threads run makeOne on the jobs. In sheet mode,
// contactSheet filters and sorts the same registry's assets, then paints them one after another on
// a single cairo surface. Jobs and items point into the local Registry, which therefore has to
// outlive the work done on them. A usage mistake ends with status 2, other failures with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: assetgen --out DIR --list FILE [--jobs N] [--stamp FILE]\n"
                 "       assetgen --contact-sheet OUT.png PREFIX [--cell PIXELS]\n"
                 "       assetgen --mockup NAME OUT.png [--size WxH]\n"
                 "       assetgen --app-icons DIR NAME [--stamp FILE]\n"
                 "       assetgen --web-icons DIR [--stamp FILE]\n");
    return 2;
}

// A missing file and an empty one both give an empty vector, which generate reports as one error.
// A '#' marks a comment only in the first column, and leading blanks stay part of the path.
std::vector<std::string> readList(const std::string& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a CRLF file in place; kept, it would become part of the path
        // and the registry lookup would not match.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (!line.empty() && line[0] != '#') out.push_back(line);
    }
    return out;
}

// One file to write: an asset at one density.
struct Job {
    const Asset* asset;
    int density;
    // Orders jobs by pixels to paint. A 1136x640 picture costs 727040 at density 1 and 6543360 at
    // density 3, so the fixed 4000000 of a File asset puts it ahead of that picture's 2x copy
    // (2908160) and behind its 3x copy.
    long cost() const {
        return asset->kind == Asset::Kind::File ? 4000000L
                                                : static_cast<long>(asset->w) * asset->h * density * density;
    }
};

// Runs on the worker threads, several at once, so it works only from its arguments and its own
// locals. False makes the whole run fail.
bool makeOne(const Asset& a, int density, const std::string& outDir) {
    const std::string path = outDir + "/" + densityPath(a.path, density);
    if (a.kind == Asset::Kind::File) {
        std::error_code ec;
        fs::create_directories(fs::path(path).parent_path(), ec);
        // The maker writes under a temporary name and commitFile puts the result in place, so a
        // maker that fails halfway does not leave its output at the final path.
        const std::string tmp = tempNameFor(path);
        if (!a.write(tmp)) {
            std::fprintf(stderr, "assetgen: cannot make %s\n", a.path.c_str());
            fs::remove(tmp, ec);
            return false;
        }
        return commitFile(tmp, path);
    }
    cairo_surface_t* s = render(a, density);
    const bool ok = writePicture(s, path);
    cairo_surface_destroy(s);
    return ok;
}

int generate(const std::string& outDir, const std::string& listFile, unsigned jobs,
             const std::string& stamp) {
    // Owns the assets the jobs point to, so it has to stay alive until runWorkers has returned.
    Registry reg;
    registerAll(reg);
    const std::vector<std::string> list = readList(listFile);
    if (list.empty()) {
        std::fprintf(stderr, "assetgen: the list %s is empty or missing\n", listFile.c_str());
        return 1;
    }
    std::vector<Job> todo;
    bool missing = false;
    for (const std::string& p : list) {
        const Asset* a = reg.find(p);
        if (!a) {
            std::fprintf(stderr, "assetgen: nothing makes %s\n", p.c_str());
            // Goes on through the list so that one run names every path without a maker; the check
            // after the loop then stops before anything is drawn.
            missing = true;
            continue;
        }
        if (a->kind == Asset::Kind::File) {
            todo.push_back({a, 1});
            continue;
        }
        const std::vector<int> densities = densitiesOf(*a);
        for (int d : densities) todo.push_back({a, d});
        // A copy an earlier generator made but this one does not would still be loaded by the
        // engine in place of the new picture.
        for (int d = 2; d <= 3; ++d) {
            // With densities 1 and 2, for example, d = 2 is skipped and only the copy under 3x is
            // removed.
            if (std::find(densities.begin(), densities.end(), d) != densities.end()) continue;
            std::error_code ec;
            fs::remove(fs::path(outDir) / densityPath(a->path, d), ec);
        }
    }
    if (missing) return 1;

    // Big pictures first, so that no thread is left with a full-screen picture at the end.
    std::stable_sort(todo.begin(), todo.end(), [](const Job& a, const Job& b) { return a.cost() > b.cost(); });

    const bool made = runWorkers(
        jobs, todo.size(), [&](size_t i) { return makeOne(*todo[i].asset, todo[i].density, outDir); },
        [&](size_t i, const std::string& message) {
            std::fprintf(stderr, "assetgen: cannot make %s: %s\n",
                         densityPath(todo[i].asset->path, todo[i].density).c_str(), message.c_str());
        });
    if (!made) return 1;
    // Reached only when every job succeeded, so a failed run leaves the stamp as it was.
    if (!stamp.empty()) {
        std::ofstream s(stamp);
        s << list.size() << " paths, " << todo.size() << " files\n";
    }
    return 0;
}

int contactSheet(const std::string& out, const std::string& prefix, int cell) {
    Registry reg;
    registerAll(reg);
    std::vector<const Asset*> items;
    for (const Asset* a : reg.withPrefix(prefix))
        if (a->kind != Asset::Kind::File) items.push_back(a);
    if (items.empty()) {
        std::fprintf(stderr, "assetgen: no picture starts with %s\n", prefix.c_str());
        return 1;
    }
    // Natural order: "sides10" after "sides9".
    auto key = [](const std::string& s) {
        // Pads each run of digits to eight places, so plain string order becomes number order:
        // "sides9" gives "sides00000009", which sorts before "sides00000010". Longer runs stay as
        // they are; the min keeps the unsigned subtraction from wrapping.
        std::string k;
        for (size_t i = 0; i < s.size();) {
            if (std::isdigit(static_cast<unsigned char>(s[i]))) {
                size_t j = i;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
                k += std::string(8 - std::min<size_t>(8, j - i), '0') + s.substr(i, j - i);
                i = j;
            } else {
                k += s[i++];
            }
        }
        return k;
    };
    std::sort(items.begin(), items.end(),
              [&](const Asset* a, const Asset* b) { return key(a->path) < key(b->path); });

    // Makes the grid wider than tall, but never wider than the number of pictures. Ten pictures
    // give ceil(sqrt(16)) = 4 columns and (10 + 3) / 4 = 3 rows; with cells of 200 the sheet is 4
    // * 216 = 864 by 3 * 238 = 714 pixels.
    const int cols = std::max(1, std::min<int>(static_cast<int>(items.size()),
                                               static_cast<int>(std::ceil(std::sqrt(items.size() * 1.6)))));
    const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
    const int label = 22, pad = 8;
    const int cw = cell + 2 * pad, ch = cell + label + 2 * pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cw, rows * ch);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
    cairo_paint(cr);
    for (size_t i = 0; i < items.size(); ++i) {
        const Asset& a = *items[i];
        // Fills row by row: with 4 columns and cells of 200, item 5 is in column 1 of row 1, at
        // 224, 246.
        const int cx = static_cast<int>(i % cols) * cw + pad, cy = static_cast<int>(i / cols) * ch + pad;
        // A checkerboard shows what is transparent.
        for (int y = 0; y < cell; y += 16)
            for (int x = 0; x < cell; x += 16) {
                const bool dark = ((x + y) / 16) % 2;
                cairo_set_source_rgb(cr, dark ? 0.80 : 0.90, dark ? 0.80 : 0.90, dark ? 0.84 : 0.94);
                // The last square of a row or column is cut to the cell: at 200 pixels, twelve
                // squares of 16 leave 8.
                cairo_rectangle(cr, cx + x, cy + y, std::min(16, cell - x), std::min(16, cell - y));
                cairo_fill(cr);
            }
        cairo_surface_t* pic = render(a);
        // The smaller ratio fits the whole picture in and keeps its proportions: 1136x640 in a
        // cell of 200 becomes 200 by about 113, centred by the translation below. Small pictures
        // are enlarged.
        const double k = std::min(double(cell) / a.w, double(cell) / a.h);
        cairo_save(cr);
        cairo_translate(cr, cx + (cell - a.w * k) / 2, cy + (cell - a.h * k) / 2);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, pic, 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(pic);
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
        std::string name = a.path.substr(a.path.rfind('/') + 1);
        name += "  " + std::to_string(a.w) + "x" + std::to_string(a.h);
        plainText(cr, name, cx + cell / 2.0, cy + cell + label / 2.0 + 2, 14,
                  Color(0.15, 0.15, 0.2), cell);
    }
    cairo_destroy(cr);
    const bool ok = writePicture(sheet, out);
    cairo_surface_destroy(sheet);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, list, stamp, sheet, prefix, mockup, mockupOut, iconsDir, iconName, webIconsDir;
    int mw = 1136, mh = 640;
    // hardware_concurrency may return 0 when the number is unknown.
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    int cell = 200;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. Options with two
        // values call it in separate statements, which fixes their order.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "assetgen: %s needs a value\n", a.c_str());
                std::exit(usage());
            }
            return argv[++i];
        };
        if (a == "--out") outDir = value();
        else if (a == "--list") list = value();
        else if (a == "--stamp") stamp = value();
        else if (a == "--jobs") jobs = static_cast<unsigned>(std::max(1, std::atoi(value().c_str())));
        else if (a == "--cell") cell = std::max(40, std::atoi(value().c_str()));
        else if (a == "--size") {
            if (std::sscanf(value().c_str(), "%dx%d", &mw, &mh) != 2) return usage();
        } else if (a == "--mockup") {
            mockup = value();
            mockupOut = value();
        } else if (a == "--app-icons") {
            iconsDir = value();
            iconName = value();
        } else if (a == "--web-icons") {
            webIconsDir = value();
        } else if (a == "--contact-sheet") {
            sheet = value();
            prefix = value();
        } else return usage();
    }
    try {
        // The first mode found set wins, in the order of these checks; options that belong to
        // another mode are ignored.
        if (!sheet.empty()) return contactSheet(sheet, prefix, cell);
        if (!iconsDir.empty()) {
            if (!writeAppIcons(iconsDir, iconName)) return 1;
            if (!stamp.empty()) std::ofstream(stamp) << appIconSizes().size() << " icons\n";
            return 0;
        }
        if (!webIconsDir.empty()) {
            if (!writeWebIcons(webIconsDir)) return 1;
            if (!stamp.empty()) std::ofstream(stamp) << "web icons\n";
            return 0;
        }
        if (!mockup.empty()) {
            Registry reg;
            registerAll(reg);
            if (writeMockup(reg, mockup, mw, mh, mockupOut)) return 0;
            std::fprintf(stderr, "assetgen: no mock-up called %s\n", mockup.c_str());
            return 1;
        }
        if (outDir.empty() || list.empty()) return usage();
        return generate(outDir, list, jobs, stamp);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
