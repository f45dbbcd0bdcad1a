// The artefact intersection edges of a compatible operation: dangling pieces of intersection
// curves and walls that the fusion would create between volumes, found among the occurrences of
// a topology intersection and removed with the engine objects that only they held.

#include <memory>
#include <mutex>

#include "KyrAdaptiveHashTable.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {

// The levels of the two compatible behaviours that the table of level constants lacks, placed
// in the table's order (names sorted, ten apart): "Compatible_ArtifactOnConfusion" between
// "CompatibleMultiBody_EmptyInputs" and "Compatible_ClosedSurfacePriority",
// "Compatible_NoDuplicateForBinomials" between "Compatible_NoCloseScarForFull" and
// "Compatible_NonManifoldArtifact".
const int kArtifactOnConfusionConstant = KyrOrxVersionLevel_Compatible_ClosedSurfacePriority - 5;
const int kNoDuplicateForBinomialsConstant = KyrOrxVersionLevel_Compatible_NoCloseScarForFull + 5;

// The level from which the compatible behaviour `name` applies: the boolean override of the
// name when one is set, else `constant`. Each override is read once per process.
struct CompatibleLevels {
  int nonManifoldArtifact;
  int simpleArtefact;
  int internalWalls;
  int noDuplicateForBinomials;
  int artifactOnConfusion;
};

int OverrideOr(const char* name, int constant) {
  const int level = Get_BOO_Versionning_OrxLevel(name);
  return level != -2 ? level : constant;
}

const CompatibleLevels& Levels() {
  static CompatibleLevels levels;
  static std::once_flag once;
  std::call_once(once, [] {
    levels.nonManifoldArtifact = OverrideOr("Compatible_NonManifoldArtifact",
                                            KyrOrxVersionLevel_Compatible_NonManifoldArtifact);
    levels.simpleArtefact =
        OverrideOr("Compatible_SimpleArtefact", KyrOrxVersionLevel_Compatible_SimpleArtefact);
    levels.internalWalls = OverrideOr("Compatible_InternalWallsBetweenVolumes",
                                      KyrOrxVersionLevel_Compatible_InternalWallsBetweenVolumes);
    levels.noDuplicateForBinomials =
        OverrideOr("Compatible_NoDuplicateForBinomials", kNoDuplicateForBinomialsConstant);
    levels.artifactOnConfusion =
        OverrideOr("Compatible_ArtifactOnConfusion", kArtifactOnConfusionConstant);
  });
  return levels;
}

bool IsTrue(KyrSubdBoolean value) { return value == KyrSubdBooleanTrue; }

// The distinct engine edges that an intersection vertex records: those of the vertices of its
// two bounding links and of its four corner confusion limits.
void CollectEdgesOf(KyrSubdIntersectionVertex* vertex, KyrSubdArrayEdgeP& edges) {
  auto add = [&edges](KyrSubdVertex* at) {
    KyrSubdBoundingVertex* bounding = at ? at->CastToBoundingVertex() : nullptr;
    KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
    if (edge && edges.Find(edge) < 0) edges.Add(edge);
  };
  add(vertex->GetBoundingLink(1));
  add(vertex->GetBoundingLink(-1));
  for (int corner = 0; corner < 4; ++corner) add(vertex->GetConfusionLimit(corner));
}

// Whether the end `end` of the dangling edge is confirmed as lying on a confusion: an
// intersection vertex of its model vertex links it on both sides; from the simple-artefact
// level, such a vertex lies in a bounding vertex or records one intersection edge lying in a
// face surface; or an extremity of the paired edge's confusion at that model vertex lies in a
// bounding vertex.
bool ConfirmedOnConfusion(KyrSubdVertex* end, KyrSubdEdge* paired, int level,
                          const CompatibleLevels& levels) {
  KyrVqVertex* model = end->GetVqVertex();
  if (model) {
    KyrSubdArrayMemVertexP& occurrences = model->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdIntersectionVertex* vertex = occurrence->CastToIntersectionVertex();
      if (!vertex) continue;
      if (vertex->GetBoundingLink(1) == end && vertex->GetBoundingLink(-1) == end) return true;
      if (level < levels.simpleArtefact) continue;
      KyrSubdOccurence* container = vertex->GetContainer();
      if (container && container->CastToBoundingVertex()) return true;
      KyrSubdArrayEdgeP edges;
      CollectEdgesOf(vertex, edges);
      if (edges.GetCount() == 1) {
        KyrSubdIntersectionEdge* only = edges[0]->CastToIntersectionEdge();
        KyrSubdOccurence* inside = only ? only->GetContainer() : nullptr;
        if (KyrSubdOccurence::IsLive(only) && inside && inside->CastToFaceSurface()) return true;
      }
    }
  }
  KyrSubdEdge* confusedEdge = paired->GetConfusedEdge();
  KyrSubdConfusedEdge* confused = confusedEdge ? confusedEdge->CastToConfusedEdge() : nullptr;
  if (!confused) return false;
  for (int side : {1, -1}) {
    KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side);
    if (!limit || limit->GetVqVertex() != model) continue;
    KyrSubdOccurence* container = limit->GetContainer();
    if (container && container->CastToBoundingVertex()) return true;
  }
  return false;
}

// Whether the twin data of the free end `end` leaves it free enough: none of the twin, the
// intersection vertex and the left neighbour is set, and the right neighbour only from the
// simple-artefact level on.
bool FreeOfTwinLinks(KyrSubdVertex* end, int level, const CompatibleLevels& levels) {
  KyrSubdBoundingVertex* bounding = end->CastToBoundingVertex();
  KyrSubdTwinVertexData* data = bounding ? bounding->GetTwinData() : nullptr;
  if (!data) return true;
  if (data->GetTwin() || data->GetInter() || data->GetLeft()) return false;
  return !data->GetRight() || level >= levels.simpleArtefact;
}

}  // namespace

void KyrSubdBooleanOperators::RemoveArtifactIntersections(KyrSubdParameters* parameters,
                                                          KyrSubdArrayOccurenceP* edges) {
  if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
  if (!edges) return;
  KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  if (!configuration) KyrSubdBlockThrowInternalError();
  const int level = configuration->GetOrxLevel("");

  KyrSubdArrayEdgeP candidates(4);
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*edges)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge();
    if (!edge) continue;
    bool artefact = IsConfusedDanglingIntersectionEdge(edge);
    if (!artefact && level >= KyrOrxVersionLevel_Boolean_RemoveArtifactIntersection) {
      artefact = IsCompatibleArtifact(edge) != 0;
      // A dead partner, left by an earlier removal, makes no artefact: the compatible test
      // refuses a dead edge, so it is asked of the partner only while the partner is alive.
      KyrSubdIntersectionEdge* partner = edge->GetInter();
      if (!artefact && KyrSubdOccurence::IsLive(partner))
        artefact = IsCompatibleArtifact(partner) != 0;
    }
    if (artefact) candidates.Add(edge);
  }
  if (candidates.GetCount() == 0) return;
  RemoveArtifactCandidatesSharingEdge(candidates);
  if (candidates.GetCount() > 0) CheckCompatibleArtefacts(configuration, &candidates, edges);
}

// An intersection edge and its partner lie on one model edge and are one artefact: the search
// takes both (the compatible test accepts the partner through the edge), and the removal of
// the edge destroys its partner with it. So the partner of an edge met earlier in the array
// leaves the array and counts as no second edge of their model edge; only distinct artefacts
// sharing a model edge are dropped.
void KyrSubdBooleanOperators::RemoveArtifactCandidatesSharingEdge(KyrSubdArrayEdgeP& edges) {
  for (int i = 0; i < edges.GetCount(); ++i)
    if (!edges[i]) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayEdgeP partners(4);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* edge = edges[i];
    KyrSubdIntersectionEdge* partner = edge->GetInter();
    if (!partner || partner == edge || partner->GetVqEdge() != edge->GetVqEdge()) continue;
    if (partners.Find(edge) < 0 && partners.Find(partner) < 0 && edges.Find(partner) > i)
      partners.Add(partner);
  }
  for (int i = 0; i < partners.GetCount(); ++i) edges.Remove(partners[i]);

  KyrAdaptiveHashTable seen;
  KyrAdaptiveHashTable twice;
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrVqEdge* key = edges[i]->GetVqEdge();
    if (seen.Locate(key))
      twice.Insert(key);
    else
      seen.Insert(key);
  }
  if (twice.Size() == 0) return;
  KyrSubdArrayEdgeP shared(4);
  for (int i = 0; i < edges.GetCount(); ++i)
    if (twice.Locate(edges[i]->GetVqEdge())) shared.Add(edges[i]);
  for (int i = 0; i < shared.GetCount(); ++i) edges.Remove(shared[i]);
}

// The edge dangles from one extremity while its partner runs along an edge curve of the other
// operand: it is an artefact when the edges at its other extremity meet its own face together
// with the wall that the partner bounds and a face of that wall's shell (an internal wall
// between volumes), or, on a confusion, when such an edge has no container of its own.
unsigned char KyrSubdBooleanOperators::IsCompatibleArtifact(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSoftwareConfiguration* configuration =
      parameters ? parameters->_SoftwareConfiguration : nullptr;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_IntersectShell_Orientation") : 0;
  const CompatibleLevels& levels = Levels();

  KyrVqEdge* model = edge->GetVqEdge();
  KyrSubdIntersectionEdge* partner = edge->GetInter();
  if (!model || !KyrSubdOccurence::IsLive(partner)) return 0;

  std::unique_ptr<KyrCellHashTable> around;
  try {
    // 1. The containers.
    KyrSubdOccurence* own = edge->RetrieveContainer();
    KyrSubdOccurence* along = partner->RetrieveContainer();
    // 2. The dangling test, at once from the non-manifold level on.
    KyrSubdVertex* freeEnd = nullptr;
    auto dangling = [&] {
      KyrCellHashTable* others = nullptr;
      const int answer = GetEdgeEndWithSingleIntersection(edge, freeEnd, others);
      around.reset(others);
      return answer;
    };
    int dangles = 1;
    if (level >= levels.nonManifoldArtifact) dangles = dangling();
    // 3. Its own container: a face surface, or an edge curve from the simple-artefact level.
    if (!KyrSubdOccurence::IsLive(own)) return 0;
    const bool ownIsCurve = IsTrue(own->IsEC());
    if (!IsTrue(own->IsFS()) && !(ownIsCurve && level >= levels.simpleArtefact)) return 0;
    // 4. The partner's: an edge curve, the dangling test passed.
    if (!KyrSubdOccurence::IsLive(along) || !IsTrue(along->IsEC()) || dangles != 1) return 0;
    // 5. The wall the partner bounds and the face of its shell.
    KyrSubdArrayFaceP faces;
    KyrSubdBoundingEdge* alongEdge = along->CastToBoundingEdge();
    KyrSubdFace* wallFace = alongEdge ? alongEdge->RetrieveContainerFace(&faces) : nullptr;
    KyrSubdBoundingFace* wall = wallFace ? wallFace->CastToBoundingFace() : nullptr;
    KyrSubdFace* face = nullptr;
    if (faces.GetCount() == 1) {
      face = faces[0];
    } else if (faces.GetCount() > 1 && wall) {
      if (level < levels.internalWalls) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqShell* shell = wall->SelectOperandShell();
      for (int i = 0; i < faces.GetCount() && !face; ++i) {
        KyrSubdFace* candidate = faces[i];
        if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
        if (!KyrSubdOccurence::IsLive(candidate)) continue;
        if (shell) {
          if (IsTrue(candidate->IsInShell(shell, KyrSubdBooleanFalse))) face = candidate;
        } else if (level >= levels.noDuplicateForBinomials) {
          KyrSubdBoundingFace* bounding = candidate->CastToBoundingFace();
          KyrVqShell* its = bounding ? bounding->SelectOperandShell() : nullptr;
          if (its && IsTrue(wall->IsInShell(its, KyrSubdBooleanFalse))) face = candidate;
        }
      }
    }
    if (!wall || !face) return 0;
    // 6. The free end, its twin links.
    if (level < levels.nonManifoldArtifact) dangling();
    if (freeEnd && around && !FreeOfTwinLinks(freeEnd, level, levels)) return 0;
    // 7. The confirmation on a confusion.
    bool confirmed = true;
    if (level >= levels.artifactOnConfusion) {
      confirmed = freeEnd && ConfirmedOnConfusion(freeEnd, partner, level, levels);
    }
    // 8. The edges at the other extremity.
    bool evidence = false;
    bool wallMeeting = false;
    bool faceMeeting = false;
    const bool bothCurves = ownIsCurve && IsTrue(along->IsEC());
    for (int i = 0; around && i < around->Size(); ++i) {
      KyrVqEdge* other = KyrOrxTopologyImpl::GetImplementVqEdge(around->Get(i));
      if (!other || other == model) continue;
      bool meetsOwn = false, meetsWall = false, meetsFace = false;
      KyrSubdArrayMemEdgeP& occurrences = other->GetSubdEdges();
      for (int k = 0; k < occurrences.GetCount(); ++k) {
        KyrSubdEdge* occurrence = occurrences[k];
        if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
        KyrSubdIntersectionEdge* intersection = occurrence->CastToIntersectionEdge();
        if (!intersection) continue;
        KyrSubdOccurence* container = intersection->GetContainer();
        if (container && IsTrue(container->IsFS())) {
          meetsOwn = meetsOwn || container == own;
          meetsWall = meetsWall || container == wall;
          meetsFace = meetsFace || container == face;
        }
        if (confirmed || level < levels.artifactOnConfusion || container) continue;
        if (bothCurves && level >= levels.simpleArtefact) {
          evidence = true;
          continue;
        }
        KyrSubdConfusionLimitEdge* limit = nullptr;
        if (!IsTrue(intersection->GetAnyConfusionLimit(&limit)) || !KyrSubdOccurence::IsLive(limit))
          continue;
        KyrSubdBoundingFace* onFace = limit->RetrieveFace();
        if (KyrSubdOccurence::IsLive(onFace) && onFace->GetContainer()) evidence = true;
      }
      if (meetsOwn && meetsWall) wallMeeting = true;
      if (meetsOwn && meetsFace && !meetsWall) faceMeeting = true;
    }
    // 9. The answer.
    return evidence || (wallMeeting && faceMeeting) ? 1 : 0;
  } catch (KyrError& error) {
    around.reset();
    error.SetSource(__FILE__, __LINE__);
    throw;
  }
}
