#pragma once

#include "KyrSubdTypes.h"

class KyrSoftwareConfiguration;
class KyrSubdBoundingBoxS;
class KyrSubdBoundingBoxUV;
class KyrSubdBoundingBoxXYZ;

/// The box of an engine occurrence, or of a model domain, on its support: the base of the box
/// kinds of the subdivision engine. It holds nothing itself; the kinds answer the box queries
/// they support and the base refuses them.
///
/// Errors: the box queries that a kind does not support raise the engine internal error 0x20002
/// (KyrSubdInternalError, "VirtualMethodCallIllegal").
class KyrSubdBoundingBox {
 public:
  KyrSubdBoundingBox() = default;
  KyrSubdBoundingBox(const KyrSubdBoundingBox&) = delete;
  KyrSubdBoundingBox& operator=(const KyrSubdBoundingBox&) = delete;
  /// Boxes are owned by their holders and destroyed through this destructor.
  virtual ~KyrSubdBoundingBox();

  /// The box as a box in the parameter plane of a surface; null for every other kind.
  virtual KyrSubdBoundingBoxUV* CastToBoxUV() { return nullptr; }
  /// The box along an edge's curve parameter. Here: raises the engine internal error 0x20002.
  virtual KyrSubdBoundingBoxS* GetBoxS();
  /// The box in the parameter plane of a surface. Here: raises the engine internal error
  /// 0x20002.
  virtual KyrSubdBoundingBoxUV* GetBoxUV();
  /// The 3D box of this box. Here: raises the engine internal error 0x20002.
  virtual KyrSubdBoundingBoxXYZ* GetBoxXYZ();
  /// Bytes held outside the object (0 here).
  virtual int GetDynamicMemoryBytes() const { return 0; }
};

/// The software configuration of the box tests, and in `owned` whether the caller must release
/// it: the configuration of the innermost session's parameters (owned FALSE), else a new default
/// configuration (owned TRUE).
KyrSoftwareConfiguration* KyrSubdGetBoxConfiguration(KyrSubdBoolean& owned);

/// An orientation checked: 1 and -1 unchanged, 0 becomes 2 (undetermined); any other value
/// raises the engine internal error 0x20006.
KyrSubdBoolean KyrSubdCheckOrientation(int value);
