#pragma once

#include "KyrListTypes.h"
#include "KyrOrxAttrId.h"
#include "KyrRecognizerBase.h"

class KyrBody;
class KyrCellManifold;
class KyrDeclarativeManifold;
class KyrOrxObject;
class KyrOrxAttribute;
class KyrShell;

/// The recognizer (agent 22, priority 13) that turns a cell manifold whose faces lie on the
/// surfaces of one subdivision mesh into a subdivision manifold of the output live body holding
/// the cell manifold, the mesh and the shell of that mesh. The caller gives the meshes of the
/// result, each with its shell, before the run; a mesh is a geometry of the kind
/// "KyrSubdivMesh" whose subdivision object is the one behind the faces' surfaces
/// (KyrSubdivisionGeometry.h).
class KyrSubdivisionRecognizer : public KyrRecognizerBase {
 public:
  KYR_DECLARE_POOL();

  static short KyrOrxAttrIdSecureInit();
  static const KyrOrxAttrId& GetId();
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// A new empty recognizer: the creation function of its identifier.
  static KyrOrxAttribute* CreateAttribute();
  const KyrOrxAttrId& GetOrxAttrId() const override { return GetId(); }

  KyrSubdivisionRecognizer();
  /// Releases the reference held on every mesh and every non-null shell.
  ~KyrSubdivisionRecognizer() override;
  KyrSubdivisionRecognizer(const KyrSubdivisionRecognizer&) = delete;
  KyrSubdivisionRecognizer& operator=(const KyrSubdivisionRecognizer&) = delete;

  int GetPriority() override { return 13; }
  /// A new recognizer with the same pairs: a pair is kept when its mesh is of the kind
  /// "KyrSubdivMesh" (its shell only when it is of the kind "KyrShell").
  KyrDeclarativeManifoldAgent* Clone() override;
  KyrSubdivisionRecognizer* GetAsSubdivisionRecognizer() override { return this; }

  /// Appends `mesh` with the shell of `body`: the body's only domain when the body has exactly
  /// one domain and it is a shell, else none.
  void SetSubdivMesh(KyrOrxObject* mesh, KyrBody* body);

  /// The subdivision manifold of `manifold` (below); the candidates are not used.
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold,
                                                   KyrListPtrKyrCellManifold& candidates) override;
  KyrDeclarativeManifold* CreateDeclaratifManifold(
      KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& candidates) override;
  /// Every cell of `manifold` a face on a subdivision surface of one and the same subdivision
  /// object, one of the recognizer's meshes standing for that object and a shell with it, and an
  /// output live body: a new subdivision manifold of [manifold], the mesh and the shell. Null
  /// otherwise.
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold) override;

  const KyrListPtrKyrOrxObject& GetSubdivMeshes() const { return meshes_; }
  const KyrListPtrKyrOrxObject& GetSubdivShells() const { return shells_; }

 protected:
  /// With a mesh: takes one reference on it and on `shell` when given, and appends both (the
  /// shell may be null). Nothing for a null mesh.
  void AppendSubdivMesh(KyrOrxObject* mesh, KyrOrxObject* shell);

 private:
  KyrListPtrKyrOrxObject meshes_;
  KyrListPtrKyrOrxObject shells_;
};
