// Cell tracker: the equivalence search behind GetImage and GetSource. The journal answers for
// the cells it names; an edge or a vertex it does not name is found among the cells common to
// the images of its neighbours.
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxCellTrackerImp.h"
#include "KyrOrxJournal.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxTrackerSwitches.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"

namespace {
constexpr int kFailure = static_cast<int>(0x80004005u);

short DimensionOf(KyrCell* cell) {
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  return vq ? vq->GetDimension() : static_cast<short>(-1);
}

// Both ends come out null when the cell is null or has no edge implementation, so callers must
// test them before use.
void EndVertices(KyrCell* edge, KyrCell*& start, KyrCell*& end) {
  KyrVertex* s = nullptr;
  KyrVertex* e = nullptr;
  if (KyrVqEdge* vq = edge ? KyrOrxTopologyImpl::GetImplementVqEdge(edge) : nullptr)
    vq->GetVertices(&s, &e);
  start = s;
  end = e;
}

// The test of `vertex` itself is needed because both ends may be null, and a null vertex would
// then count as an end.
bool IsEndVertexOf(KyrCell* vertex, KyrCell* edge) {
  KyrCell* start = nullptr;
  KyrCell* end = nullptr;
  EndVertices(edge, start, end);
  return vertex && (vertex == start || vertex == end);
}

// Removes the repeated cells of an answer (the first occurrence stays) with their information
// entries, so that the collections stay parallel to the result.
void DropDuplicates(KyrListPtrKyrCell& result, KyrRawCollint* flags, KyrRawCollKyrLONG32* numbers) {
  // The information entries are removed with the cells just when both collections match the result
  // in size; otherwise a position in them would not belong to the cell at that position.
  const bool parallel = flags && numbers && flags->Size() == result.Size() &&
                        numbers->Size() == result.Size();
  // Walks from the back so that a removal does not shift the positions still to be visited. In {A,
  // B, A}, position 3 is first located at 1 and goes, which leaves {A, B}.
  for (int pos = result.Size(); pos >= 2; --pos) {
    if (result.Locate(result[pos]) == pos) continue;
    result.RemovePosition(pos);
    if (parallel) {
      flags->RemovePosition(pos);
      numbers->RemovePosition(pos);
    }
  }
}
}  // namespace

int KyrOrxCellTrackerImp::GetImage(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody,
                                   Cells& result, KyrRawCollint* infoFlags,
                                   KyrRawCollKyrLONG32* infoNumbers) {
  return TrackAcrossJournal(cell, inputBody, outputBody, false, result, infoFlags, infoNumbers);
}

// `cell` belongs to the output body here, while the bodies are still passed as input and output;
// TrackAcrossJournal swaps them for the backward search.
int KyrOrxCellTrackerImp::GetSource(KyrCell* cell, KyrBody* inputBody, KyrBody* outputBody,
                                    Cells& result, KyrRawCollint* infoFlags,
                                    KyrRawCollKyrLONG32* infoNumbers) {
  return TrackAcrossJournal(cell, inputBody, outputBody, true, result, infoFlags, infoNumbers);
}

// The common way in for both directions: it finds the output body's journal, picks the search by
// enhancement level and tidies up afterwards. Null arguments fail before `result` is touched; a
// body that is not an output fails after it was cleared.
int KyrOrxCellTrackerImp::TrackAcrossJournal(KyrCell* cell, KyrBody* inputBody,
                                             KyrBody* outputBody, bool backward, Cells& result,
                                             KyrRawCollint* infoFlags,
                                             KyrRawCollKyrLONG32* infoNumbers) {
  if (!cell || !inputBody || !outputBody) return kFailure;
  result.RemoveAll();
  const int index = OutputIndex(outputBody);
  if (index < 0) return kFailure;
  KyrOrxJournal* journal = JournalForQuery(index, backward);
  // With the propagation setting on, the enhancement level already held is used; otherwise it is
  // read again for each query, before the comparison below depends on it.
  if (!KyrOrxTrackerSwitches::PropagationSettingOn()) ReadEnhancementLevel();
  KyrBody* fromBody = backward ? outputBody : inputBody;
  KyrBody* toBody = backward ? inputBody : outputBody;
  const KyrOrxJournalOrientation orientation =
      backward ? KyrOrxJournalBackward : KyrOrxJournalForward;
  const int code = enhancementLevel_ < KyrOrxVersionLevel_CellTrackerEnhancement_001
                       ? OldGetEquivalentCells(cell, fromBody, toBody, journal, orientation,
                                               result, infoFlags, infoNumbers)
                       : GetEquivalentCells(cell, fromBody, toBody, journal, orientation, result,
                                            infoFlags, infoNumbers);
  // The search raises the depth on entry and does not lower it, so it must be put back to 0 here.
  // Otherwise it would add up over the queries, and the third one would find the limit passed and
  // answer nothing.
  equivalenceDepth_ = 0;
  DropDuplicates(result, infoFlags, infoNumbers);
  return code;
}

// Runs the search without the tidying of TrackAcrossJournal: repeated cells may stay in `result`,
// and equivalenceDepth_ is not reset.
int KyrOrxCellTrackerImp::GetEquivalentCells(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                             KyrOrxJournal* journal,
                                             KyrOrxJournalOrientation orientation, Cells& result,
                                             KyrRawCollint* infoFlags,
                                             KyrRawCollKyrLONG32* infoNumbers) {
  return EquivalentCells(cell, fromBody, toBody, journal, orientation, result, infoFlags,
                         infoNumbers);
}

// Tries the cheapest sources of an answer first: the cell itself, the journal, then the images of
// its neighbours, whose common bounding cells stand for the cell. Answers go to `result`, and the
// return value is a code. An empty result with a code of 0 is a valid outcome and means that
// nothing corresponds.
int KyrOrxCellTrackerImp::EquivalentCells(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                          KyrOrxJournal* journal,
                                          KyrOrxJournalOrientation orientation, Cells& result,
                                          KyrRawCollint* infoFlags,
                                          KyrRawCollKyrLONG32* infoNumbers) {
  // 1. Null arguments.
  if (!cell || !fromBody || !toBody) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFailure;
  }
  const bool forward = orientation == KyrOrxJournalForward;
  const short dimension = DimensionOf(cell);
  // 2. Volumes of polyhedral bodies with a complete journal.
  if (dimension == 3 && journalMode_ == KyrOrxJournalMode_Complete && journal &&
      (KyrTopTools::IsAOrxPolyhedralTopology(fromBody) ||
       KyrTopTools::IsAOrxPolyhedralTopology(toBody))) {
    KyrOrxJournalList* list = journal->CastToReportList();
    if (!list) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFailure;
    }
    KyrListPtrKyrIOrxObject found;
    if (forward)
      list->FindLasts(cell, found, 1);
    else
      list->FindFirsts(cell, found, 1);
    Cells volumes;
    for (KyrIOrxObject* object : found) {
      KyrCell* other = dynamic_cast<KyrCell*>(object);
      if (other && other != cell && DimensionOf(other) == 3) volumes.Append(other);
    }
    // Just a single other volume counts as an answer. With none or several, the code goes on to
    // the dimension test below, which returns 0 for a volume.
    if (volumes.Size() == 1) {
      result.Append(volumes[1]);
      return 0;
    }
  }
  // 3. Only faces, edges and vertices are tracked.
  if (dimension < 0 || dimension > 2) return 0;
  // 4. Depth.
  result.RemoveAll();
  // The queried cell runs at depth 1 and its neighbours at depth 2; a neighbour's neighbour would
  // be at 3 and gets an empty answer. This bounds the recursion between edges and their vertices,
  // which would otherwise ask for each other without end.
  if (++equivalenceDepth_ > 2) return 0;
  // 5, 6.
  if (fromBody == toBody) {
    result.Append(cell);
    return 0;
  }
  // Tested after the case of equal bodies, which needs no journal.
  if (!journal) return kFailure;
  // 7.
  const bool referenced =
      originCellBelongToJournal_ ? true : IsCellReferencedInJournal(cell, orientation) != 0;
  // A cell that persists is held by both bodies. Going forward this does not settle the answer,
  // since the journal or the neighbourhood may add further images.
  const bool persists = IsCellBelongToBody(cell, toBody) != 0;
  int code = 0;
  // Without multi-dimensional tracking, answers of another dimension are dropped. The information
  // collections are passed along so that they can follow the result.
  auto dimensionFilter = [&]() {
    if (!multiDimensionTrack_)
      KeepOnlySameDimension(cell, result, referenced ? 1 : 0, infoFlags, infoNumbers);
  };
  auto adjacency = [&]() { return ComputeAdjacency(cell, fromBody); };
  // Refers to the tracker's members, with the adjacent cells preferred and the edges as
  // substitute. A nested search recomputes these members, so a caller that needs the list beyond
  // one must copy it.
  auto workingAdjacency = [&]() -> const Cells& {
    return adjacentCells_.Size() > 0 ? adjacentCells_ : adjacentEdges_;
  };
  auto appendSelf = [&]() {
    if (result.Locate(cell)) return false;
    result.Append(cell);
    // Flag 0 is the entry for a cell without a record, the form that CheckOutput expects, and
    // keeps the collections as long as the result.
    if (infoFlags && infoNumbers) {
      infoFlags->Append(0);
      infoNumbers->Append(-1);
    }
    return true;
  };
  // 8. Persisting cells.
  if (persists && !forward) {
    // Going backward, a cell that the input body also holds is its own source, whatever the
    // journal says.
    result.Append(cell);
    return 0;
  }
  if (persists && forward && !referenced) {
    // A face that the journal does not name was left alone and is its own image. An edge or a
    // vertex gets a closer look, because a change of all its neighbours may concern it too.
    if (dimension == 2) {
      result.Append(cell);
      return 0;
    }
    const int adjacencyCode = adjacency();
    if (adjacencyCode < 0) return adjacencyCode;
    // The cell stays its own image when a neighbour is not named in the journal, or when it has
    // just one neighbour. Otherwise the search goes on and may find more.
    if (!AllReferencedInJournal(workingAdjacency()) || (dimension == 1 && adjacentCells_.Size() == 1) ||
        (dimension == 0 && adjacentEdges_.Size() == 1)) {
      result.Append(cell);
      return 0;
    }
  }
  // 9. The journal's answer.
  bool answered = false;
  if (referenced) {
    code = JournalQuery(cell, fromBody, toBody, journal, orientation, result, infoFlags,
                             infoNumbers);
    // The journal has the last word, except for an edge or a vertex that it marks as deleted going
    // forward: its neighbours may still lead to a cell that took its place.
    answered = !(forward && dimension < 2 && IsCellDeletedInJournal(cell));
  }
  // 10, 11.
  if (persists && forward) {
    if (!result.Locate(cell)) {
      result.Append(cell);
      // The entry for the cell itself is added just when the journal query filled the numbers;
      // adding it to empty collections would leave one entry for several cells.
      if (referenced && infoFlags && infoNumbers && infoNumbers->Size() > 0) {
        infoFlags->Append(0);
        infoNumbers->Append(-1);
      }
      if (referenced) {
        dimensionFilter();
        return code;
      }
    } else if (answered) {
      dimensionFilter();
      return code;
    }
  } else if (answered) {
    dimensionFilter();
    return code;
  }
  // 12. Whether to look at the neighbourhood.
  if (dimension == 2) {
    // Faces end here: the neighbourhood search below works from adjacent faces and edges and
    // serves edges and vertices.
    dimensionFilter();
    return code;
  }
  // With a complete journal, the neighbours are asked in fewer cases. Going forward, a cell that
  // persists answers with itself, and one that the journal names keeps what was found so far.
  if (journalMode_ == KyrOrxJournalMode_Complete) {
    bool stop = false;
    if (persists) {
      appendSelf();
      stop = true;
    } else if (forward) {
      stop = referenced;
    } else if (dimension == 1) {
      if (referenced) {
        stop = true;
      } else {
        const int adjacencyCode = adjacency();
        if (adjacencyCode < 0) return adjacencyCode;
        // An edge that the journal does not name still goes on to its neighbours when
        // operatorType_ is not 0 or when these neighbours were all absorbed.
        stop = !(operatorType_ != 0 || IsAllAdjCellsAbsorbed(workingAdjacency()));
      }
    }
    if (stop) {
      dimensionFilter();
      return code;
    }
  }
  // 13. Adjacency.
  {
    const int adjacencyCode = adjacency();
    if (adjacencyCode < 0) return adjacencyCode;
    code = adjacencyCode;
  }
  // A copy, because the searches below can recompute the member lists while this one is still in
  // use.
  const Cells around = workingAdjacency();
  if (around.Size() == 0) return code;
  // 14.
  if (forward && !referenced && !persists &&
      ((dimension == 1 && adjacentCells_.Size() == 1) ||
       (dimension == 0 && adjacentCells_.Size() == 0 && adjacentEdges_.Size() == 1))) {
    // A lone neighbour cannot give an intersection, so a vanished cell with just one gets no
    // image.
    result.RemoveAll();
    return code;
  }
  // 15. Images of the neighbours.
  Cells adjacentImages, distinctImages;
  KyrRawCollint imageCounts, distinctCounts;
  bool somePersists = false, someWithout = false, everyOne = true;
  for (KyrCell* neighbour : around) {
    Cells images;
    code = JournalQuery(neighbour, fromBody, toBody, journal, orientation, images, nullptr,
                             nullptr);
    // A neighbour that persists counts as its own image even when the journal does not say so;
    // without this it could look like a neighbour without image.
    if (IsCellBelongToBody(neighbour, toBody)) {
      if (!images.Locate(neighbour)) images.Append(neighbour);
      somePersists = true;
    }
    int fresh = 0;
    if (!AppendImagesCountingFresh(images, adjacentImages, distinctImages, fresh))
      return kFailure;
    imageCounts.Append(images.Size());
    distinctCounts.Append(fresh);
    // Going forward, a single neighbour without image ends the search after this loop, since the
    // intersection would lack one side.
    if (images.Size() == 0) someWithout = true;
    if (images.Size() != 1) everyOne = false;
  }
  // 16.
  if (forward && someWithout) return code;
  // 17. Chamfers and fillets, backward.
  if ((operatorType_ == 1 || operatorType_ == 2) && !forward) {
    Cells rule;
    bool happened = false;
    if (ComputeCommonCellsOfEquivAdjacentFacesForFillet(cell, fromBody, toBody, journal,
                                                        KyrOrxJournalBackward, adjacentImages,
                                                        imageCounts, rule)) {
      // The geometry narrows several answers of the rule; if it matches none of them, they all
      // stay.
      if (rule.Size() > 1) FilterEquivalentCellsByUsingGeometry(cell, rule);
      result.Append(rule);
      happened = true;
    }
    // A neighbour that persists makes the cell its own source as well. The rule may have named it
    // already, hence the removal of duplicates.
    if (somePersists) {
      result.Append(cell);
      result.RemoveDuplicates();
      happened = true;
    }
    if (happened) {
      dimensionFilter();
      return code;
    }
  }
  // Does nothing unless tracking by geometry is enabled. With `guarded` it also leaves the list
  // alone for a cell that persists going forward. A list without a match stays whole, so narrowing
  // cannot lose every candidate.
  auto narrow = [&](Cells& list, bool guarded) {
    if (guarded && forward && persists) return;
    if (EnableTrackingByUsingGeometry()) FilterEquivalentCellsByUsingGeometry(cell, list);
  };
  // 18. One distinct image.
  if (distinctImages.Size() == 1) {
    // All entries of `adjacentImages` are the same cell here, so the first one stands for them.
    KyrCell* only = adjacentImages[1];
    const short onlyDimension = DimensionOf(only);
    bool questionAnswered = false;
    if (onlyDimension != dimension) {
      Cells* candidates = nullptr;
      if (dimension == 0 && (onlyDimension == 1 || onlyDimension == 2)) {
        GetListOfVerticesOfCell(only, candidates);
      } else if (dimension == 1 && onlyDimension == 2) {
        GetListOfBorderedCells(only, candidates);
      } else {
        // The image has no border cells of the wanted dimension to choose from, so it is the
        // answer itself.
        result.Append(distinctImages);
        questionAnswered = true;
      }
      if (!questionAnswered) {
        if (!candidates) {
          result.Append(distinctImages);
          questionAnswered = true;
        } else {
          // The filter changes its list, so it gets a copy and the tracker's own list stays whole.
          Cells copy = *candidates;
          FilterEquivalentCellsByUsingGeometry(cell, copy);
          // Just a real reduction counts as an answer: if the face has four edges and the geometry
          // keeps one, that one is taken. If all four stay, nothing was decided and the later
          // steps go on.
          if (copy.Size() < candidates->Size()) {
            for (KyrCell* kept : copy)
              if (!result.Locate(kept)) result.Append(kept);
            questionAnswered = true;
          }
        }
      }
    }
    if ((persists && forward) || questionAnswered) {
      dimensionFilter();
      return code;
    }
  }
  const KyrOrxKindOfCellList kind = GetKindOfCellList(adjacentImages);
  Cells candidates;
  if (dimension == 0) {
    // 19. Several faces around the vertex.
    if (around.Size() > 1 && distinctImages.Size() > 1 && kind == KyrOrxKindFaces) {
      // For these two operators the groups come from the complete lists, so that a face which is
      // an image of several neighbours stays in each of their groups.
      if (operatorType_ == 1 || operatorType_ == 2)
        code = GetCommonEdgeOfFaces(adjacentImages, imageCounts, candidates);
      else
        code = GetCommonVertexOfCells(distinctImages, distinctCounts, candidates);
      // The faces meet in no common cell. If allowed, the edges shared within groups of these
      // faces answer for the vertex; otherwise it has no image.
      if (candidates.Size() == 0) {
        if (allowTrackVertexIfEmptyIntersection_)
          code = GetCommonEdgesOfGroupsOfFaces(toBody, distinctImages, result);
        return code;
      }
      if (candidates.Size() == 1) {
        KyrCell* only = candidates[1];
        // Going forward, a lone candidate that the input body already held is another vertex of
        // the input and not an image of this one, so it is refused.
        if (forward && only != cell && IsCellBelongToBody(only, fromBody)) return code;
        result.Append(only);
        return code;
      }
      return ChooseVertexByEdgeImages(cell, fromBody, toBody, journal, orientation,
                                      distinctImages, candidates, result, !forward || !persists,
                                      true, narrow, code);
    }
    // 20. Other kinds around the vertex.
    if (around.Size() > 1 && distinctImages.Size() > 1 && kind != KyrOrxKindNone) {
      // The kind of the images picks the intersection that can yield a vertex. Faces or vertices
      // alone, and faces with vertices, have none here and end the search.
      int search = 0;
      if (kind == KyrOrxKindFacesEdges)
        search = GetCommonVertexOfCells(distinctImages, distinctCounts, candidates);
      else if (kind == KyrOrxKindEdges)
        search = GetCommonVertexOfEdges(distinctImages, candidates);
      else if (kind == KyrOrxKindEdgesVertices)
        search = GetCommonVertexOfEdgesAndVertices(distinctImages, candidates);
      else
        return code;
      if (search < 0) {
        result.RemoveAll();
        return search;
      }
      narrow(candidates, false);
      result.Append(candidates);
      return search;
    }
    // 21. Through the edges of the vertex.
    const bool enhanced2 =
        enhancementLevel_ >= KyrOrxVersionLevel_Orx_Versionning_CellTrackerEnhancement_002;
    // The geometry may have the last word just for a backward search at the higher enhancement
    // level; the first flag turns off the older fallback for faces.
    return VertexImagesThroughEdges(cell, fromBody, toBody, journal, orientation, false,
                                    !forward && enhanced2, narrow, result);
  }
  // Edges. 22. Faces only around the images.
  if (kind == KyrOrxKindFaces) {
    const bool chamferOrFillet = operatorType_ == 1 || operatorType_ == 2;
    if (chamferOrFillet) {
      Cells faces;
      // A face that is an image of both neighbours replaces the edge. With images {F1, R} and {F2,
      // R} the answer is R. This needs the complete lists: among the distinct images the second
      // group would be {F2} alone and R would be lost.
      GetCommonFaceOfFaces(adjacentImages, imageCounts, faces);
      if (faces.Size() > 0) {
        result.Append(faces);
        return code;
      }
      code = GetCommonEdgeOfFaces(adjacentImages, imageCounts, candidates);
    } else {
      code = GetCommonEdgeOfFaces(distinctImages, distinctCounts, candidates);
    }
    if (code < 0) return code;
    // An edge may shrink to a point: when the images share no edge, a vertex common to them is
    // accepted if the option allows it.
    if (candidates.Size() == 0 && allowEdgeToVertex_)
      GetCommonVertexOfFaces(distinctImages, candidates);
    // A lone candidate is checked once more by the images of the edge's ends, but just when each
    // neighbour has exactly one image.
    if (candidates.Size() == 1 && forward && everyOne &&
        EndImagesRejectCandidate(cell, fromBody, toBody, journal, candidates[1]))
      candidates.RemoveAll();
    if (candidates.Size() <= 1) {
      if (candidates.Size() == 1) {
        result.Append(candidates);
      } else if (distinctImages.Size() == 1) {
        // Both sides of the edge ended in one face, so the edge lies inside it and the face is the
        // answer, unless going forward the journal marks that face as absorbed.
        KyrCell* face = distinctImages[1];
        if (!(forward && IsCellAbsorbedInJournal(face) && DimensionOf(face) == dimension + 1))
          result.Append(face);
      } else {
        // Several faces without a common edge: all of them are handed out.
        result.Append(distinctImages);
      }
      return code;
    }
    narrow(candidates, true);
    if (candidates.Size() == 1) {
      result.Append(candidates);
      return code;
    }
  } else {
    // 23. Other kinds.
    Cells common;
    switch (kind) {
      case KyrOrxKindEdges:
        if (distinctImages.Size() == 1) {
          // This appends one entry per neighbour, so the same edge may stand twice;
          // TrackAcrossJournal and the callers that gather images remove the repeats.
          result.Append(adjacentImages);
        } else if (GetCommonVertexOfEdges(distinctImages, common) >= 0) {
          narrow(common, false);
          result.Append(common);
        }
        return code;
      case KyrOrxKindFacesEdges: {
        // Keeps the edges among the images that also bound the faces among them. One such edge is
        // the answer, unless the journal marks the cell as deleted.
        GetCommonEdgeOfFacesAndEdges(distinctImages, common);
        if (common.Size() <= 1) {
          if (!IsCellDeletedInJournal(cell)) result.Append(common);
          return code;
        }
        const int before = common.Size();
        narrow(common, false);
        // A shorter list means that the geometry told the candidates apart. If it did not, the
        // next branches decide by the dimensions of the bodies and by the journal's deletions.
        if (common.Size() < before) {
          result.Append(common);
        } else if (KyrOrxTrackerSwitches::ByPassLivePrism() &&
                   GetDimBody(fromBody) != GetDimBody(toBody)) {
          Cells vertices;
          if (GetCommonVertexOfEdges(common, vertices) >= 0) {
            narrow(vertices, false);
            result.Append(vertices);
          }
        } else if (!IsAllCellsDeletedInJournal(common)) {
          result.Append(common);
        }
        return code;
      }
      case KyrOrxKindEdgesVertices: {
        const int search = GetCommonVertexOfEdgesAndVertices(distinctImages, common);
        if (search < 0) return search;
        narrow(common, false);
        result.Append(common);
        return search;
      }
      default:
        return code;
    }
  }
  // 24. Several candidate edges: their end vertices decide.
  int answer = code;
  // False means that the end vertices ended the search: `result` is then final and `answer` holds
  // the code to return. True means that `candidates` may have been reduced and still has to be
  // handed out.
  if (!NarrowByEndVertices(cell, fromBody, toBody, journal, orientation, candidates, result, code,
                           answer, narrow))
    return answer;
  if (candidates.Size() <= 1) {
    result.Append(candidates);
    return code;
  }
  narrow(candidates, true);
  // Candidates that could not be told apart are handed out just when this option is neither 0 nor
  // 2; otherwise the result stays empty.
  if (allowMultipleResp_ != 0 && allowMultipleResp_ != 2) result.Append(candidates);
  return code;
}

bool KyrOrxCellTrackerImp::NarrowByEndVertices(KyrCell* cell, KyrBody* fromBody, KyrBody* toBody,
                                               KyrOrxJournal* journal,
                                               KyrOrxJournalOrientation orientation,
                                               Cells& candidates, Cells& result, int code,
                                               int& answer,
                                               const std::function<void(Cells&, bool)>& narrow) {
  answer = code;
  KyrCell* start = nullptr;
  KyrCell* end = nullptr;
  EndVertices(cell, start, end);
  // The searches for the two ends recompute the adjacency members, which still describe `cell`;
  // they are put back before the caller goes on.
  const SavedAdjacency saved = SaveAdjacency();
  Cells startImages, endImages;
  if (start) {
    NeighbourImages(start, fromBody, toBody, journal, orientation, startImages);
  }
  if (end) {
    NeighbourImages(end, fromBody, toBody, journal, orientation, endImages);
  }
  RestoreAdjacency(saved);
  startImages.RemoveDuplicates();
  endImages.RemoveDuplicates();
  // Without images of the ends there is nothing to compare the candidates with, so the geometry
  // narrows them, the option decides whether they are handed out, and the search ends.
  if (startImages.Size() == 0 && endImages.Size() == 0) {
    narrow(candidates, false);
    if (allowMultipleResp_ != 0) result.Append(candidates);
    return false;
  }
  bool allVertices = true;
  for (const Cells* images : {&startImages, &endImages})
    for (KyrCell* image : *images) {
      if (!image) {
        KyrOrxnull(__FILE__, __LINE__);
        answer = kFailure;
        return false;
      }
      if (DimensionOf(image) != 0) allVertices = false;
    }
  // If an end became an edge or a face, the test for end vertices does not apply and the
  // candidates stay as they are.
  if (allVertices) {
    Cells retained;
    for (KyrCell* candidate : candidates) {
      bool touches = false;
      for (const Cells* images : {&startImages, &endImages})
        for (KyrCell* image : *images)
          if (IsEndVertexOf(image, candidate)) touches = true;
      // One matching end is enough, so an edge that was cut at its other end is still found.
      if (touches) retained.Append(candidate);
    }
    if (retained.Size() > 0) {
      narrow(retained, true);
      Cells both = startImages;
      both.Append(endImages);
      both.RemoveDuplicates();
      // Both ends led to one vertex V and several candidates touch it: the edge shrank to a point,
      // so V replaces the edges as the only candidate.
      if (retained.Size() >= 2 && both.Size() == 1)
        candidates = both;
      else
        candidates = retained;
    }
  }
  return true;
}

bool KyrOrxCellTrackerImp::AppendImagesCountingFresh(const Cells& images, Cells& all,
                                                     Cells& distinct, int& fresh) {
  fresh = 0;
  for (KyrCell* image : images) {
    if (!image) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    // `all` grows just after the loop, so a repeat within `images` is caught by `distinct`: images
    // {A, A} count as one fresh cell. After a null, `distinct` may already hold the cells before
    // it.
    if (!all.Locate(image) && !distinct.Locate(image)) {
      distinct.Append(image);
      ++fresh;
    }
  }
  all.Append(images);
  return true;
}

// Fills two lists: `gathered` without repeats, and `gatheredNew` with `counts` giving the fresh
// cells of each edge. The counts fit `gatheredNew` and must not be used to cut up `gathered`. The
// code returned is that of the last edge.
int KyrOrxCellTrackerImp::ImagesThroughEdges(const Cells& edges, KyrBody* fromBody,
                                             KyrBody* toBody, KyrOrxJournal* journal,
                                             KyrOrxJournalOrientation orientation,
                                             Cells& gathered, Cells& gatheredNew,
                                             KyrRawCollint& counts) {
  int last = 0;
  for (KyrCell* edge : edges) {
    Cells images;
    last = NeighbourImages(edge, fromBody, toBody, journal, orientation, images);
    images.RemoveDuplicates();
    int fresh = 0;
    if (!AppendImagesCountingFresh(images, gathered, gatheredNew, fresh)) return kFailure;
    counts.Append(fresh);
  }
  gathered.RemoveDuplicates();
  return last;
}

// Finds a vertex through its edges: their images are gathered, and the cells common to them stand
// for the vertex. The kind of the images selects the intersection. With no edges or no images the
// result stays as it was.
int KyrOrxCellTrackerImp::VertexImagesThroughEdges(
    KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
    KyrOrxJournalOrientation orientation, bool older, bool geometry,
    const std::function<void(Cells&, bool)>& narrow, Cells& result) {
  Cells edges;
  const int edgeCode = GetAdjacentEdgeList(cell, fromBody, edges);
  if (edgeCode < 0 || edges.Size() == 0) return edgeCode;
  Cells gathered, gatheredNew;
  KyrRawCollint gatheredCounts;
  const int last = ImagesThroughEdges(edges, fromBody, toBody, journal, orientation, gathered,
                                      gatheredNew, gatheredCounts);
  if (last < 0) return last;
  if (gathered.Size() == 0) return last;
  // The geometry's last word among `list` when nothing common answered.
  auto byGeometry = [&](const Cells& list) {
    // Works on a copy and appends just what the geometry matched, so an unmatched list adds
    // nothing to the result.
    if (!geometry || !multiDimensionTrack_ || !EnableTrackingByUsingGeometry()) return;
    Cells narrowed = list;
    if (FilterEquivalentCellsByUsingGeometry(cell, narrowed)) result.Append(narrowed);
  };
  Cells common;
  switch (GetKindOfCellList(gathered)) {
    case KyrOrxKindEdges:
      GetCommonVertexOfCells(gatheredNew, gatheredCounts, common);
      if (common.Size() == 1) {
        // A single common vertex is accepted in either tracking mode; several are handed out just
        // with multi-dimensional tracking.
        result.Append(common);
      } else if (common.Size() > 1 && multiDimensionTrack_) {
        narrow(common, false);
        result.Append(common);
      } else {
        byGeometry(gatheredNew);
      }
      break;
    case KyrOrxKindFaces:
      GetCommonEdgeOfFaces(gathered, common);
      // The older search looks for common vertices when the faces share no edge. The newer one
      // hands out the faces themselves when no common edge was accepted.
      if (older && common.Size() == 0) {
        const int search = GetCommonVertexOfCells(gatheredNew, gatheredCounts, common);
        if (search < 0) return search;
      }
      if (common.Size() == 1) {
        result.Append(common);
      } else if (common.Size() > 1 && multiDimensionTrack_) {
        narrow(common, false);
        result.Append(common);
      } else if (!older) {
        result.Append(gathered);
      }
      break;
    case KyrOrxKindFacesEdges:
      GetCommonEdgeOfFacesAndEdges(gatheredNew, common);
      // Two or more common edges lead to the vertex in which they meet; with fewer, the geometry
      // is asked.
      if (common.Size() >= 2) {
        Cells vertices;
        if (GetCommonVertexOfEdges(common, vertices) >= 0) result.Append(vertices);
      } else {
        byGeometry(common);
      }
      break;
    case KyrOrxKindEdgesVertices:
      // With a single edge there is no second side to confirm a vertex, so it gives no answer.
      if (edges.Size() > 1) {
        GetCommonVertexOfEdgesAndVertices(gatheredNew, common);
        if (common.Size() >= 2) narrow(common, false);
        result.Append(common);
      }
      break;
    default:
      break;
  }
  return last;
}

int KyrOrxCellTrackerImp::ImagesOfAdjacentEdgesAside(KyrBody* fromBody, KyrBody* toBody,
                                                     KyrOrxJournal* journal,
                                                     KyrOrxJournalOrientation orientation,
                                                     Cells& gathered) {
  const SavedAdjacency saved = SaveAdjacency();
  // Copied before the members are cleared, and the loop needs the copy because each search fills
  // the members anew. The caller's adjacency is back in place on return.
  const Cells edges = adjacentEdges_;
  adjacentCells_.RemoveAll();
  adjacentEdges_.RemoveAll();
  int last = 0;
  for (KyrCell* edge : edges) {
    Cells images;
    last = NeighbourImages(edge, fromBody, toBody, journal, orientation, images);
    gathered.Append(images);
  }
  RestoreAdjacency(saved);
  gathered.RemoveDuplicates();
  return last;
}

bool KyrOrxCellTrackerImp::EndImagesRejectCandidate(KyrCell* cell, KyrBody* fromBody,
                                                    KyrBody* toBody, KyrOrxJournal* journal,
                                                    KyrCell* candidate) {
  Cells shared;
  // Relies on adjacentCells_ still holding the neighbours of `cell`. If these share at most one
  // edge, the candidate cannot be mistaken for another and is not rejected. Two half cylinders
  // share two edges, so there the ends must decide.
  GetCommonEdgeOfFaces(adjacentCells_, shared);
  KyrCell* start = nullptr;
  KyrCell* end = nullptr;
  EndVertices(cell, start, end);
  if (shared.Size() <= 1 || !start || !end) return false;
  const SavedAdjacency saved = SaveAdjacency();
  Cells startImages, endImages;
  NeighbourImages(start, fromBody, toBody, journal, KyrOrxJournalForward, startImages);
  NeighbourImages(end, fromBody, toBody, journal, KyrOrxJournalForward, endImages);
  RestoreAdjacency(saved);
  // An end without image rejects the candidate, and so does an image that is not one of its end
  // vertices: each image has to fit, not just one.
  bool rejected = startImages.Size() == 0 || endImages.Size() == 0;
  for (const Cells* images : {&startImages, &endImages})
    for (KyrCell* image : *images)
      if (!IsEndVertexOf(image, candidate)) rejected = true;
  return rejected;
}

// Chooses among several vertices common to the images of the faces. The tests run from the
// strictest to the loosest, and the first branch that applies decides, even when it leaves the
// result empty.
int KyrOrxCellTrackerImp::ChooseVertexByEdgeImages(
    KyrCell* cell, KyrBody* fromBody, KyrBody* toBody, KyrOrxJournal* journal,
    KyrOrxJournalOrientation orientation, const Cells& distinctImages, Cells& candidates,
    Cells& result, bool keepSelf, bool dropRepeats,
    const std::function<void(Cells&, bool)>& narrow, int code) {
  narrow(candidates, true);
  if (candidates.Size() == 1) {
    result.Append(candidates);
    return code;
  }
  Cells gathered;
  // The images of the vertex's edges give a second opinion that does not depend on the faces.
  const int last = ImagesOfAdjacentEdgesAside(fromBody, toBody, journal, orientation, gathered);
  if (last < 0) return last;
  const KyrOrxKindOfCellList gatheredKind = GetKindOfCellList(gathered);
  Cells common;
  if (gatheredKind == KyrOrxKindEdges && GetCommonVertexOfEdges(gathered, common) == 0 &&
      common.Size() == 1 && candidates.Locate(common[1])) {
    // The vertex common to the edge images is taken just because it is also a candidate, so both
    // ways agree on it.
    result.Append(common[1]);
  } else if (gatheredKind == KyrOrxKindFacesEdges &&
             GetCommonEdgeOfFacesAndEdges(gathered, common) == 0 && common.Size() == 1 &&
             multiDimensionTrack_) {
    // The vertex became an edge, an answer that needs multi-dimensional tracking.
    result.Append(common[1]);
  } else if (!allowMultipleRespForVertex_) {
  } else if (GetCommonEdgeOfFaces(distinctImages, common) == 0 && common.Size() == 1) {
    // Without multi-dimensional tracking this branch still applies but gives no answer; the
    // candidates are not handed out instead.
    if (multiDimensionTrack_) result.Append(common[1]);
  } else if (keepSelf && candidates.Locate(cell)) {
    result.Append(cell);
  } else {
    narrow(candidates, true);
    if (dropRepeats) candidates.RemoveDuplicates();
    result.Append(candidates);
  }
  return code;
}

// Refills the adjacency members for `cell` in `fromBody`, so the lists of the cell asked before
// are lost unless they were saved.
int KyrOrxCellTrackerImp::ComputeAdjacency(KyrCell* cell, KyrBody* fromBody) {
  return specialOptionForHSManager_ ? ComputeAdjacentCellListForHS(cell, fromBody, 1)
                                    : ComputeAdjacentCellList(cell, fromBody);
}

bool KyrOrxCellTrackerImp::AllReferencedInJournal(const Cells& cells) {
  // The table is built on first need. If there is still none, each cell counts as not named; an
  // empty list counts as fully named.
  if (!referencedCellsComputed_) InitHashTableOfReferencedCellsInJournal();
  bool allNamed = true;
  for (KyrCell* cell : cells)
    if (!inputCellsReferenced_ || !inputCellsReferenced_->Locate(cell)) allNamed = false;
  return allNamed;
}

// Searches the images of a neighbour without information entries. The search overwrites the
// adjacency members, so callers that still need them save and restore them around the call.
int KyrOrxCellTrackerImp::NeighbourImages(KyrCell* neighbour, KyrBody* fromBody, KyrBody* toBody,
                                          KyrOrxJournal* journal,
                                          KyrOrxJournalOrientation orientation, Cells& images) {
  const int code =
      EquivalentCells(neighbour, fromBody, toBody, journal, orientation, images, nullptr, nullptr);
  // Takes back the step that the search added, so that neighbours asked one after another all run
  // at depth 2. Without it the second one would run at depth 3 and come back empty.
  --equivalenceDepth_;
  return code;
}
