/*
 * Converts between sRGB colors and HCT, and does contrast arithmetic on tones. hueChromaOf and
 * toneOf read a color's hue, chroma and tone. solve goes the other way: it first asks
 * findResultByJ for the exact requested chroma. If that color falls outside sRGB, bisectToLimit
 * walks the edge of the RGB cube at the requested luminance to the point with the target hue. One
 * set of viewing conditions is built lazily and read by both directions. The contrast functions
 * work on Y derived from tone, with ratio (lighter + 5) / (darker + 5).
 */
#include "utils/hct.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace hct {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = std::numbers::pi;

// JavaScript's Math.round, which the reference rounds with: halves go up.
double roundHalfUp(double x)
{
    // 2.5 rounds to 3 and -2.5 to -2, unlike std::round, which rounds both away from zero.
    return std::floor(x + 0.5);
}

// Each output is a row of `m` dotted with `v`, that is m·v, despite the argument order.
Vec3 multiply(const Vec3 &v, const Mat3 &m)
{
    return {v[0] * m[0][0] + v[1] * m[0][1] + v[2] * m[0][2], v[0] * m[1][0] + v[1] * m[1][1] + v[2] * m[1][2],
            v[0] * m[2][0] + v[1] * m[2][1] + v[2] * m[2][2]};
}

double signum(double x)
{
    return x < 0 ? -1.0 : x == 0 ? 0.0 : 1.0;
}

// Cube root above `e`, a straight line below it; takes relative Y in 0–1.
double labF(double t)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (kappa * t + 16) / 116;
}

double labInvf(double ft)
{
    constexpr double e = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    double ft3 = ft * ft * ft;
    return ft3 > e ? ft3 : (116 * ft - 16) / kappa;
}

// Tone 0 ↔ Y 0, tone 50 ↔ Y ≈ 18.42, tone 100 ↔ Y 100; lstarFromY below is its inverse.
double yFromLstar(double lstar)
{
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return labF(y / 100.0) * 116.0 - 16.0;
}

// An sRGB channel (0–255) → linear (0–100).
double linearized(double component)
{
    // The threshold is where the linear piece and the power curve meet; 0 maps to 0 and 255 to
    // 100.
    double n = component / 255.0;
    return n <= 0.040449936 ? n / 12.92 * 100.0 : std::pow((n + 0.055) / 1.055, 2.4) * 100.0;
}

// Unrounded and unclamped, so bisectToLimit can place fractional values between critical planes.
double trueDelinearized(double component)
{
    double n = component / 100.0;
    double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    return d * 255.0;
}

int delinearized(double component)
{
    // Rounding then clamping turns slightly out-of-range linear values into a valid channel.
    return static_cast<int>(std::clamp(roundHalfUp(trueDelinearized(component)), 0.0, 255.0));
}

Argb argbFromRgb(int r, int g, int b)
{
    // Alpha is always opaque, so no color built here is ever 0; solve relies on this.
    return 0xFF000000u | (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

Argb argbFromLinrgb(const Vec3 &lin)
{
    return argbFromRgb(delinearized(lin[0]), delinearized(lin[1]), delinearized(lin[2]));
}

// A grey with L* of `lstar`; solve uses it for near-zero chroma and extreme tones.
Argb argbFromLstar(double lstar)
{
    int c = delinearized(yFromLstar(lstar));
    return argbFromRgb(c, c, c);
}

// Cached parameters read by hueChromaOf and findResultByJ; ncb is stored equal to nbb, and nc
// holds f.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, fLRoot, z;
    Vec3 rgbD;
};

const ViewingConditions &defaultViewingConditions()
{
    // A function-local static, built once on first call; the language makes its initialization
    // thread-safe.
    static const ViewingConditions vc = [] {
        const Vec3 white{95.047, 100.0, 108.883};
        double adaptingLuminance = (200.0 / kPi) * yFromLstar(50.0) / 100.0;
        double backgroundLstar = 50.0, surround = 2.0;
        double rW = white[0] * 0.401288 + white[1] * 0.650173 + white[2] * -0.051461;
        double gW = white[0] * -0.250268 + white[1] * 1.204414 + white[2] * 0.045854;
        double bW = white[0] * -0.002079 + white[1] * 0.048952 + white[2] * 0.953127;
        // With surround 2, f is 1.0, so c = lerp(0.59, 0.69, 1.0) = 0.69.
        double f = 0.8 + surround / 10.0;
        auto lerp = [](double a, double b, double t) { return (1.0 - t) * a + t * b; };
        double c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        Vec3 rgbD{d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d, d * (100.0 / bW) + 1.0 - d};
        double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        double k4 = k * k * k * k;
        double k4F = 1.0 - k4;
        double fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
        double n = yFromLstar(backgroundLstar) / white[1];
        double z = 1.48 + std::sqrt(n);
        double nbb = 0.725 / std::pow(n, 0.2);
        Vec3 factors{std::pow(fl * rgbD[0] * rW / 100.0, 0.42), std::pow(fl * rgbD[1] * gW / 100.0, 0.42),
                     std::pow(fl * rgbD[2] * bW / 100.0, 0.42)};
        Vec3 rgbA{400.0 * factors[0] / (factors[0] + 27.13), 400.0 * factors[1] / (factors[1] + 27.13),
                  400.0 * factors[2] / (factors[2] + 27.13)};
        double aw = (2.0 * rgbA[0] + rgbA[1] + 0.05 * rgbA[2]) * nbb;
        return ViewingConditions{n, aw, nbb, nbb, c, f, fl, std::pow(fl, 0.25), z, rgbD};
    }();
    return vc;
}

// hueOf uses the first matrix to go from linear RGB into the adapted space, and findResultByJ uses
// the second to come back.
const Mat3 kScaledDiscountFromLinrgb{{
    {0.001200833568784504, 0.002389694492170889, 0.0002795742885861124},
    {0.0005891086651375999, 0.0029785502573438758, 0.0003270666104008398},
    {0.00010146692491640572, 0.0005364214359186694, 0.0032979401770712076},
}};
const Mat3 kLinrgbFromScaledDiscount{{
    {1373.2198709594231, -1100.4251190754821, -7.278681089101213},
    {-271.815969077903, 559.6580465940733, -32.46047482791194},
    {1.9622899599665666, -57.173814538844006, 308.7233197812385},
}};
// The weights sum to 1, so linear white (100, 100, 100) has Y 100.
const Vec3 kYFromLinrgb{0.2126, 0.7152, 0.0722};

// The linear channel values at which an sRGB channel crosses from i to i + 1.
const std::array<double, 255> &criticalPlanes()
{
    // Plane i is the linear value at channel i + 0.5, the rounding boundary between levels i and i
    // + 1; 255 planes separate 256 levels.
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> p{};
        for (int i = 0; i < 255; ++i)
            p[i] = linearized(i + 0.5);
        return p;
    }();
    return planes;
}

double sanitizeRadians(double angle)
{
    // Adding 8π makes angles down to -8π positive before fmod, which would otherwise keep a
    // negative sign; the result lies in [0, 2π).
    return std::fmod(angle + kPi * 8, kPi * 2);
}

double chromaticAdaptation(double component)
{
    double af = std::pow(std::abs(component), 0.42);
    // Compresses the magnitude to below 400 and keeps the sign of the input.
    return signum(component) * 400.0 * af / (af + 27.13);
}

double hueOf(const Vec3 &linrgb)
{
    Vec3 sd = multiply(linrgb, kScaledDiscountFromLinrgb);
    double rA = chromaticAdaptation(sd[0]);
    double gA = chromaticAdaptation(sd[1]);
    double bA = chromaticAdaptation(sd[2]);
    double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    double b = (rA + gA - 2.0 * bA) / 9.0;
    // Hue in radians in (-π, π], from the opponent coordinates a and b.
    return std::atan2(b, a);
}

bool areInCyclicOrder(double a, double b, double c)
{
    // True when, turning in the positive direction from a, b comes before c: (0, 1, 2) is true and
    // (0, 2, 1) is false.
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

Vec3 lerpPoint(const Vec3 &s, double t, const Vec3 &e)
{
    return {s[0] + (e[0] - s[0]) * t, s[1] + (e[1] - s[1]) * t, s[2] + (e[2] - s[2]) * t};
}

Vec3 setCoordinate(const Vec3 &source, double coordinate, const Vec3 &target, int axis)
{
    // Precondition: source and target differ on `axis`, or this divides by zero; bisectToLimit
    // skips equal axes for this reason.
    double t = (coordinate - source[axis]) / (target[axis] - source[axis]);
    return lerpPoint(source, t, target);
}

bool isBounded(double x)
{
    return 0.0 <= x && x <= 100.0;
}

// Walks the 12 edges of the RGB cube. n 0–3 fix g and b at 0 or 100 and solve r; 4–7 fix b and r;
// 8–11 fix r and g. The result is the edge point with luminance y, or (-1, -1, -1) when y is out
// of reach on that edge. Example: with n = 0 and y = 10, r = 10 / 0.2126 ≈ 47.0 is kept, but y =
// 50 would need r ≈ 235.
Vec3 nthVertex(double y, int n)
{
    const double kR = kYFromLinrgb[0], kG = kYFromLinrgb[1], kB = kYFromLinrgb[2];
    double coordA = n % 4 <= 1 ? 0.0 : 100.0;
    double coordB = n % 2 == 0 ? 0.0 : 100.0;
    if (n < 4) {
        double g = coordA, b = coordB, r = (y - g * kG - b * kB) / kR;
        return isBounded(r) ? Vec3{r, g, b} : Vec3{-1, -1, -1};
    }
    if (n < 8) {
        double b = coordA, r = coordB, g = (y - r * kR - b * kB) / kG;
        return isBounded(g) ? Vec3{r, g, b} : Vec3{-1, -1, -1};
    }
    double r = coordA, g = coordB, b = (y - r * kR - g * kG) / kB;
    return isBounded(b) ? Vec3{r, g, b} : Vec3{-1, -1, -1};
}

// The valid edge points outline the slice of the cube at luminance y. The first point seeds both
// ends, and the second always cuts. After that, a point replaces an end only if its hue lies
// between the two ends, which narrows to the pair that brackets targetHue. With no valid point,
// both ends stay (-1, -1, -1).
std::array<Vec3, 2> bisectToSegment(double y, double targetHue)
{
    Vec3 left{-1, -1, -1}, right = left;
    double leftHue = 0, rightHue = 0;
    bool initialized = false, uncut = true;
    for (int n = 0; n < 12; ++n) {
        Vec3 mid = nthVertex(y, n);
        if (mid[0] < 0)
            continue;
        double midHue = hueOf(mid);
        if (!initialized) {
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || areInCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

// Refines the bracketing segment axis by axis, landing each midpoint on a critical plane. Eight
// halvings cover the 255 planes, and a loop stops early once its planes are adjacent. The result
// is the midpoint of the final pair.
Vec3 bisectToLimit(double y, double targetHue)
{
    auto segment = bisectToSegment(y, targetHue);
    Vec3 left = segment[0];
    double leftHue = hueOf(left);
    Vec3 right = segment[1];
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane, rPlane;
        if (left[axis] < right[axis]) {
            // Subtracting 0.5 matches plane index i to channel i + 0.5. Floor on the lower end and
            // ceil on the upper end make the plane range cover both endpoints.
            lPlane = int(std::floor(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::ceil(trueDelinearized(right[axis]) - 0.5));
        } else {
            lPlane = int(std::ceil(trueDelinearized(left[axis]) - 0.5));
            rPlane = int(std::floor(trueDelinearized(right[axis]) - 0.5));
        }
        for (int i = 0; i < 8; ++i) {
            if (std::abs(rPlane - lPlane) <= 1)
                break;
            int mPlane = int(std::floor((lPlane + rPlane) / 2.0));
            // The clamp keeps the index inside the table when an endpoint sits at channel 0 or
            // 255.
            double coordinate = criticalPlanes()[std::clamp(mPlane, 0, 254)];
            Vec3 mid = setCoordinate(left, coordinate, right, axis);
            double midHue = hueOf(mid);
            // Only leftHue is tracked, because each test asks whether the target lies between left
            // and mid.
            if (areInCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    return {(left[0] + right[0]) / 2, (left[1] + right[1]) / 2, (left[2] + right[2]) / 2};
}

double inverseChromaticAdaptation(double adapted)
{
    double abs = std::abs(adapted);
    // Negative bases, which occur once |adapted| exceeds 400, become 0 instead of reaching pow.
    double base = std::max(0.0, 27.13 * abs / (400.0 - abs));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// 0 when no color of that hue, chroma and Y exists.
Argb findResultByJ(double hueRadians, double chroma, double y)
{
    const ViewingConditions &vc = defaultViewingConditions();
    double j = std::sqrt(y) * 11.0;
    double tInnerCoeff = 1 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    double hSin = std::sin(hueRadians), hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        double jn = j / 100.0;
        // Zero chroma or zero J gives alpha 0 instead of dividing by zero.
        double alpha = chroma == 0.0 || j == 0.0 ? 0.0 : chroma / std::sqrt(jn);
        double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        double ac = vc.aw * std::pow(jn, 1.0 / vc.c / vc.z);
        double p2 = ac / vc.nbb;
        double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11 * t * hCos + 108.0 * t * hSin);
        double a = gamma * hCos, b = gamma * hSin;
        double rA = (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0;
        double gA = (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0;
        double bA = (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0;
        Vec3 scaled{inverseChromaticAdaptation(rA), inverseChromaticAdaptation(gA), inverseChromaticAdaptation(bA)};
        Vec3 linrgb = multiply(scaled, kLinrgbFromScaledDiscount);
        if (linrgb[0] < 0 || linrgb[1] < 0 || linrgb[2] < 0)
            return 0;
        double fnj = kYFromLinrgb[0] * linrgb[0] + kYFromLinrgb[1] * linrgb[1] + kYFromLinrgb[2] * linrgb[2];
        if (fnj <= 0)
            return 0;
        // On the last round the result is accepted without converging, as long as it stays in
        // range.
        if (round == 4 || std::abs(fnj - y) < 0.002) {
            if (linrgb[0] > 100.01 || linrgb[1] > 100.01 || linrgb[2] > 100.01)
                return 0;
            return argbFromLinrgb(linrgb);
        }
        j = j - (fnj - y) * j / (2 * fnj);
    }
    return 0;
}

} // namespace

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign of its input, so negative results are shifted up: -30 → 330, and 720 →
    // 0.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

// The forward CAM16 path: linearize the channels, go to XYZ, then to cone responses. It scales by
// rgbD and applies the compression with fl inline. From there it forms opponent a and b for the
// hue, derives J from the achromatic response, and takes chroma from t and J.
HueChroma hueChromaOf(Argb argb)
{
    const ViewingConditions &vc = defaultViewingConditions();
    double redL = linearized((argb >> 16) & 255), greenL = linearized((argb >> 8) & 255), blueL = linearized(argb & 255);
    double x = 0.41233895 * redL + 0.35762064 * greenL + 0.18051042 * blueL;
    double y = 0.2126 * redL + 0.7152 * greenL + 0.0722 * blueL;
    double z = 0.01932141 * redL + 0.11916382 * greenL + 0.95034478 * blueL;
    double rC = 0.401288 * x + 0.650173 * y - 0.051461 * z;
    double gC = -0.250268 * x + 1.204414 * y + 0.045854 * z;
    double bC = -0.002079 * x + 0.048952 * y + 0.953127 * z;
    double rD = vc.rgbD[0] * rC, gD = vc.rgbD[1] * gC, bD = vc.rgbD[2] * bC;
    double rAF = std::pow(vc.fl * std::abs(rD) / 100.0, 0.42);
    double gAF = std::pow(vc.fl * std::abs(gD) / 100.0, 0.42);
    double bAF = std::pow(vc.fl * std::abs(bD) / 100.0, 0.42);
    double rA = signum(rD) * 400.0 * rAF / (rAF + 27.13);
    double gA = signum(gD) * 400.0 * gAF / (gAF + 27.13);
    double bA = signum(bD) * 400.0 * bAF / (bAF + 27.13);
    double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    double b = (rA + gA - 2.0 * bA) / 9.0;
    double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;
    double atanDegrees = std::atan2(b, a) * 180.0 / kPi;
    double hue = atanDegrees < 0 ? atanDegrees + 360.0 : atanDegrees >= 360 ? atanDegrees - 360.0 : atanDegrees;
    double ac = p2 * vc.nbb;
    double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    double huePrime = hue < 20.14 ? hue + 360 : hue;
    double eHue = 0.25 * (std::cos(huePrime * kPi / 180.0 + 2.0) + 3.8);
    double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    double t = p1 * std::sqrt(a * a + b * b) / (u + 0.305);
    double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    return {hue, alpha * std::sqrt(j / 100.0)};
}

double toneOf(Argb argb)
{
    // Tone depends only on Y, so hue and chroma do not enter it.
    double y = 0.2126 * linearized((argb >> 16) & 255) + 0.7152 * linearized((argb >> 8) & 255) + 0.0722 * linearized(argb & 255);
    return 116.0 * labF(y / 100.0) - 16.0;
}

Argb solve(double hueDegrees, double chroma, double tone)
{
    // Near-zero chroma or a tone at or beyond the ends gives a grey. An out-of-range tone clamps
    // to black or white through delinearized.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return argbFromLstar(tone);
    hueDegrees = sanitizeDegrees(hueDegrees);
    double hueRadians = hueDegrees / 180 * kPi;
    double y = yFromLstar(tone);
    // A nonzero test works because every real result has alpha 0xFF, so 0 only signals that no
    // in-gamut color has this chroma.
    if (Argb exact = findResultByJ(hueRadians, chroma, y))
        return exact;
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

static double ratioOfYs(double y1, double y2)
{
    double lighterY = y1 > y2 ? y1 : y2;
    // The order of the arguments does not matter; equal Ys give 1.
    double darkerY = lighterY == y2 ? y1 : y2;
    return (lighterY + 5.0) / (darkerY + 5.0);
}

double ratioOfTones(double toneA, double toneB)
{
    // Tones 100 and 0 give 105 / 5 = 21; equal tones give 1.
    return ratioOfYs(yFromLstar(std::clamp(toneA, 0.0, 100.0)), yFromLstar(std::clamp(toneB, 0.0, 100.0)));
}

double lighter(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    double darkY = yFromLstar(tone);
    // Tone 50 (Y ≈ 18.42) at ratio 3 gives lightY ≈ 65.26 and tone ≈ 84.6, returned as ≈ 85.0. The
    // 0.4 pushes the result further from `tone`, which only raises the contrast. A lightY above
    // 100 makes the tone exceed 100, so -1 is returned.
    double lightY = ratio * (darkY + 5.0) - 5.0;
    double real = ratioOfYs(lightY, darkY);
    if (real < ratio && std::abs(real - ratio) > 0.04)
        return -1;
    double value = lstarFromY(lightY) + 0.4;
    return value < 0 || value > 100 ? -1 : value;
}

double darker(double tone, double ratio)
{
    if (tone < 0.0 || tone > 100.0)
        return -1.0;
    double lightY = yFromLstar(tone);
    // Tone 50 at ratio 3 gives darkY ≈ 2.81 and ≈ 19.25 - 0.4 ≈ 18.85. At ratio 5, darkY is
    // negative, the tone goes below 0, and -1 is returned.
    double darkY = (lightY + 5.0) / ratio - 5.0;
    double real = ratioOfYs(lightY, darkY);
    if (real < ratio && std::abs(real - ratio) > 0.04)
        return -1;
    double value = lstarFromY(darkY) - 0.4;
    return value < 0 || value > 100 ? -1 : value;
}

double lighterUnsafe(double tone, double ratio)
{
    double safe = lighter(tone, ratio);
    // When no tone reaches the ratio, this falls back to white, the extreme with the most contrast
    // on the light side.
    return safe < 0.0 ? 100.0 : safe;
}

double darkerUnsafe(double tone, double ratio)
{
    double safe = darker(tone, ratio);
    return safe < 0.0 ? 0.0 : safe;
}

} // namespace hct
