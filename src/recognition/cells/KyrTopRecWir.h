#pragma once

#include "KyrListPtrOf.h"
#include "KyrTopRecObj.h"

class KyrTopRecSki;

/// The recognition object of a border wire of skins (kind 4): a list of edge objects that
/// Order puts in chain order, the skins registered on it, its global convexity kind and the
/// range of the face angles along it.
///
/// Convexity kinds: 1 every edge convex; -1 every edge concave; 2 every edge smooth; 3 convex
/// and concave edges only; 4 every edge a free border; 5 a mix without concave edges; 6 concave
/// edges with smooth or free ones and no convex edge; 7 convex and concave edges with smooth or
/// free ones; 66 some edge of unknown convexity; 0 not computed.
///
/// Errors: "TopOpIntInvalidInput" (51) for a wire without edges, an unregistered skin;
/// "TopOpIntBadTopology" (15) for an edge index out of range, a convexity asked before the
/// ordering, an edge of no class, two parallel skins. A failed ordering is not raised: the wire
/// is rejected and the caller reads the failed flag.
class KyrTopRecWir : public KyrTopRecObj {
 public:
  /// A wire of the edge objects `edges` (copied; must not be empty).
  KyrTopRecWir(KyrTopRecContainer* container, const KyrListPtrOf<KyrTopRecEdg>& edges);
  ~KyrTopRecWir() override = default;
  KYR_DECLARE_POOL();

  /// Orders the edges into one chain; `failed` tells whether it failed. `mode` 1 for decoration
  /// skins, 0 otherwise; an ordering of the same or a higher mode is not run again.
  void Order(bool& failed, int mode);
  bool IsOrdered() const { return ordered_; }
  /// 1 closed chain, 0 open; before ordering a null report and false.
  bool IsClosed() const;
  /// The regular-profile flag: the wire is ordered into one closed chain of edges.
  bool IsRegularProfile() const { return ordered_ && closed_ == 1; }

  void ComputeConvexity();
  /// ComputeConvexity of an ordered wire ("TopOpIntBadTopology" before ordering).
  void UpdateConvexity();
  int GetConvexityKind();
  bool IsAllConvex() { return GetConvexityKind() == 1; }
  bool IsAllConcave() { return GetConvexityKind() == -1; }
  bool IsAllSmooth() { return GetConvexityKind() == 2; }
  bool IsAllSharp() {
    const int k = GetConvexityKind();
    return k == -1 || k == 1 || k == 3;
  }
  bool IsConvexAndSmooth() { return GetConvexityKind() == 5; }

  int GetNbEdges() const { return nbEdges_; }
  /// Edge `i` (1 to the number of edges).
  KyrTopRecEdg* GetEdge(int i) const;
  const KyrListPtrOf<KyrTopRecEdg>& GetEdges() const { return edges_; }
  bool ContainsEdge(KyrTopRecEdg* edge) const { return edges_.Locate(edge) > 0; }
  bool ContainsVertex(KyrTopRecVtx* vertex);
  /// The start and end vertex of each edge, once each, in edge order.
  void CollectVertices();
  /// Same number of edges and every edge of one in the other.
  bool HasSameEdges(const KyrListPtrOf<KyrTopRecEdg>& edges) const;
  bool IsSameWire(KyrTopRecWir* other) const;
  /// The edges of the wire bounded by `face`, once each.
  void GetEdgesOfFace(KyrTopRecFac* face, KyrListPtrOf<KyrTopRecEdg>& edges) const;
  /// +1 all edges bounding `face` convex, -1 all concave, 0 otherwise.
  void GetConvexityWithFace(KyrTopRecFac* face, short& sign) const;
  bool BordersFace(KyrTopRecFac* face) const;
  bool TouchesFace(KyrTopRecFac* face);

  /// Whether every edge has one angle within the angular tolerance of the first edge's;
  /// `angle` the first edge's (-99 for no edge).
  bool IsConstantAngle(double& angle);
  double GetMinAngle();
  double GetMaxAngle();
  void ComputeAngleRange();

  /// Registers `skin` on the wire (once).
  void AddSkin(KyrTopRecSki* skin);
  const KyrListPtrOf<KyrTopRecSki>& GetSkins() const { return skins_; }
  /// The other registered skin parallel to `skin` (null when none).
  KyrTopRecSki* FindParallelSkin(KyrTopRecSki* skin);

  /// Prints the wire when the dump level is not 0.
  void Dump();

 private:
  KyrListPtrOf<KyrTopRecEdg> edges_;
  int nbEdges_ = 0;
  KyrListPtrOf<KyrTopRecVtx> vertices_;
  KyrListPtrOf<KyrTopRecSki> skins_;
  bool ordered_ = false;
  int orderMode_ = -1;
  int closed_ = -1;
  int convexityKind_ = 0;
  int constantAngle_ = -1;
  double constantValue_ = -99.0;
  double minAngle_ = 99.0;
  double maxAngle_ = -99.0;
  int dumpFlag_ = 0;
};
