#pragma once

#include <vector>

#include "KyrOrxAttribute.h"

class KyrOrxAttrId;
class KyrOrxObject;
class KyrSubdConfusedEdge;
class KyrSubdConfusionLimitVertex;
class KyrSubdIntersectionVertex;
class KyrVqEdgeDomain;
class KyrVqVertex;
struct KyrOrxAttributeDef;

/// The temporary attribute of a stream being read (class "KyrVqLyingOnAttrForUnstream" of the
/// domain "NoAppDef", over KyrOrxAttribute): the lying-on objects whose records named an object
/// whose own record was not read yet wait on that object. On an edge domain: confused edges and
/// intersection vertices that lie on one of its edges (their position and end selector are kept
/// on them). On a model vertex: the confusion-limit vertices of confused edges that hang on one of
/// its intersection vertices, with that vertex's number and the side and corner bytes of the
/// record. Once the object's own record is read, its reader resolves the attribute and takes it
/// off. The object holds the attribute (the chain's reference); the attribute holds no reference
/// on the waiting objects.
class KyrVqLyingOnAttrForUnstream : public KyrOrxAttribute {
 public:
  KyrVqLyingOnAttrForUnstream();
  ~KyrVqLyingOnAttrForUnstream() override;

  /// Secures the class's identifier once (its parent's first); answers the secured marker.
  static short KyrOrxAttrIdSecureInit();
  /// The class's identifier.
  static const KyrOrxAttrId& GetId();
  /// The class's definition as the platform filled it when securing; null before.
  static const KyrOrxAttributeDef* GetAttributeDef();
  /// The creation function registered with the identifier: a new empty attribute.
  static KyrOrxAttribute* CreateAttribute();
  /// The class's identifier (the attribute-identifier query).
  virtual const KyrOrxAttrId& GetOrxAttrId() const;
  /// The class's definition, null before securing.
  virtual const KyrOrxAttributeDef* GetAttributeDefinition() const;

  /// The attribute of `object`, null when the object is null or has none.
  static KyrVqLyingOnAttrForUnstream* Get(const KyrOrxObject* object);
  /// The attribute of `object`, put on it empty when it has none. A null object is an impossible
  /// null and answers null.
  static KyrVqLyingOnAttrForUnstream* GetOrCreate(KyrOrxObject* object);
  /// Takes the attribute off `object` (destroying it) when it has one. A null object is an
  /// impossible null.
  static void Remove(KyrOrxObject* object);

  /// A confused edge waiting for the edge domain.
  void AddPendingConfusedEdge(KyrSubdConfusedEdge* edge) { edges_.push_back(edge); }
  /// An intersection vertex waiting for the edge domain.
  void AddPendingIntersectionVertex(KyrSubdIntersectionVertex* vertex) {
    vertices_.push_back(vertex);
  }
  /// The model vertex the attribute waits on.
  void SetVertex(KyrVqVertex* vertex) { vertex_ = vertex; }
  KyrVqVertex* GetVertex() const { return vertex_; }
  /// A confusion-limit vertex waiting for the intersection vertex `number` of the model vertex,
  /// with the stored side and corner bytes (1 to 6).
  void AddPendingLimitVertex(KyrSubdConfusionLimitVertex* limit, int number, unsigned char side,
                             unsigned char corner);

  /// The numbers of objects waiting: confused edges, intersection vertices, limit vertices.
  int GetPendingConfusedEdgeCount() const { return static_cast<int>(edges_.size()); }
  int GetPendingIntersectionVertexCount() const { return static_cast<int>(vertices_.size()); }
  int GetPendingLimitVertexCount() const { return static_cast<int>(limits_.size()); }

  /// Resolution on the edge domain `domain`, whose edges exist: each waiting confused edge, then
  /// each waiting intersection vertex, in waiting order, takes its container (RestoreLyingOn);
  /// then the attribute is taken off. A null entry raises the engine internal error 0x2000d. A
  /// domain without the attribute is not changed.
  static void ResolveOnEdgeDomain(KyrVqEdgeDomain* domain);
  /// Resolution on the model vertex `vertex`, whose intersection vertices are read: each waiting
  /// limit vertex, in waiting order, is hung on the vertex's intersection vertex of the kept
  /// number (none: nothing) by the attaching rule of the confused edge records; then the
  /// attribute is taken off. A byte outside 1 to 6 raises 0x20006. A vertex without the attribute
  /// is not changed.
  static void ResolveOnVertex(KyrVqVertex* vertex);

 private:
  struct PendingLimit {
    KyrSubdConfusionLimitVertex* limit;
    int number;
    unsigned char side;
    unsigned char corner;
  };
  std::vector<KyrSubdConfusedEdge*> edges_;
  std::vector<KyrSubdIntersectionVertex*> vertices_;
  std::vector<PendingLimit> limits_;
  KyrVqVertex* vertex_ = nullptr;
};
