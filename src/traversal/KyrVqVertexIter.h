#pragma once

#include <vector>

#include "KyrVertexIterator.h"

class KyrSoftwareConfiguration;
class KyrSubdBoundingEdge;
class KyrSubdBoundingVertex;
class KyrTopData;
class KyrVqBody;
class KyrVqCell;
class KyrVqEdge;
class KyrVqFace;
class KyrVqLoop;
class KyrVqShell;
class KyrVqTopology;
class KyrVqVertex;

/// The radial iterator of this model's vertices: the order is built on the first Next after
/// SetVertex by walking the engine's uses of the vertex (the bounding vertices at the ends of
/// the coedges) fan by fan. Each fan runs edge, face, edge, face ... from face to face across the
/// shared edges, inside the shell it was reached in; a closed fan ends before its first edge
/// comes back, an open one with the edge on its free border. Wire edges come last, each followed
/// by the volume that owns the wire (or a null entry).
///
/// Errors: the model's internal errors 0x20012 (Next without vertex or body), 0x20010 (a vertex
/// not in the body after SetVertex), 0x20007 (a use that is not an end of its coedge, a step of
/// the manifold rule outside the vertex's uses, Init with a coedge not ending at the vertex);
/// "TopObIntCellNotInBody_ERR_4600" when the order is built for a vertex that is not in the
/// body.
class KyrVqVertexIter : public KyrVertexIterator {
 public:
  /// An iterator reading its levels from the configuration of `data` (referenced).
  explicit KyrVqVertexIter(const KyrTopData& data);
  /// A copy with the built order; the non-manifold lists start empty, stabilisation off.
  KyrVqVertexIter(const KyrVqVertexIter& other);
  KyrVqVertexIter& operator=(const KyrVqVertexIter& other);
  /// Releases the configuration.
  ~KyrVqVertexIter() override;

  static const KyrOrxVirtualMetaClass* StaticMetaClass();
  const KyrOrxVirtualMetaClass* GetMetaClass() const override;

  void SetVertex(KyrVertex* vertex, KyrBody* body) override;
  void Reset() override { index_ = 0; }
  KyrCell* Next(short* orientation = nullptr, KyrDomain** domain = nullptr) override;
  KyrVertexIterator* Duplicate() override { return new KyrVqVertexIter(*this); }
  KyrBody* GetBody() override;
  KyrVertex* GetVertex() override;
  void Init(KyrEdge* edge, KyrFace* face) override;

  /// Sorts the vertex uses geometrically before the walk (takes effect at the next build).
  void SetGeometricallyStabilize(bool on) { stabilize_ = on; }
  /// Uses the orientation in the top domain first in the stabilised sort.
  void SetUseDomainOrientationForStabilization(bool on) { useDomainOrientation_ = on; }
  /// Whether the non-manifold rules apply (from the configuration's level).
  bool IsNonManifold() const { return nonManifold_; }

 private:
  struct Step {
    KyrSubdBoundingEdge* coedge = nullptr;
    KyrSubdBoundingVertex* use = nullptr;
    bool mustBeOwn = false;
  };

  void Build();
  void Walk(const std::vector<KyrSubdBoundingVertex*>& uses);
  void CollectNonManifoldFaces();
  std::vector<KyrSubdBoundingVertex*> StabilizedSequence();
  Step NextInFace(KyrSubdBoundingEdge* coedge, KyrSubdBoundingVertex* use);
  bool NonManifoldStep(KyrSubdBoundingEdge* coedge, KyrSubdBoundingVertex* use, Step& step);
  Step Partner(KyrSubdBoundingVertex* use, KyrSubdBoundingEdge* coedge, KyrVqShell* shell);
  KyrSubdBoundingVertex* ChooseStarter(const std::vector<KyrSubdBoundingVertex*>& uses);
  bool IsParent(KyrVqFace* face, KyrVqShell* shell) const;
  KyrVqShell* FirstParent(KyrVqFace* face, const std::vector<KyrVqShell*>* visited) const;
  bool OwnUse(KyrSubdBoundingVertex* use) const;

  KyrVqVertex* vertex_ = nullptr;
  KyrVqBody* body_ = nullptr;
  KyrSubdBoundingVertex* starter_ = nullptr;
  KyrEdge* initEdge_ = nullptr;
  KyrFace* initFace_ = nullptr;
  KyrSoftwareConfiguration* configuration_ = nullptr;
  bool built_ = false;
  std::vector<KyrVqCell*> cells_;
  std::vector<KyrVqTopology*> domains_;
  int index_ = 0;
  bool nonManifold_ = false;
  std::vector<KyrVqFace*> nonManifoldFaces_;
  std::vector<KyrVqLoop*> nonManifoldLoops_;
  std::vector<KyrSubdBoundingEdge*> nonManifoldCoedges_;
  bool faceMultipleShells_ = false;
  bool stabilize_ = false;
  bool useDomainOrientation_ = true;
};
