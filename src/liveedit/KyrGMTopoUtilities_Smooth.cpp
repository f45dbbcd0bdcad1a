// The topology utilities that look at geometry: smooth edges between faces, the faces meeting a
// set with a given convexity, smooth skins, the average normal of faces, and the persistent cells
// that stand for a set of cells. Smoothness and convexity come from the model's sharpness
// computations and the face propagation; the rules here only combine their answers.

#include <memory>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeHashTable.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrFaceHashTable.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGMTopoUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPersistentBody.h"
#include "KyrPersistentCellInfra.h"
#include "KyrShell.h"
#include "KyrSurParam.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopSharpness.h"
#include "KyrTopTools.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "TopologicalBasic.h"

namespace {
// Never returns, so a caller may use the pointer it has just checked without a branch of its own.
// The line is passed in so that the error carries the place of the failed check rather than this
// one.
[[noreturn]] void InvalidData(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError("PersistentCell/KyrGMTopoUtilities", line));
}

// Runs `work`; a model error is flushed (answering false), a not-yet-built one goes on.
template <class Work>
bool Guarded(Work&& work) {
  try {
    work();
    return true;
  } catch (KyrError& error) {
    // Rethrown before the flush, so a not-yet-built error reaches the caller intact. Whatever the
    // work had already written to its captured outputs stays there after a flushed error.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    return false;
  }
}

// The edges between `a` and `b` whose sharpness between them is smooth, in common-edge order.
std::vector<KyrEdge*> SmoothEdgesBetween(KyrSoftwareConfiguration* configuration, KyrFace* a,
                                         KyrFace* b) {
  std::vector<KyrEdge*> smooth;
  KyrEdgeHashTable common;
  KyrGMTopoUtilities::GetCommonEdges(a, b, common);
  for (int i = 0; i < common.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(common.Get(i));
    if (!edge) continue;
    // A fresh record for each edge, so the answer for one edge cannot carry over to the next.
    KyrTopSharpness record;
    TopologicalBasic::GetGlobalSharpness(configuration, edge, a, b, record);
    if (record.sharpness == KyrTopSharpness::kSmooth) smooth.push_back(edge);
  }
  return smooth;
}
}  // namespace

void KyrGMTopoUtilities::GetCommonSmoothEdges(KyrSoftwareConfiguration* configuration,
                                              const KyrFaceHashTable& a, const KyrFaceHashTable& b,
                                              KyrEdgeHashTable& smooth) {
  // Checked before the table is emptied: when this throws, `smooth` still holds what the caller
  // had in it.
  if (!configuration) InvalidData(__LINE__);
  smooth.RemoveAll();
  for (int i = 0; i < a.Size(); ++i) {
    auto* first = dynamic_cast<KyrFace*>(a.Get(i));
    if (!first) continue;
    for (int j = 0; j < b.Size(); ++j) {
      auto* second = dynamic_cast<KyrFace*>(b.Get(j));
      if (!second) continue;
      // The same edge can come back from several face pairs, for instance when the two sets
      // overlap; the table keeps it once, at its first position.
      for (KyrEdge* edge : SmoothEdgesBetween(configuration, first, second)) smooth.Insert(edge);
    }
  }
}

void KyrGMTopoUtilities::GetInternalSmoothEdges(const KyrFaceHashTable& faces,
                                                KyrEdgeHashTable& smooth,
                                                KyrOrxHashTableWithAssoc& edgeToFaces,
                                                KyrSoftwareConfiguration* configuration) {
  smooth.RemoveAll();
  for (int i = 0; i < faces.Size(); ++i) {
    auto* first = dynamic_cast<KyrFace*>(faces.Get(i));
    if (!first) continue;
    // Starting after `i` takes each unordered pair once: three faces give (0,1), (0,2) and (1,2).
    for (int j = i + 1; j < faces.Size(); ++j) {
      auto* second = dynamic_cast<KyrFace*>(faces.Get(j));
      if (!second || second == first) continue;
      for (KyrEdge* edge : SmoothEdgesBetween(configuration, first, second)) {
        if (smooth.Locate(edge)) continue;  // a smooth edge keeps its first pair
        smooth.Insert(edge);
        // Each edge gets a table of its own, even when one pair of faces shares several smooth
        // edges, so the caller can delete the associated tables one by one without freeing any
        // twice.
        auto* pair = new KyrFaceHashTable(2);
        pair->Insert(first);
        pair->Insert(second);
        edgeToFaces.Insert(edge, pair);
      }
    }
  }
}

void KyrGMTopoUtilities::GetConnectedFacesProvidedConvexity(KyrSoftwareConfiguration& configuration,
                                                            const KyrFaceHashTable& faces,
                                                            KyrBody& body, short& convexity,
                                                            KyrFaceHashTable& connected) {
  KyrEdgeHashTable borders;
  // Not read below, but it has to be passed: GetBorderEdges fills the edge-to-face pairs only when
  // it is also given the border faces.
  KyrFaceHashTable borderFaces;
  KyrOrxHashTableWithAssoc edgeToFace;
  GetBorderEdges(faces, borders, nullptr, &borderFaces, &edgeToFace);
  KyrGMTessformUtilities utilities(&configuration);

  // The shell of the body that holds the first face orients the sharpness records.
  KyrShell* shell = nullptr;
  if (faces.Size() > 0) {
    KyrCell* first = faces.Get(0);
    if (!first) KyrOrxnull("KyrGMTopoUtilities", __LINE__);
    KyrListPtrKyrDomain shells;
    body.GetAllDomains(2, 3, shells);
    // The first shell owning the first face wins and then serves every border edge, wherever its
    // own face lies. It stays null for an empty set or when no shell owns that face.
    for (KyrDomain* domain : shells) {
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (first && vq && vq->Owns(first)) {
        shell = dynamic_cast<KyrShell*>(domain);
        break;
      }
    }
    if (!shell && shells.Size() > 0) KyrOrxnull("KyrGMTopoUtilities", __LINE__);
  }

  for (int i = borders.Size() - 1; i >= 0; --i) {
    auto* edge = dynamic_cast<KyrEdge*>(borders.Get(i));
    auto* face = edge ? dynamic_cast<KyrFace*>(static_cast<KyrCell*>(edgeToFace.LocateAssoc(edge)))
                      : nullptr;
    if (!edge || !face) continue;
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
    if (!vq) continue;
    KyrListPtrKyrCell across;
    if (!Guarded([&] { vq->GetNeighborCells(edge, &body, across); })) continue;
    if (across.Size() != 1) continue;  // no neighbour, or a non-manifold edge
    // This list is indexed from 1, unlike the hash tables, whose Get starts at 0; the single
    // neighbour is therefore at 1.
    auto* neighbour = dynamic_cast<KyrFace*>(across[1]);
    // Only accepted neighbours are skipped here. One refused across one edge is tested again
    // across the next edge it shares with the set, so a single edge of the wanted convexity is
    // enough.
    if (!neighbour || connected.Locate(neighbour)) continue;
    KyrTopSharpness record;
    // The result is ignored on purpose of the flow: after a flushed error the comparison below
    // still runs, on what the record then holds.
    Guarded([&] { utilities.GetEdgeGlobalSharpness(edge, face, neighbour, record, nullptr, shell); });
    if (record.convexity == convexity) connected.Insert(neighbour);
  }
}

unsigned int KyrGMTopoUtilities::GetSmoothSkinGroups(KyrSoftwareConfiguration* configuration,
                                                     KyrGeoFactory* factory, KyrBody* body,
                                                     const KyrFaceHashTable& faces,
                                                     KyrFaceHashTable*& groups) {
  // On this path, as on every return of 0, `groups` is not assigned, so the caller must not delete
  // it on the strength of the call.
  if (faces.Size() == 0 || !configuration || !factory || !body) return 0;
  KyrTopData data(configuration);
  std::vector<KyrFaceHashTable> made;
  if (faces.Size() == 1) {
    made.push_back(faces);
  } else {
    // A working copy that the loop consumes. With faces A, B, C, D where A reaches B and the
    // others reach nothing, the passes leave C, D, then D, then nothing, and the answer is 3.
    KyrFaceHashTable remaining(faces);
    while (remaining.Size() > 0) {
      auto* seed = dynamic_cast<KyrFace*>(remaining.Get(0));
      KyrFaceHashTable group;
      if (seed) {
        KyrListPtrKyrFace start, allowed, reached;
        start.Append(seed);
        // Only faces still ungrouped are allowed, which keeps the propagation from taking a face
        // of an earlier group.
        for (int i = 0; i < remaining.Size(); ++i)
          if (auto* face = dynamic_cast<KyrFace*>(remaining.Get(i))) allowed.Append(face);
        // Declared after `start` and `data`, whose addresses it receives, so it is destroyed
        // before them.
        std::unique_ptr<KyrTopPropagationFace> propagation(
            KyrCreatePropagationFace(factory, &data, body, &start));
        // Without an operator the seed makes a group of its own, so the rest is still grouped.
        if (propagation) {
          propagation->SetAllowedFaces(allowed);
          Guarded([&] {
            propagation->Run();
            propagation->GetPropagatedFaces(reached);
          });
        } else {
          KyrOrxnull("KyrGMTopoUtilities", __LINE__);
        }
        for (KyrFace* face : reached)
          if (face) group.Insert(face);
        // Added whatever the propagation gave, so a failed or empty run still yields a group
        // holding the seed.
        group.Insert(seed);
      }
      // The first remaining entry always leaves, so every pass makes progress.
      remaining.Remove(remaining.Get(0));
      // The seed is also in the group, so it is removed a second time here; Remove has to accept a
      // cell that is no longer in the table.
      for (int i = 0; i < group.Size(); ++i) remaining.Remove(group.Get(i));
      if (group.Size() > 0) made.push_back(group);
    }
  }
  // Reached with nothing made when no entry of the table was a face.
  if (made.empty()) return 0;
  groups = new KyrFaceHashTable[made.size()];
  for (size_t g = 0; g < made.size(); ++g) groups[g] = made[g];
  return static_cast<unsigned int>(made.size());
}

void KyrGMTopoUtilities::EvalAverageNormal(const KyrFaceHashTable& faces, KyrBody* body,
                                           KyrMathVector& normal, KyrMathPoint& point) {
  for (int i = 0; i < faces.Size(); ++i) {
    auto* face = dynamic_cast<KyrFace*>(faces.Get(i));
    if (!face) InvalidData(__LINE__);
    KyrSurParam centre;
    face->EstimateCenterParam(centre);
    KyrMathVector faceNormal;
    face->EvalNormal(centre, faceNormal, 0);
    // Preset to 1, so the normal keeps its direction unless GetShell reports -1.
    short orientation = 1;
    KyrTopTools::GetShell(body, face, &orientation);
    if (orientation == -1) faceNormal = faceNormal * -1.0;
    KyrMathPoint faceCentre;
    KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(face);
    if (!vq) InvalidData(__LINE__);
    vq->EstimateCenter(faceCentre);
    // Testing the index works because a null face throws instead of being skipped; otherwise the
    // caller's incoming values could be blended into the result.
    if (i == 0) {
      normal = faceNormal;
      point = faceCentre;
      continue;
    }
    normal = normal + faceNormal;
    normal.Normalize();
    // Later faces weigh more, so the order of the table matters: centres at x = 0, 4 and 8 give 0,
    // then 2, then 5, whereas their plain mean is 4.
    point = faceCentre + (point - faceCentre) * 0.5;
  }
}

void KyrGMTopoUtilities::GetPersistentCells(const KyrCellHashTable& wanted,
                                            const KyrCellHashTable& all,
                                            KyrPersistentBody* persistentBody,
                                            KyrPersistentCellInfra* infrastructure,
                                            KyrListPtrKyrPersistentCell& out) {
  if (!persistentBody || wanted.Size() == 0 || all.Size() == 0) return;
  KyrListPtrKyrPersistentCell found;
  // The division drops the remainder: with 5 cells in all the limit is 2, so 2 wanted cells
  // already take the complement path.
  if (wanted.Size() >= all.Size() / 2) {
    // Asking for every persistent cell but a small complement is cheaper than one look-up per
    // wanted cell.
    KyrCellHashTable complement(all.Size() - wanted.Size() + 1);
    int dimension = -1;
    for (int i = 0; i < all.Size(); ++i) {
      KyrCell* cell = all.Get(i);
      if (!cell) continue;
      // The first cell with an implementation sets the dimension for the whole request, so `all`
      // is expected to hold cells of one dimension.
      if (dimension < 0) {
        KyrVqCell* vq = KyrOrxTopologyImpl::GetImplementVqCell(cell);
        if (vq) dimension = vq->GetDimension();
      }
      if (!wanted.Locate(cell)) complement.Insert(cell);
    }
    if (dimension < 0) return;
    // The complement is built from `all` alone, so a cell of the body missing from `all` is not
    // excluded here; `all` must cover the body's cells of this dimension.
    persistentBody->GetAllCells(found, dimension, &complement);
  } else {
    // Needed only for this look-up; the complement path works with a null infrastructure.
    if (!infrastructure) return;
    KyrCellHashTable cells(wanted);
    infrastructure->GetListOfPersistentCellsInContainer(cells, found, persistentBody);
  }
  out.Append(found);
}
