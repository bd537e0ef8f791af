// Paints the main window's background picture: a dark space scene with a violet and blue
// nebula, a bright star at the upper left and a dark planet with a small moon inside the part
// of the picture that the window shows. Above the planet the nebula has a luminous lavender
// core, on which the window's two black mode captions are drawn. Every random choice comes from one
// fixed seed and the raw output of std::mt19937 (whose sequence the C++ standard fixes), so the
// same build writes the same picture on every run.
//
// Usage: quillmor-make-background OUTPUT.jpg

#include "ui/main_window_controls.h"

#include <QCoreApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr std::uint32_t kSeed = 0x5155494cU;
constexpr int kJpegQuality = 92;

namespace layout = quillmor::MainWindowControls;

// The main window shows the picture from this pixel on.
constexpr QPoint kWindowOrigin = -layout::Picture.place.topLeft();

struct Rgb {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;

    Rgb& operator+=(const Rgb& o) {
        r += o.r;
        g += o.g;
        b += o.b;
        return *this;
    }
    friend Rgb operator+(Rgb a, const Rgb& b) { return a += b; }
    friend Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
    float luminance() const { return 0.2126F * r + 0.7152F * g + 0.0722F * b; }
};

Rgb mix(const Rgb& a, const Rgb& b, float t) { return a * (1.0F - t) + b * t; }

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0F, 1.0F);
    return t * t * (3.0F - 2.0F * t);
}

// Uniform number in [0, 1) from the generator's raw output; the standard's distributions
// are left to each library, this mapping is not.
float uniform(std::mt19937& rng) { return static_cast<float>(rng() >> 8) / 16777216.0F; }

// Areas behind the window's coloured captions, in window pixels, and the brightest linear
// luminance allowed there. Red (255,0,0) and light blue (128,128,255) text is itself dark, so
// its areas must stay almost black to keep the captions readable; white text allows more.
struct QuietZone {
    QRect box;
    float maxLuminance;
};
constexpr float kUnderRed = 0.004F;
constexpr float kUnderLightBlue = 0.010F;
constexpr float kUnderWhite = 0.060F;
const std::array kQuietZones{
    // The title's box reaches down to y 81, over the mode captions, but its text takes only
    // the first line, about 22 pixels high: the zone covers that line with some room.
    QuietZone{
        QRect(layout::TitleCaption.place.topLeft(), QSize(layout::TitleCaption.place.width(), 31)),
        kUnderRed},
    QuietZone{layout::DiameterCaption.place, kUnderWhite},         // diameter caption
    QuietZone{layout::ShipCountCaption.place, kUnderWhite},        // ship count caption
    QuietZone{layout::DestructionChanceCaption.place, kUnderRed},  // destruction chance caption
    QuietZone{layout::LossChanceCaption.place, kUnderRed},         // loss chance caption
    QuietZone{layout::CreditCaption.place, kUnderLightBlue},       // author credit
};
constexpr float kQuietFeather = 22.0F;

// Classic gradient noise over a shuffled permutation table.
class Noise {
public:
    explicit Noise(std::mt19937& rng) {
        for (int i = 0; i < 256; ++i) {
            perm_[i] = static_cast<std::uint8_t>(i);
        }
        for (int i = 255; i > 0; --i) {
            std::swap(perm_[i], perm_[rng() % static_cast<std::uint32_t>(i + 1)]);
        }
    }

    // Value in about [-1, 1].
    float at(float x, float y) const {
        const float fx = std::floor(x);
        const float fy = std::floor(y);
        const int ix = static_cast<int>(fx) & 255;
        const int iy = static_cast<int>(fy) & 255;
        const float dx = x - fx;
        const float dy = y - fy;
        const float u = fade(dx);
        const float v = fade(dy);
        const float n00 = grad(hash(ix, iy), dx, dy);
        const float n10 = grad(hash(ix + 1, iy), dx - 1.0F, dy);
        const float n01 = grad(hash(ix, iy + 1), dx, dy - 1.0F);
        const float n11 = grad(hash(ix + 1, iy + 1), dx - 1.0F, dy - 1.0F);
        const float nx0 = n00 + u * (n10 - n00);
        const float nx1 = n01 + u * (n11 - n01);
        return 1.4F * (nx0 + v * (nx1 - nx0));
    }

    // Fractal sum of octaves, about [-1, 1].
    float fbm(float x, float y, int octaves) const {
        float sum = 0.0F;
        float amplitude = 0.5F;
        float norm = 0.0F;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * at(x, y);
            norm += amplitude;
            x = x * 2.03F + 17.1F;
            y = y * 2.03F + 5.7F;
            amplitude *= 0.5F;
        }
        return sum / norm;
    }

private:
    static float fade(float t) { return t * t * t * (t * (t * 6.0F - 15.0F) + 10.0F); }
    int hash(int x, int y) const { return perm_[(perm_[x & 255] + y) & 255]; }
    static float grad(int h, float x, float y) {
        switch (h & 7) {
            case 0:
                return x + y;
            case 1:
                return x - y;
            case 2:
                return -x + y;
            case 3:
                return -x - y;
            case 4:
                return x;
            case 5:
                return -x;
            case 6:
                return y;
            default:
                return -y;
        }
    }

    std::array<std::uint8_t, 256> perm_{};
};

class Canvas {
public:
    Canvas() : pixels_(static_cast<std::size_t>(kWidth) * kHeight) {}
    Rgb& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }
    const Rgb& at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }

    // Adds a round Gaussian spot of the given peak brightness.
    void addSpot(float cx, float cy, float sigma, const Rgb& peak) {
        const int reach = static_cast<int>(std::ceil(sigma * 3.5F));
        const int x0 = std::max(0, static_cast<int>(cx) - reach);
        const int x1 = std::min(kWidth - 1, static_cast<int>(cx) + reach);
        const int y0 = std::max(0, static_cast<int>(cy) - reach);
        const int y1 = std::min(kHeight - 1, static_cast<int>(cy) + reach);
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float dx = static_cast<float>(x) + 0.5F - cx;
                const float dy = static_cast<float>(y) + 0.5F - cy;
                at(x, y) += peak * std::exp(-(dx * dx + dy * dy) / (2.0F * sigma * sigma));
            }
        }
    }

private:
    std::vector<Rgb> pixels_;
};

// A soft elliptical envelope that says where the nebula may shine.
struct Cloud {
    float cx, cy, rx, ry, strength;
};
const std::array kClouds{
    Cloud{830.0F, 120.0F, 330.0F, 170.0F, 1.00F},  // upper right
    Cloud{520.0F, 210.0F, 300.0F, 120.0F, 0.80F},  // across the top, above the window
    Cloud{250.0F, 150.0F, 200.0F, 150.0F, 0.55F},  // around the bright star
    Cloud{610.0F, 570.0F, 190.0F, 150.0F, 1.10F},  // behind the planet
    Cloud{930.0F, 520.0F, 190.0F, 260.0F, 0.90F},  // right edge
    Cloud{80.0F, 620.0F, 150.0F, 220.0F, 0.55F},   // lower left, outside the window
    Cloud{760.0F, 760.0F, 260.0F, 90.0F, 0.60F},   // along the bottom right
};

float cloudEnvelope(float x, float y) {
    float e = 0.0F;
    for (const Cloud& c : kClouds) {
        const float dx = (x - c.cx) / c.rx;
        const float dy = (y - c.cy) / c.ry;
        e += c.strength * std::exp(-(dx * dx + dy * dy) * 1.6F);
    }
    return std::min(e, 1.2F);
}

void paintBackdrop(Canvas& canvas) {
    for (int y = 0; y < kHeight; ++y) {
        const float t = static_cast<float>(y) / kHeight;
        const Rgb sky = mix(Rgb{0.0016F, 0.0014F, 0.0040F}, Rgb{0.0008F, 0.0007F, 0.0022F}, t);
        for (int x = 0; x < kWidth; ++x) {
            canvas.at(x, y) = sky;
        }
    }
}

void paintNebula(Canvas& canvas, const Noise& shape, const Noise& hue, const Noise& dust) {
    const Rgb violet{0.30F, 0.07F, 0.55F};
    const Rgb blue{0.04F, 0.13F, 0.62F};
    const Rgb core{0.85F, 0.70F, 1.00F};
    constexpr float kScale = 1.0F / 230.0F;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float envelope = cloudEnvelope(fx, fy);
            if (envelope < 0.01F) {
                continue;
            }
            const float px = fx * kScale;
            const float py = fy * kScale;
            // Warping the lookup by a second noise gives the wisps and filaments.
            const float wx = shape.fbm(px + 3.1F, py + 7.4F, 4);
            const float wy = shape.fbm(px + 11.8F, py + 1.3F, 4);
            const float n = shape.fbm(px + 2.2F * wx, py + 2.2F * wy, 6);
            const float density = envelope * smoothstep(-0.30F, 0.65F, n + 0.35F * envelope - 0.2F);
            const float h = smoothstep(-0.45F, 0.45F, hue.fbm(px * 0.8F + 40.0F, py * 0.8F, 3));
            const float lanes =
                1.0F - 0.75F * smoothstep(0.05F, 0.45F, dust.fbm(px * 2.2F, py * 2.2F, 5));
            const float d = density * lanes;
            Rgb glow = mix(violet, blue, h) * (0.55F * d * d);
            glow += core * (0.22F * std::pow(d, 4.0F));
            // A broad haze under the filaments softens the cloud's edges.
            const float haze = smoothstep(-0.6F, 0.6F, shape.fbm(px * 0.5F + 9.0F, py * 0.5F, 3));
            glow += mix(violet, blue, h) * (0.035F * envelope * envelope * haze);
            canvas.at(x, y) += glow;
        }
    }
}

void paintStars(Canvas& canvas, std::mt19937& rng) {
    const std::array<Rgb, 5> tints{
        Rgb{0.80F, 0.88F, 1.00F}, Rgb{1.00F, 1.00F, 1.00F}, Rgb{1.00F, 0.95F, 0.85F},
        Rgb{1.00F, 0.85F, 0.70F}, Rgb{0.85F, 0.85F, 1.00F},
    };
    // A dense field of faint stars, fewer brighter ones and a handful with a halo.
    struct Population {
        int count;
        float minBrightness;
        float maxBrightness;
        float sigma;
        float halo;
    };
    constexpr std::array kPopulations{
        Population{3400, 0.015F, 0.20F, 0.50F, 0.0F},
        Population{260, 0.20F, 0.80F, 0.60F, 0.0F},
        Population{40, 0.80F, 2.50F, 0.75F, 0.035F},
    };
    for (const Population& population : kPopulations) {
        for (int i = 0; i < population.count; ++i) {
            const float x = uniform(rng) * kWidth;
            const float y = uniform(rng) * kHeight;
            const float u = uniform(rng);
            const Rgb tint = tints[rng() % tints.size()];
            const float brightness =
                population.minBrightness +
                (population.maxBrightness - population.minBrightness) * u * u * u;
            canvas.addSpot(x, y, population.sigma, tint * brightness);
            if (population.halo > 0.0F) {
                canvas.addSpot(x, y, population.sigma * 5.0F,
                               tint * (brightness * population.halo));
            }
        }
    }
}

// The bright star at the upper left: core, two halos and four faint spikes.
void paintBrightStar(Canvas& canvas) {
    constexpr float cx = 138.0F;
    constexpr float cy = 118.0F;
    const Rgb white{1.0F, 1.0F, 1.0F};
    const Rgb halo{0.55F, 0.65F, 1.0F};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - cx;
            const float dy = static_cast<float>(y) + 0.5F - cy;
            const float r = std::hypot(dx, dy);
            float light = 6.0F * std::exp(-r * r / 8.0F);
            Rgb glow = white * light;
            glow += halo * (0.70F * std::exp(-r / 9.0F) + 0.12F * std::exp(-r / 40.0F));
            const float spikes = std::exp(-dy * dy / 0.9F) * std::exp(-std::abs(dx) / 28.0F) +
                                 std::exp(-dx * dx / 0.9F) * std::exp(-std::abs(dy) / 28.0F);
            glow += halo * (0.45F * spikes);
            canvas.at(x, y) += glow;
        }
    }
}

// The cloud's falloff along one axis at `d` from its centre, as an exponent: (d / outer)^2 on
// the positive side, (-d / inner)^innerPower on the negative side, where a high power makes
// the cloud end at a front rather than thin out slowly.
float glowFalloff(float d, float inner, float outer, float innerPower) {
    if (d >= 0.0F) {
        const float t = d / outer;
        return t * t;
    }
    return std::pow(-d / inner, innerPower);
}

// The nebula's luminous core, behind the two mode captions ("Лунное уничтожение" at window
// pixels 288..448 x 64..80, "Планетарное уничтожение" at 288..448 x 96..112), which are drawn in
// black, so it must be bright under every letter of them. The cloud is lit from within: its top is
// a bright, ragged front against the dark sky, so that the title's line above it stays dark, and
// its light spreads softly downwards behind the planet and out to the right. On the left it fades
// out before the diameter caption, which ends at x 208.
void paintCaptionGlow(Canvas& canvas, const Noise& shape, const Noise& hue) {
    const float cx = 372.0F + static_cast<float>(kWindowOrigin.x());
    const float cy = 86.0F + static_cast<float>(kWindowOrigin.y());
    const Rgb violet{0.34F, 0.12F, 0.66F};
    const Rgb lavender{0.58F, 0.44F, 0.94F};
    const Rgb pink{0.74F, 0.50F, 0.90F};
    const Rgb core{0.88F, 0.80F, 1.00F};
    constexpr float kScale = 1.0F / 70.0F;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            const float px = fx * kScale;
            const float py = fy * kScale;
            // Warping the lookup makes the rim billow instead of following a clean curve.
            const float dx = fx - cx + 22.0F * shape.fbm(px + 5.3F, py + 2.9F, 5);
            const float dy = fy - cy + 6.0F * shape.fbm(px * 3.0F + 1.7F, py * 3.0F + 8.2F, 5) +
                             5.0F * hue.fbm(px * 0.9F + 3.0F, 0.4F, 3);
            // Right of the window, where no caption needs a dark ground, the cloud billows
            // higher and meets the nebula at the picture's edge.
            const float rise = 1.0F + 2.5F * smoothstep(680.0F, 900.0F, fx);
            const float body = std::exp(-0.5F * (glowFalloff(dx, 105.0F, 175.0F, 2.5F) +
                                                 glowFalloff(dy, 28.0F * rise, 48.0F, 8.0F)));
            // A wider, fainter veil of the same shape carries the light further out.
            const float veil = std::exp(-0.5F * (glowFalloff(dx, 115.0F, 300.0F, 2.0F) +
                                                 glowFalloff(dy, 24.0F * rise, 120.0F, 8.0F)));
            const float n = shape.fbm(px * 1.3F + 31.0F, py * 1.3F + 4.0F, 6);
            const float billows = 0.80F + 0.20F * smoothstep(-0.5F, 0.5F, n);
            const float filaments = smoothstep(0.1F, 0.6F, n);
            const float light = body * billows + 0.25F * veil * filaments + 0.10F * veil;
            const float tint = smoothstep(-0.4F, 0.4F, hue.fbm(px * 0.9F + 7.0F, py * 0.9F, 3));
            Rgb colour = mix(violet, mix(lavender, pink, tint), smoothstep(0.0F, 0.45F, light));
            colour = mix(colour, core, smoothstep(0.7F, 1.1F, light));
            canvas.at(x, y) += colour * (0.85F * light);
        }
    }
}

// A shaded sphere: the star lights it from the upper left, a little from the front.
struct Body {
    float cx, cy, radius;
    Rgb albedo;
    float texture;
    Rgb rim;
};

void paintBody(Canvas& canvas, const Body& body, const Noise& surface) {
    const float lx0 = -0.66F;
    const float ly0 = -0.68F;
    const float lz0 = -0.12F;
    const float ln = std::sqrt(lx0 * lx0 + ly0 * ly0 + lz0 * lz0);
    const float lx = lx0 / ln;
    const float ly = ly0 / ln;
    const float lz = lz0 / ln;
    const float l2 = std::hypot(lx, ly);
    const int reach = static_cast<int>(body.radius) + 12;
    const int x0 = std::max(0, static_cast<int>(body.cx) - reach);
    const int x1 = std::min(kWidth - 1, static_cast<int>(body.cx) + reach);
    const int y0 = std::max(0, static_cast<int>(body.cy) - reach);
    const int y1 = std::min(kHeight - 1, static_cast<int>(body.cy) + reach);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - body.cx;
            const float dy = static_cast<float>(y) + 0.5F - body.cy;
            const float dist = std::hypot(dx, dy);
            // How much this side of the limb faces the star.
            const float facing =
                dist > 0.0F ? std::max(0.0F, (dx * lx + dy * ly) / (dist * l2)) : 0.0F;
            Rgb& pixel = canvas.at(x, y);
            if (dist >= body.radius - 0.5F) {
                // Thin glow of the lit atmosphere just outside the disc.
                const float outside = dist - body.radius;
                pixel += body.rim * (0.18F * std::pow(facing, 3.0F) *
                                     std::exp(-std::max(outside, 0.0F) / 2.2F));
            }
            const float coverage = std::clamp(body.radius - dist + 0.5F, 0.0F, 1.0F);
            if (coverage <= 0.0F) {
                continue;
            }
            const float nx = dx / body.radius;
            const float ny = dy / body.radius;
            const float nz = std::sqrt(std::max(0.0F, 1.0F - nx * nx - ny * ny));
            const float lambert = std::max(0.0F, nx * lx + ny * ly + nz * lz);
            // Bands that follow the latitude, roughened by noise.
            const float band = std::sin(ny * 9.0F + 1.6F * surface.fbm(nx * 3.0F, ny * 6.0F, 4));
            const float grain = surface.fbm(nx * 7.0F + 30.0F, ny * 7.0F, 5);
            const float shade = 1.0F + body.texture * (0.35F * band + 0.45F * grain);
            const Rgb ambient = Rgb{0.0016F, 0.0014F, 0.0032F} * shade;
            Rgb lit = ambient + body.albedo * (shade * lambert);
            // The lit rim: a bright hairline along the limb on the star's side.
            const float limb = std::exp(-(body.radius - dist) / 1.6F);
            lit += body.rim * (1.1F * limb * std::pow(facing, 2.5F));
            // The nebula behind lights the far limb faintly violet.
            lit += Rgb{0.05F, 0.015F, 0.09F} * (limb * (1.0F - facing) * (1.0F - facing));
            pixel = mix(pixel, lit, coverage);
        }
    }
}

// Keeps the picture dark behind the window's captions so that they stay readable. The cap
// eases in over a few pixels around each caption's box, so no hard edge shows.
void quietCaptionAreas(Canvas& canvas) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb& pixel = canvas.at(x, y);
            const float lum = pixel.luminance();
            float scale = 1.0F;
            for (const QuietZone& zone : kQuietZones) {
                const QRect box = zone.box.translated(kWindowOrigin);
                const float dx = static_cast<float>(std::max({box.left() - x, 0, x - box.right()}));
                const float dy = static_cast<float>(std::max({box.top() - y, 0, y - box.bottom()}));
                const float weight = 1.0F - smoothstep(0.0F, kQuietFeather, std::hypot(dx, dy));
                if (weight <= 0.0F || lum <= zone.maxLuminance) {
                    continue;
                }
                scale = std::min(scale, 1.0F - weight + weight * zone.maxLuminance / lum);
            }
            pixel = pixel * scale;
        }
    }
}

std::uint8_t toSrgb(float linear, float dither) {
    // Soft shoulder so that the star's core and the nebula's brightest knots do not clip.
    const float mapped = linear < 0.6F ? linear : 0.6F + 0.4F * std::tanh((linear - 0.6F) / 0.4F);
    const float v =
        mapped <= 0.0031308F ? 12.92F * mapped : 1.055F * std::pow(mapped, 1.0F / 2.4F) - 0.055F;
    return static_cast<std::uint8_t>(std::clamp(v * 255.0F + dither, 0.0F, 255.0F));
}

QImage toImage(const Canvas& canvas, std::mt19937& rng) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const Rgb& p = canvas.at(x, y);
            // Dithering keeps the smooth gradients free of bands.
            line[x] = qRgb(toSrgb(p.r, uniform(rng)), toSrgb(p.g, uniform(rng)),
                           toSrgb(p.b, uniform(rng)));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "usage: quillmor-make-background OUTPUT.jpg\n";
        return 2;
    }

    std::mt19937 rng(kSeed);
    const Noise shape(rng);
    const Noise hue(rng);
    const Noise dust(rng);
    const Noise planetSurface(rng);
    const Noise moonSurface(rng);

    Canvas canvas;
    paintBackdrop(canvas);
    paintNebula(canvas, shape, hue, dust);
    paintStars(canvas, rng);
    paintBrightStar(canvas);
    paintCaptionGlow(canvas, shape, hue);
    paintBody(
        canvas,
        Body{578.0F, 565.0F, 84.0F, Rgb{0.026F, 0.030F, 0.062F}, 0.9F, Rgb{0.55F, 0.70F, 1.00F}},
        planetSurface);
    paintBody(canvas,
              Body{462.0F, 628.0F, 15.0F, Rgb{0.30F, 0.29F, 0.31F}, 0.8F, Rgb{0.50F, 0.50F, 0.55F}},
              moonSurface);
    quietCaptionAreas(canvas);

    const QImage image = toImage(canvas, rng);
    if (!image.save(args.at(1), "JPG", kJpegQuality)) {
        err << "cannot write " << args.at(1) << '\n';
        return 1;
    }
    return 0;
}
