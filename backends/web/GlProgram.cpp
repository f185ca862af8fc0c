/*
 * Builds the one shader program when constructed, throwing if a shader does not compile or the
 * program does not link, and makes it GL's current program with the frame's size each time it is
 * used; all of this needs a current GL context.
 */
#include "backends/web/GlProgram.h"

#include <stdexcept>
#include <string>

namespace lumi {

namespace {

// Turns frame pixels, counted from the top left, into clip space with y upwards: in a frame of 800
// x 600 the point (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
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

const char* const fragmentSource = R"(
precision mediump float;
uniform sampler2D picture;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    gl_FragColor = texture2D(picture, vTexCoord) * vColor;
})";

GLuint compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("cannot compile a shader: ") + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram() : program_(glCreateProgram()) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Slots take effect only at the link, so they are bound before it; the renderer sets up its
    // arrays by the same constants.
    glBindAttribLocation(program_, positionSlot, "position");
    glBindAttribLocation(program_, colorSlot, "color");
    glBindAttribLocation(program_, texCoordSlot, "texCoord");
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion and frees it with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        throw std::runtime_error("cannot link the shader program");
    }
    frameSizeUniform_ = glGetUniformLocation(program_, "frameSize");
}

GlProgram::~GlProgram() {
    glDeleteProgram(program_);
}

void GlProgram::use(int frameWidth, int frameHeight) const {
    // glUniform2f writes to the program in use, so this comes first.
    glUseProgram(program_);
    glUniform2f(frameSizeUniform_, static_cast<float>(frameWidth), static_cast<float>(frameHeight));
}

}  // namespace lumi
