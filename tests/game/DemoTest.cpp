// `hotdog --demo DIR`: the program plays a whole game by itself through the real screens and
// leaves a shot of each, and a quarter-size copy for the README, without touching the player's
// own folders.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

#ifdef HOTDOG_PROGRAM
TEST(Demo, PlaysEveryScreenIntoShotsAndSmallCopiesOnFreshFolders) {
    char tmpl[] = "/tmp/hotdog-demo-test-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    const fs::path home = dir / "home";
    fs::create_directories(home);
    // The player's folders are where HOME and XDG point; the demo must leave them alone.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME -u XDG_PICTURES_DIR HOME='" +
                                home.string() + "' '" + HOTDOG_PROGRAM + "' --assets '" + HOTDOG_ASSET_DIR +
                                "' --demo '" + (dir / "shots").string() + "' >'" + (dir / "out").string() +
                                "' 2>'" + (dir / "err").string() + "'";
    const int raw = std::system(command.c_str());
    std::stringstream err;
    err << std::ifstream(dir / "err").rdbuf();
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 0) << err.str();

    // Every screen, in the order it is played.
    const char* const expected[] = {"01-loading",   "02-home",          "03-chooser",      "04-grill",
                                    "05-grill-cooked", "06-decoration", "07-decoration-grid", "08-decorated",
                                    "09-result",    "10-result-eaten",  "11-gallery",      "12-favourite"};
    for (const char* name : expected) {
        SCOPED_TRACE(name);
        engine::Image full, small;
        ASSERT_TRUE(full.initWithImageFile((dir / "shots" / (std::string(name) + ".png")).string()));
        ASSERT_TRUE(small.initWithImageFile((dir / "shots" / "small" / (std::string(name) + ".png")).string()));
        EXPECT_EQ(full.getWidth(), 1136);
        EXPECT_EQ(full.getHeight(), 640);
        ASSERT_EQ(small.getWidth(), 1136 / 4);
        ASSERT_EQ(small.getHeight(), 640 / 4);
        // A small pixel is the mean of its 4 × 4 block (off by at most rounding).
        for (const auto& [sx, sy] : {std::pair{10, 10}, std::pair{141, 80}, std::pair{270, 150}}) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy)
                    for (int dx = 0; dx < 4; ++dx)
                        sum += full.getData()[((sy * 4 + dy) * full.getWidth() + sx * 4 + dx) * 4 + c];
                EXPECT_NEAR(small.getData()[(sy * small.getWidth() + sx) * 4 + c], sum / 16.0, 1.0);
            }
        }
    }
    std::size_t shots = 0;
    for (const auto& entry : fs::directory_iterator(dir / "shots")) shots += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(shots, std::size(expected));
    EXPECT_NE(err.str().find("the demo wrote 12 shots"), std::string::npos) << err.str();
    // The favourite kept on the result screen went to the demo's own data folder, gone now.
    EXPECT_TRUE(fs::is_empty(home)) << "the demo wrote into the player's home folder";
    fs::remove_all(dir);
}
#endif

}  // namespace
