/*
 * Draws a list of tinted, textured triangle batches with plain WebGL calls. The constructor builds
 * the program, a white texture and two buffers, and turns the batches into a form ready for
 * upload; each drawFrame then sets its state, clears, and uploads and draws the batches in their
 * order. The same context must be current when the object is made, used and destroyed, and the
 * textures named by the batches must still exist when they are drawn.
 */
#include "benchmarks/web/BareWebGlQuads.h"

#include <cstddef>
#include <stdexcept>
#include <string>

namespace lumidrift::bare {

namespace {

// The same shader pair as the game's, written out again: the baseline takes
// nothing of the game's code, yet must give the same pixels.
const char* const vertexSource = R"(
attribute vec2 position;
attribute vec4 color;
attribute vec2 texCoord;
uniform vec2 frameSize;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    vec2 unit = position / frameSize;
    gl_Position = vec4(unit.x * 2.0 - 1.0, 1.0 - unit.y * 2.0, 0.0, 1.0);
    vColor = color;
    vTexCoord = texCoord;
})";

// The texel is multiplied by the vertex colour, so a white texel leaves that colour as it is.
const char* const fragmentSource = R"(
precision mediump float;
uniform sampler2D picture;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(picture, vTexCoord) * vColor;
})";

GLuint shader(GLenum kind, const char* source) {
    GLuint made = glCreateShader(kind);
    glShaderSource(made, 1, &source, nullptr);
    glCompileShader(made);
    GLint compiled = GL_FALSE;
    glGetShaderiv(made, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        throw std::runtime_error("the bare WebGL shaders do not compile");
    }
    return made;
}

// The attribute slots 0, 1 and 2 fixed here are the ones drawFrame enables and fills, so both must
// change together.
GLuint linkedProgram() {
    GLuint program = glCreateProgram();
    GLuint vertex = shader(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = shader(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Locations take effect only at the next link, so they must be bound before glLinkProgram.
    glBindAttribLocation(program, 0, "position");
    glBindAttribLocation(program, 1, "color");
    glBindAttribLocation(program, 2, "texCoord");
    glLinkProgram(program);
    // The shaders are only marked here: GL keeps them while they are attached and frees them along
    // with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw std::runtime_error("the bare WebGL program does not link");
    }
    return program;
}

// One white texel lets solid colours go through the same shader as pictures. The minifying filter
// must be set, since the default one expects mipmaps and would leave the texture incomplete.
GLuint whiteTexture() {
    const unsigned char texel[4] = {255, 255, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return texture;
}

}  // namespace

// Members are initialised in the order the header declares them, so program_ must stay declared
// before frameSize_, which looks up its uniform in it.
BareWebGlQuads::BareWebGlQuads(int frameWidth, int frameHeight, std::vector<QuadBatch> batches)
    : frameWidth_(frameWidth),
      frameHeight_(frameHeight),
      program_(linkedProgram()),
      frameSize_(glGetUniformLocation(program_, "frameSize")),
      white_(whiteTexture()) {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    for (QuadBatch& batch : batches) {
        // The sign has to be tested before the cast, which would turn -1 into a huge texture name.
        GLuint texture = batch.texture < 0 ? white_ : static_cast<GLuint>(batch.texture);
        batches_.push_back({texture, std::move(batch.vertices), {}});
        for (int index : batch.indices) {
            // Indices are drawn as GL_UNSIGNED_SHORT, so each must lie within 0 to 65535; a larger
            // one would wrap round to another vertex.
            batches_.back().indices.push_back(static_cast<std::uint16_t>(index));
        }
    }
}

// Only the white texture is deleted; the other texture names came in with the batches and stay
// with whoever made them.
BareWebGlQuads::~BareWebGlQuads() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteTextures(1, &white_);
    glDeleteProgram(program_);
}

void BareWebGlQuads::drawFrame() const {
    glViewport(0, 0, frameWidth_, frameHeight_);
    // The same colour, as bytes, is what lumidrift_bench_sameness counts as unpainted.
    glClearColor(230 / 255.0f, 235 / 255.0f, 224 / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glUniform2f(frameSize_, static_cast<float>(frameWidth_), static_cast<float>(frameHeight_));
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque frame stays opaque: a source alpha of 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    for (GLuint slot = 0; slot < 3; ++slot) {
        glEnableVertexAttribArray(slot);
    }
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    for (const Batch& batch : batches_) {
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // glBufferData replaces the whole contents, so one pair of buffers serves batches of any
        // size.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * stride),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.indices.size() * sizeof(std::uint16_t)),
                     batch.indices.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
        // GL_TRUE scales the bytes to the range 0 to 1, so 51 reaches the shader as 0.2.
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
        // With an index buffer bound, the null pointer means an offset of 0 into it.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
    }
    // The game binds no index buffer: leave none bound for its draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

}  // namespace lumidrift::bare
