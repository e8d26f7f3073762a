/*
 * Picks the atlas a sprite is drawn from and builds the widget's quads or polygons for its type.
 * Atlas() starts from the named or assigned atlas and may fall back to a packaged one; the data,
 * texture and material lookups all go through it, so they agree. OnFill turns the sprite's pixel
 * rectangle into texture coordinates, applies the flip, then emits geometry. The atlas lookups are
 * cached in mutable members, because drawing asks for them through const methods.
 */
#include "engine/ui/UISprite.h"

#include <cmath>

#include "engine/render/Texture.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UISprite)

namespace {
struct UvRect {
  float u0, vTop, u1, vBottom;
};

// Pixel rows count from the top of the atlas, and ImageV converts them to the texture's v. In an
// atlas 256 wide, a sprite at x 64 with width 32 spans u 0.25 to 0.375. The minimum of 1 avoids
// dividing by zero.
UvRect SpriteUv(const UISpriteData& d, int w, int h) {
  float fw = static_cast<float>(std::max(1, w)), fh = static_cast<float>(std::max(1, h));
  return {d.x / fw, ImageV(d.y / fh), (d.x + d.width) / fw, ImageV((d.y + d.height) / fh)};
}

// Only the texture edges swap; the quad stays in place, so later code must accept u0 greater than
// u1.
UvRect Flipped(UvRect r, UISprite::Flip f) {
  if (f == UISprite::Flip::Horizontally || f == UISprite::Flip::Both) std::swap(r.u0, r.u1);
  if (f == UISprite::Flip::Vertically || f == UISprite::Flip::Both) std::swap(r.vTop, r.vBottom);
  return r;
}

Vector2 UvAt(float x, float y, const Vector4& d, const UvRect& uv) {
  float fx = d.z > d.x ? (x - d.x) / (d.z - d.x) : 0;
  float fy = d.w > d.y ? (y - d.y) / (d.w - d.y) : 0;
  return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom + (uv.vTop - uv.vBottom) * fy};
}

// Keeps the part of a convex polygon where n . (p - c) >= 0.
std::vector<Vector3> ClipHalfPlane(const std::vector<Vector3>& poly, Vector2 c, Vector2 n) {
  std::vector<Vector3> out;
  auto side = [&](const Vector3& p) { return n.x * (p.x - c.x) + n.y * (p.y - c.y); };
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vector3& a = poly[i];
    const Vector3& b = poly[(i + 1) % poly.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) {
      // The ends lie on different sides, so the divisor can't be zero. Distances of 3 and -1 put
      // the crossing at 3 / 4 of the way from a to b.
      float t = sa / (sa - sb);
      out.push_back(a + (b - a) * t);
    }
  }
  return out;
}

// Direction of an angle measured clockwise from straight up, in degrees.
Vector2 Dir(float deg) {
  float r = deg * Mathf::Deg2Rad;
  return {std::sin(r), std::cos(r)};
}

// The part of rectangle d swept clockwise from angle a0 to a1 around centre c.
void AddSweep(UIGeometry& g, const Vector4& d, const UvRect& uv, Vector2 c, float a0, float a1,
              Color col) {
  // Two half-planes can't describe a wedge wider than 180 degrees, so the sweep is cut into pieces
  // of at most 90. A sweep from 0 to 200 becomes 0-90, 90-180 and 180-200.
  for (float start = a0; start < a1 - 1e-4f; start += 90.0f) {
    float end = std::min(a1, start + 90.0f);
    std::vector<Vector3> poly = {{d.x, d.y, 0}, {d.x, d.w, 0}, {d.z, d.w, 0}, {d.z, d.y, 0}};
    Vector2 ds = Dir(start), de = Dir(end);
    poly = ClipHalfPlane(poly, c, {ds.y, -ds.x});  // clockwise of the start ray
    if (poly.size() < 3) continue;
    poly = ClipHalfPlane(poly, c, {-de.y, de.x});  // anticlockwise of the end ray
    if (poly.size() < 3) continue;
    std::vector<Vector2> uvs;
    for (const Vector3& p : poly) uvs.push_back(UvAt(p.x, p.y, d, uv));
    g.AddFan(poly, uvs, col);
  }
}

void AddSimple(UIGeometry& g, const Vector4& d, const UvRect& uv, Color col) {
  g.AddRect(d.x, d.y, d.z, d.w, uv.u0, uv.vTop, uv.u1, uv.vBottom, col);
}
}  // namespace

std::shared_ptr<UIAtlas> UISprite::OwnAtlas() const {
  // atlasName is a public field, so a change is noticed here by comparison. A new name drops an
  // atlas given to SetAtlas, and a failed load isn't tried again until the name changes.
  if (loadedAtlas_ != atlasName) {
    loadedAtlas_ = atlasName;
    explicitAtlas_ = false;
    atlas_ = atlasName.empty() ? nullptr : UIAtlas::Get(atlasName);
    resolvedFor_.clear();
    resolved_.reset();
  }
  return atlas_;
}

std::shared_ptr<UIAtlas> UISprite::Atlas() const {
  auto own = OwnAtlas();
  if (explicitAtlas_ || (own && own->HasSprite(spriteName))) return own;
  // Sprite names are unique over the packaged atlases.
  std::string key = loadedAtlas_ + "/" + spriteName;
  if (resolvedFor_ != key) {
    // The key is stored even when the search finds nothing, so a missing sprite isn't searched for
    // on each call.
    resolvedFor_ = key;
    resolved_ = UIAtlas::FindPackagedSprite(spriteName);
  }
  return resolved_ ? resolved_ : own;
}

void UISprite::SetAtlas(std::shared_ptr<UIAtlas> atlas) {
  atlas_ = std::move(atlas);
  atlasName = atlas_ ? atlas_->Name() : std::string();
  // Marks the name as loaded already, or OwnAtlas would replace the given atlas with one looked up
  // by name.
  loadedAtlas_ = atlasName;
  explicitAtlas_ = true;
  resolvedFor_.clear();
  resolved_.reset();
}

const UISpriteData* UISprite::SpriteData() const {
  auto a = Atlas();
  return a ? a->GetSprite(spriteName) : nullptr;
}

void UISprite::MakePixelPerfect() {
  UIWidget::MakePixelPerfect();
  const UISpriteData* d = SpriteData();
  // Sliced and tiled sprites are meant to cover other sizes, so they keep what the base method
  // gave them.
  if (d && (type == SpriteType::Simple || type == SpriteType::Filled))
    SetDimensions(d->width, d->height);
}

std::shared_ptr<Texture> UISprite::MainTexture() const {
  auto a = Atlas();
  // These conditions match the placeholder test in OnFill, whose 0 to 1 coordinates would
  // otherwise stretch the whole atlas over the widget.
  if (a && a->GetTexture() && a->HasSprite(spriteName)) return a->GetTexture();
  return Texture::Placeholder();
}

std::shared_ptr<Material> UISprite::GetMaterial() const {
  if (override_) return override_;
  auto a = Atlas();
  return a ? a->material : nullptr;
}

void UISprite::OnFill(UIGeometry& g, const UIFillContext& ctx) {
  Vector4 d = DrawingDimensions();
  if (d.z <= d.x || d.w <= d.y) return;
  Color col = color;
  col.a = 1;
  auto atlas = Atlas();
  const UISpriteData* data = SpriteData();
  if (!atlas || !data || !atlas->GetTexture()) {
    // Placeholder: the checker stretched over the widget, so the gap is easy to see.
    AddSimple(g, d, UvRect{0, 0, 1, 1}, col);
    return;
  }
  UvRect uv = Flipped(SpriteUv(*data, atlas->Width(), atlas->Height()), flip);
  switch (type) {
    case SpriteType::Simple:
      AddSimple(g, d, uv, col);
      break;
    case SpriteType::Sliced: {
      float l = static_cast<float>(data->borderLeft), r = static_cast<float>(data->borderRight);
      float b = static_cast<float>(data->borderBottom), t = static_cast<float>(data->borderTop);
      float w = d.z - d.x, h = d.w - d.y;
      // Borders wider than the widget shrink in proportion so that they meet without overlapping.
      // Borders of 30 and 10 in a width of 20 become 15 and 5; their texture coordinates stay
      // whole, so the corners are squeezed, not cropped.
      if (l + r > w && l + r > 0) {
        float k = w / (l + r);
        l *= k;
        r *= k;
      }
      if (b + t > h && b + t > 0) {
        float k = h / (b + t);
        b *= k;
        t *= k;
      }
      float xs[4] = {d.x, d.x + l, d.z - r, d.z};
      float ys[4] = {d.y, d.y + b, d.w - t, d.w};
      float fw = static_cast<float>(atlas->Width()), fh = static_cast<float>(atlas->Height());
      float us[4] = {uv.u0, uv.u0 + (uv.u1 > uv.u0 ? 1 : -1) * data->borderLeft / fw,
                     uv.u1 - (uv.u1 > uv.u0 ? 1 : -1) * data->borderRight / fw, uv.u1};
      float vs[4] = {uv.vBottom,
                     uv.vBottom - (uv.vBottom > uv.vTop ? 1 : -1) * data->borderBottom / fh,
                     uv.vTop + (uv.vBottom > uv.vTop ? 1 : -1) * data->borderTop / fh, uv.vTop};
      for (int yi = 0; yi < 3; ++yi)
        for (int xi = 0; xi < 3; ++xi) {
          if (xi == 1 && yi == 1 && !fillCenter) continue;
          // A border of zero leaves an empty column or row, which is skipped.
          if (xs[xi + 1] <= xs[xi] || ys[yi + 1] <= ys[yi]) continue;
          g.AddRect(xs[xi], ys[yi], xs[xi + 1], ys[yi + 1], us[xi], vs[yi + 1], us[xi + 1], vs[yi],
                    col);
        }
      break;
    }
    case SpriteType::Tiled: {
      float tw = static_cast<float>(std::max(1, data->width));
      float th = static_cast<float>(std::max(1, data->height));
      // Tiles start at the bottom left, and the last ones are cropped along with their texture. A
      // 32-wide sprite across 80 units gives 32, 32 and 16, the last showing half the image. The
      // small tolerance stops rounding from adding a sliver.
      for (float y = d.y; y < d.w - 1e-3f; y += th) {
        float y1 = std::min(d.w, y + th);
        float fy = (y1 - y) / th;
        for (float x = d.x; x < d.z - 1e-3f; x += tw) {
          float x1 = std::min(d.z, x + tw);
          float fx = (x1 - x) / tw;
          g.AddRect(x, y, x1, y1, uv.u0, uv.vBottom + (uv.vTop - uv.vBottom) * fy,
                    uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom, col);
        }
      }
      break;
    }
    case SpriteType::Filled: {
      float f = Mathf::Clamp01(fillAmount);
      if (f <= 0) break;
      switch (fillDirection) {
        case FillDirection::Horizontal: {
          Vector4 part = d;
          if (invert)
            part.x = d.z - (d.z - d.x) * f;
          else
            part.z = d.x + (d.z - d.x) * f;
          // Coordinates are taken at the cut edges, so the fill uncovers the image instead of
          // squeezing it.
          Vector2 a = UvAt(part.x, part.y, d, uv), b = UvAt(part.z, part.w, d, uv);
          g.AddRect(part.x, part.y, part.z, part.w, a.x, b.y, b.x, a.y, col);
          break;
        }
        case FillDirection::Vertical: {
          Vector4 part = d;
          if (invert)
            part.y = d.w - (d.w - d.y) * f;
          else
            part.w = d.y + (d.w - d.y) * f;
          Vector2 a = UvAt(part.x, part.y, d, uv), b = UvAt(part.z, part.w, d, uv);
          g.AddRect(part.x, part.y, part.z, part.w, a.x, b.y, b.x, a.y, col);
          break;
        }
        // Pivots on the bottom-left corner, from straight up to the right. At a fill of 0.5 the
        // sweep is 0 to 45, or 45 to 90 when inverted.
        case FillDirection::Radial90:
          if (invert)
            AddSweep(g, d, uv, {d.x, d.y}, 90 - 90 * f, 90, col);
          else
            AddSweep(g, d, uv, {d.x, d.y}, 0, 90 * f, col);
          break;
        case FillDirection::Radial180: {
          // Pivots on the middle of the bottom edge, from -90 (left) over the top to 90 (right). A
          // fill of 0.25 covers -90 to -45.
          Vector2 c{(d.x + d.z) * 0.5f, d.y};
          if (invert)
            AddSweep(g, d, uv, c, 90 - 180 * f, 90, col);
          else
            AddSweep(g, d, uv, c, -90, -90 + 180 * f, col);
          break;
        }
        case FillDirection::Radial360: {
          Vector2 c{(d.x + d.z) * 0.5f, (d.y + d.w) * 0.5f};
          // Inverting holds the end at 360 and moves the start back, so 0.25 covers 270 to 360,
          // the upper-left quarter.
          if (invert)
            AddSweep(g, d, uv, c, 360 - 360 * f, 360, col);
          else
            AddSweep(g, d, uv, c, 0, 360 * f, col);
          break;
        }
      }
      break;
    }
  }
  (void)ctx;
}

}  // namespace engine::ui
