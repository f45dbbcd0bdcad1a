// The exported boolean utilities: forwards to the support procedures, and the few members with a
// body of their own.

#include "NewTopoProtectedUtilities.h"

#include <algorithm>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBooleanOperators_Gaps.h"
#include "KyrSubdBooleanOperators_Healing.h"
#include "KyrVqDomain.h"

namespace Ops = KyrSubdBooleanOperators;

// Gives callers one class of static members in front of the KyrSubdBooleanOperators procedures. A
// forwarding member checks, catches and stores nothing: null arguments reach the procedure as they
// are, its errors pass straight to the caller and its result comes back unchanged. Three forwards
// add a constant of their own, the two temporary-boolean cleaners and MergedCurvesSimplification.
// IsVolumic is the one member here that computes its answer itself, from the dimensions of the
// body's domains.
void NewTopoProtectedUtilities::ActivateBody(KyrBody* body) { Ops::ActivateBody(body); }

int NewTopoProtectedUtilities::CheckResidualTouchedInFactory(KyrGeoFactory* factory,
                                                             KyrOrxOutput* output) {
  return Ops::CheckResidualTouchedInFactory(factory, output);
}

unsigned char NewTopoProtectedUtilities::CheckSelfIntersectionsNotInInputs(
    KyrSoftwareConfiguration* configuration, KyrBody* body, KyrOrxJournalList* journal,
    const KyrListPtrKyrBody& inputs, KyrOrxOutput* output) {
  return Ops::CheckSelfIntersectionsNotInInputs(configuration, body, journal, inputs, output);
}

void NewTopoProtectedUtilities::CleanTemporaryBoolean(KyrBody* body) {
  // The second argument is the whole difference between the two cleaners, so swapping the 0 here
  // with the 1 below would exchange their effect on the active body.
  Ops::CleanTemporaryBoolean(body, 0);
}

void NewTopoProtectedUtilities::CleanTemporaryBooleanWithoutActivate(KyrBody* body) {
  Ops::CleanTemporaryBoolean(body, 1);
}

double NewTopoProtectedUtilities::ComputeGapInActiveBody(KyrCell* cell) {
  return Ops::ComputeGapInActiveBody(cell);
}

// The first table and its list are references and must exist; the second pair are pointers, handed
// over without a test here.
void NewTopoProtectedUtilities::CreateBodiesForError(
    const KyrListPtrKyrBody& inputs, KyrGeoFactory* factory,
    KyrSoftwareConfiguration* configuration, KyrListPtrKyrBody& erroneousInputs,
    const KyrAdaptiveHashTable& tableA, KyrListPtrKyrBody& errorBodiesA,
    const KyrAdaptiveHashTable* tableB, KyrListPtrKyrBody* errorBodiesB) {
  Ops::CreateBodiesForError(inputs, factory, configuration, erroneousInputs, tableA, errorBodiesA,
                            tableB, errorBodiesB);
}

KyrBody* NewTopoProtectedUtilities::CreateBodyFromTopologies(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration,
    const KyrListPtrKyrTopology& topologies) {
  return Ops::CreateBodyFromTopologies(factory, configuration, topologies);
}

KyrBody* NewTopoProtectedUtilities::CreateBodyFromTopology(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           KyrTopology* topology) {
  return Ops::CreateBodyFromTopology(factory, configuration, topology);
}

void NewTopoProtectedUtilities::CreateOrdersFromCuttingBody(KyrSoftwareConfiguration* configuration,
                                                            KyrBody* first, KyrBody* second,
                                                            KyrBody* cuttingBody,
                                                            KyrOrxJournalList& journal,
                                                            unsigned char asModification) {
  // The three bodies share one type, so a changed order would still compile and give them each
  // other's roles. The journal is a reference here, so unlike most members that take one, a caller
  // cannot leave it out.
  Ops::CreateOrdersFromCuttingBody(configuration, first, second, cuttingBody, journal,
                                   asModification);
}

KyrBody* NewTopoProtectedUtilities::CreatePointInsideFace(KyrGeoFactory* factory,
                                                          KyrSoftwareConfiguration* configuration,
                                                          KyrFace* face, KyrVertex** vertex) {
  return Ops::CreatePointInsideFace(factory, configuration, face, vertex);
}

void NewTopoProtectedUtilities::DiscretizeSurLimitsRespectingMaxLimits(KyrSurface& surface,
                                                                       KyrSurLimits& limits,
                                                                       unsigned char flag) {
  Ops::DiscretizeSurLimitsRespectingMaxLimits(surface, limits, flag);
}

void NewTopoProtectedUtilities::DismantleLoop(KyrSoftwareConfiguration& configuration,
                                              KyrLoop& loop, KyrListPtrKyrEdge& edges,
                                              KyrListPtrKyrPCurve& pcurves,
                                              KyrListPtrKyrCrvLimits& limits,
                                              KyrListValShort& orientations) {
  // The four lists are the caller's own, passed by reference and not emptied here, so entries they
  // already hold are still there when the procedure starts.
  Ops::DismantleLoop(configuration, loop, edges, pcurves, limits, orientations);
}

KyrBody* NewTopoProtectedUtilities::DuplicateOnlyBody(KyrBody& body,
                                                      KyrSoftwareConfiguration& configuration,
                                                      KyrOrxJournalList* journal, int type,
                                                      unsigned char flag) {
  // An int and an unsigned char convert into each other silently, so the compiler would accept
  // type and flag in the wrong order.
  return Ops::DuplicateOnlyBody(body, configuration, journal, type, flag);
}

void NewTopoProtectedUtilities::EliminateCuttingRedondancies(KyrEdge* edge, KyrShell* shell) {
  Ops::EliminateCuttingRedondancies(edge, shell);
}

void NewTopoProtectedUtilities::EliminateCuttingRedondancies(KyrVertex* vertex) {
  Ops::EliminateCuttingRedondancies(vertex);
}

unsigned char NewTopoProtectedUtilities::FacesHaveCommonBorderAndAreCoincident(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrBody* body,
    double tolerance) {
  return Ops::FacesHaveCommonBorderAndAreCoincident(factory, configuration, body, tolerance);
}

KyrTopology* NewTopoProtectedUtilities::FullTopologyDuplication(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, KyrTopology* topology,
    KyrCloneManager** manager) {
  return Ops::FullTopologyDuplication(factory, configuration, topology, manager);
}

void NewTopoProtectedUtilities::GetAllTouchedObjectsInFactory(KyrGeoFactory* factory,
                                                              KyrAdaptiveHashTable& objects) {
  Ops::GetAllTouchedObjectsInFactory(factory, objects);
}

void NewTopoProtectedUtilities::GetIntersectionEdgesOnShell(KyrShell* shell,
                                                            KyrListPtrKyrEdge& edges) {
  Ops::GetIntersectionEdgesOnShell(shell, edges);
}

void NewTopoProtectedUtilities::GetNormalToFaceOnPOEC(KyrPointOnEdgeCurve* point, KyrEdge* edge,
                                                      KyrFace* face, KyrMathVector& normal,
                                                      int& found) {
  // The answer comes back through normal and found. Neither is given a value here before the call.
  Ops::GetNormalToFaceOnPOEC(point, edge, face, normal, found);
}

// Body and cell forms differ by pointer type alone, so a bare nullptr is ambiguous and does not
// compile; a null needs a typed pointer.
void NewTopoProtectedUtilities::HomeMadeDump(KyrBody* body) { Ops::HomeMadeDump(body); }

void NewTopoProtectedUtilities::HomeMadeDump(KyrCell* cell) { Ops::HomeMadeDump(cell); }

int NewTopoProtectedUtilities::IsBodyWithoutFull(KyrTopology* topology) {
  return Ops::IsBodyWithoutFull(topology);
}

// Keeps the lowest and highest dimension met over the domains and compares both with 3 at the end,
// so one pass is enough and the order of the domains does not matter.
unsigned char NewTopoProtectedUtilities::IsVolumic(KyrBody* body) {
  if (!body) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  const int count = body->GetNbDomains();
  // A body without domains is an ordinary 0, with no null report, unlike the null body above.
  if (count == 0) return 0;
  // Both start outside the accepted value, on opposite sides of it. If every domain is skipped
  // they stay 4 and -1, and the final test gives 0. They are short because std::min and std::max
  // need two arguments of the same type, here that of GetDimension.
  short lowest = 4;
  short highest = -1;
  // Domains are numbered from 1 to count inclusive; a loop from 0 to count - 1 would miss the last
  // one.
  for (int i = 1; i <= count; ++i) {
    KyrDomain* domain = body->GetDomain(i);
    KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
    // A domain without implementation leaves both bounds alone: dimensions 3, skipped, 3 still
    // give 1.
    if (!vq) continue;
    lowest = std::min(lowest, vq->GetDimension());
    highest = std::max(highest, vq->GetDimension());
  }
  // Both bounds are needed. Dimensions 3 and 2 end with lowest 2 and highest 3, which testing the
  // highest alone would accept; 3 and 3 end with 3 and 3 and give 1.
  return lowest == 3 && highest == 3 ? 1 : 0;
}

void NewTopoProtectedUtilities::MergeFullCellsIntoLinkedDomains(
    KyrBody* body, KyrShell* shell, KyrSoftwareConfiguration* configuration,
    KyrOrxJournalList* journal) {
  Ops::MergeFullCellsIntoLinkedDomains(body, shell, configuration, journal);
}

KyrBody* NewTopoProtectedUtilities::MergedCurvesSimplification(
    KyrBody* body, const KyrListPtrKyrCell& cells, KyrOrxJournalList* journal,
    KyrSoftwareConfiguration* configuration) {
  // The closing 0 is fixed here, so callers of this class have no way to choose that argument.
  return Ops::MergedCurvesSimplify(body, cells, journal, configuration, 0);
}

KyrBody* NewTopoProtectedUtilities::RelimitBody(KyrGeoFactory* factory, KyrTopData* data,
                                                KyrBody* body, KyrBody* relimiting,
                                                KyrTopOperator* caller, int mode,
                                                unsigned char flag) {
  // Body and relimiting have the same type and unequal roles: exchanging them compiles and changes
  // which one is cut.
  return Ops::RelimitBody(factory, data, body, relimiting, caller, mode, flag);
}

void NewTopoProtectedUtilities::RetrieveContainerFacesFromCuttingEdge(KyrEdge* edge,
                                                                      KyrListPtrKyrFace& faces,
                                                                      KyrRawCollint& sides) {
  Ops::RetrieveContainerFacesFromCuttingEdge(edge, faces, sides);
}

void NewTopoProtectedUtilities::RetrieveContainersFromCuttingVertex(KyrVertex* vertex,
                                                                    KyrListPtrKyrCell& cells) {
  Ops::RetrieveContainersFromCuttingVertex(vertex, cells);
}

// The table to fill comes before the topology that is read, the reverse of
// GetIntersectionEdgesOnShell, where the list comes last.
void NewTopoProtectedUtilities::RetrieveFirstLevelCellsNoVolumes(KyrAdaptiveHashTable& cells,
                                                                 KyrTopology* topology) {
  Ops::RetrieveFirstLevelCellsNoVolumes(cells, topology);
}

void NewTopoProtectedUtilities::SimplifyNewerMonoBody(KyrGeoFactory* factory,
                                                      KyrSoftwareConfiguration* configuration,
                                                      const KyrListPtrKyrBody& inputs,
                                                      KyrBody* result, KyrOrxJournalList* journal) {
  Ops::SimplifyNewerMonoBody(factory, configuration, inputs, result, journal);
}

// The limit is unsigned, so a caller passing -1 gets the largest unsigned value and not the
// special case of 0.
void NewTopoProtectedUtilities::TassTagsForWuz(KyrGeoFactory* factory, unsigned int limit) {
  Ops::TassTagsForWuz(factory, limit);
}

// The four forms are told apart at compile time by the declared types of the two pointers, and
// each call picks the matching procedure the same way. Source comes first and destination second
// in all four.
void NewTopoProtectedUtilities::TransferWarning(KyrExtTopOperator* from, KyrExtTopOperator* to) {
  Ops::TransferWarning(from, to);
}

void NewTopoProtectedUtilities::TransferWarning(KyrExtTopOperator* from, KyrTopOperator* to) {
  Ops::TransferWarning(from, to);
}

void NewTopoProtectedUtilities::TransferWarning(KyrTopOperator* from, KyrTopOperator* to) {
  Ops::TransferWarning(from, to);
}

void NewTopoProtectedUtilities::TransferWarning(KyrTopOperator* from, KyrExtTopOperator* to) {
  Ops::TransferWarning(from, to);
}
