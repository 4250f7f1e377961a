#include "controls/layout/backdrop_blur_nodes.h"

#include <QOpenGLExtraFunctions>
#include <QPolygonF>
#include <QVector2D>

#include <algorithm>
#include <array>
#include <cmath>

// How the OpenGL node works: when the renderer reaches it, everything behind it is in the
// framebuffer being drawn (the window's, or a layer's). The node copies the part under its shape,
// widened by three deviations on each side, into a texture; blurs that along x into a second
// texture; then draws the shape into the framebuffer, blurring the second texture along y and
// cutting the result to the rounded rectangle with an anti-aliased edge. Wide deviations sample
// every few pixels (with linear filtering), so a pass never takes more than kMaxTaps taps a side.

namespace {

constexpr int kMaxTaps = 48;

const char *kVertexShader = R"(
attribute vec2 position;
uniform mat4 matrix;
varying vec2 local;
void main()
{
    local = position;
    vec4 p = matrix * vec4(position, 0.0, 1.0);
    gl_Position = vec4(p.xy, 0.0, p.w);
}
)";

// One blur pass along `direction`. With `masked`, the pass also cuts to the rounded rectangle
// `box` with corner radii `radii` (top-left, top-right, bottom-right, bottom-left), in the
// units of `local`.
const char *kFragmentShader = R"(
uniform sampler2D source;
uniform vec2 origin;
uniform vec2 size;
uniform vec2 direction;
uniform float sigma;
uniform float spacing;
uniform int taps;
uniform float transparentEdges;
uniform float masked;
uniform vec4 box;
uniform vec4 radii;
uniform float unitsPerPixel;
uniform float opacity;
varying vec2 local;

vec4 texel(vec2 pixel)
{
    vec2 uv = pixel / size;
    if (transparentEdges > 0.5 && (uv.x < 0.0 || uv.y < 0.0 || uv.x > 1.0 || uv.y > 1.0))
        return vec4(0.0);
    return texture2D(source, uv);
}

float boxDistance(vec2 p)
{
    vec2 halfSize = box.zw * 0.5;
    vec2 q = p - box.xy - halfSize;
    float r = q.x < 0.0 ? (q.y < 0.0 ? radii.x : radii.w) : (q.y < 0.0 ? radii.y : radii.z);
    vec2 d = abs(q) - halfSize + vec2(r);
    return min(max(d.x, d.y), 0.0) + length(max(d, vec2(0.0))) - r;
}

void main()
{
    vec2 pixel = gl_FragCoord.xy - origin;
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = 0; i <= 2 * MAX_TAPS; ++i) {
        if (i > 2 * taps)
            break;
        float k = float(i - taps) * spacing;
        float w = sigma > 0.0 ? exp(-k * k / (2.0 * sigma * sigma)) : 1.0;
        sum += w * texel(pixel + k * direction);
        weights += w;
    }
    vec4 color = sum / weights;
    if (masked > 0.5)
        color *= clamp(0.5 - boxDistance(local) / unitsPerPixel, 0.0, 1.0) * opacity;
    gl_FragColor = color;
}
)";

// The fragment shader's source after the largest number of taps a side it takes (MAX_TAPS).
const char *fragmentShader()
{
    static const QByteArray source = "#define MAX_TAPS " + QByteArray::number(kMaxTaps) + "\n" + kFragmentShader;
    return source.constData();
}

enum Uniform {
    Matrix,
    Source,
    Origin,
    Size,
    Direction,
    Sigma,
    Spacing,
    Taps,
    Edges,
    Masked,
    Box,
    Radii,
    Units,
    Opacity
};
constexpr std::array<const char *, 14> kUniforms{
    "matrix", "source",           "origin", "size", "direction", "sigma",         "spacing",
    "taps",   "transparentEdges", "masked", "box",  "radii",     "unitsPerPixel", "opacity"};

// An orthographic matrix from pixels of a w×h target to clip space (column-major).
std::array<float, 16> pixelMatrix(float w, float h)
{
    return {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
}

// The blur settings of one pass: deviation `sigma` in pixels along `direction`.
void setPass(QOpenGLExtraFunctions *f, const GlBackdropProgram &gl, double sigma, QVector2D direction)
{
    const int taps = sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
    const float spacing = taps > kMaxTaps ? float(taps) / kMaxTaps : 1.0f;
    f->glUniform1f(gl.uniform(Sigma), float(sigma));
    f->glUniform1f(gl.uniform(Spacing), spacing);
    f->glUniform1i(gl.uniform(Taps), std::min(taps, kMaxTaps));
    f->glUniform2f(gl.uniform(Direction), direction.x(), direction.y());
}

} // namespace

// Two textures, each drawn into: what lies behind, then its blur along x.
BackdropBlurGlNode::BackdropBlurGlNode() : GlBackdropNode({.textures = 2, .framebuffers = 2, .filter = GL_LINEAR}) {}

void BackdropBlurGlNode::render(const RenderState *state)
{
    if (settings_.rect.isEmpty() || !gl_.create(kVertexShader, fragmentShader(), kUniforms, "Backdrop blur"))
        return;
    QOpenGLExtraFunctions *f = gl_.functions();
    const GlBackdropProgram::Frame frame = gl_.begin(state, matrix_);

    // Item units → framebuffer pixels.
    const QPointF zero = frame.toPixel(QPointF(0, 0));
    const QPointF unitX = frame.toPixel(QPointF(1, 0)), unitY = frame.toPixel(QPointF(0, 1));
    const double scaleX = std::hypot(unitX.x() - zero.x(), unitX.y() - zero.y());
    const double scaleY = std::hypot(unitY.x() - zero.x(), unitY.y() - zero.y());
    const double sigmaX = settings_.sigmaX * scaleX, sigmaY = settings_.sigmaY * scaleY;

    const QRectF r = settings_.rect;
    const QRectF reach =
        r.adjusted(-3 * settings_.sigmaX, -3 * settings_.sigmaY, 3 * settings_.sigmaX, 3 * settings_.sigmaY);
    QPolygonF corners;
    for (const QPointF &corner : {reach.topLeft(), reach.topRight(), reach.bottomLeft(), reach.bottomRight()})
        corners << frame.toPixel(corner);
    const QRect copy = corners.boundingRect().toAlignedRect() & frame.viewport;
    if (copy.isEmpty())
        return;

    // 1. What lies behind, copied.
    gl_.copyBackdrop(frame, copy);

    gl_.use();
    f->glUniform1i(gl_.uniform(Source), 0);
    f->glUniform2f(gl_.uniform(Size), float(copy.width()), float(copy.height()));
    f->glUniform1f(gl_.uniform(Edges), settings_.transparentEdges ? 1.0f : 0.0f);

    // 2. Along x, into the second texture.
    f->glBindFramebuffer(GL_FRAMEBUFFER, gl_.framebuffer(1));
    f->glViewport(0, 0, copy.width(), copy.height());
    f->glDisable(GL_BLEND);
    f->glBindTexture(GL_TEXTURE_2D, gl_.texture(0));
    const auto ortho = pixelMatrix(float(copy.width()), float(copy.height()));
    f->glUniformMatrix4fv(gl_.uniform(Matrix), 1, GL_FALSE, ortho.data());
    f->glUniform2f(gl_.uniform(Origin), 0, 0);
    f->glUniform1f(gl_.uniform(Masked), 0);
    setPass(f, gl_, sigmaX, QVector2D(1, 0));
    const float w = float(copy.width()), h = float(copy.height());
    gl_.drawQuad({0, 0, w, 0, 0, h, w, h});

    // 3. Along y, into the framebuffer, cut to the shape.
    gl_.drawToFrame(frame, state);
    f->glEnable(GL_BLEND);
    f->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    f->glBindTexture(GL_TEXTURE_2D, gl_.texture(1));
    f->glUniformMatrix4fv(gl_.uniform(Matrix), 1, GL_FALSE, frame.toClip.constData());
    f->glUniform2f(gl_.uniform(Origin), float(copy.left()), float(copy.top()));
    f->glUniform1f(gl_.uniform(Masked), 1);
    f->glUniform4f(gl_.uniform(Box), float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    const BorderRadius &c = settings_.radii;
    f->glUniform4f(gl_.uniform(Radii), float(c.topLeft), float(c.topRight), float(c.bottomRight), float(c.bottomLeft));
    f->glUniform1f(gl_.uniform(Units), float(1 / std::max(1e-6, std::max(scaleX, scaleY))));
    f->glUniform1f(gl_.uniform(Opacity), float(inheritedOpacity()));
    setPass(f, gl_, sigmaY, QVector2D(0, 1));
    gl_.drawQuad({float(r.left()), float(r.top()), float(r.right()), float(r.top()), float(r.left()), float(r.bottom()),
                  float(r.right()), float(r.bottom())});
    gl_.end();
}
