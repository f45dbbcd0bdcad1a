// The cleaning of one bone's part of the H-geometry cache: pieces of one bone are recognised
// apart, so the cache holds H-vertices that say the same thing twice. Of each group of
// equivalent intersection H-vertices one stays (a referenced one first), of ratio H-vertices
// with the same H-edge, reference and ratio the first stays, and ratio H-vertices too close to
// an intersection H-vertex go.

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrBoneFillet.h"
#include "KyrCellManifoldsManager.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrFilletManifoldCreatorBase.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrGetDefaultTolerance.h"
#include "KyrHEdge.h"
#include "KyrIntersectionHVertex.h"
#include "KyrMathPoint.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrRatioHVertex.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTolerance.h"
#include "KyrVertex.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDRepSeed.h"
#include "live/KyrDRepSeedsContainer.h"
#include "live/KyrHVertex.h"
#include "live/KyrLiveBody.h"

namespace {

// Each removal pass follows one scheme: GatherBoneCache collects the cached H-vertices of the
// pieces that touch the bone, the pass picks the superfluous ones, and RemoveFromCache takes them
// out of the cache lists and the live body. The cache is a set of parallel containers indexed by a
// piece's rank, counted from 1 in the lists and from 0 in the radius and D arrays, so an entry
// must keep the same position in each of them. A failure ends the pass and does not undo the
// removals already made.
constexpr long kFail = static_cast<long>(0x80004005L);

// A failure of the cache cleaning: reported as an impossible null where it is met (a failure
// handed up from a called step was reported there already).
long Failed(int line) {
  KyrOrxnull(__FILE__, line);
  return kFail;
}

// Whether `first` stands for the same H-vertex as `second`.
bool Equivalent(KyrHVertex* first, KyrHVertex* second) {
  return first != nullptr && first->IsEquivalent(second);
}

template <class T>
void Clean(KyrListPtrOf<T>& list) {
  list.RemoveDuplicates();
  list.RemoveNulls();
}

}  // namespace

// The bone's cached H-vertices: the ranks of the cached pieces on the bone's faces, each
// cached H-vertex with its rank, sorted by kind.
struct KyrFilletManifoldCreatorBase::BoneCache {
  KyrLiveBody* live = nullptr;
  KyrGeoFactory* factory = nullptr;
  // Ranks count from 1, as Locate returns 0 for a seed that is not found; rank 0 therefore never
  // enters this vector.
  std::vector<int> ranks;
  // Holds H-vertices of either kind and also those of neither, and loses an entry as soon as its
  // H-vertex leaves the cache.
  std::map<KyrHVertex*, int> rankOf;
  KyrListPtrKyrHVertex intersections;
  KyrListPtrKyrHVertex ratios;
};

// Returns 0 with `empty` set when the bone has no faces, so callers must test `empty` as well as
// the result before they use the cache.
long KyrFilletManifoldCreatorBase::GatherBoneCache(KyrBoneFillet* bone, BoneCache& cache,
                                                   bool& empty) {
  empty = false;
  if (bone == nullptr) return Failed(__LINE__);
  cache.factory = HaveCellManifoldManager() ? GetFactory() : nullptr;
  if (cache.factory == nullptr) return Failed(__LINE__);
  KyrBody* body = GetOutputBody();
  cache.live = body ? KyrLiveBody::GetLiveBody(body) : nullptr;
  if (cache.live == nullptr) return Failed(__LINE__);
  KyrListPtrKyrCellManifold manifolds;
  bone->GetCellManifolds(manifolds);
  KyrListPtrKyrFace faces;
  KyrGMTessformUtilities::GetFaces(manifolds, faces);
  if (faces.Size() == 0) {
    empty = true;
    return 0;
  }
  KyrListPtrKyrDRepSeed primitives;
  GetDRepSeedsContainer().GetRecogPrimitives(primitives);
  for (KyrDRepSeed* seed : primitives) {
    if (seed == nullptr) continue;
    KyrListPtrKyrFace rep;
    seed->GetRep(rep);
    bool shared = false;
    // One shared face is enough to tie a piece to the bone, so a piece that reaches beyond the
    // bone is cleaned as a whole.
    for (KyrFace* face : rep)
      if (faces.Locate(face) != 0) shared = true;
    // A recognised primitive without cached H-geometry is not found in _HGeometryPieces and is
    // passed over.
    const int rank = shared ? _HGeometryPieces.Locate(seed) : 0;
    if (rank != 0) cache.ranks.push_back(rank);
  }
  for (int rank : cache.ranks) {
    // The H-vertex lists must run parallel to _HGeometryPieces; a rank beyond their end means that
    // the two are out of step.
    if (rank > _HGeometryHVertexLists.Size()) return Failed(__LINE__);
    KyrListPtrKyrHVertex* list = _HGeometryHVertexLists[rank];
    if (list == nullptr) continue;
    for (KyrHVertex* hvertex : *list) {
      if (hvertex == nullptr) continue;
      cache.rankOf[hvertex] = rank;
      if (hvertex->GetAsIntersectionHVertex() != nullptr)
        cache.intersections.Append(hvertex);
      else if (hvertex->GetAsRatioHVertex() != nullptr)
        cache.ratios.Append(hvertex);
    }
  }
  Clean(cache.intersections);
  Clean(cache.ratios);
  return 0;
}

// Looks up the rank, then the position in that rank's list, and drops this position from the
// H-vertex, radius and D lists alike. It fails on an H-vertex that is no longer in rankOf, so
// callers must not pass the same one twice.
long KyrFilletManifoldCreatorBase::RemoveFromCache(BoneCache& cache, KyrHVertex* hvertex) {
  if (hvertex == nullptr) return Failed(__LINE__);
  const auto found = cache.rankOf.find(hvertex);
  if (found == cache.rankOf.end() || found->second < 1) return Failed(__LINE__);
  const int rank = found->second;
  KyrListPtrKyrHVertex* list =
      rank <= _HGeometryHVertexLists.Size() ? _HGeometryHVertexLists[rank] : nullptr;
  const int at = list ? list->Locate(hvertex) : 0;
  if (at == 0) return Failed(__LINE__);
  // Later entries move down by one, so the value lists below have to lose the same position: with
  // three entries and `at` 2, the third H-vertex and its radius both become the second.
  list->RemovePosition(at);
  // The arrays count from 0 and the ranks from 1, so rank 3 uses element 2. A missing array or a
  // list too short for `at` is left alone.
  if (_HGeometryRadiusLists && rank <= _NbHGeometryRadiusLists &&
      at <= _HGeometryRadiusLists[rank - 1].Size())
    _HGeometryRadiusLists[rank - 1].RemovePosition(at);
  if (_HGeometryDLists && rank <= _NbHGeometryRadiusLists &&
      at <= _HGeometryDLists[rank - 1].Size())
    _HGeometryDLists[rank - 1].RemovePosition(at);
  cache.rankOf.erase(found);
  // Comes last, since the steps above still use the pointer as a key.
  cache.live->Remove(static_cast<KyrHGeometry*>(hvertex));
  return 0;
}

// Fills `removed` and `replacement` as pairs, moves the end cells along these pairs, points ratio
// H-vertices at the surviving head, and only then takes anything out of the cache.
long KyrFilletManifoldCreatorBase::RemoveRedundantCachedIntersectionHVertices(KyrBoneFillet* bone) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (configuration == nullptr) KyrOrxnull(__FILE__, __LINE__);
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  BoneCache cache;
  bool empty = false;
  if (GatherBoneCache(bone, cache, empty) != 0) return kFail;
  if (empty) return 0;

  // 1. The referenced intersection H-vertices and the candidates.
  KyrListPtrKyrHVertex referenced, candidates;
  for (KyrHVertex* hvertex : cache.ratios) {
    // The ratio list was filled only with H-vertices that passed GetAsRatioHVertex, so the result
    // needs no null test here.
    KyrHVertex* reference = hvertex->GetAsRatioHVertex()->GetReferenceHVertex();
    if (reference != nullptr && reference->GetAsIntersectionHVertex() != nullptr)
      referenced.Append(reference);
  }
  Clean(referenced);
  for (KyrHVertex* hvertex : cache.intersections)
    if (referenced.Locate(hvertex) == 0) candidates.Append(hvertex);
  Clean(candidates);

  // 2 to 5. The redundant ones and what replaces them.
  KyrListPtrKyrHVertex removed, replacement;
  // Referenced H-vertices are compared with the candidates first, so an unreferenced one gives way
  // and no ratio H-vertex has to change its reference for it.
  for (KyrHVertex* r : referenced) {
    if (r == nullptr) return Failed(__LINE__);
    for (int i = 1; i <= candidates.Size(); ++i) {
      KyrHVertex* c = candidates[i];
      if (c == nullptr || !Equivalent(r, c)) continue;
      removed.Append(c);
      replacement.Append(r);
      // Clearing the slot keeps the indices valid during the loop and stops the same candidate
      // from being matched again by a later referenced H-vertex.
      candidates[i] = nullptr;
    }
  }
  candidates.RemoveNulls();
  for (int i = 1; i <= candidates.Size(); ++i) {
    KyrHVertex* c = candidates[i];
    if (c == nullptr) continue;
    // The earliest candidate stays: if the first, second and third are equivalent, `removed` gets
    // the second and third, and `replacement` gets the first twice.
    for (int j = i + 1; j <= candidates.Size(); ++j) {
      KyrHVertex* d = candidates[j];
      if (d == nullptr || !Equivalent(c, d)) continue;
      removed.Append(d);
      replacement.Append(c);
      candidates[j] = nullptr;
    }
  }
  candidates.RemoveNulls();
  std::vector<std::unique_ptr<KyrListPtrKyrHVertex>> groups;
  KyrListPtrKyrHVertex heads;
  for (int i = 1; i <= referenced.Size(); ++i) {
    KyrHVertex* a = referenced[i];
    if (a == nullptr) continue;
    KyrListPtrKyrHVertex* group = nullptr;
    // Slots are not cleared here, so groups can overlap. For equivalent a, b and c the first group
    // is a, b, c with head a, and the second is b, c with head b; `removed` then receives b, c, c.
    for (int j = i + 1; j <= referenced.Size(); ++j) {
      KyrHVertex* b = referenced[j];
      if (b == nullptr) return Failed(__LINE__);
      if (!Equivalent(a, b)) continue;
      if (group == nullptr) {
        groups.push_back(std::make_unique<KyrListPtrKyrHVertex>());
        group = groups.back().get();
        group->Append(a);
        heads.Append(a);
      }
      group->Append(b);
      removed.Append(b);
      replacement.Append(a);
    }
  }

  // 6. The ends of the removed H-vertices go to their replacements.
  if (level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody) {
    // Relies on `removed` and `replacement` still matching index by index, so it has to run before
    // the duplicates are taken out of `removed`.
    for (int k = 1; k <= removed.Size() && k <= replacement.Size(); ++k) {
      KyrHVertex* x = removed[k];
      KyrHVertex* y = replacement[k];
      if (x == nullptr || y == nullptr) continue;
      KyrListPtrListPOfKyrEdge edges;
      KyrListPtrKyrVertex vertices;
      GetEndCellListFromHVertex(x, edges, vertices);
      if (edges.Size() == vertices.Size())
        for (int e = 1; e <= edges.Size(); ++e)
          if (edges[e] != nullptr) AddEndCellToHVertex(y, *edges[e], vertices[e]);
      // The edge lists were handed over as raw pointers and are freed here, after their last use.
      for (KyrListPtrKyrEdge* list : edges) delete list;
    }
    // Must follow the loop above, which still reads the end cells of the removed H-vertices.
    CleanEndCellListFromHVertex(removed);
  }
  referenced.RemoveNulls();
  removed.RemoveDuplicates();
  if (heads.Size() != static_cast<int>(groups.size())) return Failed(__LINE__);

  // 8. The members of a group give way to its head.
  for (int rank : cache.ranks) {
    if (rank > _HGeometryHVertexLists.Size()) return Failed(__LINE__);
    KyrListPtrKyrHVertex* list = _HGeometryHVertexLists[rank];
    if (list == nullptr) continue;
    for (int p = 1; p <= list->Size(); ++p) {
      KyrHVertex* x = (*list)[p];
      if (x == nullptr || x->GetAsIntersectionHVertex() == nullptr) continue;
      KyrHVertex* head = nullptr;
      // The first group that contains x decides. With the overlapping groups a, b, c and b, c,
      // both b and c go to a. The head belongs to its own group too, so it finds itself and is
      // kept.
      for (size_t g = 0; g < groups.size(); ++g) {
        if (groups[g] == nullptr || heads[static_cast<int>(g) + 1] == nullptr)
          return Failed(__LINE__);
        if (groups[g]->Locate(x) != 0) {
          head = heads[static_cast<int>(g) + 1];
          break;
        }
      }
      if (head == nullptr || head == x) continue;
      // Only ratio H-vertices in the same piece's list are redirected. They keep their H-edge and
      // ratio and change the reference, which must happen before x leaves the live body.
      for (int q = 1; q <= list->Size(); ++q) {
        KyrRatioHVertex* ratio = q != p && (*list)[q] ? (*list)[q]->GetAsRatioHVertex() : nullptr;
        if (ratio == nullptr || ratio->GetReferenceHVertex() != x) continue;
        KyrHEdge* hedge = ratio->GetHEdge();
        if (hedge == nullptr) return Failed(__LINE__);
        ratio->SetParameters(hedge, ratio->GetRatio(), 1, head);
      }
      // x is taken out of the cache right here, so it must not reach the final loop, where
      // RemoveFromCache would no longer find its rank and would fail. Its list slot is set to null
      // instead of being removed, which keeps p and the positions in the value lists valid.
      removed.RemoveValue(x);
      (*list)[p] = nullptr;
      cache.rankOf.erase(x);
      cache.live->Remove(static_cast<KyrHGeometry*>(x));
    }
  }
  // 9. The other redundant ones leave the cache.
  for (KyrHVertex* hvertex : removed)
    if (RemoveFromCache(cache, hvertex) != 0) return kFail;
  return 0;
}

// Compares each remaining ratio H-vertex with the later ones and removes those that match.
// Equivalence alone is not enough, as the ratios must agree as well.
long KyrFilletManifoldCreatorBase::RemoveRedundantCachedRatioHVertices(KyrBoneFillet* bone) {
  KyrSoftwareConfiguration* configuration = HaveCellManifoldManager() ? GetConfig() : nullptr;
  if (configuration == nullptr) KyrOrxnull(__FILE__, __LINE__);
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  BoneCache cache;
  bool empty = false;
  if (GatherBoneCache(bone, cache, empty) != 0) return kFail;
  if (empty) return 0;
  const KyrTolerance& tolerance =
      cache.factory ? cache.factory->GetTolerance() : KyrGetDefaultTolerance();
  const double t = tolerance.GetResolution();
  const double e = KyrGetDefaultTolerance().GetEpsgForRelativeTest();
  KyrListPtrKyrHVertex ratios = cache.ratios, removed;
  for (int i = 1; i <= ratios.Size(); ++i) {
    KyrHVertex* a = ratios[i];
    if (a == nullptr) continue;
    for (int j = i + 1; j <= ratios.Size(); ++j) {
      KyrHVertex* b = ratios[j];
      if (b == nullptr || !Equivalent(a, b)) continue;
      bool match = false;
      if (level < KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody) {
        match = a->IsSame(b, t);
      } else {
        const double ra = a->GetAsRatioHVertex()->GetRatio();
        const double rb = b->GetAsRatioHVertex()->GetRatio();
        // The allowance grows with the larger ratio and has t as its fixed part: for 0.25 and 0.75
        // it is 0.75 * e + t. Near ratio 0 the relative part vanishes and t alone decides.
        match = std::fabs(ra - rb) <= std::max(std::fabs(ra), std::fabs(rb)) * e + t;
      }
      if (!match) continue;
      removed.Append(b);
      // A removed H-vertex no longer serves as a base for comparison, so one that is close to b
      // but not to a stays.
      ratios[j] = nullptr;
    }
  }
  removed.RemoveDuplicates();
  for (KyrHVertex* hvertex : removed)
    if (RemoveFromCache(cache, hvertex) != 0) return kFail;
  return 0;
}

// Measures straight distances between positions and gathers the hits before removing any of them.
// A `distance` of zero or less removes nothing.
long KyrFilletManifoldCreatorBase::RemoveCachedRatioHVerticesCloseToIntersectionHVertices(
    KyrBoneFillet* bone, double distance) {
  BoneCache cache;
  bool empty = false;
  if (GatherBoneCache(bone, cache, empty) != 0) return kFail;
  if (empty) return 0;
  KyrListPtrKyrHVertex removed;
  for (KyrHVertex* ratio : cache.ratios) {
    if (ratio == nullptr || ratio->GetAsRatioHVertex() == nullptr) return Failed(__LINE__);
    KyrMathPoint at(0.0, 0.0, 0.0);
    ratio->GetPosition(at);
    for (KyrHVertex* intersection : cache.intersections) {
      if (intersection == nullptr || intersection->GetAsIntersectionHVertex() == nullptr)
        return Failed(__LINE__);
      KyrMathPoint other(0.0, 0.0, 0.0);
      intersection->GetPosition(other);
      const double dx = at.GetX() - other.GetX(), dy = at.GetY() - other.GetY(),
                   dz = at.GetZ() - other.GetZ();
      // The limit itself is excluded: offsets 3, 4 and 0 give 5, which is removed for a distance
      // of 6 but kept for a distance of 5.
      if (std::sqrt(dx * dx + dy * dy + dz * dz) < distance) {
        removed.Append(ratio);
        // One near intersection H-vertex is enough; going on would list the same ratio H-vertex
        // again.
        break;
      }
    }
  }
  removed.RemoveDuplicates();
  for (KyrHVertex* hvertex : removed)
    if (RemoveFromCache(cache, hvertex) != 0) return kFail;
  return 0;
}
