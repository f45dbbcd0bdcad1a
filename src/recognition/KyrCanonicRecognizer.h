#pragma once

#include "KyrAgentIdentity.h"
#include "KyrMathVector.h"
#include "KyrRecognizerBase.h"

class KyrLiveBody;
class KyrSurface;

/// The recognizer (agent 20, priority 11) that turns a cell manifold whose faces lie on one
/// canonical surface (plane, cylinder, sphere, cone, torus: by type, and the same surface) into a
/// canonical declarative manifold of the output live body holding the surface's parameters.
/// Planar cell manifolds merge: the neighbours on the same plane (found by face propagation, or
/// among a list of candidates) join one plane manifold. It has no fields of its own.
class KyrCanonicRecognizer : public KyrRecognizerBase {
 public:
  KYR_DECLARE_POOL();
  KYR_AGENT_IDENTITY();

  KyrCanonicRecognizer();
  ~KyrCanonicRecognizer() override;

  int GetPriority() override { return 11; }
  KyrDeclarativeManifoldAgent* Clone() override { return new KyrCanonicRecognizer; }
  KyrCanonicRecognizer* GetAsCanonicRecognizer() override { return this; }

  /// Planar merge over `candidates`: entries that are null or already have a declarative
  /// manifold leave the caller's list; the others on `manifold`'s plane form, with it, the plane
  /// manifold of the connected group holding `manifold`. A non-planar `manifold` or a list of
  /// fewer than two entries gives the one-cell-manifold recognition.
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold,
                                                   KyrListPtrKyrCellManifold& candidates) override;
  /// Planar merge by propagation over the faces on `manifold`'s plane: the candidates of the
  /// table met join the plane manifold (those beyond a cell manifold that already has a
  /// declarative manifold only when they share an edge with `manifold`); the ones already taken
  /// leave the table.
  KyrDeclarativeManifold* CreateDeclaratifManifold(
      KyrCellManifold* manifold, KyrTFOHashTable<KyrCellManifold>& candidates) override;
  /// The canonical manifold of `manifold` alone: every face on one canonical surface, the same
  /// as the first face's.
  KyrDeclarativeManifold* CreateDeclaratifManifold(KyrCellManifold* manifold) override;

  /// The normal kept by a plane manifold: `normal` when its square norm is 1 exactly, (1, 0, 0)
  /// when it is 0, otherwise `normal` made unit.
  static KyrMathVector UnitNormal(const KyrMathVector& normal);
  /// The canonical kind of `surface` by its type: 1 plane, 2 sphere, 3 cylinder, 4 cone, 5 torus,
  /// 0 none (the numbering of the surface recognizer's kinds).
  static int CanonicalKindOf(const KyrSurface* surface);
  /// Whether `other` is the same geometry as `reference` under the identity: the same surface,
  /// two planes on one plane within the resolution of `reference`'s factory, or two other
  /// surfaces of which the second is an exact image of the first under the identity.
  static bool IsSameGeometry(KyrSurface* reference, KyrSurface* other);

 protected:
  explicit KyrCanonicRecognizer(const char* name);
  /// A plane manifold of `manifolds` on the plane of the first cell of `planar` (or null).
  KyrDeclarativeManifold* CreatePlaneOf(KyrLiveBody* live, KyrCellManifold* planar,
                                        KyrListPtrKyrCellManifold& manifolds);
};
