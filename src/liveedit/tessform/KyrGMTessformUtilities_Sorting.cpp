// Faces chained by adjacency and grouped into chains.
//
// Two faces are adjacent when they share an edge, smoothly joined when every common edge is
// smooth between them (the face form of AnalyseConnexity).

#include <cstdint>

#include "KyrBaseUnknown.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrOrxObject.h"
#include "KyrPoint.h"
#include "KyrTolerance.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"

namespace {

// Orders faces into strips in which each face shares an edge with the next, then cuts those strips
// into groups. SortFaces builds one strip by calling Grow twice from the first face, once for each
// direction, and every adjacency question passes through Adjacent. SortAndGroupFaces calls
// SortFaces repeatedly on the faces not yet placed, then walks each chain and cuts it where a face
// has several sharp neighbours. GetSortedGroupsOfConnexFaces first splits the input into connected
// sets and hands over each one. The lists are indexed from 1.
constexpr long kFail = 0x80004005L;

// Whether `first` and `second` share an edge (`smooth`: every common edge is smooth); false
// with a failure for null or identical faces.
bool Adjacent(KyrFace* first, KyrFace* second, KyrSoftwareConfiguration* configuration,
              bool& smooth, bool& failed) {
  smooth = false;
  // The same face on both sides is a failure, not a plain "not adjacent", so a caller comparing
  // list entries must tell the two results apart through `failed`.
  failed = first == nullptr || second == nullptr || first == second;
  if (failed) return false;
  KyrListPtrKyrEdge common;
  int32_t connected = 0;
  if (KyrFailed(KyrGMTessformUtilities::AnalyseConnexity(first, second, common, connected, smooth,
                                                         configuration))) {
    failed = true;
    return false;
  }
  if (connected == 0) smooth = false;
  return connected != 0;
}

// One growth of `chain` from its reference face over `rest`; false on a failure.
bool Grow(KyrListPtrKyrFace& chain, KyrListPtrKyrFace& rest, KyrFace* firstReference,
          KyrSoftwareConfiguration* configuration) {
  // The reference need not belong to `chain`: the backward pass starts from a face already held by
  // the forward chain. On a failure both lists keep the moves made so far.
  KyrFace* reference = firstReference;
  for (;;) {
    KyrFace* fallback = nullptr;
    KyrFace* joined = nullptr;
    for (KyrFace* face : rest) {
      bool smooth = false, failed = false;
      const bool adjacent = Adjacent(reference, face, configuration, smooth, failed);
      if (failed) return false;
      // The first smooth neighbour wins and ends the scan. Without one, the scan runs to the end
      // and the last sharp neighbour found is taken, because `fallback` is overwritten each time.
      if (adjacent && smooth) {
        joined = face;
        break;
      }
      if (adjacent) fallback = face;
    }
    KyrFace* next = joined != nullptr ? joined : fallback;
    if (next == nullptr) return true;
    chain.Append(next);
    rest.RemoveValue(next);
    reference = chain[chain.Size()];
  }
}

}  // namespace

// Reorders `faces` in place and drops those the chain does not reach. `closed` is left as the
// caller set it for a single face or for two faces that are not adjacent, so it needs a value
// beforehand. After a failure in Grow, `faces` holds only the faces not yet chained.
long KyrGMTessformUtilities::SortFaces(KyrListPtrKyrFace& faces, int& closed,
                                       KyrSoftwareConfiguration* configuration, KyrFace* start) {
  if (faces.Size() == 0) return kFail;
  if (faces.Size() == 1) return 0;
  bool smooth = false, failed = false;
  if (faces.Size() == 2) {
    const bool adjacent = Adjacent(faces[1], faces[2], configuration, smooth, failed);
    if (failed) return kFail;
    if (adjacent) {
      closed = 0;
      if (start != nullptr && faces[2] == start) {
        KyrFace* first = faces[1];
        faces[1] = faces[2];
        faces[2] = first;
      }
    } else {
      // Only the first face stays; the caller finds the dropped one by comparing the result with
      // its own list.
      faces.RemovePosition(2);
    }
    return 0;
  }
  KyrListPtrKyrFace forward, backward;
  forward.Append(faces[1]);
  faces.RemovePosition(1);
  // For a strip P-Q-R-S with sharp joins given as Q, R, S, P, the forward pass takes P, the last
  // neighbour of Q, and stops with Q, P. The backward pass restarts at Q and collects R, S.
  if (!Grow(forward, faces, forward[1], configuration)) return kFail;
  if (faces.Size() > 0) {
    if (!Grow(backward, faces, forward[1], configuration)) return kFail;
  }
  faces.RemoveAll();
  // Backward faces were collected moving away from the seed, so they are written in reverse before
  // the forward ones: R, S and Q, P become S, R, Q, P.
  for (int k = backward.Size(); k >= 1; --k) faces.Append(backward[k]);
  faces.Append(forward);
  KyrFace* first = faces[1];
  KyrFace* last = faces[faces.Size()];
  const bool ends = Adjacent(first, last, configuration, smooth, failed);
  if (failed) return kFail;
  closed = ends ? 1 : 0;
  if (start != nullptr) {
    // An open chain can only be turned round, so `start` has an effect only when it is the last
    // face; a start in the middle leaves the order alone.
    if (closed != 1 && last == start) {
      KyrListPtrKyrFace reversed;
      for (int k = faces.Size(); k >= 1; --k) reversed.Append(faces[k]);
      faces = reversed;
    } else if (closed == 1 && faces.Locate(start) > 1) {
      // A closed chain is rotated, keeping its cyclic order: A, B, C, D with start C becomes C, D,
      // A, B. The Locate test guarantees that this loop meets `start` and ends.
      while (faces[1] != start) {
        KyrFace* moved = faces[1];
        faces.RemovePosition(1);
        faces.Append(moved);
      }
    }
  }
  return 0;
}

namespace {

// The number of edges of `face`.
int EdgeCount(KyrFace* face) {
  KyrListPtrKyrCell edges;
  KyrTopTools::GetAllEdges(face, edges);
  return edges.Size();
}

// Whether two edges touch: a shared extremity, or extremity points closer than the resolution
// of the first edge's factory; false with a failure for a missing extremity or point.
bool Touch(KyrEdge* first, KyrEdge* second, bool& failed) {
  failed = false;
  KyrVertex* a[2] = {nullptr, nullptr};
  KyrVertex* b[2] = {nullptr, nullptr};
  first->GetVertices(&a[0], &a[1]);
  second->GetVertices(&b[0], &b[1]);
  if (!a[0] || !a[1] || !b[0] || !b[1]) {
    failed = true;
    return false;
  }
  // All four pairs are compared by identity first, so points are fetched and measured only when no
  // vertex is shared.
  for (KyrVertex* x : a)
    for (KyrVertex* y : b)
      if (x == y) return true;
  KyrGeoFactory* factory = first->GetImpl() ? first->GetImpl()->GetFactory() : nullptr;
  const double resolution =
      (factory ? factory->GetTolerance() : KyrTolerance::Default()).GetResolution();
  for (KyrVertex* x : a)
    for (KyrVertex* y : b) {
      KyrPoint* px = x->GetPoint();
      KyrPoint* py = y->GetPoint();
      if (px == nullptr || py == nullptr) {
        failed = true;
        return false;
      }
      if (px->GetMathPoint().DistanceTo(py->GetMathPoint()) < resolution) return true;
    }
  return false;
}

}  // namespace

// The lists added to `groups` are allocated here and belong to the caller. `faces` is a copy, so
// the caller's list keeps its order. A failure while cutting leaves the groups already added in
// place.
long KyrGMTessformUtilities::SortAndGroupFaces(KyrListPtrKyrFace faces,
                                               KyrListPtrListPOfKyrFace& groups,
                                               KyrSoftwareConfiguration* configuration) {
  if (faces.Size() == 0) return kFail;
  // One or two faces form a single group without any adjacency test; null entries are dropped.
  if (faces.Size() < 3) {
    auto* group = new KyrListPtrKyrFace;
    for (KyrFace* face : faces)
      if (face != nullptr) group->Append(face);
    if (group->Size() == 0) {
      delete group;
      return kFail;
    }
    groups.Append(group);
    return 0;
  }
  // Chains.
  KyrListPtrListPOfKyrFace chains;
  auto freeChains = [&]() {
    for (KyrListPtrKyrFace* chain : chains) delete chain;
  };
  KyrListPtrKyrFace remaining(faces);
  int held = 0, runs = 0;
  // Each pass chains what earlier passes left over. With 7 faces, a chain of 5 that leaves two
  // unconnected faces is followed by two chains of one, and `held` reaches 7. The cap bounds the
  // number of passes.
  while (runs < 1000) {
    auto* chain = new KyrListPtrKyrFace(remaining);
    int closed = 0;
    ++runs;
    const long status = SortFaces(*chain, closed, configuration);
    if (KyrFailed(status)) {
      delete chain;
      freeChains();
      return status;
    }
    chains.Append(chain);
    held += chain->Size();
    KyrListPtrKyrFace rest;
    for (KyrFace* face : remaining)
      if (face != nullptr && !chain->Locate(face)) rest.Append(face);
    remaining = rest;
    if (remaining.Size() == 0 || held >= faces.Size() || chain->Size() == 0) break;
  }
  // Groups: a chain is cut at a face where the strip branches.
  for (KyrListPtrKyrFace* chain : chains) {
    KyrListPtrKyrFace work(*chain);
    for (int k = 1; k <= work.Size();) {
      KyrFace* f = work[k];
      KyrListPtrKyrEdge recordedEdges;
      KyrListPtrKyrFace recordedFaces;
      for (KyrFace* g : work) {
        if (g == f) continue;
        // Only pairs in which both faces have at least five edges count, so a four-edged face
        // never causes a cut.
        if (EdgeCount(f) < 5 || EdgeCount(g) < 5) continue;
        KyrListPtrKyrEdge common;
        int32_t connected = 0;
        bool smooth = false;
        if (KyrFailed(AnalyseConnexity(f, g, common, connected, smooth, configuration))) {
          freeChains();
          return kFail;
        }
        if (connected != 0 && !smooth && common.Size() > 0) {
          recordedEdges.Append(common[1]);
          recordedFaces.Append(g);
        }
      }
      bool cut = recordedEdges.Size() >= 3;
      // Exactly two sharp neighbours are left at this point. They cause a cut only if their
      // recorded edges touch and the two neighbours are themselves adjacent, whereas three or more
      // cut at once.
      if (!cut && recordedEdges.Size() >= 2) {
        bool touch = false;
        for (int i = 1; i <= recordedEdges.Size() && !touch; ++i)
          for (int j = i + 1; j <= recordedEdges.Size() && !touch; ++j) {
            bool failed = false;
            touch = Touch(recordedEdges[i], recordedEdges[j], failed);
            if (failed) {
              freeChains();
              return kFail;
            }
          }
        if (touch)
          for (int i = 1; i <= recordedFaces.Size() && !cut; ++i)
            for (int j = i + 1; j <= recordedFaces.Size() && !cut; ++j) {
              bool smooth = false, failed = false;
              cut = Adjacent(recordedFaces[i], recordedFaces[j], configuration, smooth, failed);
              if (failed) {
                freeChains();
                return kFail;
              }
            }
      }
      if (cut) {
        auto* group = new KyrListPtrKyrFace;
        for (int i = 1; i <= k; ++i) group->Append(work[i]);
        groups.Append(group);
        // Faces 1 to k leave `work` before k restarts at 1, so the remainder is judged afresh and
        // neighbours in the removed part no longer count. A cut at k = 3 in a chain of 6 leaves 3
        // faces to examine.
        for (int i = 1; i <= k; ++i) work.RemovePosition(1);
        k = 1;
        continue;
      }
      ++k;
    }
    if (work.Size() > 0) groups.Append(new KyrListPtrKyrFace(work));
  }
  freeChains();
  return 0;
}

void KyrGMTessformUtilities::GetSortedGroupsOfConnexFaces(const KyrListPtrKyrFace& faces,
                                                          KyrBody& body,
                                                          KyrListPtrListPOfKyrFace& groups,
                                                          KyrSoftwareConfiguration* configuration) {
  KyrListPtrListPOfKyrFace connected;
  GetGroupsOfConnexFaces(faces, body, connected);
  for (KyrListPtrKyrFace* group : connected) {
    // SortAndGroupFaces copies its input and fills `groups` with new lists, so the connected group
    // can be deleted straight afterwards.
    if (group != nullptr) SortAndGroupFaces(*group, groups, configuration);
    delete group;
  }
}
