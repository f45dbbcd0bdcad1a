#pragma once

#include <cstdint>

#include "KyrSubdPoolTable.h"
#include "KyrSubdVertex.h"

class KyrPoint;
class KyrVqVertex;
class KyrVqVertexInFace;

/// The engine vertex that stands for a model vertex lying inside a face (a model vertex in face,
/// KyrVqVertexInFace). It rests on the point of the face's surface where the vertex lies (its
/// support point) and knows the model vertex in face it stands for, whose owning face is its
/// face. Pooled under its own name (TOPO family).
class KyrSubdVertexInFace : public KyrSubdVertex {
 public:
  KYR_SUBD_DECLARE_POOL();

  /// A vertex in face on `point` (may be null), linked to no model vertex in face.
  explicit KyrSubdVertexInFace(KyrPoint* point);
  /// Forgets the link.
  ~KyrSubdVertexInFace() override;

  /// 0x20000001.
  uint32_t GetSubdType() const override;
  /// "KyrSubdVertexInFace".
  const char* IsA() const override;
  /// TRUE.
  KyrSubdBoolean IsVIF() const override;
  /// 669.
  int GetOrxSubdType() const override;
  /// The owning face's answer; TRUE without link or face.
  KyrSubdBoolean IsHiddenOccurence() override;
  /// Sets `representation` to TRUE; answers the owning face's result (asked with a scratch
  /// out-value), FALSE without link or face.
  KyrSubdBoolean BelongsToLyingOn(KyrSubdBoolean& representation) override;
  /// The owning face's leader; the class without link or face.
  KyrVqTopology* GetVqTopologyLeader() override;
  /// Appends the owning face, when there is one, to `linked`.
  void GetLinkedToDuplicateWith(KyrSubdArrayOccurenceP& linked) override;
  /// The copy of the vertex for a duplication under `manager`.
  KyrSubdOccurence* CreateSubd(KyrVqduplicateManager* manager) override;
  /// The support point.
  KyrPoint* GetPoint() override;
  /// Null: a vertex in a face rests on no occurrence.
  KyrSubdOccurence* GetSupportOccurence() override;
  /// The owning face occurrence of the linked model vertex in face, null without link.
  KyrSubdBoundingFace* RetrieveFace() override;
  /// The owning face's answer; TRUE without link or without face.
  KyrSubdBoolean IsModifiable() override;
  /// Isolates the vertex.
  void Destroy(KyrSubdArrayOccurenceP* occurrences) override;
  /// Writes "VIF" (`inLine` TRUE) or "KyrSubdVertexInFace" into `buffer`; nothing without
  /// buffer.
  void GetName(char* buffer, KyrSubdBoolean inLine) override;
  /// 3 when an end of `edge` lies within the factory resolution of the vertex's class; else 1
  /// or -1 from the minimum distance of the vertex's point to the edge's curve, 4 when that
  /// computation fails with a platform error. The edge, both its ends with classes and this
  /// vertex's class must exist (else 0x2000d).
  KyrSubdPosition IsPositionnedByEdge(KyrSubdEdge* edge) override;
  /// 1; `vertex` must be set (else 0x2000d).
  KyrSubdPosition IsPositionnedByVertex(KyrSubdVertex* vertex) override;
  /// TRUE when intersection vertices are placed at the vertex; otherwise FALSE without class,
  /// and TRUE when a bounding vertex among the class's occurrences has some. The session
  /// parameters and their configuration must exist (else 0x2000d).
  KyrSubdBoolean IsTouched() override;
  /// The points where `edge`'s curve passes through the vertex's point, as pairs of twin
  /// intersection vertices; the second of each pair is appended to `results`.
  void IsIntersectedByEdge(KyrSubdEdge* edge, KyrSubdArrayOccurenceP& results) override;
  /// The surface of the owning face; a missing link, face or surface raises 0x2000d.
  KyrSurface* RetrieveSurface() override;
  /// The face's highest domain; without face 0x20002.
  KyrVqDomain* GetHighestDomain() override;
  /// Null: a vertex in a face lies on no loop.
  KyrVqLoop* ReturnLoop() override;
  /// The support point's surface parameter evaluated on the face's surface; without a live face
  /// an internal-error object (0x2000d) is answered instead of thrown.
  KyrError* GetMathPoint(KyrMathPoint& point) override;
  /// The same evaluation copied to `point`, and written to the trace output after `label` when
  /// one is given.
  void DumpPoint(KyrMathPoint& point, const char* label) override;
  /// The model's dump: the description and the support point's name (" with Support = ", a new
  /// line; "." and a new line without a point), then " 1) VIF " with the owning face described
  /// ("of SubdFace [ ... ]", " NULL SubdFace" without a model vertex in face or owning face),
  /// " VIFDomain=" and the address of the model vertex in face, "." and a new line.
  void Dump(KyrOrxOutput& out) override;

  /// Destroys every vertex in face of `vertices` (each non-null and a vertex in face, else
  /// 0x2000d), hands each to the garbage collector and empties the array.
  static void DestroyArray(KyrSubdArrayOccurenceP* vertices);

  /// The model vertex in face this vertex stands for, null when none.
  KyrVqVertexInFace* GetVqVertexInFace() const { return vertexInFace_; }
  /// Makes `domain` (may be null) the model vertex in face this vertex stands for.
  void SetVqVertexInFace(KyrVqVertexInFace* domain) { vertexInFace_ = domain; }
  /// Forgets the link when the linked model vertex in face holds `vertex`.
  void UnlinkVqVertexInFace(KyrVqVertex* vertex);

 private:
  KyrVqVertexInFace* vertexInFace_ = nullptr;
};

/// Three-way comparison of two engine vertices (given by the address of their pointers) by their
/// parameters on their curves; both must be live.
int KyrSubdCompareVerticesOnCurve(const void* first, const void* second);
/// The same by the parameters on the sorting edge (KyrSubdSetSortingEdge), which must be live:
/// an intersection vertex answers its parameter on that edge, any other vertex on its curve.
int KyrSubdCompareVerticesOnSortingEdge(const void* first, const void* second);
/// Sets the engine-wide sorting edge of KyrSubdCompareVerticesOnSortingEdge (a sort with it must
/// not overlap another that sets a different edge).
void KyrSubdSetSortingEdge(KyrSubdEdge* edge);
/// The sorting edge, null when none is set.
KyrSubdEdge* KyrSubdGetSortingEdge();
