#pragma once

#include "KyrContextualManifold.h"
#include "KyrGUID.h"

class KyrMetaClass;
class KyrOrxOutput;

/// The kinds of draft.
enum KyrLiveTypeDraft : int {
  KyrLiveTypeDraftNeutral = 0,
  KyrLiveTypeDraftReflect = 1,
  KyrLiveTypeDraftNeutralFitted = 2,
  KyrLiveTypeDraftReflectFitted = 3,
};

/// The interface identifier of KyrDraftManifold, declared and exported by this library:
/// {284398B8-23FD-4406-8029-712DEDEE7223}.
extern const KyrIID IID_KyrDraftManifold;

/// The manifold interface KyrDraftManifold: drafted faces (the representation), inclined by an
/// angle to a pulling direction, with the neutral element (contexts of side 0) and the faces the
/// draft does not affect (side 1). The contextual operations, then its own. The library makes it
/// known to the object model under its identifier when it is loaded.
class KyrDraftManifold : public KyrContextualManifold {
 public:
  /// The interface's meta object, made on first use with its identifier, its name and the meta
  /// object of its parent interface KyrContextualManifold.
  static const KyrMetaClass* MetaObject();
  /// The interface identifier, read from the meta object (made on first use).
  static const KyrIID& ClassId();
  /// The class name, read from the meta object (made on first use).
  static const char* ClassName();

  virtual int GetDraftType() = 0;
  virtual int GetNbPullingDirections() = 0;
  virtual int GetDraftGeomMode() = 0;
  /// 0: the pulling directions follow the transformations of the manifold; 1: they keep their
  /// value.
  virtual int GetPullDirBehavior() = 0;
  virtual void DumpFaces(KyrOrxOutput& out) = 0;
  /// One pulling direction (stored as given) and its angle; the contexts become `neutral`
  /// (side 0) then `unaffected` (side 1); the cells are coloured.
  virtual void SetDraftData(const KyrListPtrKyrCellManifold& cells,
                            const KyrListPtrKyrCellManifold& neutral,
                            const KyrListPtrKyrCellManifold& unaffected, int type, int geomMode,
                            const double direction[3], double angle, int behavior) = 0;
  /// Appends each manifold as a context of side 1.
  virtual void AddUnaffectedContexts(const KyrListPtrKyrCellManifold& manifolds) = 0;
  /// Replaces every context by `manifolds`, each of side 0.
  virtual void SetNeutralContexts(const KyrListPtrKyrCellManifold& manifolds) = 0;
  /// The first angle; false without direction.
  virtual bool GetDraftAngle(double& angle) = 0;
  /// The first direction; false without direction.
  virtual bool GetPullingDirection(double direction[3]) = 0;
  /// The remove-draft angle; false when there is none.
  virtual bool GetRemoveDraftAngle(double& angle) = 0;
  virtual bool GetRemoveDraftPullingDirection(double direction[3]) = 0;
  /// `contexts` becomes the contexts of side 0; false without pulling direction.
  virtual bool GetNeutralContexts(KyrListPtrKyrCellManifold& contexts) = 0;
  /// `contexts` becomes the contexts of side 1; false without pulling direction.
  virtual bool GetUnaffectedContexts(KyrListPtrKyrCellManifold& contexts) = 0;
};
