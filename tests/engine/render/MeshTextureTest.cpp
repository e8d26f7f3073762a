// Built-in meshes, mesh files and PNG pictures.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/render/Png.h"
#include "engine/render/Texture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Checks the way from a mesh or picture source to the object the engine hands out: built-in shapes
// and JSON meshes first, then PNG files written to a temporary directory and loaded as textures.
// Tests that go through Texture::Load point the application's data path at that directory and put
// it back on the game's assets at the end. Loaded textures are cached and shared, so a test that
// needs a fresh read calls Resources::UnloadUnusedAssets first. Refused input shows as a null
// result together with an error text or a logged error.
class MeshTextureTest : public testing_support::WorldFixture {};

TEST_F(MeshTextureTest, PrimitivesWindOutwardAndFitTheirBox) {
  struct Case {
    const char* name;
    Vector3 size;
  };
  const Case cases[] = {{"box", {1, 1, 1}},     {"cube", {1, 1, 1}},     {"plane", {1, 0, 1}},
                        {"quad", {1, 1, 0}},    {"cylinder", {1, 1, 1}}, {"sphere", {1, 1, 1}},
                        {"capsule", {1, 2, 1}}, {"cone", {1, 1, 1}},     {"wedge", {1, 1, 1}}};
  for (const Case& c : cases) {
    auto m = Mesh::Get(c.name);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m, Mesh::Get(c.name)) << "kept and shared";
    ASSERT_FALSE(m->triangles.empty());
    ASSERT_EQ(m->triangles.size() % 3, 0u);
    EXPECT_EQ(m->normals.size(), m->vertices.size());
    Vector3 size = m->GetBounds().Size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-4f) << c.name;
    // The middle of the bounds serves as a point inside the shape, against which each triangle's
    // outward side is judged.
    Vector3 centre = m->GetBounds().center;
    for (size_t t = 0; t < m->triangles.size(); t += 3) {
      Vector3 a = m->vertices[m->triangles[t]], b = m->vertices[m->triangles[t + 1]],
              d = m->vertices[m->triangles[t + 2]];
      // The length of this product is twice the triangle's area, so corners that coincide or lie
      // on one line give 0.
      Vector3 face = Vector3::Cross(b - a, d - a);
      ASSERT_GT(face.Magnitude(), 0) << c.name << " has a degenerate triangle";
      // Clockwise seen from outside: the winding agrees with the vertex normals, and those
      // point away from the middle.
      Vector3 mid = (a + b + d) / 3.0f;
      // The sum is left unnormalised, since the checks below use only the sign of its products.
      Vector3 out = m->normals[m->triangles[t]] + m->normals[m->triangles[t + 1]] +
                    m->normals[m->triangles[t + 2]];
      EXPECT_GT(Vector3::Dot(face, out), 0) << c.name << " triangle " << t / 3;
      // In the flat plane and quad every triangle's middle lies level with the centre, so the
      // product is 0 and not positive; the small tolerance takes up rounding.
      EXPECT_GE(Vector3::Dot(out, mid - centre), -1e-5f) << c.name << " triangle " << t / 3;
    }
  }
  EXPECT_EQ(Mesh::CreatePrimitive("torus"), nullptr);
}

TEST_F(MeshTextureTest, MeshFilesAreCheckedBeforeUse) {
  std::string error;
  auto ok = Mesh::FromJson(
      R"({"positions": [0,0,0, 0,1,0, 1,0,0, 1,1,0], "indices": [0,1,2, 2,1,3],
          "submeshes": [[0, 3], [3, 3]]})",
      error);
  ASSERT_NE(ok, nullptr) << error;
  // Each pair gives a first index and a count: [3, 3] covers indices 3 to 5, the second triangle.
  EXPECT_EQ(ok->SubMeshCount(), 2);
  EXPECT_EQ(ok->normals.size(), 4u) << "normals are computed when missing";
  // Corner 0 belongs to the first triangle alone, whose normal is (0,1,0) x (1,0,0) = (0,0,-1).
  EXPECT_NEAR(ok->normals[0].z, -1, 1e-5f);

  // Each text breaks one rule: the top level is an object, positions come in threes, an index is
  // below the vertex count, indices come in threes, none is negative, there are as many normals as
  // positions, and a submesh stays within the indices.
  const char* bad[] = {
      R"([1, 2])",
      R"({"positions": [0, 0], "indices": [0, 0, 0]})",
      R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 3]})",
      R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1]})",
      R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, -2]})",
      R"({"positions": [0,0,0, 1,0,0, 0,1,0], "normals": [0,0,1], "indices": [0, 1, 2]})",
      R"({"positions": [0,0,0, 1,0,0, 0,1,0], "indices": [0, 1, 2], "submeshes": [[0, 6]]})",
  };
  for (const char* text : bad) {
    // The string is shared by all rounds; a message left from the round before would satisfy the
    // check below.
    error.clear();
    EXPECT_EQ(Mesh::FromJson(text, error), nullptr) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_EQ(Mesh::Get("NoSuchMesh"), nullptr);
  EXPECT_TRUE(log->Contains("NoSuchMesh"));
}

TEST_F(MeshTextureTest, PngRoundTripAndDamagedFilesAreRefused) {
  testing_support::TempDir dir;
  Files::CreateDirectories(dir.File("Pics"));
  Application::SetDataPath(dir.Path());
  // The last pixel is fully transparent but still has a colour, 9, 9, 9, which must come back
  // unchanged: alpha is not multiplied in.
  const uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 9, 9, 9, 0};
  std::string error;
  ASSERT_TRUE(WritePngFile(dir.File("Pics/Four.png"), 2, 2, 4, px, error)) << error;
  auto tex = Texture::Load("Pics/Four");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->Width(), 2);
  EXPECT_EQ(tex->Channels(), 4);
  EXPECT_EQ(tex->Name(), "Four");
  EXPECT_EQ(std::vector<uint8_t>(px, px + 16), tex->Pixels()) << "rows top first, as written";
  EXPECT_EQ(Texture::Load("Pics/Four.png"), Texture::Load("Pics/Four.png"));

  auto bytes = *Files::ReadAll(dir.File("Pics/Four.png"));
  std::string damaged = bytes;
  damaged[damaged.size() / 2] ^= 0x40;  // inside the picture data: its checksum no longer holds
  Files::WriteAtomic(dir.File("Pics/Damaged.png"), damaged);
  // The closing IEND chunk takes 12 bytes, so cutting 20 also takes the last 8 bytes of the chunk
  // before it.
  Files::WriteAtomic(dir.File("Pics/Short.png"), bytes.substr(0, bytes.size() - 20));
  Files::WriteAtomic(dir.File("Pics/Text.png"), "not a picture at all");
  for (const char* name : {"Pics/Damaged", "Pics/Short", "Pics/Text", "Pics/Absent"}) {
    // Cleared for each name, so that the count below means one error for one failed load.
    log->Clear();
    EXPECT_EQ(Texture::Load(name), nullptr) << name;
    EXPECT_EQ(log->Errors(), 1) << name;
  }
  // The data path is static state: left as it is, later tests would look for their assets in the
  // temporary directory.
  Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
}

// The drawing back end lets go of an image's pixels once it holds its own copy; whoever asks
// for them later gets what the image showed, whether it came from a file or was edited.
TEST_F(MeshTextureTest, ReleasedPixelsComeBackAsTheImageShowedThem) {
  testing_support::TempDir dir;
  Application::SetDataPath(dir.Path());
  const std::vector<uint8_t> file = {10, 20, 30, 255, 40, 50, 60, 128};
  std::string error;
  ASSERT_TRUE(WritePngFile(dir.File("Two.png"), 2, 1, 4, file.data(), error)) << error;
  struct Case {
    const char* what;
    std::function<std::shared_ptr<Texture>()> make;
    // Whether ReleasePixels really drops the pixels: only for an image that came from a file and
    // was not marked changed since.
    bool letsGo;
    std::vector<uint8_t> want;
  };
  std::vector<uint8_t> edited = file;
  edited[0] = 99;
  const Case cases[] = {
      {"read from a file", [] { return Texture::Load("Two"); }, true, file},
      {"edited after it was let go",
       [] {
         auto t = Texture::Load("Two");
         t->ReleasePixels();
         // Asking for the pixels reads them back from the file first, so the edit turns the first
         // byte from 10 into 99 and the other seven stay as the file has them.
         t->Pixels()[0] = 99;
         t->MarkChanged();
         return t;
       },
       false, edited},
      {"marked changed while let go",
       [] {
         auto t = Texture::Load("Two");
         t->ReleasePixels();
         t->MarkChanged();
         return t;
       },
       false, file},
      {"made in code",
       [&] {
         auto t = std::make_shared<Texture>(2, 1, 4);
         // There is no file to read these from again, so a release has to keep them.
         t->Pixels() = file;
         return t;
       },
       false, file},
  };
  for (const Case& c : cases) {
    // Three cases load the same name; without this, a case would get the cached image that an
    // earlier one had edited or marked.
    Resources::UnloadUnusedAssets();
    auto tex = c.make();
    ASSERT_NE(tex, nullptr) << c.what;
    tex->ReleasePixels();
    // Must be checked before Pixels() is called, because that call brings released pixels back
    // into memory.
    EXPECT_EQ(tex->PixelsHeld(), !c.letsGo) << c.what;
    EXPECT_EQ(tex->Pixels(), c.want) << c.what;
    EXPECT_TRUE(tex->PixelsHeld()) << c.what;
  }

  // The file gone by the time they are asked for: a blank image of the same size and an error.
  Resources::UnloadUnusedAssets();
  auto tex = Texture::Load("Two");
  tex->ReleasePixels();
  Files::Remove(dir.File("Two.png"));
  // From here the log covers just the failed read behind Pixels(), not the load before it.
  log->Clear();
  // 2 x 1 pixels of 4 channels make 8 zero bytes.
  EXPECT_EQ(tex->Pixels(), std::vector<uint8_t>(8, 0));
  EXPECT_EQ(log->Errors(), 1);
  EXPECT_TRUE(log->Contains("Two"));
  Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
}

TEST_F(MeshTextureTest, AnImageInUseWhenAssetsAreLetGoLeavesWithItsLastHolder) {
  testing_support::TempDir dir;
  Application::SetDataPath(dir.Path());
  const uint8_t px[4] = {1, 2, 3, 255};
  std::string error;
  ASSERT_TRUE(WritePngFile(dir.File("Pic.png"), 1, 1, 4, px, error)) << error;

  // Nobody holds it: the unload frees it.
  std::weak_ptr<Texture> unused = Texture::Load("Pic");
  // Only a weak pointer was kept, so the cache's own reference is what keeps the image alive here.
  EXPECT_FALSE(unused.expired()) << "the cache keeps a loaded image";
  Resources::UnloadUnusedAssets();
  EXPECT_TRUE(unused.expired());

  // Held through an unload (a screen still in the last frame's drawing): the same image is
  // found while it is held, also through a second unload, and freed with its last holder.
  auto held = Texture::Load("Pic");
  std::weak_ptr<Texture> watch = held;
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Texture::Load("Pic"), held);
  Resources::UnloadUnusedAssets();
  // Two unloads in a row: an image the first one let go of must still be found after the second
  // while someone holds it.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Texture::Load("Pic"), held);
  // Comes after the last Load, as the cache keeps what is loaded; only then is held the last
  // holder and its reset frees the image.
  Resources::UnloadUnusedAssets();
  held.reset();
  EXPECT_TRUE(watch.expired()) << "nothing but the cache held it after the unload";
  auto again = Texture::Load("Pic");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Pixels(), std::vector<uint8_t>(px, px + 4)) << "read again from its file";
  Resources::UnloadUnusedAssets();
  Application::SetDataPath(std::string(GAME_SOURCE_DIR) + "/assets");
}

TEST_F(MeshTextureTest, GreyPicturesCanStayOneChannel) {
  testing_support::TempDir dir;
  const uint8_t grey[3] = {0, 128, 255};
  std::string error;
  ASSERT_TRUE(WritePngFile(dir.File("g.png"), 3, 1, 1, grey, error));
  // The last argument keeps grey as one channel; without it, as below, the reader widens the
  // picture to RGBA.
  auto kept = ReadPngFile(dir.File("g.png"), error, true);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->channels, 1);
  EXPECT_EQ(kept->pixels, std::vector<uint8_t>(grey, grey + 3));
  auto rgba = ReadPngFile(dir.File("g.png"), error);
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->channels, 4);
  // Index 4 is the red of the second pixel, taken from its grey value 128; index 7 is that pixel's
  // alpha, filled in as opaque.
  EXPECT_EQ(rgba->pixels[4], 128);
  EXPECT_EQ(rgba->pixels[7], 255);
}

}  // namespace
