/*
 * Draws a RenderFrame with OpenGL 3.3: camera passes in order, each with its 3D items, an optional
 * full-screen effect and its 2D overlay. DrawItems groups neighbouring items into instanced draws
 * and picks a program by a bit key, while TextureHandle and Upload copy images and meshes to GL
 * when their version has moved. The GL context must be current for construction, drawing and
 * destruction. Passes share GL state, so a step sets what it depends on, and the item and overlay
 * steps turn blending off and depth writes on again when done. If a general program does not
 * build, Draw does nothing.
 */
#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PropertyId.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::gl {

namespace {

// Per instance: the model-view-projection matrix, the normal matrix (world space, where the
// light is), the view-depth row, the world-height row and the lightmap tint, all made on the CPU
// once per instance.
const char* kVs3D = R"(#version 330 core
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_m0;
layout(location = 5) in vec4 i_m1;
layout(location = 6) in vec4 i_m2;
layout(location = 7) in vec4 i_m3;
layout(location = 8) in vec3 i_n0;
layout(location = 9) in vec3 i_n1;
layout(location = 10) in vec3 i_n2;
layout(location = 11) in vec4 i_tint;
layout(location = 12) in vec4 i_depthRow;
layout(location = 13) in vec4 i_heightRow;
uniform vec4 u_mainST;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec4 v_tint;
out float v_depth;
out float v_height;
void main() {
  vec4 p = vec4(a_pos, 1.0);
  gl_Position = mat4(i_m0, i_m1, i_m2, i_m3) * p;
  v_normal = mat3(i_n0, i_n1, i_n2) * a_normal;
  v_uv = a_uv * u_mainST.xy + u_mainST.zw;
  v_color = a_color;
  v_tint = i_tint;
  v_depth = dot(i_depthRow, p);
  v_height = dot(i_heightRow, p);
}
)";

// One source for every 3D program. Without VARIANT it is the general program, which reads the
// shading program, fog mode and effects from uniforms at every fragment. With VARIANT the build
// fixes them (PROG, FOG_MODE, HAS_TEX, HAS_FLOW, HAS_FADE, HAS_FALLOFF), so a material's program
// carries only the work it does: the software rasterizer runs every branch of a fragment shader
// for every pixel, taken or not. Both give the same pixels for the same material. Without CLIP_Y
// the shader has no discard, which keeps early depth testing on. The clipping variant also holds
// an effect under a ceiling: u_area.x on, nothing above world height u_area.y.
const char* kFs3D = R"(
#ifndef VARIANT
#define PROG u_program
#define FOG_MODE u_fogMode
#define HAS_TEX 1
#define HAS_FLOW 1
#define HAS_FADE 1
#define HAS_FALLOFF 1
#endif
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_tint;
in float v_depth;
in float v_height;
out vec4 o_color;
uniform sampler2D u_tex;
uniform vec4 u_color;
uniform int u_program;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_fogMode;
uniform vec3 u_fogParams;
uniform vec3 u_fogColor;
uniform float u_tintValue;
uniform float u_aMult;
uniform vec2 u_fade;
uniform float u_falloff;
uniform vec2 u_clipY;
uniform vec2 u_area;
uniform vec4 u_viewport;
uniform vec2 u_flow;  // a flowing light band: on (x > 0.5) at offset y
float FogAmount(float d) {
  if (FOG_MODE == 1) return clamp((d - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 1e-4), 0.0, 1.0);
  if (FOG_MODE == 2) return 1.0 - exp(-u_fogParams.z * d);
  if (FOG_MODE == 3) { float x = u_fogParams.z * d; return 1.0 - exp(-x * x); }
  return 0.0;
}
// A slanted band of light across the uv square, swept by the offset from 0 to about 0.9.
float FlowBand(vec2 uv, float offset) {
  float p = uv.x + (1.0 - uv.y) * 0.4;
  return clamp(1.0 - abs(p - (offset * 1.8 - 0.2)) / 0.14, 0.0, 1.0);
}
void main() {
#ifdef CLIP_Y
  float ny = (gl_FragCoord.y - u_viewport.y) / u_viewport.w * 2.0 - 1.0;
  if (ny > u_clipY.y || ny < u_clipY.x) discard;
  if (u_area.x > 0.5 && v_height > u_area.y) discard;
#endif
#if HAS_TEX
  vec4 tex = texture(u_tex, vec2(v_uv.x, 1.0 - v_uv.y));
  vec4 c = tex * u_color * v_color;
#else
  vec4 tex = vec4(1.0);  // the white texture
  vec4 c = u_color * v_color;
#endif
  if (PROG == 0) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float ndl = max(dot(n, -u_lightDir), 0.0);
    vec3 amb = u_ambient * (0.8 + 0.2 * n.y);
    c.rgb *= (amb + u_lightColor * ndl) * v_tint.rgb;
  } else if (PROG == 2) {
    c = tex * u_aMult;
    c.rgb = mix(c.rgb, u_color.rgb, clamp(u_tintValue, 0.0, 1.0));
    c.a = 1.0;
  }
  if (HAS_FLOW != 0 && u_flow.x > 0.5) c.rgb += FlowBand(v_uv, u_flow.y) * 0.6;
  float d = v_depth;
  if (HAS_FADE != 0 && u_fade.y > 0.0) c.a *= clamp((u_fade.y - d) / max(u_fade.y - u_fade.x, 1e-4), 0.0, 1.0);
  if (HAS_FALLOFF != 0 && u_falloff > 0.0) c.a *= clamp(1.0 - d / u_falloff, 0.0, 1.0);
  if (FOG_MODE != 0) c.rgb = mix(c.rgb, u_fogColor, FogAmount(d));
  o_color = c;
}
)";

// Positions arrive in window pixels with y up from the bottom and become clip coordinates: on a
// 540 x 960 screen, (270, 240) gives (0, -0.5). v_pos keeps the pixel position, because the
// fragment shader measures the distance to the clip rectangle's edges in pixels.
const char* kVs2D = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pos;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_pos = a_pos;
  gl_Position = vec4(a_pos / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Like the 3D source: without VARIANT the general program; with it, HAS_FLOW and HAS_CLIP fixed.
const char* kFs2D = R"(
#ifndef VARIANT
#define HAS_FLOW 1
#define HAS_CLIP 1
#endif
in vec2 v_uv;
in vec4 v_color;
in vec2 v_pos;
out vec4 o_color;
uniform sampler2D u_tex;
uniform vec4 u_tint;
uniform vec4 u_clip;
uniform vec2 u_soft;
uniform vec2 u_flow;      // a flowing light band: on (x > 0.5) at offset y
uniform vec4 u_flowRect;  // the sprite's rectangle in its atlas (x, y from the bottom, w, h)
void main() {
  vec4 c = texture(u_tex, v_uv) * v_color * u_tint;
  if (HAS_FLOW != 0 && u_flow.x > 0.5) {
    vec2 uv = v_uv;
    // Images hold their top row first: v runs down from the sprite's top.
    if (u_flowRect.z > 0.0 && u_flowRect.w > 0.0)
      uv = (v_uv - vec2(u_flowRect.x, 1.0 - u_flowRect.y - u_flowRect.w)) / u_flowRect.zw;
    float p = uv.x + uv.y * 0.4;
    float band = clamp(1.0 - abs(p - (u_flow.y * 1.8 - 0.2)) / 0.14, 0.0, 1.0);
    c.rgb += band * 0.6 * c.a;
  }
  if (HAS_CLIP != 0 && u_clip.z > 0.0 && u_clip.w > 0.0) {
    vec2 e = min(v_pos - u_clip.xy, u_clip.xy + u_clip.zw - v_pos);
    if (e.x < 0.0 || e.y < 0.0) discard;
    float a = 1.0;
    if (u_soft.x > 0.0) a = min(a, e.x / u_soft.x);
    if (u_soft.y > 0.0) a = min(a, e.y / u_soft.y);
    c.a *= clamp(a, 0.0, 1.0);
  }
  o_color = c;
}
)";

// One triangle made from gl_VertexID alone, with no vertex buffer. Vertices 0, 1 and 2 give p =
// (0,0), (2,0) and (0,2), so corners at (-1,-1), (3,-1) and (-1,3): the triangle covers the whole
// viewport and v_uv runs from 0 to 1 across the visible part.
const char* kVsFx = R"(#version 330 core
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// t is the share of the camera's image that stays. A tint value of 1 leaves the image as it is;
// 0.25 with a colour alpha of 0.8 gives t = 1 - 0.75 * 0.8 = 0.4, so 40% image and 60% colour.
const char* kFsFx = R"(#version 330 core
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_image;
uniform vec4 u_color;
uniform float u_tintValue;
void main() {
  vec3 img = texture(u_image, v_uv).rgb;
  float t = 1.0 - (1.0 - clamp(u_tintValue, 0.0, 1.0)) * u_color.a;
  o_color = vec4(mix(u_color.rgb, img, t), 1.0);
}
)";

// 37 floats, 148 bytes per instance: the matrix at 0, normal matrix at 16, tint at 25, depth row
// at 29, height row at 33. A change here has to be made in the fill loop and attribute pointers of
// DrawItems and in kVs3D together.
constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 4;
// Rows of an image from a file decoded and copied to GL at a time.
constexpr int kUploadStripRows = 64;

GLuint Compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
    error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

// Ids of the properties read while drawing. PropIds builds them once, on first use, so the draw
// loops pass integers instead of names.
struct Ids {
  int mainTex = PropertyId::ToId("_MainTex");
  int color = PropertyId::ToId("_Color");
  int mainColor = PropertyId::ToId("_MainColor");
  int tintColor = PropertyId::ToId("_TintColor");
  int alpha = PropertyId::ToId("_Alpha");
  int tintValue = PropertyId::ToId("_TintValue");
  int aMultiplier = PropertyId::ToId("_AMultiplier");
  int fadeNear = PropertyId::ToId("_FadeNear");
  int fadeFar = PropertyId::ToId("_FadeFar");
  int falloff = PropertyId::ToId("_Falloff");
  int clipUp = PropertyId::ToId("_ClipUp");
  int clipDown = PropertyId::ToId("_ClipDown");
  int area = PropertyId::ToId("_Area");
  int flowOffset = PropertyId::ToId("_FlowLightOffset");
  int flowOpen = PropertyId::ToId("_IsOpenFlowLight");
  int widthRate = PropertyId::ToId("_WidthRate");
  int heightRate = PropertyId::ToId("_HeightRate");
  int offsetXRate = PropertyId::ToId("_OffsetXRate");
  int offsetYRate = PropertyId::ToId("_OffsetYRate");
};

const Ids& PropIds() {
  static const Ids ids;
  return ids;
}

using Kind = ShaderProperty::Kind;

// Own value, else a global, else the shader's default, else the fallback.
Color ColorOf(const Material& m, int id, Color fallback) {
  if (const auto* v = m.FindValue(id)) {
    if (v->kind == Kind::Color) return v->color;
    // A vector stands in for a colour, x, y, z, w as r, g, b, a. A value of another kind is passed
    // over and the search goes on to the globals.
    if (v->kind == Kind::Vector) return {v->vector.x, v->vector.y, v->vector.z, v->vector.w};
  }
  if (Shader::HasGlobal(id)) return Shader::GetGlobalColor(id);
  if (const auto* p = m.GetShader()->FindProperty(id); p && p->kind == Kind::Color) return p->color;
  return fallback;
}

float FloatOf(const Material& m, int id, float fallback) {
  if (const auto* v = m.FindValue(id); v && v->kind == Kind::Float) return v->value;
  if (Shader::HasGlobal(id)) return Shader::GetGlobalFloat(id);
  if (const auto* p = m.GetShader()->FindProperty(id); p && p->kind == Kind::Float) return p->value;
  return fallback;
}

// Shader defaults play no part here. The result may be null, also when the material itself holds a
// null texture, which hides a global; TextureHandle turns null into the white texture.
std::shared_ptr<Texture> TextureOf(const Material& m, int id) {
  if (const auto* v = m.FindValue(id); v && v->kind == Kind::Texture) return v->texture;
  return Shader::GetGlobalTexture(id);
}

// For a scale of (2, 1, 1) the diagonal cofactors are 1, 2, 2, so a normal (1, 1, 0) becomes (1,
// 2, 0) and stays at right angles to the stretched surface. Nothing is divided by the determinant,
// so a model flattened to zero thickness still gets finite values.
void NormalMatrix(const Matrix4x4& w, float* out) {
  // Cofactors of the upper 3x3: the inverse transpose up to scale, which normalising removes.
  float a = w.At(0, 0), b = w.At(0, 1), c = w.At(0, 2);
  float d = w.At(1, 0), e = w.At(1, 1), f = w.At(1, 2);
  float g = w.At(2, 0), h = w.At(2, 1), i = w.At(2, 2);
  float co[3][3] = {{e * i - f * h, -(d * i - f * g), d * h - e * g},
                    {-(b * i - c * h), a * i - c * g, -(a * h - b * g)},
                    {b * f - c * e, -(a * f - c * d), a * e - b * d}};
  // Cofactors equal the inverse transpose times the determinant, so a mirrored model would get its
  // normals reversed; the sign undoes that. For scale (-1, 1, 1) the cofactors are 1, -1, -1 and
  // the result is -1, 1, 1.
  float det = a * co[0][0] + b * co[0][1] + c * co[0][2];
  float s = det < 0 ? -1.0f : 1.0f;
  // Column-major: column j holds cofactor row entries co[r][j] for r = 0..2.
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) out[col * 3 + row] = co[row][col] * s;
}

}  // namespace

// A linked GL program, deleted with the object, and its uniform locations, which are looked up
// once per name.
struct GlRenderer::Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    // A uniform the program does not use gives -1, which is cached like any other result.
    // glUniform calls ignore -1, so the drawing code can set the full list of uniforms on a
    // specialised program that has dropped some of them.
    GLint l = glGetUniformLocation(id, name);
    locations[name] = l;
    return l;
  }
  ~Program() {
    if (id) glDeleteProgram(id);
  }
};

// GL's copy of one mesh. version is the Mesh::Version() that was uploaded; lastUsed is the frame_
// of its last draw, which PruneMeshes goes by.
struct GlRenderer::MeshGpu {
  GLuint vao = 0, vbo = 0, ebo = 0;
  uint64_t version = 0;
  long lastUsed = 0;
  ~MeshGpu() {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ebo) glDeleteBuffers(1, &ebo);
  }
};

namespace {
// Returns null with the compile or link message in error. The shader objects are deleted on every
// path out, so the caller has nothing to free.
std::unique_ptr<GlRenderer::Program> Link(const char* vs, const char* fs, std::string& error) {
  GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return nullptr;
  GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return nullptr;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  // Detached, the compiled stages (their source and compiler data) go now, not with the program.
  glDetachShader(p, v);
  glDetachShader(p, f);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
    error = log;
    glDeleteProgram(p);
    return nullptr;
  }
  auto prog = std::make_unique<GlRenderer::Program>();
  prog->id = p;
  return prog;
}
}  // namespace

// The general programs are built one after another and the chain stops at the first failure, so
// error_ keeps that failure's message. They are needed even when specialised programs are in use,
// because Variant3D and Variant2D fall back on them.
GlRenderer::GlRenderer() {
  std::string plain = std::string("#version 330 core\n") + kFs3D;
  std::string clipped = std::string("#version 330 core\n#define CLIP_Y 1\n") + kFs3D;
  std::string overlay = std::string("#version 330 core\n") + kFs2D;
  lit_ = Link(kVs3D, plain.c_str(), error_);
  if (lit_) litClip_ = Link(kVs3D, clipped.c_str(), error_);
  if (litClip_) overlay_ = Link(kVs2D, overlay.c_str(), error_);
  if (overlay_) effect_ = Link(kVsFx, kFsFx, error_);
  ok_ = lit_ && litClip_ && overlay_ && effect_;
  if (!ok_) {
    Log::Error("The OpenGL shaders did not build: " + error_);
    return;
  }
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(0);
  glGenVertexArrays(1, &effectVao_);
}

// The context has to stay current until the members are gone too, because the programs are deleted
// after the body has run.
GlRenderer::~GlRenderer() {
  meshes_.clear();
  for (auto& [weak, handle] : textures_) {
    GLuint h = handle;
    glDeleteTextures(1, &h);
    // The game may hold textures longer than the renderer lives. Zeroing the handle makes the next
    // renderer upload them afresh instead of using a deleted name.
    if (auto t = weak.lock()) {
      t->gpuHandle = 0;
      t->gpuVersion = 0;
    }
  }
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  for (const OverlayBuffers& b : overlayBuffers_) {
    glDeleteVertexArrays(1, &b.vao);
    glDeleteBuffers(1, &b.vbo);
    glDeleteBuffers(1, &b.ebo);
  }
  if (effectVao_) glDeleteVertexArrays(1, &effectVao_);
  if (targetFbo_) glDeleteFramebuffers(1, &targetFbo_);
  if (targetColor_) glDeleteTextures(1, &targetColor_);
  if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
}

// Returns GL's copy of the mesh, uploading it when it is new or its version has moved. On a
// re-upload the same GL objects are refilled.
GlRenderer::MeshGpu* GlRenderer::Upload(const Mesh* mesh) {
  auto& slot = meshes_[mesh];
  if (slot && slot->version == mesh->Version()) {
    slot->lastUsed = frame_;
    return slot.get();
  }
  if (!slot) {
    slot = std::make_unique<MeshGpu>();
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ebo);
  }
  slot->version = mesh->Version();
  slot->lastUsed = frame_;
  size_t n = mesh->vertices.size();
  // One buffer for every upload: particle meshes are uploaded anew each frame.
  std::vector<float>& data = uploadScratch_;
  data.clear();
  data.reserve(n * 12);
  // Normals and texture coordinates count only with one entry per vertex; otherwise they read as
  // up and (0, 0). Missing colours read as white, so the shader and the 12-float layout are the
  // same for every mesh.
  bool hasNormals = mesh->normals.size() == n, hasUv = mesh->uv.size() == n;
  bool hasColors = mesh->HasColors();
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = mesh->vertices[i];
    Vector3 nn = hasNormals ? mesh->normals[i] : Vector3::Up();
    Vector2 uv = hasUv ? mesh->uv[i] : Vector2();
    Color c = hasColors ? mesh->colors[i] : Color::White();
    data.insert(data.end(), {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  glBindVertexArray(slot->vao);
  glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
  glBufferData(GL_ARRAY_BUFFER, data.size() * sizeof(float), data.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh->triangles.size() * sizeof(uint32_t),
               mesh->triangles.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  const int sizes[4] = {3, 3, 2, 4};
  size_t off = 0;
  for (int a = 0; a < 4; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(off * sizeof(float)));
    off += sizes[a];
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Attributes 4 to 13 advance once per instance. They are only switched on here: DrawItems points
  // them at the right part of instanceVbo_ before a draw.
  for (int a = 4; a <= 13; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  return slot.get();
}

void GlRenderer::PruneMeshes() {
  // Meshes unused for a while are dropped; a mesh freed and reallocated at the same address
  // carries a new version, so it is never mistaken for the old one.
  if (frame_ % 300 != 0) return;
  // The check runs on every 300th frame, so a mesh goes 301 to 600 frames after its last use: one
  // last drawn at frame 299 goes at 600, one last drawn at frame 300 goes at 900. The mesh pointer
  // in the key is not followed, since the mesh may be gone already.
  for (auto it = meshes_.begin(); it != meshes_.end();)
    it = frame_ - it->second->lastUsed > 300 ? meshes_.erase(it) : std::next(it);
  // GL's copy of an image the game has let go of (a scene's picture, an outgrown glyph atlas).
  PruneTextures();
}

// A Texture does not delete its GL name, so the renderer keeps the name beside a weak reference
// and deletes it here once the last holder is gone.
void GlRenderer::PruneTextures() {
  std::erase_if(textures_, [](const std::pair<std::weak_ptr<Texture>, uint32_t>& e) {
    if (!e.first.expired()) return false;
    GLuint dead = e.second;
    glDeleteTextures(1, &dead);
    return true;
  });
}

// Returns the GL name for an image, uploading it when it is new or its version has moved. Null or
// empty images give the white texture, so there is something to sample. Filter and wrap mode are
// sent with the upload, so a later change to them takes effect at the next version. An upload
// leaves the image bound, so callers bind what they need afterwards.
uint32_t GlRenderer::TextureHandle(const std::shared_ptr<Texture>& texIn) {
  std::shared_ptr<Texture> tex = texIn ? texIn : Texture::White();
  if (tex->Width() <= 0 || tex->Height() <= 0) tex = Texture::White();
  if (tex->gpuHandle && tex->gpuVersion == tex->Version()) return tex->gpuHandle;
  GLuint h = tex->gpuHandle;
  if (!h) {
    glGenTextures(1, &h);
    tex->gpuHandle = h;
    textures_.push_back({tex, h});
  }
  glBindTexture(GL_TEXTURE_2D, h);
  // Rows are packed with no padding: a one-channel image 5 wide has 5 bytes per row, where GL's
  // default alignment of 4 would step by 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (tex->Channels() == 1) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, tex->Width(), tex->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 tex->Pixels().data());
    // One channel is coverage: white with that alpha.
    GLint swz[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swz);
  } else {
    // An image from a file goes to GL a strip at a time, so a large atlas is never in memory
    // twice (decoded here and copied by GL) at once.
    bool streamed = !tex->PixelsHeld();
    if (streamed) {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, nullptr);
      const int w = tex->Width();
      streamed = tex->ReadStrips(kUploadStripRows, [w](int y, int rows, const uint8_t* px) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, w, rows, GL_RGBA, GL_UNSIGNED_BYTE, px);
      });
    }
    // Reached with the pixels held, or when streaming failed. In the second case Pixels() reads
    // the file whole or gives a blank image, and this upload replaces any strips already copied.
    if (!streamed)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->Width(), tex->Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, tex->Pixels().data());
  }
  GLint filter = tex->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete, so the filter has to be set.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  tex->gpuVersion = tex->Version();
  // GL holds its own copy now; an image read from a file is read again if ever needed.
  tex->ReleasePixels();
  if (textures_.size() % 64 == 0) PruneTextures();
  return h;
}

// Fits the offscreen image to the pass. The GL names are created once and their storage is
// replaced when the size differs, so passes of different sizes in one frame reallocate it. Colour
// is a texture because DrawEffect samples it; depth is only tested against, so a renderbuffer will
// do.
bool GlRenderer::EnsureTarget(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  if (targetFbo_ && targetW_ == w && targetH_ == h) return true;
  if (!targetFbo_) {
    glGenFramebuffers(1, &targetFbo_);
    glGenTextures(1, &targetColor_);
    glGenRenderbuffers(1, &targetDepth_);
  }
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  targetW_ = w;
  targetH_ = h;
  return ok;
}

// Finds or builds the program for a key. Bits 1-2 hold the shading program and bits 3-4 the fog
// mode: Sky (2) with fog mode 3 puts 2 << 1 | 3 << 3 = 28 into the key, which the shifts below
// take apart again. With specialise_ off, the general programs serve all keys.
GlRenderer::Program* GlRenderer::Variant3D(uint32_t key) {
  if (!specialise_) return key & kClip3D ? litClip_.get() : lit_.get();
  auto it = variants3D_.find(key);
  if (it == variants3D_.end()) {
    int program = static_cast<int>((key >> 1) & 3u);
    int fog = static_cast<int>((key >> 3) & 3u);
    std::string src = "#version 330 core\n#define VARIANT 1\n";
    if (key & kClip3D) src += "#define CLIP_Y 1\n";
    src += "#define PROG " + std::to_string(program) + "\n";
    src += "#define FOG_MODE " + std::to_string(fog) + "\n";
    src += std::string("#define HAS_TEX ") + (key & kTextured3D ? "1" : "0") + "\n";
    src += std::string("#define HAS_FLOW ") + (key & kFlow3D ? "1" : "0") + "\n";
    src += std::string("#define HAS_FADE ") + (key & kFade3D ? "1" : "0") + "\n";
    src += std::string("#define HAS_FALLOFF ") + (key & kFalloff3D ? "1" : "0") + "\n";
    src += kFs3D;
    std::string error;
    auto prog = Link(kVs3D, src.c_str(), error);
    if (!prog) Log::Error("A specialised 3D program did not build; the general one draws: " + error);
    // A failed build is stored as null, so it is logged once and not tried again at each draw; the
    // general program stands in. That works because DrawItems also sets the uniforms that the
    // general source reads in place of the defines.
    it = variants3D_.emplace(key, std::move(prog)).first;
  }
  if (it->second) return it->second.get();
  return key & kClip3D ? litClip_.get() : lit_.get();
}

// Works like Variant3D with two switches, so there are at most four specialised programs. A batch
// without a clip rectangle gets one with no discard in it.
GlRenderer::Program* GlRenderer::Variant2D(uint32_t key) {
  if (!specialise_) return overlay_.get();
  auto it = variants2D_.find(key);
  if (it == variants2D_.end()) {
    std::string src = "#version 330 core\n#define VARIANT 1\n";
    src += std::string("#define HAS_FLOW ") + (key & kFlow2D ? "1" : "0") + "\n";
    src += std::string("#define HAS_CLIP ") + (key & kClip2D ? "1" : "0") + "\n";
    src += kFs2D;
    std::string error;
    auto prog = Link(kVs2D, src.c_str(), error);
    if (!prog) Log::Error("A specialised overlay program did not build; the general one draws: " + error);
    it = variants2D_.emplace(key, std::move(prog)).first;
  }
  return it->second ? it->second.get() : overlay_.get();
}

// overlaysDrawn_ goes back to 0 so the overlay buffers of the last frame are used again. frame_ is
// the clock for PruneMeshes, which comes last, when the meshes of this frame have been marked as
// used.
void GlRenderer::Draw(const RenderFrame& frame) {
  if (!ok_) return;
  ++frame_;
  stats_ = {};
  overlaysDrawn_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, frame.width, frame.height);
  // glClear obeys the masks and the scissor box, so whatever the last frame left in them is reset
  // before the window is cleared.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // A camera that clears the colour of the whole screen hides everything drawn before it (a
  // loading screen over the world): those cameras are not drawn.
  size_t firstShown = 0;
  // The last hiding pass wins. With passes 0 to 3, of which 1 and 2 cover the screen, drawing
  // starts at 2; the overlays of passes 0 and 1 are skipped with them.
  for (size_t i = 0; i < frame.passes.size(); ++i)
    if (HidesEarlierPasses(frame.passes[i], frame.width, frame.height)) firstShown = i;
  for (size_t i = firstShown; i < frame.passes.size(); ++i) DrawPass(frame, frame.passes[i]);
  PruneMeshes();
}

bool GlRenderer::HidesEarlierPasses(const CameraPass& pass, int width, int height) {
  bool clearsColour = pass.clearFlags == CameraClearFlags::Skybox ||
                      pass.clearFlags == CameraClearFlags::SolidColor;
  const Rect& v = pass.viewport;
  // Edges are rounded to whole pixels first, so a viewport starting at 0.4 still counts as
  // starting at the window's edge.
  return clearsColour && std::lround(v.x) <= 0 && std::lround(v.y) <= 0 &&
         std::lround(v.x + v.width) >= width && std::lround(v.y + v.height) >= height;
}

// Sends the queued commands on without waiting for them. DesktopPlatform swaps only at the next
// frame, so this lets the drawing proceed in the meantime.
void GlRenderer::Flush() {
  glFlush();
}

void GlRenderer::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
  int vx = static_cast<int>(std::lround(pass.viewport.x));
  int vy = static_cast<int>(std::lround(pass.viewport.y));
  int vw = static_cast<int>(std::lround(pass.viewport.width));
  int vh = static_cast<int>(std::lround(pass.viewport.height));
  if (vw <= 0 || vh <= 0) return;
  // When EnsureTarget returns false the pass is drawn straight to the window, without its effect.
  bool effect = pass.effect && EnsureTarget(vw, vh);
  if (effect) {
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The offscreen image starts from what is already on screen, for cameras that keep it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFbo_);
    // Colour only: depth formats of the window and the image need not match for a copy.
    glBlitFramebuffer(vx, vy, vx + vw, vy + vh, 0, 0, vw, vh, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    glViewport(0, 0, vw, vh);
    // The window's depth was not copied, so the offscreen depth starts empty even for a camera
    // that clears nothing.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport; the scissor box keeps a small camera from wiping the rest of
    // the window. The offscreen image needs none, being exactly the size of the pass.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
  }
  GLbitfield clear = 0;
  switch (pass.clearFlags) {
    case CameraClearFlags::Skybox:
    case CameraClearFlags::SolidColor:
      clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Depth:
      clear = GL_DEPTH_BUFFER_BIT;
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  if (clear) {
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(clear);
  }
  glDisable(GL_SCISSOR_TEST);
  DrawItems(frame, pass);
  if (effect) {
    // The offscreen image must no longer be the draw target when DrawEffect samples it, so the
    // window is bound again first.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(vx, vy, vw, vh);
    DrawEffect(pass);
  }
  // Comes after the effect, which therefore does not tint it, and uses the whole window as
  // viewport, since overlay positions are window pixels and not relative to this camera's
  // viewport.
  if (!pass.overlay.batches.empty()) {
    glViewport(0, 0, frame.width, frame.height);
    DrawOverlay(frame, pass.overlay);
  }
}

// Uniforms that hold for a whole pass. GL keeps uniforms per program, so DrawItems calls this each
// time it switches program. Without a light the colour is black and ambient light alone remains;
// the direction is then just a valid unit vector.
void GlRenderer::SetPassUniforms(Program& p, const RenderFrame& frame, const CameraPass& pass) {
  glUniform4f(p.Loc("u_viewport"), 0, 0, pass.viewport.width, pass.viewport.height);
  glUniform1i(p.Loc("u_tex"), 0);
  Vector3 ld = frame.light.on ? frame.light.direction.Normalized() : Vector3(0, -1, 0);
  Color lc = frame.light.on ? frame.light.color * frame.light.intensity : Color::Black();
  Color amb = frame.settings.ambientLight * frame.settings.ambientIntensity;
  glUniform3f(p.Loc("u_lightDir"), ld.x, ld.y, ld.z);
  glUniform3f(p.Loc("u_lightColor"), lc.r, lc.g, lc.b);
  glUniform3f(p.Loc("u_ambient"), amb.r, amb.g, amb.b);
  const RenderSettingsData& s = frame.settings;
  glUniform3f(p.Loc("u_fogParams"), s.fogStartDistance, s.fogEndDistance, s.fogDensity);
}

// Draws the items in their given order. The instance data of the whole pass goes up in one buffer,
// then each run of neighbouring items with the same material, mesh and submesh becomes one
// instanced draw. Each item needs a mesh and a material that has a shader.
void GlRenderer::DrawItems(const RenderFrame& frame, const CameraPass& pass) {
  if (pass.items.empty()) return;
  const Ids& ids = PropIds();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // front faces wind clockwise on screen
  const RenderSettingsData& s = frame.settings;
  // The numbers match FOG_MODE in kFs3D: 0 none, 1 linear, 2 exponential, 3 exponential squared.
  int fogMode = !s.fog ? 0
                       : (s.fogMode == FogMode::Linear        ? 1
                          : s.fogMode == FogMode::Exponential ? 2
                                                              : 3);
  Program* current = nullptr;
  auto use = [&](Program& prog) {
    if (current == &prog) return;
    current = &prog;
    glUseProgram(prog.id);
    SetPassUniforms(prog, frame, pass);
  };

  // Instance data for the whole pass, in item order.
  instanceData_.resize(pass.items.size() * kInstanceFloats);
  Matrix4x4 vp = pass.projection * pass.view;
  for (size_t i = 0; i < pass.items.size(); ++i) {
    const DrawItem& d = pass.items[i];
    float* o = &instanceData_[i * kInstanceFloats];
    Matrix4x4 mvp = vp * d.world;
    // The shader takes four consecutive vec4s as matrix columns, so mvp.m has to be stored column
    // by column.
    std::memcpy(o, mvp.m, 16 * sizeof(float));
    NormalMatrix(d.world, o + 16);
    o[25] = d.lightTint.r;
    o[26] = d.lightTint.g;
    o[27] = d.lightTint.b;
    o[28] = d.lightTint.a;
    // Row 2 of view x model: the depth along the view of a model-space point.
    for (int c = 0; c < 4; ++c) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += pass.view.At(2, k) * d.world.At(k, c);
      // Fog, fade and falloff take this as a distance that grows away from the camera, so view
      // space has to look along +z.
      o[29 + c] = v;
    }
    // Row 1 of the model matrix: the world height of a model-space point.
    for (int c = 0; c < 4; ++c) o[33 + c] = d.world.At(1, c);
  }
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, instanceData_.size() * sizeof(float), instanceData_.data(),
               GL_STREAM_DRAW);

  const Material* lastMaterial = nullptr;
  for (size_t i = 0; i < pass.items.size();) {
    const DrawItem& first = pass.items[i];
    size_t j = i + 1;
    // Only neighbours are merged, which keeps the item order that blending depends on. Items with
    // meshes A, A, B, A and one material and submesh give three draws of 2, 1 and 1 instances.
    while (j < pass.items.size() && pass.items[j].material == first.material &&
           pass.items[j].mesh == first.mesh && pass.items[j].subMesh == first.subMesh)
      ++j;
    const Material& m = *first.material;
    const Shader& sh = *m.GetShader();
    // Program, uniforms and GL state last from run to run, so they are set again only when the
    // material changes. lastMaterial starts null in each call, so nothing from an earlier pass is
    // relied on.
    if (&m != lastMaterial) {
      lastMaterial = &m;
      bool clips = m.FindValue(ids.clipUp) || m.FindValue(ids.clipDown);
      // "_Area" (0, 0, 0, top): nothing above world height top; a zero top clips nothing.
      const Material::Value* areaValue = m.FindValue(ids.area);
      float areaTop = areaValue && areaValue->kind == Kind::Vector ? areaValue->vector.w : 0.0f;
      bool area = areaTop != 0.0f;
      ShaderProgram prog = sh.Program();
      // Matches PROG in kFs3D: 0 lights the surface, 2 blends like the sky, and 1 takes neither
      // branch, which leaves texture times colour.
      int programId = prog == ShaderProgram::Lit ? 0 : prog == ShaderProgram::Sky ? 2 : 1;
      // Fade and falloff need the property declared by the shader or set on the material. A global
      // of that name alone does not switch them on, though FloatOf may then take its value from
      // one.
      bool fades = sh.FindProperty(ids.fadeFar) || m.FindValue(ids.fadeFar);
      bool falls = sh.FindProperty(ids.falloff) || m.FindValue(ids.falloff);
      bool fog = sh.Fog() && fogMode != 0;
      float flowOpen = FloatOf(m, ids.flowOpen, 0);
      std::shared_ptr<Texture> texture = TextureOf(m, ids.mainTex);
      // Resolved before the comparison below, since White() has handle 0 until TextureHandle has
      // uploaded it. The handle returned here is not 0, so a real texture is not mistaken for
      // white.
      GLuint textureHandle = TextureHandle(texture);
      // Drawn with the white texture (none, or an empty one): its samples are all ones.
      bool textured = textureHandle != Texture::White()->gpuHandle;
      // The shift amounts have to agree with those in Variant3D. The feature bits follow the same
      // conditions as the uniforms below, so the specialised and the general program draw alike.
      uint32_t key = (clips || area ? kClip3D : 0u) | static_cast<uint32_t>(programId) << 1 |
                     static_cast<uint32_t>(fog ? fogMode : 0) << 3 |
                     (flowOpen > 0.5f ? kFlow3D : 0u) | (fades ? kFade3D : 0u) |
                     (falls ? kFalloff3D : 0u) | (textured ? kTextured3D : 0u);
      use(*Variant3D(key));
      Program& p = *current;
      glUniform1i(p.Loc("u_program"), programId);
      // The three tints multiply, and one that is set nowhere is white. _Color (1, 0.5, 0.5, 1)
      // with _TintColor (0.5, 1, 1, 0.5) gives (0.5, 0.5, 0.5, 0.5), and _Alpha 0.5 then brings
      // the alpha to 0.25.
      Color c = ColorOf(m, ids.color, Color::White()) * ColorOf(m, ids.mainColor, Color::White()) *
                ColorOf(m, ids.tintColor, Color::White());
      c.a *= FloatOf(m, ids.alpha, 1);
      glUniform4f(p.Loc("u_color"), c.r, c.g, c.b, c.a);
      glUniform4f(p.Loc("u_mainST"), m.mainTextureScale.x, m.mainTextureScale.y,
                  m.mainTextureOffset.x, m.mainTextureOffset.y);
      glUniform1f(p.Loc("u_tintValue"), FloatOf(m, ids.tintValue, 0));
      // The shader's own default for this property is not used: with neither a global nor a
      // material value the factor is 1.
      glUniform1f(p.Loc("u_aMult"),
                  Shader::HasGlobal(ids.aMultiplier) || m.FindValue(ids.aMultiplier)
                      ? FloatOf(m, ids.aMultiplier, 1)
                      : 1.0f);
      glUniform2f(p.Loc("u_fade"), fades ? FloatOf(m, ids.fadeNear, 0) : 0,
                  fades ? FloatOf(m, ids.fadeFar, 0) : 0);
      glUniform1f(p.Loc("u_falloff"), falls ? FloatOf(m, ids.falloff, 0) : 0);
      glUniform2f(p.Loc("u_flow"), flowOpen, FloatOf(m, ids.flowOffset, 0));
      // The range is -1 at the bottom to 1 at the top. A bound that is set nowhere falls on the
      // viewport's edge. Without clip values, -10 and 10 lie outside the range, so a program that
      // clips only by "_Area" cuts nothing here.
      glUniform2f(p.Loc("u_clipY"), clips ? FloatOf(m, ids.clipDown, -1) : -10.0f,
                  clips ? FloatOf(m, ids.clipUp, 1) : 10.0f);
      glUniform2f(p.Loc("u_area"), area ? 1.0f : 0.0f, areaTop);
      glUniform1i(p.Loc("u_fogMode"), fog ? fogMode : 0);
      // Additive surfaces fade to black, which adds nothing, so they vanish into the fog; the fog
      // colour itself would be added on top and glow.
      Color fc = sh.Blend() == BlendMode::Additive ? Color::Black() : s.fogColor;
      glUniform3f(p.Loc("u_fogColor"), fc.r, fc.g, fc.b);
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textureHandle);
      switch (sh.Blend()) {
        case BlendMode::Opaque:
          glDisable(GL_BLEND);
          break;
        case BlendMode::AlphaBlend:
          glEnable(GL_BLEND);
          // Alpha has its own factors so that an opaque target stays opaque: drawing alpha 0.5
          // over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
          break;
        case BlendMode::Additive:
          glEnable(GL_BLEND);
          // The target's alpha is left alone: only colour is added.
          glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
          break;
      }
      glDepthMask(sh.ZWrite() ? GL_TRUE : GL_FALSE);
      if (sh.Cull() == CullMode::Back)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
    }
    MeshGpu* g = Upload(first.mesh);
    glBindVertexArray(g->vao);
    // glVertexAttribPointer records the buffer bound at that moment into the bound vertex array,
    // so both have to be bound before the pointers are set.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // OpenGL 3.3 has no base-instance draw, so the pointers are moved to the run's first item
    // instead: a run starting at item 3 begins at byte 3 * 148 = 444.
    size_t base = i * kInstanceFloats * sizeof(float);
    for (int c = 0; c < 4; ++c)
      glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    for (int c = 0; c < 3; ++c)
      glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(base + (16 + c * 3) * sizeof(float)));
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 25 * sizeof(float)));
    glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 29 * sizeof(float)));
    glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + 33 * sizeof(float)));
    Mesh::SubMesh sub = first.mesh->GetSubMesh(first.subMesh);
    GLsizei count = static_cast<GLsizei>(j - i);
    // An empty submesh draws nothing, but its items are still passed over by i = j. sub.first
    // counts indices, hence the conversion to bytes.
    if (sub.count > 0) {
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.count), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(sub.first * sizeof(uint32_t)), count);
      ++stats_.drawCalls;
      stats_.instances += count;
      stats_.triangles += static_cast<long>(sub.count / 3) * count;
    }
    i = j;
  }
  // Unbound so that a later element buffer binding does not alter the last mesh's vertex array.
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
}

// Draws the offscreen image over the pass's viewport through the effect material. DrawPass has to
// bind the window and set the viewport first. A "_TintValue" set nowhere reads as 1 here, which
// shows the image unchanged, whereas DrawItems takes 0.
void GlRenderer::DrawEffect(const CameraPass& pass) {
  const Ids& ids = PropIds();
  const Material& m = *pass.effect;
  Program& p = *effect_;
  glUseProgram(p.id);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targetColor_);
  glUniform1i(p.Loc("u_image"), 0);
  Color c = ColorOf(m, ids.color, Color::White());
  glUniform4f(p.Loc("u_color"), c.r, c.g, c.b, c.a);
  glUniform1f(p.Loc("u_tintValue"), FloatOf(m, ids.tintValue, 1));
  glBindVertexArray(effectVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

// Hands out a buffer set not yet used in this frame. The pool grows to the largest number of
// overlays one frame has drawn. The vertex layout and the element buffer are recorded in the
// vertex array once, when a set is made.
GlRenderer::OverlayBuffers& GlRenderer::NextOverlayBuffers() {
  if (overlaysDrawn_ == overlayBuffers_.size()) {
    OverlayBuffers b;
    glGenVertexArrays(1, &b.vao);
    glGenBuffers(1, &b.vbo);
    glGenBuffers(1, &b.ebo);
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ebo);
    const GLsizei stride = sizeof(Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    overlayBuffers_.push_back(b);
  }
  return overlayBuffers_[overlaysDrawn_++];
}

// Draws the batches in list order, later ones over earlier ones, with depth testing off. A first
// loop gathers the usable batches into shared vertex and index arrays, and a second draws each
// from its span. Spans point into list.batches, so the list must not change in between.
void GlRenderer::DrawOverlay(const RenderFrame& frame, const DrawList2D& list) {
  const Ids& ids = PropIds();
  // Every batch's geometry goes up in one upload, into buffers no earlier draw of this frame
  // used. Refilling one buffer batch by batch would make a driver that does not rename buffers
  // (the software renderer) wait at each upload until the draws queued before it are done.
  std::vector<OverlaySpan>& spans = overlaySpans_;
  spans.clear();
  overlayVertices_.clear();
  overlayIndices_.clear();
  for (const DrawBatch2D& b : list.batches) {
    if (b.vertices.empty() || b.indices.empty()) continue;
    uint32_t n = static_cast<uint32_t>(b.vertices.size());
    bool badIndex = false;
    for (uint32_t i : b.indices) badIndex |= i >= n;
    if (badIndex) continue;  // a broken batch is skipped, not drawn out of bounds
    // Indices stay relative to their batch; the base vertex shifts them. With two batches of 4
    // vertices and 6 indices, the second span has firstIndex 6 and baseVertex 4, so its index 0
    // reads vertex 4.
    spans.push_back({&b, overlayIndices_.size(), static_cast<int>(overlayVertices_.size())});
    overlayVertices_.insert(overlayVertices_.end(), b.vertices.begin(), b.vertices.end());
    overlayIndices_.insert(overlayIndices_.end(), b.indices.begin(), b.indices.end());
  }
  if (spans.empty()) return;
  OverlayBuffers& buffers = NextOverlayBuffers();
  Program* current = nullptr;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(buffers.vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffers.vbo);
  glBufferData(GL_ARRAY_BUFFER, overlayVertices_.size() * sizeof(Vertex2D),
               overlayVertices_.data(), GL_STREAM_DRAW);
  // The element buffer is not bound here because the vertex array bound above brings it along.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, overlayIndices_.size() * sizeof(uint32_t),
               overlayIndices_.data(), GL_STREAM_DRAW);
  for (const OverlaySpan& span : spans) {
    const DrawBatch2D& b = *span.batch;
    std::shared_ptr<Texture> tex = b.texture;
    Color tint = Color::White();
    float flowOpen = 0, flowOffset = 0;
    Vector4 flowRect;
    if (b.material) {
      const Material& m = *b.material;
      tint = ColorOf(m, ids.color, Color::White()) * ColorOf(m, ids.mainColor, Color::White());
      // The batch's own texture goes before the material's; with neither, TextureHandle gives
      // white and the tinted vertex colours show plain.
      if (!tex) tex = TextureOf(m, ids.mainTex);
      flowOpen = FloatOf(m, ids.flowOpen, 0);
      flowOffset = FloatOf(m, ids.flowOffset, 0);
      flowRect = {FloatOf(m, ids.offsetXRate, 0), FloatOf(m, ids.offsetYRate, 0),
                  FloatOf(m, ids.widthRate, 0), FloatOf(m, ids.heightRate, 0)};
    }
    // An empty rectangle means no clipping, not clipping everything, the same rule as in kFs2D.
    bool clip = b.clipRect.width > 0 && b.clipRect.height > 0;
    Program* wanted = Variant2D((flowOpen > 0.5f ? kFlow2D : 0u) | (clip ? kClip2D : 0u));
    if (wanted != current) {
      current = wanted;
      glUseProgram(current->id);
      // Uniforms belong to a program, so these are set again on each switch; the ones that can
      // differ between batches are set for each batch below.
      glUniform2f(current->Loc("u_screen"), static_cast<float>(frame.width),
                  static_cast<float>(frame.height));
      glUniform1i(current->Loc("u_tex"), 0);
    }
    Program& p = *current;
    glUniform2f(p.Loc("u_flow"), flowOpen, flowOffset);
    glUniform4f(p.Loc("u_flowRect"), flowRect.x, flowRect.y, flowRect.z, flowRect.w);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, TextureHandle(tex));
    glUniform4f(p.Loc("u_tint"), tint.r, tint.g, tint.b, tint.a);
    glUniform4f(p.Loc("u_clip"), b.clipRect.x, b.clipRect.y, b.clipRect.width, b.clipRect.height);
    glUniform2f(p.Loc("u_soft"), b.clipSoftness.x, b.clipSoftness.y);
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()),
                             GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(span.firstIndex * sizeof(uint32_t)),
                             span.baseVertex);
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// Reads the window's back buffer as RGBA, top row first. It has to run before the swap, after
// which the back buffer's contents are undefined. On failure rgba is left as it was.
bool GlRenderer::ReadPixels(int w, int h, std::vector<uint8_t>& rgba) {
  if (w <= 0 || h <= 0) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba.resize(raw.size());
  size_t stride = static_cast<size_t>(w) * 4;
  // GL gives the bottom row first, so the rows are turned over: with h = 3, row 0 comes from raw
  // row 2.
  for (int y = 0; y < h; ++y)
    std::memcpy(&rgba[static_cast<size_t>(y) * stride],
                &raw[static_cast<size_t>(h - 1 - y) * stride], stride);
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the picture is opaque
  return true;
}

}  // namespace engine::gl
