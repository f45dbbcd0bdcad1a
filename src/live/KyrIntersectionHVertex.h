#pragma once

#include "KyrGUID.h"
#include "KyrListTypes.h"
#include "live/KyrHVertex.h"

class KyrMetaClass;

/// The interface identifier of KyrIntersectionHVertex, declared and exported by this library.
extern const KyrIID IID_KyrIntersectionHVertex;

/// The live-body interface of an intersection H-vertex: the point where several ribbons meet (the
/// corner where three fillets join), given by one list of cell manifolds per meeting feature. The
/// library makes it known to the object model under its identifier when it is loaded.
class KyrIntersectionHVertex : public KyrHVertex {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrHVertex.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier.
  static const KyrIID& ClassId() { return IID_KyrIntersectionHVertex; }
  /// "KyrIntersectionHVertex".
  static const char* ClassName() { return "KyrIntersectionHVertex"; }

  /// The number of context lists.
  virtual int GetNbIntersectionContexts() = 0;
  /// Copies the list of `index` (from 1) into `context` (replaced).
  virtual void GetIntersectionContext(int index, KyrListPtrKyrCellManifold& context) = 0;
  /// Replaces the definition by copies of the `count` lists of `contexts` without nulls or
  /// repeats: 0, or 0x80004005 when a platform error was caught.
  virtual long SetContexts(int count, KyrListPtrKyrCellManifold* contexts) = 0;
};
