// The GL 3.3 core back-end: draws FrameData into the window's framebuffer or into a multisampled offscreen target.

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace engine {

namespace {

// Takes positions and normals to world space, where the fragment shader does its lighting. V is
// flipped, so v = 1 reads the first row of a texture's pixels, which GL places at 0.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    gl_Position = uViewProjection * world;
}
)";

// Modes: 0 lit, 1 unlit, 2 ice.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
uniform int uMode;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uRim;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform int uOrthographic;
out vec4 fragColor;
void main() {
    vec4 base = uColor * texture(uTexture, vUv);
    if (uMode == 1) {
        fragColor = vec4(base.rgb + uEmission, base.a);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDirection;
    vec3 v = uOrthographic == 1 ? -uCameraForward : normalize(uCameraPosition - vWorld);
    float ndl = dot(n, l);
    // Wrapped diffuse: the shadow side keeps some shape instead of going flat.
    float diffuse = clamp((ndl + 0.4) / 1.4, 0.0, 1.0);
    diffuse *= diffuse;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float rim = pow(1.0 - facing, 3.0) * uRim;
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 40.0) * 0.10 * step(0.0, ndl);
    vec3 color = base.rgb * (ambient + uLightColor * diffuse) + rim * (0.55 + 0.45 * base.rgb)
               + specular * uLightColor + uEmission;
    if (uMode == 2) {
        float frost = pow(1.0 - facing, 2.0);
        color = mix(color, vec3(0.86, 0.96, 1.0), 0.2 + 0.6 * frost) + vec3(0.05, 0.08, 0.1);
    }
    fragColor = vec4(color, base.a);
}
)";

// Effect vertices are in world space already and carry their final colour, so there is no model
// matrix and no lighting.
constexpr const char* kEffectVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Vertex colour times texture; a batch without a texture gets the white pixel, which leaves the
// vertex colour as it is.
constexpr const char* kEffectFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Positions are target pixels from the bottom left. On a 720 by 1280 target, (360, 640) becomes
// (0, 0) in clip space and (0, 0) becomes (-1, -1).
constexpr const char* k2DVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = vec2(aUv.x, 1.0 - aUv.y);
    vColor = aColor;
    gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nearly transparent pixels are left out, so a mask shape is only where its graphic shows.
constexpr const char* k2DFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    if (c.a < 0.01) discard;
    fragColor = c;
}
)";

// Returns 0 on failure, with the compiler's log in `error`, cut to what the buffer holds. The
// caller owns the shader otherwise.
GLuint CompileShader(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Compiles both stages and links them. A failure at any step deletes what was made so far, leaves
// the log in `error` and returns 0. Attribute locations need no binding before the link because
// the shaders fix them with layout numbers.
GLuint LinkProgram(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = CompileShader(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // GL keeps a deleted shader alive while it is attached to a program, so both can be let go
    // here and disappear together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// The uniform locations are looked up once in Init and hold nothing usable before that.
struct MeshProgram {
    GLuint id = 0;
    GLint model, viewProjection, normalMatrix, mode, color, emission, texture, lightDirection, lightColor, sky, ground,
        rim, cameraPosition, cameraForward, orthographic;
};

// Serves two programs: the effect one fills viewProjection, the 2D one targetSize, and the
// respective other location stays unset and must not be used.
struct SimpleProgram {
    GLuint id = 0;
    GLint viewProjection, texture, targetSize;
};

// The GPU copy of a mesh, stored under the mesh's id. It has no destructor; DrawFrame frees it
// when the mesh is reported destroyed, otherwise the device's destructor does.
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// Version and size are those of the last upload. A different version calls for a new upload, and
// an unchanged size lets it reuse the storage.
struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
};

// A vertex array over one growing vertex buffer and index buffer, refilled each use.
struct DynamicBuffer {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Capacities in bytes, which may exceed what the last upload filled.
    GLsizeiptr vboSize = 0, iboSize = 0;
    // Writes both buffers from their start, so an upload replaces the one before it, and geometry
    // must be drawn before the next call. The vertex array is bound first because the index buffer
    // binding is stored in it.
    void Upload(const void* vertices, GLsizeiptr vertexBytes, const void* indices, GLsizeiptr indexBytes) {
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (vertexBytes > vboSize) {
            // Growing at least doubles the store, so reallocations become rare: 1000 bytes asked
            // to hold 1200 become 2000, asked to hold 5000 they become 5000. The buffer keeps its
            // name, so the attribute pointers set in Init stay valid.
            vboSize = std::max<GLsizeiptr>(vertexBytes, vboSize * 2);
            glBufferData(GL_ARRAY_BUFFER, vboSize, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        if (indexBytes > iboSize) {
            iboSize = std::max<GLsizeiptr>(indexBytes, iboSize * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, iboSize, nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices);
    }
};

// Describes one float attribute of the bound vertex array, read from the bound array buffer; both
// must be bound by the caller. GL takes the byte offset in the form of a pointer.
void Attribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
}

// Draws frames with GPU copies of meshes and textures that are made on first use and found again
// by id. Init must have succeeded before anything is drawn. GL names belong to a context, so the
// one used for Init has to be current in the drawing calls, when reading pixels and in the
// destructor.
class GlRenderDevice final : public RenderDevice {
public:
    bool Init(std::string& error);
    ~GlRenderDevice() override;

    [[nodiscard]] std::string_view name() const override { return "GL"; }
    [[nodiscard]] bool DrawsPixels() const override { return true; }
    void DrawFrame(const FrameData& frame, bool offscreen) override;
    [[nodiscard]] bool ReadPixels(std::vector<std::uint8_t>& rgba) override;
    // The stored frame goes with the target, so ReadPixels returns false until another offscreen
    // frame is drawn.
    void ReleaseOffscreenTarget() override {
        ReleaseTargets();
        hasOffscreenFrame_ = false;
    }
    [[nodiscard]] bool HoldsOffscreenTarget() const override { return msaaFbo_ != 0; }

private:
    void PrepareTarget(int width, int height, bool offscreen);
    void DrawPass(const FrameData& frame, const CameraPass& pass);
    void DrawMesh(const MeshDraw& draw);
    void DrawEffect(const EffectBatch& batch);
    void Draw2D(const DrawList2D& list, int width, int height);
    void SetBlend(BlendKind blend);
    GpuMesh& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Texture* texture);
    void ReleaseTargets();
    // Callers count from the screen's corner and the origin shifts that into the framebuffer: with
    // originX_ at 100, x = 20 becomes pixel 120. Calling glViewport or glScissor directly would
    // miss the shift.
    void Viewport(int x, int y, int w, int h) const { glViewport(originX_ + x, originY_ + y, w, h); }
    void Scissor(int x, int y, int w, int h) const { glScissor(originX_ + x, originY_ + y, w, h); }

    MeshProgram mesh_;
    SimpleProgram effect_;
    SimpleProgram flat_;
    DynamicBuffer effectBuffer_;
    DynamicBuffer buffer2D_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    // One white pixel, bound where a draw has no texture, so the shaders can multiply by the
    // texture in every case.
    GLuint white_ = 0;

    // Offscreen target: multisampled colour + depth/stencil, resolved into a plain colour buffer for reading.
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint resolveFbo_ = 0, resolveColor_ = 0;
    int targetWidth_ = 0, targetHeight_ = 0, targetSamples_ = 0;
    // Set once the resolve buffer holds a finished frame; ReadPixels depends on it.
    bool hasOffscreenFrame_ = false;
    int originX_ = 0, originY_ = 0;  // the screen's corner in the window's framebuffer
};

bool GlRenderDevice::Init(std::string& error) {
    mesh_.id = LinkProgram(kMeshVertex, kMeshFragment, error);
    // Each program is built only if the one before it succeeded, so testing the last covers all
    // three, and `error` keeps the log of the one that failed.
    effect_.id = mesh_.id ? LinkProgram(kEffectVertex, kEffectFragment, error) : 0;
    flat_.id = effect_.id ? LinkProgram(k2DVertex, k2DFragment, error) : 0;
    if (!flat_.id) return false;
    const GLuint m = mesh_.id;
    mesh_.model = glGetUniformLocation(m, "uModel");
    mesh_.viewProjection = glGetUniformLocation(m, "uViewProjection");
    mesh_.normalMatrix = glGetUniformLocation(m, "uNormalMatrix");
    mesh_.mode = glGetUniformLocation(m, "uMode");
    mesh_.color = glGetUniformLocation(m, "uColor");
    mesh_.emission = glGetUniformLocation(m, "uEmission");
    mesh_.texture = glGetUniformLocation(m, "uTexture");
    mesh_.lightDirection = glGetUniformLocation(m, "uLightDirection");
    mesh_.lightColor = glGetUniformLocation(m, "uLightColor");
    mesh_.sky = glGetUniformLocation(m, "uSky");
    mesh_.ground = glGetUniformLocation(m, "uGround");
    mesh_.rim = glGetUniformLocation(m, "uRim");
    mesh_.cameraPosition = glGetUniformLocation(m, "uCameraPosition");
    mesh_.cameraForward = glGetUniformLocation(m, "uCameraForward");
    mesh_.orthographic = glGetUniformLocation(m, "uOrthographic");
    effect_.viewProjection = glGetUniformLocation(effect_.id, "uViewProjection");
    effect_.texture = glGetUniformLocation(effect_.id, "uTexture");
    flat_.targetSize = glGetUniformLocation(flat_.id, "uTargetSize");
    flat_.texture = glGetUniformLocation(flat_.id, "uTexture");

    // Binding the index buffer while the vertex array is bound records it there, so a draw later
    // needs only the vertex array.
    for (DynamicBuffer* buffer : {&effectBuffer_, &buffer2D_}) {
        glGenVertexArrays(1, &buffer->vao);
        glGenBuffers(1, &buffer->vbo);
        glGenBuffers(1, &buffer->ibo);
        glBindVertexArray(buffer->vao);
        glBindBuffer(GL_ARRAY_BUFFER, buffer->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->ibo);
    }
    // Attribute pointers capture the array buffer bound at the time.
    glBindVertexArray(effectBuffer_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_.vbo);
    // The locations and component counts have to match the layout lines of the effect shader, and
    // below those of the 2D shader. The stride is the whole vertex, as its fields are interleaved.
    Attribute(0, 3, sizeof(WorldVertex), offsetof(WorldVertex, position));
    Attribute(1, 2, sizeof(WorldVertex), offsetof(WorldVertex, uv));
    Attribute(2, 4, sizeof(WorldVertex), offsetof(WorldVertex, color));
    glBindVertexArray(buffer2D_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer2D_.vbo);
    Attribute(0, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    Attribute(1, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    Attribute(2, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
    glBindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps; without this line the single-level texture
    // would count as incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

// GL ignores the deletion of name 0, so a device whose Init stopped half-way is taken down by the
// same code.
GlRenderDevice::~GlRenderDevice() {
    ReleaseTargets();
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture.id);
    for (DynamicBuffer* buffer : {&effectBuffer_, &buffer2D_}) {
        glDeleteVertexArrays(1, &buffer->vao);
        glDeleteBuffers(1, &buffer->vbo);
        glDeleteBuffers(1, &buffer->ibo);
    }
    glDeleteTextures(1, &white_);
    glDeleteProgram(mesh_.id);
    glDeleteProgram(effect_.id);
    glDeleteProgram(flat_.id);
}

// Names and sizes go back to 0, so a second call does nothing and the next offscreen frame finds a
// size mismatch and builds a new target.
void GlRenderDevice::ReleaseTargets() {
    if (msaaFbo_) glDeleteFramebuffers(1, &msaaFbo_);
    if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (msaaDepth_) glDeleteRenderbuffers(1, &msaaDepth_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    msaaFbo_ = resolveFbo_ = msaaColor_ = msaaDepth_ = resolveColor_ = 0;
    targetWidth_ = targetHeight_ = targetSamples_ = 0;
}

// Leaves bound the framebuffer that the frame is drawn into: the window's own, or the multisampled
// one, which is rebuilt only when its size or sample count changes.
void GlRenderDevice::PrepareTarget(int width, int height, bool offscreen) {
    if (!offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    GLint maxSamples = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The wish is held between 1 and the driver's limit: 8 with a limit of 4 gives 4, and 0 gives
    // 1.
    const int samples = std::clamp(offscreenSamples, 1, std::max(1, maxSamples));
    if (width != targetWidth_ || height != targetHeight_ || samples != targetSamples_) {
        ReleaseTargets();
        glGenFramebuffers(1, &msaaFbo_);
        glGenRenderbuffers(1, &msaaColor_);
        glGenRenderbuffers(1, &msaaDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        // Zero samples means ordinary storage, so a single sample needs no path of its own. Colour
        // and depth must use the same count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH24_STENCIL8, width,
                                         height);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
        // Multisampled pixels cannot be read back directly. DrawFrame resolves them into this
        // second framebuffer of the same size and colour format.
        glGenFramebuffers(1, &resolveFbo_);
        glGenRenderbuffers(1, &resolveColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
        targetWidth_ = width;
        targetHeight_ = height;
        targetSamples_ = samples;
    }
    // Building the target leaves the resolve framebuffer bound, so the one to draw into is bound
    // last on both paths.
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
}

// Uploads a mesh the first time its id is seen and afterwards returns the stored copy without
// comparing contents, so a mesh must not change under the same id. The reference stays valid while
// other meshes are added, as std::unordered_map does not move its elements.
GpuMesh& GlRenderDevice::MeshFor(const Mesh& mesh) {
    auto [it, added] = meshes_.try_emplace(mesh.id());
    GpuMesh& gpu = it->second;
    if (!added) return gpu;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(MeshVertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    Attribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    Attribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    Attribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    gpu.indexCount = static_cast<GLsizei>(mesh.indices().size());
    return gpu;
}

// Returns the GL name for a texture, uploading the pixels first if the version differs from the
// last upload. A texture that is not null is also left bound to the active unit, so a call in the
// middle of drawing changes the binding.
GLuint GlRenderDevice::TextureFor(const Texture* texture) {
    if (!texture) return white_;
    auto [it, added] = textures_.try_emplace(texture->id());
    GpuTexture& gpu = it->second;
    if (added) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != texture->version()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // An unchanged size only overwrites the pixels. A new entry starts at 0 by 0 and therefore
        // takes the other branch, which allocates storage, as does a change from 256 by 256 to 256
        // by 128.
        if (gpu.width == texture->width() && gpu.height == texture->height()) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width(), texture->height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels().data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels().data());
        }
        // Filter and wrap are applied only along with an upload. Neither filter uses mipmaps,
        // since only level 0 is filled.
        const GLint filter = texture->filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gpu.version = texture->version();
        gpu.width = texture->width();
        gpu.height = texture->height();
    }
    return gpu.id;
}

void GlRenderDevice::SetBlend(BlendKind blend) {
    switch (blend) {
        case BlendKind::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendKind::Transparent:
            glEnable(GL_BLEND);
            // Colour is mixed by source alpha: 0.8 at alpha 0.25 over 0.4 gives 0.2 + 0.3 = 0.5.
            // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.75, where
            // the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendKind::Additive:
            glEnable(GL_BLEND);
            // Light is added on top in proportion to source alpha, while the target's own alpha
            // stays as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

// Draws a whole frame: frees GPU copies of destroyed objects, binds and clears the target, then
// draws each pass followed at once by its canvases, and the overlays last. A later camera
// therefore draws over the 2D lists of an earlier one. An offscreen frame is finally resolved for
// ReadPixels.
void GlRenderDevice::DrawFrame(const FrameData& frame, bool offscreen) {
    for (std::uint64_t id : detail::TakeDestroyedTextures()) {
        auto it = textures_.find(id);
        // A texture that was never drawn has no GPU copy, so an unknown id is normal; the same
        // goes for the meshes below.
        if (it == textures_.end()) continue;
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
    for (std::uint64_t id : detail::TakeDestroyedMeshes()) {
        auto it = meshes_.find(id);
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    PrepareTarget(frame.width, frame.height, offscreen);
    // In a window the screen may sit inside a larger framebuffer (letterboxing); offscreen targets are the screen.
    originX_ = offscreen ? 0 : frame.originX;
    originY_ = offscreen ? 0 : frame.originY;
    // The write masks also limit glClear, so all are opened before it; a closed depth mask would
    // leave the previous depth values in place.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // glClear ignores the viewport but obeys the scissor, which here keeps the clear inside the
    // screen's rectangle and off the letterbox bars.
    glEnable(GL_SCISSOR_TEST);
    Viewport(0, 0, frame.width, frame.height);
    Scissor(0, 0, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glActiveTexture(GL_TEXTURE0);

    for (const CameraPass& pass : frame.passes) {
        DrawPass(frame, pass);
        for (const DrawList2D* list : pass.canvases) Draw2D(*list, frame.width, frame.height);
    }
    for (const DrawList2D* list : frame.overlays) Draw2D(*list, frame.width, frame.height);

    if (offscreen) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        // A multisample resolve needs source and destination rectangles of the same size. Only
        // colour is copied, as the resolve framebuffer has no depth.
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        hasOffscreenFrame_ = true;
    }
    glBindVertexArray(0);
    // GL holds an error until it is asked for, so one query here covers the calls of the frame.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
        Debug::LogError("GL back-end: error " + std::to_string(error) + " while drawing a frame");
    }
}

// Draws one camera's 3D content in a fixed order: opaque meshes with depth writes, then ground
// shadows, then the transparent list in the order it arrives. Blending, depth and viewport are put
// back at the end. Canvases are left to DrawFrame.
void GlRenderDevice::DrawPass(const FrameData& frame, const CameraPass& pass) {
    Viewport(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    glEnable(GL_SCISSOR_TEST);
    Scissor(pass.viewport.x, pass.viewport.y, pass.viewport.width, pass.viewport.height);
    GLbitfield clear = 0;
    // A pass clears only what it asks for and only inside its viewport, so a second camera with
    // clearColor off keeps the picture of the first beneath its own.
    if (pass.clearColor) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);

    const Matrix4x4 viewProjection = pass.projection * pass.view;
    const LightSettings& light = frame.light;
    // Uniforms are written to the program in use and stay with it. Values common to the pass are
    // set once here, and DrawMesh adds only those of the single mesh.
    glUseProgram(mesh_.id);
    glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3fv(mesh_.lightDirection, 1, &light.direction[0]);
    // Intensity is multiplied in here, so the shader sees one colour. There a surface edge-on to
    // the light still gets (0.4 / 1.4) squared, about 0.08 of it, and the light fades to nothing
    // where the dot product reaches -0.4.
    glUniform3f(mesh_.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(mesh_.sky, light.skyAmbient.r, light.skyAmbient.g, light.skyAmbient.b);
    glUniform3f(mesh_.ground, light.groundAmbient.r, light.groundAmbient.g, light.groundAmbient.b);
    glUniform1f(mesh_.rim, light.rim);
    glUniform3fv(mesh_.cameraPosition, 1, &pass.cameraPosition[0]);
    glUniform3fv(mesh_.cameraForward, 1, &pass.cameraForward[0]);
    // Orthographic view rays are parallel, so the shader then takes the reversed camera direction
    // for rim and highlight instead of the direction to the camera's position.
    glUniform1i(mesh_.orthographic, pass.orthographic ? 1 : 0);
    glUniform1i(mesh_.texture, 0);
    glUseProgram(effect_.id);
    glUniformMatrix4fv(effect_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1i(effect_.texture, 0);

    // Opaque meshes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the world is left-handed: front faces run clockwise on screen
    SetBlend(BlendKind::Opaque);
    glUseProgram(mesh_.id);
    for (const std::uint32_t index : pass.opaque) DrawMesh(pass.meshes[index]);

    // Effect geometry goes up once for the pass; shadows lie on the ground under everything transparent.
    if (!pass.effectIndices.empty()) {
        // The firstIndex of each batch, shadows included, is an offset into this single upload, so
        // effectBuffer_ must not be refilled before the transparent list is done.
        effectBuffer_.Upload(
            pass.effectVertices.data(), static_cast<GLsizeiptr>(pass.effectVertices.size() * sizeof(WorldVertex)),
            pass.effectIndices.data(), static_cast<GLsizeiptr>(pass.effectIndices.size() * sizeof(std::uint32_t)));
    }
    // From here on depth is tested but not written: opaque meshes still hide what lies behind
    // them, while blended things do not cut holes into each other and their order alone decides.
    glDepthMask(GL_FALSE);
    if (pass.shadows.indexCount > 0) {
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative values pull the quads towards the viewer in depth, the first by the slope of
        // the surface and the second by a constant, so the ground beneath does not swallow them.
        glPolygonOffset(-1.0f, -4.0f);
        DrawEffect(pass.shadows);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Transparent things, back to front.
    for (const TransparentDraw& draw : pass.transparent) {
        // Meshes and effects alternate in this list, and DrawEffect switches the program and turns
        // culling off, so program, culling and blending are set again for each mesh.
        if (draw.isMesh) {
            const MeshDraw& mesh = pass.meshes[draw.index];
            glUseProgram(mesh_.id);
            glEnable(GL_CULL_FACE);
            SetBlend(mesh.blend);
            DrawMesh(mesh);
        } else {
            DrawEffect(pass.effects[draw.index]);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    SetBlend(BlendKind::Opaque);
    Viewport(0, 0, frame.width, frame.height);
}

// Expects the mesh program to be in use with the pass's uniforms set; culling, depth and blending
// are the caller's choice as well.
void GlRenderDevice::DrawMesh(const MeshDraw& draw) {
    const GpuMesh& gpu = MeshFor(*draw.mesh);
    // The inverse transpose keeps normals at right angles to the surface under uneven scale: a
    // model stretched by 2 in x needs its normals' x halved. The shader restores their length.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
    glUniformMatrix4fv(mesh_.model, 1, GL_FALSE, &draw.model[0][0]);
    glUniformMatrix3fv(mesh_.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
    // The numbers are those the fragment shader tests. Unlit skips the lighting, and ice takes the
    // lit colour and mixes in frost, from 0.2 where the surface faces the viewer up to 0.8 at its
    // edges.
    const int mode = draw.shader == ShaderKind::Unlit ? 1 : draw.shader == ShaderKind::Ice ? 2 : 0;
    glUniform1i(mesh_.mode, mode);
    glUniform4f(mesh_.color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
    glUniform3f(mesh_.emission, draw.emission.r, draw.emission.g, draw.emission.b);
    glBindTexture(GL_TEXTURE_2D, TextureFor(draw.texture));
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
}

// Draws one index range of effectBuffer_, which must already hold the current pass's geometry.
// Culling is off, so ribbons and shadow quads show whichever way their triangles wind.
void GlRenderDevice::DrawEffect(const EffectBatch& batch) {
    glUseProgram(effect_.id);
    glDisable(GL_CULL_FACE);
    SetBlend(batch.blend);
    glBindTexture(GL_TEXTURE_2D, TextureFor(batch.texture));
    glBindVertexArray(effectBuffer_.vao);
    // The last argument is a byte offset into the index buffer: a firstIndex of 6 becomes 24.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
}

// Draws the commands of one list in order, without depth, over what is already there. Each command
// sets its blending, clip, stencil test and colour mask in full, so the only thing passed from one
// to the next, apart from the picture, is the stencil's content.
void GlRenderDevice::Draw2D(const DrawList2D& list, int width, int height) {
    if (list.IsEmpty()) return;
    Viewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    Scissor(0, 0, width, height);
    glStencilMask(0xFF);
    glClearStencil(0);
    // Every list starts with an empty stencil, so the masks of one canvas cannot cut into the
    // next.
    glClear(GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(flat_.id);
    glUniform2f(flat_.targetSize, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(flat_.texture, 0);
    // The same buffer serves all 2D lists and is refilled for each, which works because a list is
    // drawn completely before the next upload.
    buffer2D_.Upload(list.vertices().data(), static_cast<GLsizeiptr>(list.vertices().size() * sizeof(Vertex2D)),
                     list.indices().data(), static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)));
    for (const DrawCommand2D& command : list.commands()) {
        glEnable(GL_BLEND);
        if (command.blend == BlendMode2D::Additive) {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        } else {
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        if (command.clipEnabled) {
            glEnable(GL_SCISSOR_TEST);
            // The clip counts from the screen's corner like the viewport. GL rejects negative
            // sizes, so they become 0, which lets nothing through.
            Scissor(command.clip.x, command.clip.y, std::max(0, command.clip.width), std::max(0, command.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        using Stencil = DrawCommand2D::Stencil;
        if (command.stencil == Stencil::None) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            // All kinds but NotEqual pass where the stencil equals the reference. A mask with
            // Increment and reference 0 leaves 1 where it covers, and a nested one with reference
            // 1 raises the overlap to 2. Content with Equal and 2 then shows only there, and
            // Decrement with 2 takes the inner mask back to 1.
            const GLenum func = command.stencil == Stencil::NotEqual ? GL_NOTEQUAL : GL_EQUAL;
            glStencilFunc(func, command.stencilRef, 0xFF);
            const GLenum pass = command.stencil == Stencil::Increment   ? GL_INCR
                                : command.stencil == Stencil::Decrement ? GL_DECR
                                                                        : GL_KEEP;
            glStencilOp(GL_KEEP, GL_KEEP, pass);
        }
        const GLboolean write = command.colorWrite ? GL_TRUE : GL_FALSE;
        // With colour writes off a command changes only the stencil, so a mask can be laid down
        // without being seen.
        glColorMask(write, write, write, write);
        glBindTexture(GL_TEXTURE_2D, TextureFor(command.texture));
        glBindVertexArray(buffer2D_.vao);
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(command.firstIndex) * sizeof(std::uint32_t)));
    }
    // The mask would also hold back the colour clear of the next pass, so it is opened again
    // whatever the last command set.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

// Returns the last offscreen frame as RGBA bytes, top row first. Without such a frame, or after
// its target was released, the result is empty and false.
bool GlRenderDevice::ReadPixels(std::vector<std::uint8_t>& rgba) {
    rgba.clear();
    if (!hasOffscreenFrame_) return false;
    const int w = targetWidth_, h = targetHeight_;
    // The width is widened before multiplying, so the byte count is not computed in int.
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // GL delivers the bottom row first, so the rows are turned over: with a height of 3,
        // output row 0 comes from row 2 and row 1 stays in place.
        std::memcpy(&rgba[static_cast<std::size_t>(y) * row], &bottomUp[static_cast<std::size_t>(h - 1 - y) * row],
                    row);
    }
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

// Makes a device on the context that is current in the calling thread. Returns null when there is
// none, when it is below GL 3.3 or when Init fails, with the reason in `error` if the caller
// passed one.
std::unique_ptr<RenderDevice> CreateGlRenderDevice(std::string* error) {
    std::string reason;
    // Our contexts come from SDL (GlContext); GL must not be asked anything without one.
    if (!SDL_GL_GetCurrentContext()) {
        if (error) *error = "no current GL context";
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        if (error) *error = "no current GL 3.3 context";
        return nullptr;
    }
    auto device = std::make_unique<GlRenderDevice>();
    // On failure the device is destroyed on return, while the context is still current, and its
    // destructor deletes what Init had made up to then.
    if (!device->Init(reason)) {
        if (error) *error = "GL back-end could not start: " + reason;
        return nullptr;
    }
    return device;
}

}  // namespace engine
