// The icon file the build draws holds what every system the program runs on needs: full
// colour with alpha for XP and later, 256-colour images for such a display, and in every
// image a mask that agrees with the alpha, for Windows 2000, which draws through the mask.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace corvale::testing {
namespace {

// The built icon's bytes. Under Wine the build's path is a Unix path, on drive Z:.
std::vector<unsigned char> IconBytes() {
    std::string path = CORVALE_ICO;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    std::replace(path.begin(), path.end(), '/', '\\');
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Read(const std::vector<unsigned char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | (at + i < b.size() ? b[at + i] : 0);
    return v;
}

// One image of the file, its pixels from the top row down.
struct Image {
    int width = 0, bits = 0;
    std::vector<bool> masked;     // the mask leaves the pixel out
    std::vector<uint32_t> colour; // 0xRRGGBB as drawn through the mask
    std::vector<unsigned> alpha;  // 32-bit images only
};

std::vector<Image> ImagesOf(const std::vector<unsigned char>& b) {
    std::vector<Image> images;
    const uint32_t count = Read(b, 4, 2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t entry = 6 + 16 * i;
        const size_t at = Read(b, entry + 12, 4);
        Image image;
        image.width = b[entry] ? b[entry] : 256;
        image.bits = static_cast<int>(Read(b, at + 14, 2));
        const int w = image.width;
        uint32_t colours = Read(b, at + 32, 4);
        if (image.bits <= 8 && colours == 0)
            colours = 1u << image.bits;
        const size_t palette = at + Read(b, at, 4);
        const size_t rows = palette + 4 * colours;
        const size_t stride = (static_cast<size_t>(w) * image.bits + 31) / 32 * 4;
        const size_t maskRows = rows + stride * w;
        const size_t maskStride = (static_cast<size_t>(w) + 31) / 32 * 4;
        if (maskRows + maskStride * w > b.size() || (image.bits != 8 && image.bits != 32))
            return {};
        for (int y = 0; y < w; ++y) {
            const size_t row = static_cast<size_t>(w - 1 - y); // stored from the bottom up
            for (int x = 0; x < w; ++x) {
                image.masked.push_back((b[maskRows + row * maskStride + x / 8] >> (7 - x % 8)) & 1);
                if (image.bits == 32) {
                    const size_t p = rows + row * stride + 4 * x;
                    image.colour.push_back(Read(b, p, 3));
                    image.alpha.push_back(b[p + 3]);
                } else {
                    image.colour.push_back(Read(b, palette + 4 * b[rows + row * stride + x], 3));
                }
            }
        }
        images.push_back(std::move(image));
    }
    return images;
}

class IconFile : public ::testing::Test {
  protected:
    void SetUp() override {
        images = ImagesOf(IconBytes());
        ASSERT_FALSE(images.empty()) << "cannot read the images of " << CORVALE_ICO;
    }
    const Image* Find(int width, int bits) const {
        for (const Image& image : images)
            if (image.width == width && image.bits == bits)
                return &image;
        return nullptr;
    }
    std::vector<Image> images;
};

TEST_F(IconFile, HoldsFullColourAndTwoHundredFiftySixColourImages) {
    std::vector<std::pair<int, int>> held;
    for (const Image& image : images)
        held.emplace_back(image.width, image.bits);
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held,
              (std::vector<std::pair<int, int>>{{16, 8}, {16, 32}, {32, 8}, {32, 32}, {48, 32}}));
}

// Windows 2000 draws what the mask keeps, in the colour given: the mask keeps exactly the
// pixels at least half opaque, and what it leaves out is black, which leaves the background
// as it was.
TEST_F(IconFile, EveryMaskAgreesWithTheAlphaAndLeavesOutOnlyBlack) {
    for (const Image& image : images) {
        SCOPED_TRACE(std::to_string(image.width) + " px, " + std::to_string(image.bits) + " bits");
        const int w = image.width;
        int kept = 0, disagreeing = 0, colouredOut = 0;
        for (size_t i = 0; i < image.masked.size(); ++i) {
            kept += !image.masked[i];
            if (image.bits == 32 && image.masked[i] != (image.alpha[i] < 128)) {
                if (disagreeing++ == 0)
                    ADD_FAILURE() << "pixel (" << i % w << ", " << i / w << "): alpha "
                                  << image.alpha[i] << ", " << (image.masked[i] ? "" : "not ")
                                  << "left out by the mask";
            }
            if (image.masked[i] && image.colour[i] != 0)
                ++colouredOut;
        }
        EXPECT_EQ(disagreeing, 0);
        EXPECT_EQ(colouredOut, 0) << "pixels left out by the mask that are not black";
        EXPECT_GT(kept, w * w / 4) << "the mask keeps almost nothing";
        if (image.bits == 8) {
            const Image* full = Find(w, 32);
            ASSERT_NE(full, nullptr);
            EXPECT_TRUE(image.masked == full->masked) << "the 256-colour image's mask differs";
        }
    }
}

} // namespace
} // namespace corvale::testing
