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

  /// The model vertex in face this vertex stands for, null when none.
  KyrVqVertexInFace* GetVqVertexInFace() const { return vertexInFace_; }
  /// Makes `domain` (may be null) the model vertex in face this vertex stands for.
  void SetVqVertexInFace(KyrVqVertexInFace* domain) { vertexInFace_ = domain; }
  /// Forgets the link when the linked model vertex in face holds `vertex`.
  void UnlinkVqVertexInFace(KyrVqVertex* vertex);

 private:
  KyrVqVertexInFace* vertexInFace_ = nullptr;
};
