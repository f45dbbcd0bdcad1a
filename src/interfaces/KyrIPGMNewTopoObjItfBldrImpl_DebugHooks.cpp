// Debug hooks handed to the topology-debug object. The Debug-named hooks (from DebugVertexIter
// on) are not called while the hooks are temporarily inactivated; the seven before them are.
#include "KyrIPGMNewTopoObjItfBldrImpl.h"
#include "KyrTopoDebug.h"

// Passes operands and results of topology operations to a debug object, provided debugging is
// switched on. A call comes in, the entry asks KyrTopoDebug whether it may go on, and if so hands
// the arguments in the same order to the object that _Debug points to. Nothing is stored here: the
// switches and the object belong to KyrTopoDebug, and the temporary one is reached through
// SetTemporaryInactive among the forwarders. The guard tests IsActive and not the pointer, so
// _Debug has to be set whenever IsActive answers true.
void KyrIPGMNewTopoObjItfBldrImpl::DumpLyingOn(KyrGeoFactory* factory, KyrOrxOutput& out,
                                               int& count1, int& count2, int& count3) {
  // When debugging is off, the three counts keep what the caller had in them, so they need a value
  // before the call: 0, 0, 0 going in comes back as 0, 0, 0.
  if (!KyrTopoDebug::IsActive()) return;
  KyrTopoDebug::_Debug->DumpLyingOn(factory, out, count1, count2, count3);
}

void KyrIPGMNewTopoObjItfBldrImpl::DumpHiddenSubdOccurences(KyrTopology* topology,
                                                            KyrOrxOutput& out, int& count) {
  if (!KyrTopoDebug::IsActive()) return;
  KyrTopoDebug::_Debug->DumpHiddenSubdOccurences(topology, out, count);
}

void KyrIPGMNewTopoObjItfBldrImpl::GetCellWithLyingOns(KyrGeoFactory* factory,
                                                       KyrListPtrKyrCell& cells) {
  // This return leaves the list as it came in. An empty list after the call can therefore mean
  // that debugging is off, not that no cell was found.
  if (!KyrTopoDebug::IsActive()) return;
  KyrTopoDebug::_Debug->GetCellWithLyingOns(factory, cells);
}

// The hook receives copies of the lists this entry was given by value; both go on return.
void KyrIPGMNewTopoObjItfBldrImpl::isLocallyManifold(KyrBody* body, int value, unsigned char first,
                                                     unsigned char second, KyrListPtrKyrCell cells,
                                                     KyrListPtrKyrCell others) {
  // Both lists are passed by value, so they are already built when this test runs. Switching
  // debugging off saves the call to the hook but not the cost of making them.
  if (!KyrTopoDebug::IsActive()) return;
  KyrTopoDebug::_Debug->isLocallyManifold(body, value, first, second, cells, others);
}

void KyrIPGMNewTopoObjItfBldrImpl::CheckActivation(KyrVqTopology* topology) {
  if (!KyrTopoDebug::IsActive()) return;
  KyrTopoDebug::_Debug->CheckActivation(topology);
}

void KyrIPGMNewTopoObjItfBldrImpl::CheckUpwardLinks(KyrVqTopology* topology,
                                                    KyrOrxCheckupService* checkup) {
  if (!KyrTopoDebug::IsActive()) return;
  KyrTopoDebug::_Debug->CheckUpwardLinks(topology, checkup);
}

unsigned char KyrIPGMNewTopoObjItfBldrImpl::SetCoverageMode_KyrVq_UPWARD(unsigned char mode) {
  // With debugging off the mode is not passed on and the answer is 0, so a caller that sees 0
  // cannot tell this case from a hook that itself returned 0.
  if (!KyrTopoDebug::IsActive()) return 0;
  // The mode is unsigned, so widening it to short keeps its value: 200 arrives as 200 and does not
  // turn negative.
  return KyrTopoDebug::_Debug->SetCoverageMode_KyrVq_UPWARD(static_cast<short>(mode));
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugVertexIter(KyrVqVertexIter* iterator) {
  // The KyrTopoDebug prefix matters on both tests, since this class has members of the same names
  // and its own IsActive asks about hidden seam cells. The second test is reached only when the
  // first finds debugging active.
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugVertexIter(iterator);
}

// The list is a reference here, while IsSharingTopology takes a pointer to one. A caller that
// asked the question without a list still has to supply one, which may be empty, to report the
// answer.
void KyrIPGMNewTopoObjItfBldrImpl::DebugIsSharingTopology(KyrTopology* topology, KyrTopology* other,
                                                          int answer,
                                                          KyrListPtrKyrTopology& shared) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugIsSharingTopology(topology, other, answer, shared);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugHasInfiniteGeometry(KyrBody* body, int answer) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugHasInfiniteGeometry(body, answer);
}

// Both lists have the same type, so exchanging them compiles without a word. Keep the order when
// adding a call.
void KyrIPGMNewTopoObjItfBldrImpl::DebugFacePropagate(KyrBody* body, KyrListPtrKyrCell& faces,
                                                      KyrListPtrKyrCell& reached) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugFacePropagate(body, faces, reached);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugBodyCellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells,
                                                           KyrRawCollint& values, short mode,
                                                           KyrListPtrKyrCell& neighbours,
                                                           KyrRawCollint& neighbourValues) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugBodyCellNeighbours(body, cells, values, mode, neighbours,
                                                neighbourValues);
}

// The status is passed on without being looked at, so the hook also runs when the operation being
// reported has failed, and the lists may then be incomplete.
void KyrIPGMNewTopoObjItfBldrImpl::DebugBorderedFaces(KyrBody* body, KyrCell* cell,
                                                      KyrListPtrKyrCell& faces,
                                                      KyrRawCollint& counts, short mode,
                                                      long status) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugBorderedFaces(body, cell, faces, counts, mode, status);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugCellNeighbours(KyrCell* cell, KyrBody* body,
                                                       KyrListPtrKyrCell& neighbours, long status) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCellNeighbours(cell, body, neighbours, status);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugSelectEdgesFromFaces(KyrBody* body,
                                                             KyrListPtrKyrCell& faces,
                                                             KyrListPtrKyrCell& edges) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugSelectEdgesFromFaces(body, faces, edges);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugInternalVertices(KyrBody* body, KyrListPtrKyrCell& cells,
                                                         KyrListPtrKyrCell& others,
                                                         KyrListPtrKyrCell& vertices) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugInternalVertices(body, cells, others, vertices);
}

// Takes the same first three arguments as DebugCommonEdges. Each of the two tests the switches for
// itself, so changing the temporary switch between them delivers one half of the pair without the
// other.
void KyrIPGMNewTopoObjItfBldrImpl::DebugCommonEdgesBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                                          KyrListPtrKyrCell& others) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCommonEdgesBefore(body, cells, others);
}

// The three cell lists share one type and the two integer collections another, so the compiler
// will not notice a wrong order within either group.
void KyrIPGMNewTopoObjItfBldrImpl::DebugCommonEdges(KyrBody* body, KyrListPtrKyrCell& cells,
                                                    KyrListPtrKyrCell& others,
                                                    KyrListPtrKyrCell& edges, KyrRawCollint& values,
                                                    KyrRawCollint& otherValues) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCommonEdges(body, cells, others, edges, values, otherValues);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugGroupCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                                   KyrListPtrOf<KyrVqConnectedCells>& groups) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugGroupCells(cells, body, groups);
}

// Has the same signature as DebugGroupCells but reaches a different hook, so a mix-up between the
// two shows only in the debug output.
void KyrIPGMNewTopoObjItfBldrImpl::DebugGroupManyCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                                       KyrListPtrOf<KyrVqConnectedCells>& groups) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugGroupManyCells(cells, body, groups);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugCommonCells(KyrListPtrOf<KyrVqConnectedCells>& groups,
                                                    KyrListPtrOf<KyrVqConnectedCells>& others) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCommonCells(groups, others);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugSelectBoundary(KyrVqConnectedCells* cells,
                                                       KyrListPtrOf<KyrVqConnectedCells>& groups) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugSelectBoundary(cells, groups);
}

// Here too the switches are read separately from those of the matching DebugCreateDomains, which
// adds the domain list as a fourth argument.
void KyrIPGMNewTopoObjItfBldrImpl::DebugCreateDomainsBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                                            KyrRawCollint& orientations) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCreateDomainsBefore(body, cells, orientations);
}

void KyrIPGMNewTopoObjItfBldrImpl::DebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells,
                                                      KyrRawCollint& orientations,
                                                      KyrListPtrKyrTopology& domains) {
  if (!KyrTopoDebug::IsActive() || KyrTopoDebug::IsTemporaryInactive()) return;
  KyrTopoDebug::_Debug->DebugCreateDomains(body, cells, orientations, domains);
}
