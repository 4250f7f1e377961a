#include "controls/display/icon_blend_nodes.h"
#include "controls/display/icon_blend_paint.h"
#include "utils/log.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QVector4D>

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

QByteArray shaderHeader(const QOpenGLContext *ctx, bool fragment)
{
    if (ctx->isOpenGLES())
        return "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump "
               "float;\n#endif\n";
    if (ctx->format().profile() == QSurfaceFormat::CoreProfile)
        return fragment ? "#version 150\n#define varying in\n#define texture2D texture\nout vec4 fragColor;\n"
                          "#define gl_FragColor fragColor\n"
                        : "#version 150\n#define attribute in\n#define varying out\n";
    return "#version 120\n";
}

} // namespace

struct IconBlendGlNode::Gl {
    QOpenGLContext *context = nullptr;
    GLuint program = 0, buffer = 0, vao = 0, framebuffer = 0;
    std::array<GLuint, 2> textures{}; // what lies behind, the glyph's coverage
    QSize textureSize;
    bool failed = false;
    GLint uBackdrop = -1, uCoverage = -1, uOrigin = -1, uSize = -1, uColor = -1, uMode = -1, uOpacity = -1;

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
            qCWarning(lcControls) << "Icon blend shader failed to compile:" << log.data();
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
            qCWarning(lcControls) << "Icon blend shader failed to link";
            return false;
        }
        auto uniform = [&](const char *name) { return f->glGetUniformLocation(program, name); };
        uBackdrop = uniform("backdrop");
        uCoverage = uniform("coverage");
        uOrigin = uniform("origin");
        uSize = uniform("size");
        uColor = uniform("color");
        uMode = uniform("mode");
        uOpacity = uniform("opacity");
        f->glGenBuffers(1, &buffer);
        if (!context->isOpenGLES() && context->format().profile() == QSurfaceFormat::CoreProfile)
            f->glGenVertexArrays(1, &vao);
        f->glGenTextures(2, textures.data());
        f->glGenFramebuffers(1, &framebuffer);
        return true;
    }

    void resize(QOpenGLExtraFunctions *f, QSize size)
    {
        if (size == textureSize)
            return;
        textureSize = size;
        for (GLuint texture : textures) {
            f->glBindTexture(GL_TEXTURE_2D, texture);
            f->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            nullptr);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            f->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        f->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures[0], 0);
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
        f->glDeleteFramebuffers(1, &framebuffer);
        context = nullptr;
    }
};

IconBlendGlNode::IconBlendGlNode() = default;

IconBlendGlNode::~IconBlendGlNode()
{
    releaseResources();
}

void IconBlendGlNode::releaseResources()
{
    if (gl_)
        gl_->release();
    gl_.reset();
}

QSGRenderNode::StateFlags IconBlendGlNode::changedStates() const
{
    return DepthState | StencilState | ScissorState | ColorState | BlendState | CullState | ViewportState |
           RenderTargetState;
}

void IconBlendGlNode::prepare()
{
    // Qt 6.4 only keeps matrix() valid until the render pass starts: taken here, used in render().
    matrix_ = *matrix();
}

void IconBlendGlNode::render(const RenderState *state)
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

    // Item units → framebuffer pixels, through clip space and the viewport (an affine map).
    const QMatrix4x4 toClip = *state->projectionMatrix() * matrix_;
    auto toPixel = [&](QPointF p) {
        const QVector4D c = toClip * QVector4D(float(p.x()), float(p.y()), 0, 1);
        return QPointF(viewport[0] + (c.x() / c.w() + 1) / 2 * viewport[2],
                       viewport[1] + (c.y() / c.w() + 1) / 2 * viewport[3]);
    };
    const QPointF zero = toPixel(QPointF(0, 0)), dx = toPixel(QPointF(1, 0)) - zero, dy = toPixel(QPointF(0, 1)) - zero;
    const QTransform toPixels(dx.x(), dx.y(), dy.x(), dy.y(), zero.x(), zero.y());
    const QRect copy =
        toPixels.mapRect(settings_.rect).toAlignedRect() & QRect(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (copy.isEmpty())
        return;

    f->glDisable(GL_SCISSOR_TEST);
    f->glDisable(GL_STENCIL_TEST);
    f->glDisable(GL_DEPTH_TEST);
    f->glDisable(GL_CULL_FACE);
    f->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f->glActiveTexture(GL_TEXTURE0);
    gl_->resize(f, copy.size());

    // 1. What lies behind, copied (and resolved, when the framebuffer is multisampled). Texel rows
    // go up with the framebuffer's rows, as the coverage's image rows do.
    f->glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(target));
    f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, gl_->framebuffer);
    f->glBlitFramebuffer(copy.left(), copy.top(), copy.right() + 1, copy.bottom() + 1, 0, 0, copy.width(),
                         copy.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    f->glBindFramebuffer(GL_FRAMEBUFFER, GLuint(target));

    // 2. The glyph's coverage over the same pixels.
    const QImage mask = glyphCoverage(settings_.layout, settings_.rect.width(), toPixels, copy);
    f->glBindTexture(GL_TEXTURE_2D, gl_->textures[1]);
    f->glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    f->glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, copy.width(), copy.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                       mask.constBits());

    // 3. The blend, written over the box with blending off.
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
    f->glDisable(GL_BLEND);
    if (gl_->vao)
        f->glBindVertexArray(gl_->vao);
    f->glUseProgram(gl_->program);
    f->glActiveTexture(GL_TEXTURE1);
    f->glBindTexture(GL_TEXTURE_2D, gl_->textures[1]);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, gl_->textures[0]);
    f->glUniform1i(gl_->uBackdrop, 0);
    f->glUniform1i(gl_->uCoverage, 1);
    f->glUniform2f(gl_->uOrigin, float(copy.left()), float(copy.top()));
    f->glUniform2f(gl_->uSize, float(copy.width()), float(copy.height()));
    const PremultipliedColor c = PremultipliedColor::of(settings_.color);
    f->glUniform4f(gl_->uColor, c.r, c.g, c.b, c.a);
    f->glUniform1i(gl_->uMode, int(settings_.mode));
    f->glUniform1f(gl_->uOpacity, float(inheritedOpacity()));
    auto clipX = [&](double x) { return float((x - viewport[0]) / viewport[2] * 2 - 1); };
    auto clipY = [&](double y) { return float((y - viewport[1]) / viewport[3] * 2 - 1); };
    const float x0 = clipX(copy.left()), x1 = clipX(copy.right() + 1), y0 = clipY(copy.top()),
                y1 = clipY(copy.bottom() + 1);
    const std::array<float, 8> corners{x0, y0, x1, y0, x0, y1, x1, y1};
    f->glBindBuffer(GL_ARRAY_BUFFER, gl_->buffer);
    f->glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STREAM_DRAW);
    f->glEnableVertexAttribArray(0);
    f->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    f->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    f->glDisableVertexAttribArray(0);

    f->glUseProgram(0);
    f->glActiveTexture(GL_TEXTURE1);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glActiveTexture(GL_TEXTURE0);
    f->glBindTexture(GL_TEXTURE_2D, 0);
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (gl_->vao)
        f->glBindVertexArray(GLuint(previousVao));
}
