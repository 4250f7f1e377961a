/*
 * Holds the OpenGL objects of a backdrop render node, all tied to one context. create() builds
 * them once per context through build() and compile(), and it puts a version header chosen from
 * the context in front of each shader source. release() deletes the objects only while their
 * context is current, and it always resets the handles. In a pass, begin() captures the viewport,
 * the bound framebuffer and the vertex array; copyBackdrop() blits the area under the node into
 * texture 0; end() undoes the bindings that use() and drawQuad() made.
 */
#include "kit/gl_backdrop_program.h"

#include "utils/log.h"

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QVector4D>

#include <algorithm>

namespace {

// The lines each shader source follows in `ctx`: its GLSL version, with the older spellings
// (attribute, varying, texture2D, gl_FragColor) mapped to the core profile's.
QByteArray shaderHeader(const QOpenGLContext *ctx, bool fragment)
{
    // GLSL ES 1.00 has no default float precision in fragment shaders, so one is declared; highp
    // is used only where the fragment stage supports it.
    if (ctx->isOpenGLES())
        return "#version 100\n#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump "
               "float;\n#endif\n";
    // GLSL 1.50 in a core profile dropped attribute, varying, texture2D and gl_FragColor, so these
    // macros let legacy-style sources compile unchanged. Other desktop contexts take version 1.20
    // as is.
    if (ctx->format().profile() == QSurfaceFormat::CoreProfile)
        return fragment ? "#version 150\n#define varying in\n#define texture2D texture\nout vec4 fragColor;\n"
                          "#define gl_FragColor fragColor\n"
                        : "#version 150\n#define attribute in\n#define varying out\n";
    return "#version 120\n";
}

bool needsVertexArray(const QOpenGLContext *ctx)
{
    // A core-profile desktop context has no default vertex array, so attribute setup needs one
    // bound. ES and compatibility contexts do not.
    return !ctx->isOpenGLES() && ctx->format().profile() == QSurfaceFormat::CoreProfile;
}

} // namespace

QPointF GlBackdropProgram::Frame::toPixel(QPointF p) const
{
    // The perspective divide gives clip coordinates from −1 to 1, which are then scaled onto the
    // viewport. For example, with a viewport at x 0 and 200 wide, clip x 0.5 with w 1 gives (0.5 +
    // 1) / 2 × 200 = 150.
    const QVector4D c = toClip * QVector4D(float(p.x()), float(p.y()), 0, 1);
    return QPointF(viewport.x() + (c.x() / c.w() + 1) / 2 * viewport.width(),
                   viewport.y() + (c.y() / c.w() + 1) / 2 * viewport.height());
}

GlBackdropProgram::GlBackdropProgram(const Targets &targets)
    : targets_(targets), textures_(size_t(std::max(1, targets.textures))),
      framebuffers_(size_t(std::clamp(targets.framebuffers, 1, int(textures_.size()))))
{
}

GlBackdropProgram::~GlBackdropProgram()
{
    release();
}

bool GlBackdropProgram::create(const char *vertexSource, const char *fragmentSource,
                               std::span<const char *const> uniformNames, const char *logName)
{
    QOpenGLContext *current = QOpenGLContext::currentContext();
    if (!current)
        return false;
    // Objects made in another context can't be used in this one, so they are dropped (deleted only
    // if that context is current) and built again here.
    if (context_ && context_ != current)
        release();
    if (!context_) {
        context_ = current;
        f_ = current->extraFunctions();
        // A failed build is remembered for this context, so later calls return false without
        // rebuilding or logging again.
        failed_ = !build(vertexSource, fragmentSource, uniformNames, logName);
    }
    return !failed_;
}

GLuint GlBackdropProgram::compile(GLenum type, const QByteArray &source, const char *logName)
{
    const GLuint shader = f_->glCreateShader(type);
    const char *text = source.constData();
    f_->glShaderSource(shader, 1, &text, nullptr);
    f_->glCompileShader(shader);
    GLint ok = 0;
    f_->glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::array<char, 1024> log{};
        f_->glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
        qCWarning(lcControls) << logName << "shader failed to compile:" << log.data();
        f_->glDeleteShader(shader);
        // Zero tells build() that compiling failed; build() then deletes the other shader and
        // stops.
        return 0;
    }
    return shader;
}

bool GlBackdropProgram::build(const char *vertexSource, const char *fragmentSource,
                              std::span<const char *const> uniformNames, const char *logName)
{
    const GLuint vs = compile(GL_VERTEX_SHADER, shaderHeader(context_, false) + vertexSource, logName);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, shaderHeader(context_, true) + fragmentSource, logName);
    if (!vs || !fs) {
        if (vs)
            f_->glDeleteShader(vs);
        if (fs)
            f_->glDeleteShader(fs);
        return false;
    }
    program_ = f_->glCreateProgram();
    f_->glAttachShader(program_, vs);
    f_->glAttachShader(program_, fs);
    // Binding before linking fixes "position" at location 0, which drawQuad() relies on.
    f_->glBindAttribLocation(program_, 0, "position");
    f_->glLinkProgram(program_);
    // A linked program keeps the compiled code, so the shader objects can be flagged for deletion
    // now.
    f_->glDeleteShader(vs);
    f_->glDeleteShader(fs);
    GLint ok = 0;
    f_->glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        qCWarning(lcControls) << logName << "shader failed to link";
        return false;
    }
    uniforms_.clear();
    for (const char *name : uniformNames)
        uniforms_.push_back(f_->glGetUniformLocation(program_, name));
    f_->glGenBuffers(1, &buffer_);
    if (needsVertexArray(context_))
        f_->glGenVertexArrays(1, &vao_);
    f_->glGenTextures(GLsizei(textures_.size()), textures_.data());
    f_->glGenFramebuffers(GLsizei(framebuffers_.size()), framebuffers_.data());
    return true;
}

void GlBackdropProgram::release()
{
    if (context_ && QOpenGLContext::currentContext() == context_) {
        f_->glDeleteProgram(program_);
        f_->glDeleteBuffers(1, &buffer_);
        if (vao_)
            f_->glDeleteVertexArrays(1, &vao_);
        f_->glDeleteTextures(GLsizei(textures_.size()), textures_.data());
        f_->glDeleteFramebuffers(GLsizei(framebuffers_.size()), framebuffers_.data());
    }
    context_ = nullptr;
    f_ = nullptr;
    failed_ = false;
    program_ = buffer_ = vao_ = 0;
    std::fill(textures_.begin(), textures_.end(), 0);
    std::fill(framebuffers_.begin(), framebuffers_.end(), 0);
    uniforms_.clear();
    textureSize_ = QSize();
}

void GlBackdropProgram::resize(QSize size)
{
    // Equal sizes skip reallocation. release() clears textureSize_ so that a new context allocates
    // again.
    if (size == textureSize_)
        return;
    textureSize_ = size;
    for (GLuint texture : textures_) {
        f_->glBindTexture(GL_TEXTURE_2D, texture);
        // A null data pointer allocates storage without uploading anything.
        f_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.width(), size.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        f_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, targets_.filter);
        f_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, targets_.filter);
        f_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    for (size_t i = 0; i < framebuffers_.size(); ++i) {
        f_->glBindFramebuffer(GL_FRAMEBUFFER, framebuffers_[i]);
        // Framebuffer i renders into texture i; textures beyond the framebuffer count get no
        // framebuffer.
        f_->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textures_[i], 0);
    }
}

GlBackdropProgram::Frame GlBackdropProgram::begin(const QSGRenderNode::RenderState *state, const QMatrix4x4 &matrix)
{
    GLint viewport[4];
    // The renderer leaves its viewport and target framebuffer bound when it calls the node, so
    // they are read from GL state.
    f_->glGetIntegerv(GL_VIEWPORT, viewport);
    GLint target = 0;
    f_->glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    previousVao_ = 0;
    if (vao_)
        f_->glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao_);
    return {QRect(viewport[0], viewport[1], viewport[2], viewport[3]), GLuint(target),
            *state->projectionMatrix() * matrix};
}

void GlBackdropProgram::copyBackdrop(const Frame &frame, const QRect &area)
{
    // The renderer's clip and depth state would otherwise restrict the blit and the later draws
    // into the textures.
    f_->glDisable(GL_SCISSOR_TEST);
    f_->glDisable(GL_STENCIL_TEST);
    f_->glDisable(GL_DEPTH_TEST);
    f_->glDisable(GL_CULL_FACE);
    f_->glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    f_->glActiveTexture(GL_TEXTURE0);
    resize(area.size());
    f_->glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.target);
    f_->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers_[0]);
    // The blit's end coordinates are exclusive, hence right() + 1 and bottom() + 1. For example,
    // an area at x 10 that is 20 wide has right() 29, so the source runs from 10 to 30. Sizes
    // match one to one, so nearest filtering loses nothing.
    f_->glBlitFramebuffer(area.left(), area.top(), area.right() + 1, area.bottom() + 1, 0, 0, area.width(),
                          area.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binding GL_FRAMEBUFFER resets both the read and the draw target to the frame's framebuffer.
    f_->glBindFramebuffer(GL_FRAMEBUFFER, frame.target);
}

void GlBackdropProgram::use()
{
    if (vao_)
        f_->glBindVertexArray(vao_);
    f_->glUseProgram(program_);
}

void GlBackdropProgram::drawToFrame(const Frame &frame, const QSGRenderNode::RenderState *state)
{
    f_->glBindFramebuffer(GL_FRAMEBUFFER, frame.target);
    // Draws into the textures may have changed the viewport, so the frame's viewport is restored.
    f_->glViewport(frame.viewport.x(), frame.viewport.y(), frame.viewport.width(), frame.viewport.height());
    if (state->scissorEnabled()) {
        const QRect s = state->scissorRect();
        f_->glEnable(GL_SCISSOR_TEST);
        f_->glScissor(s.x(), s.y(), s.width(), s.height());
    }
    if (state->stencilEnabled()) {
        f_->glEnable(GL_STENCIL_TEST);
        // Only pixels whose stencil equals the renderer's clip value pass, and the stencil buffer
        // is left unchanged.
        f_->glStencilFunc(GL_EQUAL, state->stencilValue(), 0xff);
        f_->glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void GlBackdropProgram::drawQuad(const std::array<float, 8> &corners)
{
    f_->glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    f_->glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STREAM_DRAW);
    f_->glEnableVertexAttribArray(0);
    // Two floats per vertex, tightly packed from offset 0, matching the eight floats of corners.
    f_->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    f_->glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    f_->glDisableVertexAttribArray(0);
}

void GlBackdropProgram::end()
{
    f_->glUseProgram(0);
    // Units are unbound from (texture count − 1) down to 0, so unit 0 is the active one
    // afterwards.
    for (size_t unit = textures_.size(); unit-- > 0;) {
        f_->glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        f_->glBindTexture(GL_TEXTURE_2D, 0);
    }
    f_->glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (vao_)
        f_->glBindVertexArray(GLuint(previousVao_));
}
