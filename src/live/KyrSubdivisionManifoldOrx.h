#pragma once

#include "KyrGeometricManifoldOrx.h"
#include "KyrLiveClassMacros.h"

class KyrSubdivisionManifold;

/// The implementation of the live-body interface KyrSubdivisionManifold: cell manifolds whose
/// faces lie on the surfaces of one subdivision mesh. It keeps the mesh and the shell made of the
/// subdivision faces (each held by a reference while it is kept); it has no parameters and is
/// never confused with another manifold.
///
/// Errors: Init with the check and an empty list or a null mesh throws the model error 0x20009;
/// Move3D by a transformation that is not a similitude throws the model error 0x20001.
class KyrSubdivisionManifoldOrx : public KyrGeometricManifoldOrx {
  KYR_VQ_DECLARE_META();
  KYR_LIVE_DECLARE_CONCRETE();

 public:
  /// An empty subdivision manifold in `container`, without mesh or shell.
  explicit KyrSubdivisionManifoldOrx(KyrOrxContainer* container);
  ~KyrSubdivisionManifoldOrx() override;

  /// With `check`, an empty `manifolds` or a null `mesh` throws the model error 0x20009; then
  /// the representation becomes `manifolds` and the links `mesh` and `shell` (may be null), and
  /// the cells are coloured.
  virtual void Init(KyrListPtrKyrCellManifold& manifolds, KyrOrxObject* mesh, KyrOrxObject* shell,
                    bool check);
  /// The subdivision mesh, or null.
  virtual KyrOrxObject* GetSubdivMesh() { return mesh_; }
  /// The shell of the subdivision faces, or null.
  KyrOrxObject* GetSubdivShell() const { return shell_; }
  /// Replaces the mesh (the reference moves to the new one).
  void SetSubdivMesh(KyrOrxObject* mesh);
  /// Replaces the shell (the reference moves to the new one).
  void SetSubdivShell(KyrOrxObject* shell);

  /// The manifold's own interface.
  KyrSubdivisionManifold* GetAsSubdivisionManifold() override;
  /// (14, 0, 8).
  void GetDebugColor(int& red, int& green, int& blue) override;
  /// A completed body of the factory holding the shell as a domain at its own location; null
  /// without shell or factory.
  KyrBody* CreateSupportGeometry() override;
  /// False: a subdivision manifold is never confused; `flag` is false when `other` is a
  /// subdivision manifold, true otherwise (a null `other` included).
  bool IsConfused(KyrDeclarativeManifold* other, double tolerance, double angularTolerance,
                  bool& flag, KyrSoftwareConfiguration* configuration) override;
  /// A subdivision manifold of `liveBody` over `images` when the antecedents agree on one mesh
  /// and one shell and the image faces lie on surfaces of that mesh; nothing otherwise.
  void CreateImageManifolds(KyrLiveBody* liveBody, KyrListPtrKyrDeclarativeManifold& antecedents,
                            KyrListPtrKyrCellManifold& images,
                            KyrDeclarativeManifoldCarrierBase* agent,
                            KyrListPtrKyrDeclarativeManifold& result) override;

  /// Itself when the manager maps the representation onto itself, else a copy in the manager's
  /// factory with the images of the representation, the mesh and the shell.
  KyrIOrxObject* Clone(KyrCloneManager& manager) override;
  /// The representation, the mesh and the shell replaced by their images (similitudes only).
  void Move3D(KyrTransfoManager& manager) override;
  /// A copy holding the images; any transformation is accepted.
  KyrIOrxObject* CloneAndMove3D(KyrTransfoManager& manager) override;

  /// The declarative dump, then the mesh and the shell, a line each.
  void Dump(KyrOrxOutput& out) const override;
  /// Lets go of the mesh and the shell and empties the representation.
  void Clear() override;
  /// The declarative links, then the mesh and the shell when they are set ("SubdivMesh ",
  /// "SubdivShell ", integers 0).
  void GetLinksOrx(KyrListPtrKyrIOrxObject& links, KyrRawCollint* integers,
                   KyrListValKyrString* names) const;

  // Stream records (KyrManifoldRecords.cpp).
  /// Written from the first level of the class on (flag 1), not below (flag 0).
  bool _IsStreamable(int level, unsigned char& flag) const override;
  void Stream(KyrOrxStream& stream) const override;
  void UnStream(KyrOrxStream& stream, KyrListPtrKyrIOrxObject& linked) override;

 private:
  void Reset();
  // The copy's mesh and shell become the manager's images of this one's.
  void CopyLinksTo(KyrCloneManager& manager, KyrSubdivisionManifoldOrx* copy) const;

  KyrOrxObject* mesh_ = nullptr;
  KyrOrxObject* shell_ = nullptr;
};
