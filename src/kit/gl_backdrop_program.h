#pragma once

// GlBackdropProgram: the OpenGL objects of a scene graph render node that draws over what the
// framebuffer already holds when the renderer reaches it (a blur of it, a blend with it): one
// program, a vertex buffer for a quad, a vertex array where the context needs one, textures of
// the size of the area the node reads, and framebuffers to draw into them. It copies what lies
// under the node into the first texture and draws quads; the node keeps its shaders, sets its
// uniforms and decides what it draws where.
//
// A render pass of a node: create() (once per context), begin(), copyBackdrop(), use(), drawing
// (drawToFrame() to draw into the frame again), end(), all in the node's render().

#include <QByteArray>
#include <QMatrix4x4>
#include <QPointF>
#include <QRect>
#include <QSGRenderNode>
#include <QSize>
#include <qopengl.h>

#include <array>
#include <span>
#include <vector>

class QOpenGLContext;
class QOpenGLExtraFunctions;

class GlBackdropProgram {
public:
    struct Targets {
        int textures = 1;          // textures of the read area's size; the first receives the copy
        int framebuffers = 1;      // how many of the first textures can be drawn into (at least 1)
        GLint filter = GL_NEAREST; // their sampling filter (GL_NEAREST or GL_LINEAR)
    };

    // What the frame holds when the node is reached.
    struct Frame {
        QRect viewport;
        GLuint target = 0; // the framebuffer being drawn
        QMatrix4x4 toClip; // the node's item units → clip space
        // Item units → framebuffer pixels, through clip space and the viewport.
        QPointF toPixel(QPointF p) const;
    };

    explicit GlBackdropProgram(const Targets &targets);
    ~GlBackdropProgram();
    GlBackdropProgram(const GlBackdropProgram &) = delete;
    GlBackdropProgram &operator=(const GlBackdropProgram &) = delete;

    // Makes the program and its objects in the current context, the first time only (and again
    // once the context changed): each source follows the GLSL version header the context takes,
    // the vertex attribute "position" is bound to location 0, and `uniformNames` are looked up in
    // their order (uniform()). False without a current context, or when the program does not
    // build (said in the log under `logName`, once per context).
    bool create(const char *vertexSource, const char *fragmentSource, std::span<const char *const> uniformNames,
                const char *logName);
    // Deletes the objects when their context is current (else they went with it) and forgets them.
    void release();

    QOpenGLExtraFunctions *functions() const { return f_; }
    GLint uniform(int index) const { return uniforms_[size_t(index)]; }
    GLuint texture(int index) const { return textures_[size_t(index)]; }
    GLuint framebuffer(int index) const { return framebuffers_[size_t(index)]; }

    // Reads the frame (viewport, framebuffer) and remembers the bound vertex array for end().
    // `matrix` is the node's matrix, as prepare() found it.
    Frame begin(const QSGRenderNode::RenderState *state, const QMatrix4x4 &matrix);
    // Copies the framebuffer's pixels in `area` (resolved, when the framebuffer is multisampled)
    // into the first texture, its rows going up with the framebuffer's, after sizing the textures
    // to `area`. Leaves the frame's framebuffer bound, texture unit 0 active, and scissor, stencil,
    // depth test and face culling off, with every color channel written.
    void copyBackdrop(const Frame &frame, const QRect &area);
    // Binds the program (and its vertex array).
    void use();
    // Draws into the frame's framebuffer again, in its viewport, inside the clip of `state`
    // (scissor and stencil).
    void drawToFrame(const Frame &frame, const QSGRenderNode::RenderState *state);
    // Draws the quad `corners` (four points as a triangle strip) through the attribute "position".
    void drawQuad(const std::array<float, 8> &corners);
    // Unbinds the program, the textures and the buffer; binds the vertex array begin() found.
    void end();

private:
    bool build(const char *vertexSource, const char *fragmentSource, std::span<const char *const> uniformNames,
               const char *logName);
    GLuint compile(GLenum type, const QByteArray &source, const char *logName);
    void resize(QSize size);

    Targets targets_;
    QOpenGLContext *context_ = nullptr;
    QOpenGLExtraFunctions *f_ = nullptr;
    bool failed_ = false;
    GLuint program_ = 0, buffer_ = 0, vao_ = 0;
    GLint previousVao_ = 0;
    std::vector<GLuint> textures_, framebuffers_;
    std::vector<GLint> uniforms_;
    QSize textureSize_;
};
