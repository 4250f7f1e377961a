#include "controls/layout/backdrop_blur_nodes.h"
#include "utils/log.h"

#include <QMatrix4x4>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QPolygonF>
#include <QVector2D>
#include <QVector4D>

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

QByteArray shaderHeader(const QOpenGLContext *ctx, bool fragment)
{
    QByteArray h;
    if (ctx->isOpenGLES()) {
        h = "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump "
            "float;\n#endif\n";
    } else if (ctx->format().profile() == QSurfaceFormat::CoreProfile) {
        h = "#version 150\n";
        h +=
            fragment
                ? "#define varying in\n#define texture2D texture\nout vec4 fragColor;\n#define gl_FragColor fragColor\n"
                : "#define attribute in\n#define varying out\n";
    } else {
        h = "#version 120\n";
    }
    return h + "#define MAX_TAPS " + QByteArray::number(kMaxTaps) + "\n";
}

// An orthographic matrix from pixels of a w×h target to clip space (column-major).
std::array<float, 16> pixelMatrix(float w, float h)
{
    return {2 / w, 0, 0, 0, 0, 2 / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
}

} // namespace

struct BackdropBlurGlNode::Gl {
    QOpenGLContext *context = nullptr;
    GLuint program = 0, buffer = 0, vao = 0;
    std::array<GLuint, 2> textures{}, framebuffers{};
    QSize textureSize;
    bool failed = false;
    GLint uMatrix = -1, uSource = -1, uOrigin = -1, uSize = -1, uDirection = -1, uSigma = -1, uSpacing = -1, uTaps = -1,
          uEdges = -1, uMasked = -1, uBox = -1, uRadii = -1, uUnits = -1, uOpacity = -1;

    GLuint compile(QOpenGLExtraFunctions *f, GLenum type, const QByteArray &source)
    {
        const GLuint shader = f->glCreateShader(type);
        const char *text = source.constData();
        f->glShaderSource(shader, 1, &text, nullptr);
        f->glCompileShader(shader);
        GLint ok = 0;
        f->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            std::array<char, 1024> log{};
            f->glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
            qCWarning(lcControls) << "Backdrop blur shader failed to compile:" << log.data();
            f->glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    bool create(QOpenGLExtraFunctions *f)
    {
        context = QOpenGLContext::currentContext();
        const GLuint vs = compile(f, GL_VERTEX_SHADER, shaderHeader(context, false) + kVertexShader);
        const GLuint fs = compile(f, GL_FRAGMENT_SHADER, shaderHeader(context, true) + kFragmentShader);
        if (!vs || !fs)
            return false;
        program = f->glCreateProgram();
        f->glAttachShader(program, vs);
        f->glAttachShader(program, fs);
        f->glBindAttribLocation(program, 0, "position");
        f->glLinkProgram(program);
        f->glDeleteShader(vs);
        f->glDeleteShader(fs);
        GLint ok = 0;
        f->glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            qCWarning(lcControls) << "Backdrop blur shader failed to link";
            return false;
        }
        auto uniform = [&](const char *name) { return f->glGetUniformLocation(program, name); };
        uMatrix = uniform("matrix");
        uSource = uniform("source");
        uOrigin = uniform("origin");
        uSize = uniform("size");
        uDirection = uniform("direction");
        uSigma = uniform("sigma");
        uSpacing = uniform("spacing");
        uTaps = uniform("taps");
        uEdges = uniform("transparentEdges");
        uMasked = uniform("masked");
        uBox = uniform("box");
        uRadii = uniform("radii");
        uUnits = uniform("unitsPerPixel");
        uOpacity = uniform("opacity");
        f->glGenBuffers(1, &buffer);
        if (!context->isOpenGLES() && context->format().profile() == QSurfaceFormat::CoreProfile)
            f->glGenVertexArrays(1, &vao);
        f->glGenTextures(2, textures.data());
        f->glGenFramebuffers(2, framebuffers.data());
        return true;
    }

    void resize(QOpenGLExtraFunctions *f, QSize size)
    {
        if (size == textureSize)
            return;
        textureSize = size;
        for (int i = 0; i < 2; ++i) {
            f->glBindTexture(GL_TEXTURE_2D, textures[size_t(i)]);
            f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            nullptr);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[size_t(i)]);
            f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[size_t(i)], 0);
        }
    }

    void release()
    {
        if (!context || QOpenGLContext::currentContext() != context) {
            context = nullptr;
            return;
        }
        QOpenGLExtraFunctions *f = context->extraFunctions();
        f->glDeleteProgram(program);
        f->glDeleteBuffers(1, &buffer);
        if (vao)
            f->glDeleteVertexArrays(1, &vao);
        f->glDeleteTextures(2, textures.data());
        f->glDeleteFramebuffers(2, framebuffers.data());
        context = nullptr;
    }

    // Draws the quad `corners` (four points, in the units the matrix maps from).
    void drawQuad(QOpenGLExtraFunctions *f, const std::array<float, 8> &corners)
    {
        f->glBindBuffer(GL_ARRAY_BUFFER, buffer);
        f->glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STREAM_DRAW);
        f->glEnableVertexAttribArray(0);
        f->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        f->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        f->glDisableVertexAttribArray(0);
    }

    // The blur settings of one pass: deviation `sigma` in pixels along `direction`.
    void setPass(QOpenGLExtraFunctions *f, double sigma, QVector2D direction)
    {
        const int taps = sigma > 0 ? int(std::ceil(3 * sigma)) : 0;
        const float spacing = taps > kMaxTaps ? float(taps) / kMaxTaps : 1.0f;
        f->glUniform1f(uSigma, float(sigma));
        f->glUniform1f(uSpacing, spacing);
        f->glUniform1i(uTaps, std::min(taps, kMaxTaps));
        f->glUniform2f(uDirection, direction.x(), direction.y());
    }
};

BackdropBlurGlNode::BackdropBlurGlNode() = default;

BackdropBlurGlNode::~BackdropBlurGlNode()
{
    releaseResources();
}

void BackdropBlurGlNode::releaseResources()
{
    if (gl_)
        gl_->release();
    gl_.reset();
}

QSGRenderNode::StateFlags BackdropBlurGlNode::changedStates() const
{
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState | ViewportState |
           RenderTargetState;
}

QSGRenderNode::RenderingFlags BackdropBlurGlNode::flags() const
{
    // Not depth-aware on purpose: the renderer then draws everything in painting order, so the
    // framebuffer holds exactly what lies behind this node when it is reached.
    return BoundedRectRendering;
}

void BackdropBlurGlNode::prepare()
{
    // Qt 6.4 only keeps matrix() valid until the render pass starts: taken here, used in render().
    matrix_ = *matrix();
}

void BackdropBlurGlNode::render(const RenderState *state)
{
    QOpenGLContext *ctx = QOpenGLContext::currentContext();
    if (!ctx || settings_.rect.isEmpty())
        return;
    QOpenGLExtraFunctions *f = ctx->extraFunctions();
    if (gl_ && gl_->context != ctx)
        releaseResources();
    if (!gl_) {
        gl_ = std::make_unique<Gl>();
        if (!gl_->create(f))
            gl_->failed = true;
    }
    if (gl_->failed)
        return;

    GLint viewport[4];
    f->glGetIntegerv(GL_VIEWPORT, viewport);
    GLint target = 0;
    f->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    GLint previousVao = 0;
    if (gl_->vao)
        f->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);

    // Item units → framebuffer pixels, through clip space and the viewport.
    const QMatrix4x4 toClip = *state->projectionMatrix() * matrix_;
    auto toPixel = [&](QPointF p) {
        const QVector4D c = toClip * QVector4D(float(p.x()), float(p.y()), 0, 1);
        return QPointF(viewport[0] + (c.x() / c.w() + 1) / 2 * viewport[2],
                       viewport[1] + (c.y() / c.w() + 1) / 2 * viewport[3]);
    };
    const QPointF zero = toPixel(QPointF(0, 0));
    const double scaleX = std::hypot(toPixel(QPointF(1, 0)).x() - zero.x(), toPixel(QPointF(1, 0)).y() - zero.y());
    const double scaleY = std::hypot(toPixel(QPointF(0, 1)).x() - zero.x(), toPixel(QPointF(0, 1)).y() - zero.y());
    const double sigmaX = settings_.sigmaX * scaleX, sigmaY = settings_.sigmaY * scaleY;

    const QRectF r = settings_.rect;
    const QRectF reach =
        r.adjusted(-3 * settings_.sigmaX, -3 * settings_.sigmaY, 3 * settings_.sigmaX, 3 * settings_.sigmaY);
    QPolygonF corners;
    for (const QPointF &corner : {reach.topLeft(), reach.topRight(), reach.bottomLeft(), reach.bottomRight()})
        corners << toPixel(corner);
    const QRect copy =
        corners.boundingRect().toAlignedRect() & QRect(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (copy.isEmpty())
        return;

    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_CULL_FACE);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glActiveTexture(GL_TEXTURE0);
    gl_->resize(f, copy.size());

    // 1. What lies behind, copied (and resolved, when the framebuffer is multisampled).
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(target));
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl_->framebuffers[0]);
    f->glBlitFramebuffer(copy.left(), copy.top(), copy.right() + 1, copy.bottom() + 1, 0, 0, copy.width(),
                         copy.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);

    if (gl_->vao)
        f->glBindVertexArray(gl_->vao);
    f->glUseProgram(gl_->program);
    f->glUniform1i(gl_->uSource, 0);
    f->glUniform2f(gl_->uSize, float(copy.width()), float(copy.height()));
    f->glUniform1f(gl_->uEdges, settings_.transparentEdges ? 1.0f : 0.0f);

    // 2. Along x, into the second texture.
    f->glBindFramebuffer(GL_FRAMEBUFFER, gl_->framebuffers[1]);
    f->glViewport(0, 0, copy.width(), copy.height());
    f->glDisable(GL_BLEND);
    f->glBindTexture(GL_TEXTURE_2D, gl_->textures[0]);
    const auto ortho = pixelMatrix(float(copy.width()), float(copy.height()));
    f->glUniformMatrix4fv(gl_->uMatrix, 1, GL_FALSE, ortho.data());
    f->glUniform2f(gl_->uOrigin, 0, 0);
    f->glUniform1f(gl_->uMasked, 0);
    gl_->setPass(f, sigmaX, QVector2D(1, 0));
    const float w = float(copy.width()), h = float(copy.height());
    gl_->drawQuad(f, {0, 0, w, 0, 0, h, w, h});

    // 3. Along y, into the framebuffer, cut to the shape.
    f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));
    f->glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (state->scissorEnabled()) {
        const QRect s = state->scissorRect();
        f->glEnable(GL_SCISSOR_TEST);
        f->glScissor(s.x(), s.y(), s.width(), s.height());
    }
    if (state->stencilEnabled()) {
        f->glEnable(GL_STENCIL_TEST);
        f->glStencilFunc(GL_EQUAL, state->stencilValue(), 0xff);
        f->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
    f->glEnable(GL_BLEND);
    f->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    f->glBindTexture(GL_TEXTURE_2D, gl_->textures[1]);
    f->glUniformMatrix4fv(gl_->uMatrix, 1, GL_FALSE, toClip.constData());
    f->glUniform2f(gl_->uOrigin, float(copy.left()), float(copy.top()));
    f->glUniform1f(gl_->uMasked, 1);
    f->glUniform4f(gl_->uBox, float(r.x()), float(r.y()), float(r.width()), float(r.height()));
    const BorderRadius &c = settings_.radii;
    f->glUniform4f(gl_->uRadii, float(c.topLeft), float(c.topRight), float(c.bottomRight), float(c.bottomLeft));
    f->glUniform1f(gl_->uUnits, float(1 / std::max(1e-6, std::max(scaleX, scaleY))));
    f->glUniform1f(gl_->uOpacity, float(inheritedOpacity()));
    gl_->setPass(f, sigmaY, QVector2D(0, 1));
    gl_->drawQuad(f, {float(r.left()), float(r.top()), float(r.right()), float(r.top()), float(r.left()),
                      float(r.bottom()), float(r.right()), float(r.bottom())});

    f->glUseProgram(0);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (gl_->vao)
        f->glBindVertexArray(GLuint(previousVao));
}
