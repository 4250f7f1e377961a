#include "controls/display/icon_blend_nodes.h"
#include "controls/display/icon_blend_paint.h"

#include <QOpenGLExtraFunctions>

#include <array>

// How the OpenGL node works: when the renderer reaches it, everything behind the glyph is in the
// framebuffer being drawn (the window's, or a layer's). The node copies the pixels under the
// glyph's box into a texture, rasterizes the glyph's coverage over the same pixels into a second
// one, and draws the box back with blending off, each pixel the blend of the glyph's color with
// what was there, as far as the glyph covers it (icon_blend_paint.h computes the same on the CPU).

namespace {

const char *kVertexShader = R"(
attribute vec2 position;
void main()
{
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

// The blend modes by their number in BlendMode.
const char *kFragmentShader = R"(
uniform sampler2D backdrop;
uniform sampler2D coverage;
uniform vec2 origin;
uniform vec2 size;
uniform vec4 color;
uniform int mode;
uniform float opacity;

float hardLight(float s, float b)
{
    return s <= 0.5 ? 2.0 * s * b : b + (2.0 * s - 1.0) - b * (2.0 * s - 1.0);
}

float softLight(float s, float b)
{
    if (s <= 0.5)
        return b - (1.0 - 2.0 * s) * b * (1.0 - b);
    float d = b <= 0.25 ? ((16.0 * b - 12.0) * b + 4.0) * b : sqrt(b);
    return b + (2.0 * s - 1.0) * (d - b);
}

float separable(float s, float b)
{
    if (mode == 15) return hardLight(b, s);
    if (mode == 16) return min(s, b);
    if (mode == 17) return max(s, b);
    if (mode == 18) return b <= 0.0 ? 0.0 : (s >= 1.0 ? 1.0 : min(1.0, b / (1.0 - s)));
    if (mode == 19) return b >= 1.0 ? 1.0 : (s <= 0.0 ? 0.0 : 1.0 - min(1.0, (1.0 - b) / s));
    if (mode == 20) return hardLight(s, b);
    if (mode == 21) return softLight(s, b);
    if (mode == 22) return abs(s - b);
    if (mode == 23) return s + b - 2.0 * s * b;
    return s * b;
}

float lum(vec3 c)
{
    return dot(c, vec3(0.3, 0.59, 0.11));
}

vec3 setLum(vec3 c, float l)
{
    c += l - lum(c);
    float L = lum(c);
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    if (n < 0.0 && L - n > 0.0)
        c = L + (c - L) * L / (L - n);
    if (x > 1.0 && x - L > 0.0)
        c = L + (c - L) * (1.0 - L) / (x - L);
    return c;
}

float sat(vec3 c)
{
    return max(max(c.r, c.g), c.b) - min(min(c.r, c.g), c.b);
}

vec3 setSat(vec3 c, float s)
{
    float n = min(min(c.r, c.g), c.b);
    float x = max(max(c.r, c.g), c.b);
    return x > n ? (c - n) * s / (x - n) : vec3(0.0);
}

vec4 blend(vec4 s, vec4 d)
{
    if (mode == 0) return vec4(0.0);
    if (mode == 1) return s;
    if (mode == 2) return d;
    if (mode == 3) return s + d * (1.0 - s.a);
    if (mode == 4) return d + s * (1.0 - d.a);
    if (mode == 5) return s * d.a;
    if (mode == 6) return d * s.a;
    if (mode == 7) return s * (1.0 - d.a);
    if (mode == 8) return d * (1.0 - s.a);
    if (mode == 9) return s * d.a + d * (1.0 - s.a);
    if (mode == 10) return d * s.a + s * (1.0 - d.a);
    if (mode == 11) return s * (1.0 - d.a) + d * (1.0 - s.a);
    if (mode == 12) return min(s + d, vec4(1.0));
    if (mode == 13) return s * d;
    if (mode == 14) return s + d - s * d;
    vec3 cs = s.a > 0.0 ? s.rgb / s.a : vec3(0.0);
    vec3 cb = d.a > 0.0 ? d.rgb / d.a : vec3(0.0);
    vec3 mixed;
    if (mode == 25)
        mixed = setLum(setSat(cs, sat(cb)), lum(cb));
    else if (mode == 26)
        mixed = setLum(setSat(cb, sat(cs)), lum(cb));
    else if (mode == 27)
        mixed = setLum(cs, lum(cb));
    else if (mode == 28)
        mixed = setLum(cb, lum(cs));
    else
        mixed = vec3(separable(cs.r, cb.r), separable(cs.g, cb.g), separable(cs.b, cb.b));
    return vec4(s.rgb * (1.0 - d.a) + d.rgb * (1.0 - s.a) + s.a * d.a * mixed, s.a + d.a - s.a * d.a);
}

void main()
{
    vec2 uv = (gl_FragCoord.xy - origin) / size;
    vec4 d = texture2D(backdrop, uv);
    float c = texture2D(coverage, uv).a * opacity;
    vec4 r = clamp(blend(color, d), 0.0, 1.0);
    gl_FragColor = mix(d, r, c);
}
)";

enum Uniform { Backdrop, Coverage, Origin, Size, Color, Mode, Opacity };
constexpr std::array<const char *, 7> kUniforms{"backdrop", "coverage", "origin", "size", "color", "mode", "opacity"};

} // namespace

// Two textures: what lies behind, the glyph's coverage (uploaded, never drawn into).
IconBlendGlNode::IconBlendGlNode() : GlBackdropNode({.textures = 2, .framebuffers = 1, .filter = GL_NEAREST}) {}

void IconBlendGlNode::render(const RenderState *state)
{
    if (settings_.rect.isEmpty() || !gl_.create(kVertexShader, kFragmentShader, kUniforms, "Icon blend"))
        return;
    QOpenGLExtraFunctions *f = gl_.functions();
    const GlBackdropProgram::Frame frame = gl_.begin(state, matrix_);

    // Item units → framebuffer pixels (an affine map).
    const QPointF zero = frame.toPixel(QPointF(0, 0)), dx = frame.toPixel(QPointF(1, 0)) - zero,
                  dy = frame.toPixel(QPointF(0, 1)) - zero;
    const QTransform toPixels(dx.x(), dx.y(), dy.x(), dy.y(), zero.x(), zero.y());
    const QRect copy = toPixels.mapRect(settings_.rect).toAlignedRect() & frame.viewport;
    if (copy.isEmpty())
        return;

    // 1. What lies behind, copied. Texel rows go up with the framebuffer's rows, as the coverage's
    // image rows do.
    gl_.copyBackdrop(frame, copy);

    // 2. The glyph's coverage over the same pixels.
    const QImage mask = glyphCoverage(settings_.layout, settings_.rect.width(), toPixels, copy);
    f->glBindTexture(GL_TEXTURE_2D, gl_.texture(1));
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copy.width(), copy.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                       mask.constBits());

    // 3. The blend, written over the box with blending off.
    gl_.drawToFrame(frame, state);
    f->glDisable(GL_BLEND);
    gl_.use();
    f->glActiveTexture(GL_TEXTURE1);
    f->glBindTexture(GL_TEXTURE_2D, gl_.texture(1));
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, gl_.texture(0));
    f->glUniform1i(gl_.uniform(Backdrop), 0);
    f->glUniform1i(gl_.uniform(Coverage), 1);
    f->glUniform2f(gl_.uniform(Origin), float(copy.left()), float(copy.top()));
    f->glUniform2f(gl_.uniform(Size), float(copy.width()), float(copy.height()));
    const PremultipliedColor c = PremultipliedColor::of(settings_.color);
    f->glUniform4f(gl_.uniform(Color), c.r, c.g, c.b, c.a);
    f->glUniform1i(gl_.uniform(Mode), int(settings_.mode));
    f->glUniform1f(gl_.uniform(Opacity), float(inheritedOpacity()));
    const QRect &viewport = frame.viewport;
    auto clipX = [&](double x) { return float((x - viewport.x()) / viewport.width() * 2 - 1); };
    auto clipY = [&](double y) { return float((y - viewport.y()) / viewport.height() * 2 - 1); };
    const float x0 = clipX(copy.left()), x1 = clipX(copy.right() + 1), y0 = clipY(copy.top()),
                y1 = clipY(copy.bottom() + 1);
    gl_.drawQuad({x0, y0, x1, y0, x0, y1, x1, y1});
    gl_.end();
}
