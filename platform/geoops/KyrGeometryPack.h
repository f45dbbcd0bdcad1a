#pragma once

#include <vector>

class KyrGeometry;
class KyrOrxOutput;
class KyrRawColldouble;
class KyrSoftwareConfiguration;

/// A pack of geometries (points, curves, surfaces) compared with another pack, entry by entry in
/// the order added, by the platform's geometry comparison (KyrCompareGeometryOpe).
///
/// Compare answers 0 when every pair is the same geometry or a pair the comparison does not
/// handle (kinds it does not compare), 1 when the packs hold different numbers of geometries,
/// 2 when some pair differs (different geometry or different families), 3 when a geometry has no
/// factory to compare in.
class KyrGeometryPack {
 public:
  /// A pack working with `configuration` (not owned; may be null).
  explicit KyrGeometryPack(KyrSoftwareConfiguration* configuration);
  ~KyrGeometryPack();
  KyrGeometryPack(const KyrGeometryPack&) = delete;
  KyrGeometryPack& operator=(const KyrGeometryPack&) = delete;

  /// Adds `geometry` (null is ignored).
  void Add(KyrGeometry* geometry);
  int Size() const { return static_cast<int>(geometries_.size()); }

  /// Compares this pack with `other` within `tolerance` (model units); `resolution` is the
  /// resolution below which distances are not told apart (reserved: the comparison already works
  /// at the factory resolution or at `tolerance` when it is larger). `out` and `distances` may be
  /// null; when given, each differing pair writes a line to `out`.
  int Compare(const KyrGeometryPack& other, double tolerance, double resolution, KyrOrxOutput* out,
              KyrRawColldouble* distances) const;

 private:
  KyrSoftwareConfiguration* configuration_ = nullptr;
  std::vector<KyrGeometry*> geometries_;
};
