// The order of the faces of a fillet bone from one end to the other, with the cells where the
// chain enters and leaves each face.

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrFace.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMTessformUtilities.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrPersistentUtilities.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrVertex.h"

namespace {

// Puts the faces of a fillet bone into travel order and records, for each face, the edges or
// vertex by which the chain enters and leaves it. OrderBoneCells collects the faces along each
// support, picks one side as reference, finds its face at the start end and walks from neighbour
// to neighbour. A second pass then orients each face, feeding the exit of one face in as the entry
// of the next, so it depends on the walk being finished. The helpers compare edges, faces and
// vertices by pointer, and several choices depend on the configured level.
constexpr long kFailure = static_cast<long>(0x80004005);

// Locate gives a 1-based position and 0 for an absent cell. Null edges are skipped, and an empty
// list on either side gives false.
bool ShareEdge(const KyrListPtrKyrEdge& first, const KyrListPtrKyrEdge& second) {
  for (KyrEdge* edge : first)
    if (edge && second.Locate(edge) != 0) return true;
  return false;
}

KyrListPtrKyrEdge OuterLoop(KyrFace* face) {
  KyrListPtrKyrEdge edges;
  KyrGMTessformUtilities::GetEdgeFromOuterLoop(face, edges);
  return edges;
}

KyrListPtrKyrVertex VerticesOf(const KyrListPtrKyrEdge& edges) {
  KyrListPtrKyrVertex vertices;
  KyrGMTessformUtilities::GetVerticesFromEdges(edges, vertices);
  return vertices;
}

KyrListPtrKyrFace Connected(KyrFace* face, KyrBody& body) {
  KyrListPtrKyrFace single, around;
  single.Append(face);
  KyrGMTessformUtilities::GetConnectedFaces(single, body, around);
  return around;
}

// Deletes the inner lists as well as emptying the outer one, so each entry must be null or a list
// made with new that nobody else has deleted.
void DestroyLists(KyrListPtrListPOfKyrEdge& lists) {
  for (KyrListPtrKyrEdge* list : lists) delete list;
  lists.RemoveAll();
}

// Whether the faces of the side make more than one group once the groups that touch at a
// vertex are merged; the bone faces at those vertices join the side.
bool IsSideBroken(KyrSoftwareConfiguration* configuration, KyrBody& body,
                  const KyrListPtrKyrFace& faces, KyrListPtrKyrFace& side) {
  // The groups are copied by value so that the lists handed back in found can be deleted at once.
  std::vector<KyrListPtrKyrFace> groups;
  KyrListPtrListPOfKyrFace found;
  KyrGMTessformUtilities::GetGroupsOfConnexFaces(side, body, found);
  for (KyrListPtrKyrFace* group : found) {
    if (group != nullptr) groups.push_back(*group);
    delete group;
  }
  // The bridging faces are gathered apart and joined to the side only after the merging, so the
  // membership tests on side see its initial faces throughout.
  KyrListPtrKyrFace bridging;
  for (std::size_t a = 0; a < groups.size(); ++a) {
    // The index b moves on only when the two groups stay apart. After a merge the erase slides the
    // next group into position b: with A, B, C, once B joins A, C sits at index 1 and is compared
    // with A and B together.
    for (std::size_t b = a + 1; b < groups.size();) {
      KyrListPtrKyrVertex verticesA, verticesB, shared;
      KyrGMTessformUtilities::GetVerticesFromFaces(groups[a], verticesA);
      KyrGMTessformUtilities::GetVerticesFromFaces(groups[b], verticesB);
      for (KyrVertex* vertex : verticesB)
        if (vertex && verticesA.Locate(vertex) != 0 && shared.Locate(vertex) == 0)
          shared.Append(vertex);
      if (shared.Size() == 0) {
        ++b;
        continue;
      }
      groups[a].Append(groups[b]);
      groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(b));
      for (KyrVertex* vertex : shared) {
        KyrListPtrKyrFace around;
        KyrGMTessformUtilities::GetAdjacentFaces(configuration, vertex, &body, around);
        for (KyrFace* face : around)
          if (face && faces.Locate(face) != 0 && side.Locate(face) == 0 &&
              bridging.Locate(face) == 0)
            bridging.Append(face);
      }
    }
  }
  // The side grows even when it turns out to be broken, and the caller sees the change: both the
  // size comparison and the chain walk in OrderBoneCells use the enlarged list. A side with no
  // groups counts as unbroken.
  side.Append(bridging);
  return groups.size() > 1;
}

}  // namespace

long KyrGMLiveFilletUtilities::OrderBoneCells(
    KyrBody* body, const KyrListPtrKyrFace& faces, const KyrListPtrKyrFace& supports0,
    const KyrListPtrKyrFace& supports1, const KyrListPtrKyrEdge& startEdges, KyrVertex* startVertex,
    const KyrListPtrKyrEdge& farEdges, KyrVertex* farVertex, KyrListPtrKyrFace& ordered,
    KyrListPtrListPOfKyrEdge& startEdgesPerFace, KyrListPtrListPOfKyrEdge& finishEdgesPerFace,
    KyrListPtrKyrVertex& startVertices, KyrListPtrKyrVertex& finishVertices, int& count) {
  // The outputs are reset before any check, which also deletes the edge lists left in them by an
  // earlier call.
  ordered.RemoveAll();
  DestroyLists(startEdgesPerFace);
  DestroyLists(finishEdgesPerFace);
  startVertices.RemoveAll();
  finishVertices.RemoveAll();
  count = 0;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // Without a configuration the level is 0, and the later tests compare that value with their
  // thresholds.
  const int level = configuration ? configuration->GetOrxLevel("AdvancedFilletRecognizerFix") : 0;
  const bool sheetLevel = level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_SheetBody;
  if (body == nullptr) return kFailure;
  if (IsBonePatchwork(faces)) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }

  // The faces along each support.
  KyrListPtrKyrEdge contact[2];
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports0, contact[0]);
  KyrGMTessformUtilities::GetCommonBoundingEdges(faces, supports1, contact[1]);
  KyrListPtrKyrFace sides[2];
  // A face whose outer loop touches both supports goes into both sides. One that touches neither
  // is left out here and can only come in later as a bridging face.
  for (KyrFace* face : faces) {
    if (face == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    const KyrListPtrKyrEdge loop = OuterLoop(face);
    for (int k = 0; k < 2; ++k)
      if (ShareEdge(loop, contact[k])) sides[k].Append(face);
  }
  if (sides[0].Size() == 0 && sides[1].Size() == 0) return kFailure;

  // The side whose faces make one unbroken chain.
  bool broken[2] = {false, false};
  // Below the sheet level the contact edges decide, and must form a wire whose extremities can be
  // found. From that level on the faces decide, and groups that meet only at a vertex still count
  // as connected.
  for (int k = 0; k < 2; ++k) {
    if (!sheetLevel) {
      KyrListPtrKyrCell cells;
      for (KyrEdge* edge : contact[k]) cells.Append(edge);
      KyrVertex *start = nullptr, *end = nullptr;
      broken[k] = !KyrPersistentUtilities::FindPseudoWireExtremities(cells, start, end);
    } else {
      broken[k] = IsSideBroken(configuration, *body, faces, sides[k]);
    }
  }
  if (broken[0] && broken[1]) {
    if (level < KyrOrxVersionLevel_AdvancedFilletRecognizerFix) KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  // An unbroken side wins over a broken one. When both are unbroken the longer one wins and a tie
  // goes to side 1: sizes 3 and 5 give 2, sizes 4 and 4 give 1.
  int reference = 1;
  if (broken[0])
    reference = 2;
  else if (!broken[1] && sides[1].Size() > sides[0].Size())
    reference = 2;
  // The count returned is the number of the chosen side, 1 or 2, not a number of faces. It keeps
  // this value if a later step fails.
  count = reference;
  const KyrListPtrKyrFace& chainFaces = sides[reference - 1];

  // The face at the start end.
  KyrFace* first = nullptr;
  if (sheetLevel) {
    KyrFace* farFace = nullptr;
    GetEndFaces(body, faces, startEdges, startVertex, farEdges, farVertex, first, farFace, true);
  }
  // The search by cells runs when no end face was found above. Start edges take precedence, and
  // the start vertex is tested only when there are none.
  if (first == nullptr) {
    if (startEdges.Size() == 0 && startVertex == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    for (KyrFace* face : chainFaces) {
      if (face == nullptr) return kFailure;
      const KyrListPtrKyrEdge loop = OuterLoop(face);
      const bool touches = startEdges.Size() > 0 ? ShareEdge(loop, startEdges)
                                                 : VerticesOf(loop).Locate(startVertex) != 0;
      if (touches) {
        first = face;
        break;
      }
    }
  }
  if (first == nullptr) return kFailure;

  // The chain, face after face.
  ordered.Append(first);
  // Each round adds at most one face, so a chain of n faces needs n - 1 productive rounds. A dead
  // end or a fork adds nothing, the rounds run out, and the size check after the loop rejects the
  // chain.
  for (int round = 1; round <= chainFaces.Size() && ordered.Size() < chainFaces.Size(); ++round) {
    KyrFace* last = ordered[ordered.Size()];
    KyrListPtrKyrFace next;
    for (KyrFace* face : Connected(last, *body))
      if (chainFaces.Locate(face) != 0 && ordered.Locate(face) == 0) next.Append(face);
    // In a closed ring F1 to F4 with the start edges between F4 and F1, the first face has two
    // candidates, F2 and F4. F4 is dropped because it meets F1 in a start edge. Later faces need
    // no such test, since their predecessor is already ordered.
    if (level >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone && ordered.Size() == 1 &&
        next.Size() >= 2 && startEdges.Size() > 0) {
      // The chain does not run back across the seam it starts from.
      KyrListPtrKyrFace kept;
      for (KyrFace* face : next) {
        KyrListPtrKyrFace pair;
        pair.Append(last);
        pair.Append(face);
        KyrListPtrKyrEdge common;
        KyrGMTessformUtilities::GetCommonEdgesFromFaces(pair, common);
        if (!ShareEdge(common, startEdges)) kept.Append(face);
      }
      next = kept;
    }
    if (next.Size() != 1) continue;
    if (next[1] == nullptr || ordered.Locate(next[1]) != 0) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    ordered.Append(next[1]);
  }
  if (ordered.Size() != chainFaces.Size()) return kFailure;
  // Equal sizes are not enough, because the first face may come from GetEndFaces and lie outside
  // the chain: X, A, B has the size of A, B, C but lacks C.
  for (KyrFace* face : chainFaces)
    if (ordered.Locate(face) == 0) return kFailure;

  // The cells where the chain enters and leaves each face.
  auto fail = [&]() {
    DestroyLists(startEdgesPerFace);
    DestroyLists(finishEdgesPerFace);
    return kFailure;
  };
  KyrListPtrKyrEdge previousEdges = startEdges;
  KyrVertex* previousVertex = startVertex;
  for (KyrFace* face : ordered) {
    KyrListPtrKyrFace single, local0, local1;
    single.Append(face);
    // Only the support faces connected to this one are passed on, so that its end cells are worked
    // out against its own neighbours.
    for (KyrFace* around : Connected(face, *body)) {
      if (supports0.Locate(around) != 0) local0.Append(around);
      if (supports1.Locate(around) != 0) local1.Append(around);
    }
    KyrListPtrKyrEdge e0, e1;
    KyrVertex *w0 = nullptr, *w1 = nullptr;
    if (GetEndCells(body, single, local0, local1, e0, e1, w0, w1, true) != 0) return kFailure;
    // 0 means the chain enters at e0 or w0, 1 that it enters at e1 or w1, and -1 that the
    // direction is undecided, which ends in failure.
    int orientation = -1;
    if (previousEdges.Size() == 0) {
      if (previousVertex == nullptr) {
        KyrOrxnull(__FILE__, __LINE__);
        return fail();
      }
      if (!sheetLevel) {
        if (w0 == previousVertex && w1 != previousVertex) orientation = 0;
        if (w1 == previousVertex && w0 != previousVertex) orientation = 1;
      } else if (w0 == previousVertex) {
        if (w1 != previousVertex) orientation = 0;
      } else if (w1 == previousVertex) {
        orientation = 1;
      } else {
        // When neither end vertex is the previous one, the vertex may still lie on the end edges.
        // It decides only if it is found at exactly one end.
        const bool in0 = VerticesOf(e0).Locate(previousVertex) != 0;
        const bool in1 = VerticesOf(e1).Locate(previousVertex) != 0;
        if (in0 != in1) orientation = in0 ? 0 : 1;
      }
    } else {
      const bool share0 = ShareEdge(e0, previousEdges), share1 = ShareEdge(e1, previousEdges);
      // If both ends share an edge with the previous exit, nothing tells entry from exit.
      if (share0 && share1) return fail();
      if (share0) {
        orientation = 0;
      } else if (share1) {
        orientation = 1;
      } else if (sheetLevel) {
        // The previous face may leave through an edge while this one narrows to a vertex. The end
        // whose vertex lies on that edge is then the entry.
        const KyrListPtrKyrVertex previous = VerticesOf(previousEdges);
        const bool in0 = w0 != nullptr && previous.Locate(w0) != 0;
        const bool in1 = w1 != nullptr && previous.Locate(w1) != 0;
        if (in0 != in1) orientation = in0 ? 0 : 1;
      }
    }
    if (orientation < 0) return fail();
    const KyrListPtrKyrEdge& enter = orientation == 0 ? e0 : e1;
    const KyrListPtrKyrEdge& leave = orientation == 0 ? e1 : e0;
    KyrVertex* enterVertex = orientation == 0 ? w0 : w1;
    KyrVertex* leaveVertex = orientation == 0 ? w1 : w0;
    // The heap copies outlive e0 and e1 and belong to the caller on success.
    startEdgesPerFace.Append(new KyrListPtrKyrEdge(enter));
    finishEdgesPerFace.Append(new KyrListPtrKyrEdge(leave));
    // A vertex is stored only where the edge list is empty, with null as the placeholder, so index
    // i means the same face in all the lists. ComputeFilletLengthsAndParams reads the vertex under
    // that same condition.
    startVertices.Append(enter.Size() > 0 ? nullptr : enterVertex);
    finishVertices.Append(leave.Size() > 0 ? nullptr : leaveVertex);
    // The exit becomes the entry sought on the next face: if F1 leaves by edge E, F2 must be
    // turned so that E is on its entering end.
    previousEdges = leave;
    previousVertex = leave.Size() > 0 ? nullptr : leaveVertex;
  }
  return 0;
}
