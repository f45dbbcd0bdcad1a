// The grouping of one record of output cells (cells of one domain that share the same parent
// cell manifolds) into new cell manifolds of the output live body: vertices alone, edges chained
// along smooth junctions between cutting vertices, faces grown by face propagation and checked
// so that planar and non-planar faces do not end in one cell manifold.

#include <cstdio>
#include <memory>

#include "KyrAgentsShared.h"
#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldCreator.h"
#include "KyrDRepNavigator.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrGMTessformUtilities.h"
#include "KyrGeoFactory.h"
#include "KyrLiveBodyOrx.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPersistentBody.h"
#include "KyrRawCollKyrLONG32.h"
#include "KyrShell.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSurface.h"
#include "KyrTopData.h"
#include "KyrTopEdgePropagation.h"
#include "KyrTopObjInternalError.h"
#include "KyrTopPropagationFace.h"
#include "KyrTopTools.h"
#include "KyrVertex.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoProjectPilot.h"
#include "TopologicalBasic.h"
#include "live/KyrCellManifold.h"
#include "live/KyrGMSPDConvergenceCMCreation.h"
#include "live/KyrLiveBody.h"

using KyrAgentsShared::DimensionOfDomain;
using KyrAgentsShared::LevelOf;

namespace {
constexpr unsigned kPlaneType = 0x6090004;
constexpr unsigned kUnderlyingPlaneType = 0x60e0004;
constexpr unsigned kReferencePlaneType = 0x6040004;
constexpr unsigned kCylinderType = 0x6051005;
constexpr unsigned kTabulatedCylinderType = 0x60d0004;
// The project "New Canonic DRep" of the face-editing layer.
constexpr int kNewCanonicDRepProject = 15;
// Half a degree: the junction of two chained edges must be smooth within it.
constexpr double kChainAngularTolerance = 0.0087266463;

// The line comes from the caller's __LINE__, so the error points at the failed check and not at
// this helper. Being noreturn, it lets callers use a pointer straight after testing it.
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}

bool NewCanonicProjectOn() {
  return GetTFOProjectStatus(static_cast<KyrtfoProjectPilot::ProjectName>(kNewCanonicDRepProject));
}

bool IsPlane(KyrSurface* surface) { return surface != nullptr && surface->IsATypeOf(kPlaneType); }

// Whether `first` and `second` share a border edge.
bool ShareBorderEdge(const KyrListPtrKyrFace& first, const KyrListPtrKyrFace& second) {
  // The borders of the first list are gathered once, then the second list's borders are looked up
  // in them and the search stops at the first hit. An empty list on either side gives false.
  KyrListPtrKyrEdge edges;
  for (int i = 1; i <= first.Size(); ++i) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(first[i], own);
    edges.Append(own);
  }
  for (int i = 1; i <= second.Size(); ++i) {
    KyrListPtrKyrEdge own;
    KyrGMTessformUtilities::GetBorders(second[i], own);
    for (int j = 1; j <= own.Size(); ++j)
      if (edges.Locate(own[j]) != 0) return true;
  }
  return false;
}
}  // namespace

// Takes the first cell not yet grouped, builds a group around it, makes one cell manifold of the
// group and goes on with the next ungrouped cell. Each append to `created` comes with one to
// `infoNumbers`, so the two lists advance together and a caller can pair them by position. How the
// group is found depends on the dimension: edges are chained, faces are propagated, and other
// cells stay alone.
void KyrCellManifoldCreator::CreateCellManifoldsAccordingToConnexity(
    KyrDomain* domain, KyrListPtrKyrCell& cells, int dimension, bool otherAgent,
    const int* infoNumber, const KyrListPtrKyrEdge& cuttingEdges,
    const KyrListPtrKyrVertex& cuttingVertices, KyrListPtrKyrCellManifold& created,
    KyrRawCollint& infoNumbers, bool propagationAllowed) {
  KyrLiveBody* liveBody = GetOutputLiveBody();
  if (liveBody == nullptr) return;
  const int general = LevelOf(GetConfig(), "");
  const int n = cells.Size();
  const int given = infoNumber != nullptr ? *infoNumber : 0;
  if (dimension == 1) {
    KyrListPtrKyrEdge grouped;
    for (int i = 1; i <= n; ++i) {
      auto* edge = dynamic_cast<KyrEdge*>(cells[i]);
      if (edge == nullptr || grouped.Locate(edge) != 0) continue;
      KyrListPtrKyrEdge group;
      if (GetNbOfInputBodies() == 1 && !otherAgent && cuttingVertices.Size() == 0) {
        KyrBody* input = GetInputBody(1);
        KyrBody* outputBody = liveBody->GetBody();
        if (input == nullptr || outputBody == nullptr) Invalid(__LINE__);
        // The input's faces are consulted only when a volumic input gives an output that is not
        // volumic; otherwise the group comes from the propagation below.
        if (KyrtfoBodyUtil::IsVolumic(input) && !KyrtfoBodyUtil::IsVolumic(outputBody)) {
          KyrLiveBody* inputLive = KyrLiveBody::GetLiveBody(input);
          if (inputLive == nullptr) Invalid(__LINE__);
          // The input's faces around the edge may give the edges of the group.
          KyrDRepNavigator navigator(KyrTopData(GetConfig()), inputLive);
          KyrListPtrKyrCell neighbours;
          navigator.FindNeighbours(edge, neighbours, 2);
          if (neighbours.Size() > 0) {
            auto* inputOrx = dynamic_cast<KyrLiveBodyOrx*>(inputLive);
            if (inputOrx == nullptr) Invalid(__LINE__);
            KyrListPtrKyrCellManifold neighbourManifolds;
            inputOrx->GetCellManifoldFromCells(neighbours, neighbourManifolds);
            KyrListPtrKyrEdge common;
            KyrGMTessformUtilities::GetCommonEdgesFromCellManifolds(neighbourManifolds, common);
            // The common edges make the group only when every one of them was given.
            KyrCellHashTable givenCells(n);
            for (int c = 1; c <= n; ++c)
              if (cells[c] != nullptr) givenCells.Insert(cells[c]);
            KyrCellHashTable commonCells(common.Size());
            for (int c = 1; c <= common.Size(); ++c) commonCells.Insert(common[c]);
            int shared = 0;
            for (int c = 1; c <= common.Size(); ++c)
              if (givenCells.Locate(common[c]) != nullptr) ++shared;
            if (common.Size() > 0 && shared >= commonCells.Size()) group = common;
          }
        }
      }
      if (group.Size() == 0) {
        // A lone edge is propagated even when propagation is not allowed. Faces differ: there a
        // lone face is its own group.
        if (propagationAllowed || n == 1)
          PropagateEdge(edge, domain, cells, otherAgent, cuttingVertices, group);
        else
          group.Append(edge);
      }
      // The whole chain is noted before its manifold is made, so its other edges are skipped by
      // the Locate test when the outer loop reaches them.
      grouped.Append(group);
      // PropagateEdge leaves the chain empty when it gets no usable result. From this level on
      // such an edge gets no cell manifold and no number; below it the creation call is made with
      // an empty list.
      if (group.Size() == 0 && general >= KyrOrxVersionLevel_GMTessform_Alder_02) continue;
      KyrListPtrKyrCell groupCells;
      for (int g = 1; g <= group.Size(); ++g) groupCells.Append(group[g]);
      created.Append(liveBody->CreateCellManifold(groupCells));
      infoNumbers.Append(given);
    }
    return;
  }
  if (dimension == 2) {
    auto* shell = dynamic_cast<KyrShell*>(domain);
    KyrCellHashTable grouped(n);
    KyrListPtrKyrFace givenFaces;
    for (int i = 1; i <= n; ++i)
      if (auto* face = dynamic_cast<KyrFace*>(cells[i])) givenFaces.Append(face);
    for (int i = 1; i <= n; ++i) {
      auto* face = dynamic_cast<KyrFace*>(cells[i]);
      if (face == nullptr || grouped.Locate(face) != nullptr) continue;
      KyrListPtrKyrFace group;
      if (!propagationAllowed || n == 1 || ForbidPropagationForCarton(face)) {
        group.Append(face);
      } else {
        PropagateFace(face, shell, cells, otherAgent, cuttingEdges, group);
      }
      // With `otherAgent` PropagateFace hands the given cells over as the allowed faces. Without
      // it the propagation may come back with faces outside the record, so the group is cut back
      // to the given cells here.
      if (!otherAgent) {
        KyrListPtrKyrFace restricted;
        for (int g = 1; g <= group.Size(); ++g)
          if (cells.Locate(group[g]) != 0) restricted.Append(group[g]);
        group = restricted;
      }
      // A group of one face has nothing to mix. The check is left out only when the project is on
      // and the level is reached too; either one alone is not enough.
      if (group.Size() > 1 &&
          !(NewCanonicProjectOn() && general >= KyrOrxVersionLevel_NewCanonicDRep))
        CheckNoPropagationBetweenPlanAndCylinder(group, face);
      KyrListPtrKyrCell groupCells;
      for (int g = 1; g <= group.Size(); ++g) {
        // Faces are marked after the check above, not before. A face that the check took out of
        // the group is therefore still unmarked and starts a group of its own later in the loop.
        grouped.Insert(group[g]);
        groupCells.Append(group[g]);
      }
      created.Append(liveBody->CreateCellManifold(groupCells));
      // A number from the caller wins. Otherwise another agent's group gets 0 or -7, and a manager
      // based on persistent cells uses the first existing type of the start face when it is
      // positive.
      int number = 0;
      if (infoNumber != nullptr) {
        number = given;
      } else if (otherAgent) {
        // A group that took all the given cells needs no distinction. With 3 given faces, a group
        // of 3 gets 0; a group of 2 gets -7 if it shares a border edge with the third face, and 0
        // if it does not.
        if (group.Size() == n ||
            (general < KyrOrxVersionLevel_GMTessform_Alder_02 && cuttingEdges.Size() == 0)) {
          number = 0;
        } else {
          KyrListPtrKyrFace others;
          for (int g = 1; g <= givenFaces.Size(); ++g)
            if (group.Locate(givenFaces[g]) == 0) others.Append(givenFaces[g]);
          number = ShareBorderEdge(group, others) ? -7 : 0;
        }
      } else if (IsPersistentCellsBasedCellManifoldsManager()) {
        if (KyrPersistentBody* persistent = GetOutputPersistentBody()) {
          // The returned array belongs to this code and is freed below; delete[] accepts null, so
          // the case without types needs no branch.
          int* types = persistent->FindExistingPersistentCellsType(face, nullptr);
          if (types != nullptr && types[0] > 0) number = types[0];
          delete[] types;
        }
      }
      infoNumbers.Append(number);
    }
    return;
  }
  // Vertices, and cells of any dimension other than 1 and 2, are not grouped: each non-null cell
  // becomes its own cell manifold and takes the caller's number, or 0 without one.
  for (int i = 1; i <= n; ++i) {
    if (cells[i] == nullptr) continue;
    KyrListPtrKyrCell one;
    one.Append(cells[i]);
    created.Append(liveBody->CreateCellManifold(one));
    infoNumbers.Append(given);
  }
}

// Runs a topological propagation from the edge into a separate result body, then walks that body
// from both ends of the edge and keeps the smooth neighbours that were given. The chain stays
// empty when a body or factory is missing, the propagation fails, or the result does not have
// exactly one domain; otherwise it begins with `edge` itself.
void KyrCellManifoldCreator::PropagateEdge(KyrEdge* edge, KyrDomain* domain,
                                           const KyrListPtrKyrCell& cells, bool otherAgent,
                                           const KyrListPtrKyrVertex& cuttingVertices,
                                           KyrListPtrKyrEdge& chain) {
  chain.RemoveAll();
  KyrBody* outputBody = GetOutputBody();
  KyrGeoFactory* factory = GetFactory();
  if (outputBody == nullptr || factory == nullptr || edge == nullptr) return;
  KyrBody* result = nullptr;
  {
    KyrTopData data(GetConfig());
    std::unique_ptr<KyrTopEdgePropagation> propagation(
        KyrCreateTopEdgePropagation(factory, &data, outputBody, edge));
    if (propagation != nullptr) {
      try {
        propagation->SetContinuity(otherAgent ? 1 : 2);
        if (DimensionOfDomain(domain) == 2) propagation->SetBoundaryMode(1);
        propagation->Run();
        result = propagation->GetResult();
      } catch (KyrError& error) {
        // A not-yet-built error must reach the caller. Other errors are flushed and treated as a
        // propagation without result, which leaves the chain empty.
        if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
        std::printf("KyrCellManifoldCreator : Throw in PropagateEdge method\n");
        error.Flush();
        result = nullptr;
      }
    }
  }
  if (result == nullptr) return;
  // From here on the result body has to be removed from the factory on each way out, both on this
  // early return and after the walk.
  if (result->GetNbDomains() != 1) {
    factory->Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
    return;
  }
  chain.Append(edge);
  KyrVqEdge* start = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  KyrVertex* ends[2] = {nullptr, nullptr};
  if (start != nullptr) start->GetVertices(&ends[0], &ends[1]);
  bool closed = false;
  // The first walk leaves from one end of the edge and the second from the other. The second is
  // skipped when the first has come round to its starting point, as it would append the same edges
  // again.
  for (int walk = 0; walk < 2 && !closed; ++walk) {
    KyrEdge* current = edge;
    KyrVertex* vertex = ends[walk];
    while (vertex != nullptr) {
      if (cuttingVertices.Locate(vertex) != 0) break;
      KyrListPtrKyrCell around;
      TopologicalBasic::GetBnddCells(vertex, result, around);
      KyrListPtrKyrCell among;
      for (int i = 1; i <= around.Size(); ++i)
        if (cells.Locate(around[i]) != 0) among.Append(around[i]);
      KyrVqVertex* vq = KyrOrxTopologyImpl::GetImplementVqVertex(vertex);
      if (vq == nullptr) break;
      // In cutting mode the vertex is also judged in the output body, so cells that are not in the
      // result or not given can still end the chain here.
      if (cuttingMode_ && vq->GetNbBoundedCells(outputBody, 0) > 2) break;
      // The chain goes on only where exactly two given edges meet and one of them is the current
      // edge. At a free end there is one and at a fork three or more, and both end the walk.
      if (among.Size() != 2 || among.Locate(current) == 0) break;
      auto* candidate = dynamic_cast<KyrEdge*>(among[1] == current ? among[2] : among[1]);
      if (candidate == nullptr) break;
      short continuity = 0;
      vq->EvalSharpness(current, candidate, continuity, nullptr, nullptr, nullptr,
                        kChainAngularTolerance, 0);
      // The junction is evaluated within kChainAngularTolerance, and any continuity other than 2
      // ends the walk before the candidate is appended.
      if (continuity != 2) break;
      chain.Append(candidate);
      current = candidate;
      KyrVqEdge* next = KyrOrxTopologyImpl::GetImplementVqEdge(candidate);
      KyrVertex* first = nullptr;
      KyrVertex* second = nullptr;
      if (next != nullptr) next->GetVertices(&first, &second);
      // Moves to the far end of the candidate. An edge that has this vertex at neither end gives
      // no way on, so the walk stops.
      if (first == vertex)
        vertex = second;
      else if (second == vertex)
        vertex = first;
      else
        break;
      // Back at the second end of the start edge, the loop is complete. For edges a (v1, v2), b
      // (v2, v3) and c (v3, v1) started at a, the walk from v1 appends c, then b, and arrives at
      // v2, giving the chain a, c, b.
      if (vertex == ends[1]) {
        closed = true;
        break;
      }
    }
  }
  factory->Remove(KyrOrxTopologyImpl::GetImplementVqBody(result));
}

// Grows a group of faces from `face`, which comes first in the list and is kept even when the
// propagation returns nothing. Without `otherAgent`, faces already held by an output cell manifold
// are taken out, and the group may then be reduced to the part around `face`.
void KyrCellManifoldCreator::PropagateFace(KyrFace* face, KyrShell* shell,
                                           const KyrListPtrKyrCell& cells, bool otherAgent,
                                           const KyrListPtrKyrEdge& cuttingEdges,
                                           KyrListPtrKyrFace& faces) {
  faces.RemoveAll();
  const bool canonic = NewCanonicProjectOn() &&
                       LevelOf(GetConfig(), "NewCanonicDRep") >= KyrOrxVersionLevel_NewCanonicDRep;
  // Under the canonic rule a planar face is never grown, so it stands alone before any propagation
  // is created.
  if (!facePropagation_ ||
      (canonic && IsPlane(KyrGMTessformUtilities::RetrieveUnderlyingSurface(face)))) {
    faces.Append(face);
    return;
  }
  KyrBody* outputBody = GetOutputBody();
  KyrGeoFactory* factory = GetFactory();
  KyrListPtrKyrFace result;
  if (outputBody != nullptr && factory != nullptr) {
    KyrTopData data(GetConfig());
    KyrListPtrKyrFace start;
    start.Append(face);
    std::unique_ptr<KyrTopPropagationFace> propagation(
        KyrCreatePropagationFace(factory, &data, outputBody, &start));
    if (propagation != nullptr) {
      propagation->SetPredefinedShell(shell);
      KyrListPtrKyrEdge stops(cuttingEdges);
      propagation->SetStoppingEdges(stops);
      propagation->SetStoppedByImprintEdge(1);
      // Another agent's propagation is bounded by the given faces; otherwise the cell manifold
      // creation rule is set in place of a list of allowed faces.
      if (otherAgent) {
        KyrListPtrKyrFace allowed;
        for (int i = 1; i <= cells.Size(); ++i)
          if (auto* given = dynamic_cast<KyrFace*>(cells[i])) allowed.Append(given);
        propagation->SetAllowedFaces(allowed);
      } else {
        propagation->SetCellManifoldCreationRule(1, 1);
      }
      if (canonic) propagation->SetCellManifoldCreationRule(1, 1);
      propagation->Run();
      propagation->GetPropagatedFaces(result);
    }
  }
  // Notes that a face was taken out. Removing a face from the middle can leave the rest in
  // separate pieces, and only then is the regrouping at the end needed.
  bool dropped = false;
  if (!otherAgent) {
    KyrLiveBody* liveBody = GetOutputLiveBody();
    KyrListPtrKyrFace free;
    for (int i = 1; i <= result.Size(); ++i) {
      if (liveBody != nullptr && liveBody->GetCellManifoldFromCell(result[i]) != nullptr)
        dropped = true;
      else
        free.Append(result[i]);
    }
    result = free;
  }
  faces.Append(face);
  for (int i = 1; i <= result.Size(); ++i)
    if (result[i] != face) faces.Append(result[i]);
  if (!dropped || outputBody == nullptr) return;
  KyrListPtrKyrCell asCells;
  for (int i = 1; i <= faces.Size(); ++i) asCells.Append(faces[i]);
  KyrRawCollKyrLONG32 sizes;
  // `grouped` is one flat list and `sizes` tells how many cells of it belong to each group. With
  // sizes 2 and 1, positions 1 and 2 form the first group and position 3 the second.
  KyrListPtrKyrCell grouped = outputBody->GroupCells(&asCells, sizes);
  // With fewer than two groups the faces still hold together and the list stays as it is.
  if (sizes.Size() < 2) return;
  int at = 1;
  for (int g = 1; g <= sizes.Size(); ++g) {
    KyrListPtrKyrFace group;
    bool holdsFace = false;
    for (int k = 0; k < sizes[g] && at <= grouped.Size(); ++k, ++at) {
      auto* member = dynamic_cast<KyrFace*>(grouped[at]);
      if (member == nullptr) continue;
      group.Append(member);
      holdsFace = holdsFace || member == face;
    }
    // Only the group around the start face is kept. The faces of the other groups are not lost,
    // since the caller marks just what it gets back and meets the rest again in its loop.
    if (holdsFace) {
      faces = group;
      return;
    }
  }
}

// Finds the vertices where a chain of edges must be cut because the neighbourhood changes in the
// input body. Where exactly two given edges meet, it collects the input cell manifolds of the
// faces on both. Faces in A and B along both edges give 2 manifolds and no cut; A and B along one
// edge, A and C along the other give 3, so the vertex is appended.
void KyrCellManifoldCreator::AddCuttingVerticesFromConnectedCellManiolds(
    KyrDomain*, const KyrListPtrKyrCell& cells, KyrListPtrKyrVertex& cuttingVertices) {
  if (GetNbOfInputBodies() != 1) return;
  KyrBody* input = GetInputBody(1);
  KyrLiveBody* inputLive = input != nullptr ? KyrLiveBody::GetLiveBody(input) : nullptr;
  if (inputLive == nullptr) return;
  KyrListPtrKyrEdge edges;
  KyrCellHashTable edgeTable(cells.Size());
  KyrListPtrKyrVertex ends;
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* edge = dynamic_cast<KyrEdge*>(cells[i]);
    KyrVqEdge* vq = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (vq == nullptr) continue;
    edges.Append(edge);
    edgeTable.Insert(edge);
    KyrVertex* first = nullptr;
    KyrVertex* second = nullptr;
    vq->GetVertices(&first, &second);
    ends.Append(first);
    ends.Append(second);
  }
  KyrCellHashTable visited(ends.Size());
  for (int i = 1; i <= ends.Size(); ++i) {
    KyrVertex* vertex = ends[i];
    // A vertex between two given edges is listed once for each of them; the table lets it be
    // judged, and appended, only once.
    if (vertex == nullptr || visited.Insert(vertex) == 0) continue;
    KyrListPtrKyrCell around;
    try {
      TopologicalBasic::GetBnddCells(vertex, input, around);
    } catch (KyrError& error) {
      // A failed lookup costs only this vertex, which is then no cutting vertex. A not-yet-built
      // error still goes up to the caller.
      if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
      error.Flush();
      continue;
    }
    KyrListPtrKyrEdge meeting;
    for (int j = 1; j <= around.Size(); ++j)
      if (edgeTable.Locate(around[j]) != nullptr)
        if (auto* edge = dynamic_cast<KyrEdge*>(around[j])) meeting.Append(edge);
    if (meeting.Size() != 2) continue;
    KyrListPtrKyrCellManifold neighbours;
    for (int e = 1; e <= 2; ++e) {
      KyrFace* faces[2] = {nullptr, nullptr};
      KyrTopTools::GetBnddFacesOnShell(meeting[e], nullptr, input, faces, 2);
      // An edge counts only when it has a face on both sides; otherwise it adds no manifold and
      // the other edge is judged alone.
      if (faces[0] == nullptr || faces[1] == nullptr) continue;
      for (KyrFace* bounded : faces) {
        KyrCellManifold* holder = inputLive->GetCellManifoldFromCell(bounded);
        if (holder != nullptr && neighbours.Locate(holder) == 0) neighbours.Append(holder);
      }
    }
    if (neighbours.Size() > 2) cuttingVertices.Append(vertex);
  }
}

// Counts the planar faces and reduces the group to `startFace` when planar and other faces are
// mixed: with 3 faces of which 2 are planar, only the start face stays. A group without planar
// faces is left as it came.
void KyrCellManifoldCreator::CheckNoPropagationBetweenPlanAndCylinder(KyrListPtrKyrFace& faces,
                                                                      KyrFace* startFace) {
  int planar = 0;
  KyrListPtrOf<KyrSurface> surfaces;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    if (face == nullptr) Invalid(__LINE__);
    KyrSurface* surface = face->GetSurface();
    bool isPlanar = IsPlane(surface);
    if (!isPlanar && surface != nullptr && surface->IsATypeOf(kUnderlyingPlaneType))
      isPlanar = IsPlane(KyrGMTessformUtilities::RetrieveUnderlyingSurface(face));
    // A draft counts by the surface it is drafted from.
    if (!isPlanar && surface != nullptr && surface->IsATypeOf(kReferencePlaneType))
      isPlanar = IsPlane(surface->GetUnderlyingSurface());
    if (isPlanar) {
      ++planar;
      // The face's own surface is kept, even when the face counted as planar through an underlying
      // one, because the test below compares the surfaces of the faces themselves.
      surfaces.Append(surface);
    }
  }
  if (planar == 0) return;
  if (planar < faces.Size()) {
    faces.RemoveAll();
    faces.Append(startFace);
    return;
  }
  // In cutting mode a group of planar faces stays whole only if each face has its own surface.
  // Three faces on two surfaces give 2 distinct against 3 faces, and the group shrinks to the
  // start face.
  if (!cuttingMode_) return;
  KyrListPtrOf<KyrSurface> distinct;
  for (int i = 1; i <= surfaces.Size(); ++i)
    if (distinct.Locate(surfaces[i]) == 0) distinct.Append(surfaces[i]);
  if (distinct.Size() == faces.Size()) return;
  faces.RemoveAll();
  faces.Append(startFace);
}

// Returning true makes the caller keep the face alone. It needs the carton application and a
// surface built on a plane or cylinder, or a tabulated cylinder while the convergence setting is
// not 0.
bool KyrCellManifoldCreator::ForbidPropagationForCarton(KyrFace* face) {
  if (!IsCartonApplication() || face == nullptr) return false;
  KyrSurface* surface = face->GetSurface();
  if (surface == nullptr) return false;
  // The surface the face's surface is built on (a basic surface answers itself).
  KyrSurface* reference = surface->GetUnderlyingSurface();
  if (reference != nullptr &&
      (reference->IsATypeOf(kPlaneType) || reference->IsATypeOf(kCylinderType)))
    return true;
  return GetSPDConvergenceCMCreation() != 0 && surface->IsATypeOf(kTabulatedCylinderType);
}
