// Cell tracker: the equivalence search as it answered at configuration levels below the
// tracker enhancement level, kept so that models made then replay with the same answers. Its
// recursive queries go to the current search.
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournal.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
constexpr int kFailure = static_cast<int>(0x80004005u);

// The -1 of a null or unimplemented cell is what lets the range test of the search turn such a
// cell away.
short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

}  // namespace

int KyrOrxCellTrackerImp::OldGetEquivalentCells(KyrCell* cell, KyrBody* fromBody,
                                                KyrBody* toBody, KyrOrxJournal* journal,
                                                KyrOrxJournalOrientation orientation,
                                                Cells& result, KyrRawCollint* infoFlags,
                                                KyrRawCollKyrLONG32* infoNumbers) {
  // 1 to 3.
  if (!cell || !fromBody || !toBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const short dimension = DimensionOf(cell);
  // Leaves with code 0 before the result is emptied, so for such a cell the caller's list stays as
  // it was.
  if (dimension < 0 || dimension > 2) return 0;
  result.RemoveAll();
  // A call that finds the counter at 2 raises it to 3 and leaves with code 0 and an empty result,
  // which bounds the recursion.
  if (++equivalenceDepth_ > 2) return 0;
  if (fromBody == toBody) {
    result.Append(cell);
    return 0;
  }
  if (!journal) return kFailure;
  const bool forward = orientation == KyrOrxJournalForward;
  // The side searched depends on the direction: the input cells of the journals for forward, the
  // output cells for backward.
  const bool referenced = IsCellReferencedInJournal(cell, orientation) != 0;
  const bool persists = IsCellBelongToBody(cell, toBody) != 0;
  auto dimensionFilter = [&]() {
    if (!multiDimensionTrack_)
      KeepOnlySameDimension(cell, result, referenced ? 1 : 0, infoFlags, infoNumbers);
  };
  // Replaces the list only if geometry finds a match, so a failed comparison never loses
  // candidates. With `guarded`, a cell that persists going forward is not narrowed at all.
  auto match = [&](Cells& list, bool guarded) {
    if (!allowTrackByUsingGeometry_ || (guarded && forward && persists)) return;
    Cells matches;
    MatchingByUsingGeometry(cell, list, matches);
    if (matches.Size() > 0) list = matches;
  };
  auto appendSelfIfPersisting = [&]() {
    if (forward && persists && !result.Locate(cell)) result.Append(cell);
  };
  auto adjacency = [&]() { return ComputeAdjacency(cell, fromBody); };
  // 4. Persisting cells.
  if (persists && !forward) {
    // A cell present in both bodies is its own origin, and the journal is not asked.
    result.Append(cell);
    return 0;
  }
  if (persists && forward && !referenced) {
    // A persisting face that the journal does not name is its own image. An edge or vertex may
    // still have been affected through its neighbours, so these are looked at first.
    if (dimension == 2) {
      result.Append(cell);
      return 0;
    }
    const int code = adjacency();
    if (code < 0) return code;
    bool goesOn = false;
    if (AllReferencedInJournal(adjacentCells_)) {
      switch (GetDimBody(fromBody)) {
        case 3: goesOn = true; break;
        // In a body of dimension 2 a vertex goes on, but an edge only with two adjacent faces: a
        // border edge with one face is kept as its own image even if that face is named in the
        // journal.
        case 2: goesOn = dimension == 0 || adjacentCells_.Size() == 2; break;
        case 1: goesOn = dimension == 0 && adjacentEdges_.Size() == 2; break;
        default: goesOn = false; break;
      }
    }
    if (!goesOn) {
      result.Append(cell);
      return 0;
    }
  }
  // 5. The journal's answer, then the dimension filter.
  int code = 0;
  int journalGave = 0;
  if (referenced) {
    code = JournalQuery(cell, fromBody, toBody, journal, orientation, result, infoFlags,
                             infoNumbers);
    if (code < 0) return code;
    // Counted before the cell itself is added and the filter runs, so step 6 can tell an answer
    // that was filtered away from no answer at all.
    journalGave = result.Size();
  }
  appendSelfIfPersisting();
  dimensionFilter();
  // 6. Whether to look at the neighbourhood.
  if (dimension == 2) return code;
  // A complete journal has the last word. Going backward, even an answer reduced to nothing by the
  // filter ends the search here.
  if (journalMode_ == KyrOrxJournalMode_Complete) {
    if (forward && (persists || referenced)) return code;
    if (!forward && (result.Size() > 0 || journalGave > 0)) return code;
  }
  // An answer normally ends the search. The exception is a persisting cell which the journal does
  // not name and which is alone in the result: it was put there above, not found, so the
  // neighbours are still asked.
  if (result.Size() > 0 && !(forward && persists && result.Size() == 1 && !referenced))
    return code;
  // 7. Adjacency.
  code = adjacency();
  if (code < 0) return code;
  if (adjacentCells_.Size() == 0 && !allowTrackVertexByAdjEdges_) return code;
  // 8. Images of the adjacent faces.
  Cells adjacentImages, distinctImages;
  KyrRawCollint imageCounts, distinctCounts;
  bool someWithout = false, everyOne = true;
  int lastCode = 0;
  // A copy, because a later adjacency computation refills the member list while the number of
  // faces is still needed below.
  const Cells faces = adjacentCells_;
  for (KyrCell* face : faces) {
    Cells images;
    lastCode = JournalQuery(face, fromBody, toBody, journal, orientation, images, nullptr,
                                 nullptr);
    if (!multiDimensionTrack_) KeepOnlySameDimension(face, images, 0, nullptr, nullptr);
    int fresh = 0;
    if (!AppendImagesCountingFresh(images, adjacentImages, distinctImages, fresh))
      return kFailure;
    // The counts divide the flat image lists by source face. If the first face has two images and
    // the second one, imageCounts is 2, 1.
    imageCounts.Append(images.Size());
    distinctCounts.Append(fresh);
    if (images.Size() == 0) someWithout = true;
    if (images.Size() != 1) everyOne = false;
  }
  // 9, 10.
  if (forward && someWithout) return 0;
  if ((operatorType_ == 1 || operatorType_ == 2) && !forward) {
    // For operator types 1 and 2 going backward, this rule is the whole answer: if it finds
    // nothing, the code is still 0 and the later steps are not tried.
    Cells rule;
    if (ComputeCommonCellsOfEquivAdjacentFacesForFillet(cell, fromBody, toBody, journal,
                                                        KyrOrxJournalBackward, adjacentImages,
                                                        imageCounts, rule)) {
      if (rule.Size() > 1) match(rule, false);
      result.Append(rule);
    }
    return 0;
  }
  // 11.
  if (lastCode < 0) return lastCode;
  const KyrOrxKindOfCellList kind =
      distinctImages.Size() > 0 ? GetKindOfCellList(adjacentImages) : KyrOrxKindNone;
  if (distinctImages.Size() > 0 && kind != KyrOrxKindFaces && !allowTrackIfImageAdjFacesNotFaces_)
    return lastCode;
  // 12. One distinct image.
  if (distinctImages.Size() == 1 && !(dimension == 0 && faces.Size() == 1)) {
    // A vertex with a single adjacent face does not come here; it goes to step 16 and is followed
    // through its edges.
    if (!singleRespIfOneEquivFace_) return lastCode;
    KyrCell* only = adjacentImages[1];
    if (DimensionOf(only) == dimension) {
      result.Append(adjacentImages);
      return lastCode;
    }
    // The single image has another dimension than the cell, so the cell is looked for on it: among
    // its vertices for a vertex, among its bordered cells for an edge.
    Cells* candidates = nullptr;
    if (dimension == 0)
      GetListOfVerticesOfCell(only, candidates);
    else
      GetListOfBorderedCells(only, candidates);
    Cells list = candidates ? *candidates : Cells();
    Cells matches;
    // Geometry is asked only to choose between two or more. A lone candidate is not taken as a
    // match and falls to the cases below.
    if (allowTrackByUsingGeometry_ && list.Size() >= 2) MatchingByUsingGeometry(cell, list, matches);
    if (matches.Size() == 1) {
      result.Append(matches);
    } else if (dimension == 1) {
      // Several matches for an edge are all given; with none, the image itself answers if other
      // dimensions are allowed.
      if (matches.Size() > 1)
        result.Append(matches);
      else if (multiDimensionTrack_)
        result.Append(adjacentImages);
    } else {
      Cells gathered;
      const int last = ImagesOfAdjacentEdgesAside(fromBody, toBody, journal, orientation, gathered);
      if (last < 0) return last;
      // True for a vertex between exactly two edges when the target is three-dimensional; only
      // then is a common vertex of the edge images looked for.
      const bool solid = adjacentEdges_.Size() == 2 && GetDimBody(toBody) == 3;
      Cells common;
      switch (GetKindOfCellList(gathered)) {
        case KyrOrxKindEdges:
          if (solid) {
            GetCommonVertexOfEdges(gathered, common);
            result.Append(common.Size() > 0 ? common : adjacentImages);
          } else if (multiDimensionTrack_) {
            result.Append(adjacentImages);
          }
          break;
        case KyrOrxKindFacesEdges:
          GetCommonEdgeOfFacesAndEdges(gathered, common);
          if (common.Size() == 0) {
            result.Append(adjacentImages);
          } else if (solid) {
            Cells vertices;
            GetCommonVertexOfEdges(common, vertices);
            // Two stages: the edge shared by faces and edges, then the vertex shared by the edges
            // found. If the second stage is empty, the image of the faces answers.
            result.Append(vertices.Size() > 0 ? vertices : adjacentImages);
          } else if (multiDimensionTrack_) {
            result.Append(adjacentImages);
          }
          break;
        default:
          if (multiDimensionTrack_) result.Append(adjacentImages);
          break;
      }
    }
    return lastCode;
  }
  Cells candidates;
  if (dimension == 1) {
    if (kind == KyrOrxKindFaces) {
      // 13.
      const bool chamferOrFillet = operatorType_ == 1 || operatorType_ == 2;
      // Types 1 and 2 search the images with their repeats and the counts that go with them; other
      // types use the distinct images. Each list must be passed with its own counts.
      code = chamferOrFillet ? GetCommonEdgeOfFaces(adjacentImages, imageCounts, candidates)
                             : GetCommonEdgeOfFaces(distinctImages, distinctCounts, candidates);
      if (code < 0) return code;
      if (candidates.Size() == 0) {
        // No common edge: the edge may have shrunk to a vertex, which is accepted only with this
        // option.
        if (allowEdgeToVertex_) GetCommonVertexOfFaces(distinctImages, result);
        return code;
      }
      if (candidates.Size() == 1) {
        // A single candidate is checked against the images of the end vertices only when each
        // adjacent face has exactly one image.
        if (forward && everyOne &&
            EndImagesRejectCandidate(cell, fromBody, toBody, journal, candidates[1]))
          return code;
        result.Append(candidates);
        return code;
      }
      match(candidates, true);
      if (candidates.Size() == 1) {
        result.Append(candidates);
        return code;
      }
    } else {
      // 14.
      Cells common;
      int search = 0;
      switch (kind) {
        case KyrOrxKindEdges:
          if (distinctImages.Size() == 1) {
            result.Append(adjacentImages);
            return code;
          }
          search = GetCommonVertexOfEdges(distinctImages, common);
          break;
        case KyrOrxKindFacesEdges:
          search = GetCommonEdgeOfFacesAndEdges(distinctImages, common);
          break;
        case KyrOrxKindEdgesVertices:
          search = GetCommonVertexOfEdgesAndVertices(distinctImages, common);
          break;
        default:
          appendSelfIfPersisting();
          return kFailure;
      }
      if (search >= 0) {
        match(common, false);
        result.Append(common);
      }
      return search;
    }
    // 15. Several candidates: the end vertices decide.
    int answer = code;
    // False means the matter is settled and `answer` is the code to return; true leaves the
    // remaining candidates for the steps below.
    if (!NarrowByEndVertices(cell, fromBody, toBody, journal, orientation, candidates, result,
                             code, answer, match))
      return answer;
    if (candidates.Size() <= 1) {
      result.Append(candidates);
      return code;
    }
    match(candidates, true);
    // Without allowMultipleResp_, an edge that reached this point gets the code but no added
    // cells.
    if (allowMultipleResp_ != 0) result.Append(candidates);
    return code;
  }
  // Vertices. 16. Through the adjacent edges.
  if (faces.Size() < 2 || kind == KyrOrxKindNone) {
    if (!allowTrackVertexByAdjEdges_) return code;
    return VertexImagesThroughEdges(cell, fromBody, toBody, journal, orientation, true, false,
                                    match, result);
  }
  // 17. Other kinds around the vertex.
  if (kind != KyrOrxKindFaces) {
    Cells common;
    int search = 0;
    switch (kind) {
      case KyrOrxKindFacesEdges: search = GetCommonVertexOfFacesAndEdges(distinctImages, common); break;
      case KyrOrxKindEdges: search = GetCommonVertexOfEdges(distinctImages, common); break;
      case KyrOrxKindEdgesVertices:
        search = GetCommonVertexOfEdgesAndVertices(distinctImages, common);
        break;
      default:
        appendSelfIfPersisting();
        return kFailure;
    }
    // A negative code leaves the result as it was.
    if (search >= 0) {
      match(common, false);
      result.Append(common);
    }
    return search;
  }
  // 18. Faces only, at least two of them.
  if (operatorType_ == 1 || operatorType_ == 2)
    code = GetCommonEdgeOfFaces(adjacentImages, imageCounts, candidates);
  else
    code = GetCommonVertexOfCells(distinctImages, distinctCounts, candidates);
  if (code < 0) return code;
  if (candidates.Size() == 1) {
    result.Append(candidates);
    return code;
  }
  // The faces share nothing; the search by groups of faces is tried only with its option on,
  // otherwise the vertex has no added image.
  if (candidates.Size() == 0) {
    if (allowTrackVertexIfEmptyIntersection_)
      code = GetCommonEdgesOfGroupsOfFaces(toBody, distinctImages, result);
    return code;
  }
  // Several candidates remain, and the images of the edges around the vertex are used to choose.
  return ChooseVertexByEdgeImages(cell, fromBody, toBody, journal, orientation, distinctImages,
                                  candidates, result, !forward || !persists, false, match, code);
}
