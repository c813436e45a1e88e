/*
 * Paints a repeatable test picture pixel by pixel. Each pixel starts as a sky gradient, over which
 * the hills and then the balloons are blended, later shapes hiding earlier ones. Positions are in
 * picture heights with y running downwards, so the scene scales with the requested size. The
 * skylines depend on x alone and are worked out beforehand for each column.
 */
#include "tools/test_host/sample_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

namespace {

using Color = std::array<float, 3>;

// The picture is 1.5 wide and 1 high.
constexpr float Aspect = 1.5f;

struct Balloon {
    float x, y, radius;
    Color stripes[2];
};

constexpr Balloon Balloons[] = {
    {0.38f, 0.33f, 0.20f, {{0.88f, 0.14f, 0.12f}, {0.99f, 0.82f, 0.16f}}},
    {0.83f, 0.24f, 0.12f, {{0.10f, 0.62f, 0.26f}, {0.96f, 0.96f, 0.92f}}},
    {1.14f, 0.42f, 0.09f, {{0.12f, 0.22f, 0.80f}, {0.86f, 0.26f, 0.70f}}},
};

constexpr Color HillColors[] = {{0.42f, 0.50f, 0.62f}, {0.26f, 0.50f, 0.28f}, {0.55f, 0.62f, 0.16f}};

using Skyline = std::array<float, std::size(HillColors)>;

// Lays a shape over the colour. Inside the shape the depth is positive; its edge is a little soft.
void Cover(Color& color, const Color& shape, float light, float depth)
{
    // Full cover is reached at a depth of 0.0025, which is one pixel in a picture 400 high.
    const float amount = std::clamp(depth * 400, 0.0f, 1.0f);
    for (size_t i = 0; i < color.size(); ++i)
        color[i] += (shape[i] * light - color[i]) * amount;
}

Skyline SkylineAt(float x)
{
    Skyline tops;
    for (size_t hill = 0; hill < tops.size(); ++hill) {
        const auto rank = float(hill);
        // The slow waves can bring neighbouring tops at most 0.08 closer than their 0.1 spacing,
        // so each hill's top stays below the one behind it.
        tops[hill] =
            0.66f + 0.1f * rank + 0.04f * std::sin(x * (5 - rank) + 2 * rank) + 0.008f * std::sin(x * 17);
    }
    return tops;
}

void DrawBalloon(Color& color, const Balloon& balloon, float x, float y)
{
    const float u = (x - balloon.x) / balloon.radius, v = (y - balloon.y) / balloon.radius;
    if (std::abs(u) > 1 || v < -1 || v > 1.6f)
        return;

    Cover(color, {0.36f, 0.22f, 0.10f}, 1,
          std::min(0.13f - std::abs(u), 0.1f - std::abs(v - 1.47f)) * balloon.radius);
    // A circle down to v = 0.55, then a straight taper to 0.16 at 1.3. At v = -1 the width is 0,
    // so the next test fails before anything is divided by it.
    const float halfWidth = v < 0.55f ? std::sqrt(1 - v * v) : 0.835f - (v - 0.55f) * 0.9f;
    if (v < 1.3f && std::abs(u) < halfWidth) {
        const float across = u / halfWidth;
        // The arcsine narrows the stripes towards the sides, as on a round body. The sum stays
        // between 1.04 and 7.96, so the index is never negative; across = 0.5 gives 5.65 and
        // stripe 1.
        const Color& stripe = balloon.stripes[int(std::asin(across) * 2.2f + 4.5f) % 2];
        const float light = 0.92f - 0.16f * across - 0.2f * across * across - 0.08f * v;
        Cover(color, stripe, light, (halfWidth - std::abs(u)) * balloon.radius);
    }
}

Color SceneAt(float x, float y, const Skyline& tops)
{
    Color color = {0.22f + 1.0f * y, 0.48f + 0.5f * y, 0.88f - 0.25f * y};
    for (size_t hill = 0; hill < tops.size(); ++hill)
        Cover(color, HillColors[hill], 1 - 1.8f * (y - tops[hill]), y - tops[hill]);
    for (const Balloon& balloon : Balloons)
        DrawBalloon(color, balloon, x, y);
    return color;
}

} // namespace

Image SamplePicture(int width, int height, ImageMode mode, bool layer)
{
    Image image(width, height, layer ? 4 : 3, mode);
    const auto sample = [&](float value) {
        return int(std::clamp(value, 0.0f, 1.0f) * float(image.White()));
    };
    const auto across = [&](int x) { return Aspect * float(x) / float(width); };

    std::vector<Skyline> skylines(width);
    for (int x = 0; x < width; ++x)
        skylines[x] = SkylineAt(across(x));

    std::minstd_rand grain; // Unseeded: the same picture every time.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color color = SceneAt(across(x), float(y) / float(height), skylines[x]);
            for (int plane = 0; plane < 3; ++plane)
                image.Set(x, y, plane, sample(color[plane] + (float(grain() % 1024) - 512) / 50000));
            // Opaque until 0.2 before the right edge, then falling evenly.
            if (layer)
                image.Set(x, y, 3, sample((Aspect - across(x)) * 5));
        }
    }
    return image;
}
