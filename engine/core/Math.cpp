/*
 * Holds the longer routines behind the value types: damping, rotation building and blending, hex
 * colours and 4x4 matrices. Rotations meet in a few shared steps: Euler composes three AngleAxis
 * turns, LookRotation goes through an orthonormal basis, and EulerAngles reads angles back from
 * the rotated axes. Degenerate input such as a zero axis or a singular matrix yields a neutral
 * value, often identity, instead of NaN. Rotating a vector assumes a unit quaternion, which is why
 * the builders and blends normalise.
 */
#include "engine/core/Math.h"

#include <cctype>
#include <cstdlib>

namespace engine {

// Advances one step and returns the new value, leaving the new speed in the reference for the next
// call. From 0 to 10 at rest with smoothTime 0.5 and deltaTime 0.25: omega is 4, x is 1, ex about
// 0.368, so the result is about 2.63 and speed about 14.7.
float Mathf::SmoothDamp(float current, float target, float& speed, float smoothTime,
                        float deltaTime, float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Polynomial approximation of exp(-x): at x = 1 it gives 0.3683 against 0.3679. It stays between
  // 0 and 1 for any non-negative step, so long frames do not blow up.
  float ex = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (speed + omega * change) * deltaTime;
  speed = (speed - omega * temp) * ex;
  float output = target + (change + temp) * ex;
  // True when the step has passed the real target, from either side. The value then lands on it
  // and the speed drops to zero, so there is no oscillation.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    speed = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
  float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
  if (d < 1e-15f) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
  float c = Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f);
  return std::acos(c) * Mathf::Rad2Deg;
}

// The normal need not be unit length, since the result is divided by its squared length: (3,4,0)
// on (0,2,0) gives 8 / 4 = 2 times the normal, (0,4,0).
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
  float s = Dot(n, n);
  if (s < Mathf::Epsilon) return Zero();
  return n * (Dot(v, n) / s);
}

// Takes away the part along the normal. A zero normal projects to zero, so v comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
  return v - Project(v, n);
}

// Damps each axis on its own, so the overshoot stop also acts per axis. The caller keeps velocity
// between calls.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime) {
  return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
          Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
          Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 a = axis.Normalized();
  // Normalized returns exactly zero for a very short axis, so the exact comparison is enough.
  if (a.SqrMagnitude() == 0.0f) return Identity();
  // Quaternions hold the half angle: 90 degrees about up gives (0, 0.707, 0, 0.707).
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  Quaternion qx = AngleAxis(xDeg, Vector3::Right());
  Quaternion qy = AngleAxis(yDeg, Vector3::Up());
  Quaternion qz = AngleAxis(zDeg, Vector3::Forward());
  // The rightmost factor acts first. EulerAngles relies on this same order, so the two must change
  // together.
  return qy * qx * qz;
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q*, expanded.
  float qx2 = x * 2.0f, qy2 = y * 2.0f, qz2 = z * 2.0f;
  // These are the terms of the equivalent rotation matrix, already doubled. They give a pure
  // rotation only for a unit quaternion; other lengths distort the vector.
  float xx = x * qx2, yy = y * qy2, zz = z * qz2;
  float xy = x * qy2, xz = x * qz2, yz = y * qz2;
  float wx = w * qx2, wy = w * qy2, wz = w * qz2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

Quaternion Quaternion::Normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return Identity();
  return {x / m, y / m, z / m, w / m};
}

// Expects orthonormal axes. Each branch divides by four times one component and picks one that is
// large enough, because a half turn has w = 0 and the first formula would then divide by zero. For
// a half turn about y the diagonal is -1, 1, -1: the third branch gets s = 4 and y = 1.
static Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 fwd) {
  // Columns are the rotated axes.
  float m00 = right.x, m01 = up.x, m02 = fwd.x;
  float m10 = right.y, m11 = up.y, m12 = fwd.y;
  float m20 = right.z, m21 = up.z, m22 = fwd.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  if (tr > 0.0f) {
    float s = std::sqrt(tr + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  // Up cross forward gives right in this handedness: y cross z is x.
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r.SqrMagnitude() == 0.0f) {
    // Forward parallel to up: pick any perpendicular right.
    r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    if (r.SqrMagnitude() == 0.0f) r = Vector3::Right();
  }
  // Recomputed from the two unit axes, so up is perpendicular to forward even when the given up
  // was slanted.
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.Normalized(), b = to.Normalized();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return Identity();
  // Opposite vectors have a zero cross product and so no axis of their own; any perpendicular
  // serves for the half turn. Right fails when the input lies along x, and Up then takes over.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product carries the sine and 1 + d the cosine part, so normalising yields the half
  // angle without trigonometry. From x to y: (0,0,1,1) becomes (0, 0, 0.707, 0.707), 90 degrees
  // about z.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float d = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations the sine below approaches zero, and the straight blend is
  // practically the same.
  if (d > 0.9995f) return Lerp(a, b, t);
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1.0f - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb)
      .Normalized();
}

// Blends the components and normalises, so the angular speed varies slightly across t where Slerp
// keeps it constant.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Quaternion(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t)
      .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal; the cap keeps acos in range. Angles below roughly
  // 0.16 degrees are reported as 0.
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

// Inverse of Euler up to equivalent angles, each in 0 to 360. X comes from asin, so it lies within
// 90 degrees of zero before wrapping.
Vector3 Quaternion::EulerAngles() const {
  Vector3 r = *this * Vector3::Right(), u = *this * Vector3::Up(), f = *this * Vector3::Forward();
  // M = Ry * Rx * Rz; m12 = -sin(x).
  float m12 = f.y, m02 = f.x, m22 = f.z, m10 = r.y, m11 = u.y, m00 = r.x, m20 = r.z;
  float ex, ey, ez;
  if (std::fabs(m12) < 0.99999f) {
    ex = std::asin(-m12);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down, y and z turn about the same axis and cannot be told apart. All
    // of it goes to y: Euler(90, 30, 10) comes back as (90, 20, 0).
    ex = m12 < 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = rad * Mathf::Rad2Deg;
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -30 becomes 330. Values a rounding error short of 360 are then
    // folded to 0.
    if (d < 0) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

// Accepts either letter case and writes out only on success, so a caller's default survives bad
// text. "#ff8000" gives 1, 128 / 255 (about 0.502), 0 and alpha 1.
bool Color::TryParseHex(std::string_view hex, Color& out) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  float c[4] = {0, 0, 0, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char ch = hex[i * 2 + k];
      int d;
      if (ch >= '0' && ch <= '9')
        d = ch - '0';
      else if (ch >= 'a' && ch <= 'f')
        d = ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F')
        d = ch - 'A' + 10;
      else
        return false;
      v = v * 16 + d;
    }
    c[i] = v / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4x4 r;
  // The columns are the scaled axes after rotation, so a point is scaled first, then rotated, then
  // moved by the last column.
  Vector3 ax = q * Vector3(s.x, 0, 0), ay = q * Vector3(0, s.y, 0), az = q * Vector3(0, 0, s.z);
  r.m[0] = ax.x;
  r.m[1] = ax.y;
  r.m[2] = ax.z;
  r.m[3] = 0;
  r.m[4] = ay.x;
  r.m[5] = ay.y;
  r.m[6] = ay.z;
  r.m[7] = 0;
  r.m[8] = az.x;
  r.m[9] = az.y;
  r.m[10] = az.z;
  r.m[11] = 0;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  r.m[15] = 1;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float n, float f) {
  // Looks down +z; depth maps near..far to -1..1.
  Matrix4x4 r;
  float t = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
  // A new matrix is identity; the 1 left at (3,3) would otherwise add to w.
  for (float& v : r.m) v = 0;
  r.At(0, 0) = t / aspect;
  r.At(1, 1) = t;
  r.At(2, 2) = (f + n) / (f - n);
  r.At(2, 3) = -2.0f * f * n / (f - n);
  // Copies z into w for the later divide. With near 1 and far 3 the depth row is 2z - 3, so z = 1
  // gives -1 and z = 3 gives 3 / 3 = 1.
  r.At(3, 2) = 1.0f;
  return r;
}

// Maps the box to -1..1 on each axis; with left 0 and right 800, x = 200 lands on -0.5. The bottom
// row stays as identity, so w remains 1.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  r.At(0, 0) = 2.0f / (rt - l);
  r.At(1, 1) = 2.0f / (t - b);
  r.At(2, 2) = 2.0f / (f - n);
  r.At(0, 3) = -(rt + l) / (rt - l);
  r.At(1, 3) = -(t + b) / (t - b);
  r.At(2, 3) = -(f + n) / (f - n);
  return r;
}

// In a * b, b acts on the vector first.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
      r.At(rr, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
          At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4(p.x, p.y, p.z, 1.0f);
  // A w of zero has no finite point; the undivided values are returned.
  float w = r.w != 0.0f ? r.w : 1.0f;
  return {r.x / w, r.y / w, r.z / w};
}

// Skips the bottom row and the divide, so it suits matrices such as TRS results but not
// projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
          At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
          At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// Leaves out translation, for directions and offsets. Scale still applies, so a unit vector may
// not stay one.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transposed() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.At(i, j) = At(j, i);
  return r;
}

// Cofactor method: inv collects the adjugate, and the determinant is then expanded from its first
// entries. It works for any invertible matrix, projections included.
Matrix4x4 Matrix4x4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A singular matrix, such as one with a zero scale on an axis, gives identity. Callers get no
  // other sign of failure.
  if (std::fabs(det) < 1e-20f) return r;
  det = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
  return r;
}

}  // namespace engine
