/*
 * Passes calls from the topology services on to an optional debug object. Each forwarding function
 * asks GetDebugOnly for that object, which on the very first request runs the registered debugging
 * entry and afterwards just returns what the entry left in _Debug. Without an object the
 * forwarders do nothing, or return 0 or null where an answer is due. Most Debug-named forwarders
 * also test _TemporaryInactivated, while the body context and completion level queries read the
 * model directly and need no debug object.
 */
#include "KyrTopoDebug.h"

#include "KyrBody.h"
#include "KyrEnvironment.h"
#include "KyrOrxFunctionRegistry.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrTopology.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"

// These three start from constants, so they hold their values before any static initialiser runs
// and a very early call already works.
KyrTopoDebug* KyrTopoDebug::_Debug = nullptr;
short KyrTopoDebug::_Once = 0;
unsigned char KyrTopoDebug::_TemporaryInactivated = 0;

KyrTopoDebug* KyrTopoDebug::GetDebugOnly() {
  if (_Once == 0) {
    // Set before the search, so an entry that calls back into this class does not start a second
    // one, and a search that finds nothing is not repeated. An entry registered after this point
    // is therefore not picked up.
    _Once = 1;
    if (KyrOrxDebugAvailable()) {
      using Entry = void (*)();
      auto entry =
          reinterpret_cast<Entry>(KyrOrxFunctionRegistry::Find(kDebugLibrary, kDebugEntry));
      // The entry returns nothing; its effect is seen through _Debug, which is read again below.
      if (entry) entry();
    }
  }
  return _Debug;
}

// Leaves the temporary inactivation out of account, so this can answer true while the Debug-named
// hooks are held back.
bool KyrTopoDebug::IsActive() { return GetDebugOnly() != nullptr; }

// Not held back by the temporary inactivation.
void KyrTopoDebug::CallCheckActivation(KyrVqTopology* topology) {
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->CheckActivation(topology);
}

void KyrTopoDebug::CallDebugBorderedFaces(KyrBody* body, KyrCell* cell, KyrListPtrKyrCell& faces,
                                          KyrRawCollint& counts, short mode, long status) {
  // The object is fetched before the flag is tested, so the one search takes place even if the
  // first call comes during an inactivation. The forwarders below that test the flag follow the
  // same order.
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugBorderedFaces(body, cell, faces, counts, mode, status);
}

// Comes after CallDebugCreateDomainsBefore in the pair around a domain creation, and adds the
// domains made. The lists go by reference, so the hook works on the caller's own lists.
void KyrTopoDebug::CallDebugCreateDomains(KyrBody* body, KyrListPtrKyrCell& cells,
                                          KyrRawCollint& orientations,
                                          KyrListPtrKyrTopology& domains) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugCreateDomains(body, cells, orientations, domains);
}

// The same test as IsActive, given as a number.
short KyrTopoDebug::IsAvailable() { return GetDebugOnly() ? 1 : 0; }

// The lying-on dumps, the local manifold check, the activation and upward-link checks and the
// coverage mode reach their hooks whenever there is a debug object.
void KyrTopoDebug::CallDumpLyingOn(KyrGeoFactory* factory, KyrOrxOutput& out, int& count1,
                                   int& count2, int& count3) {
  // The three counters are the caller's own variables; without a debug object they keep the values
  // they came in with.
  if (KyrTopoDebug* debug = GetDebugOnly())
    debug->DumpLyingOn(factory, out, count1, count2, count3);
}

void KyrTopoDebug::CallDumpHiddenSubdOccurences(KyrTopology* topology, KyrOrxOutput& out,
                                                int& count) {
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->DumpHiddenSubdOccurences(topology, out, count);
}

void KyrTopoDebug::CallGetCellWithLyingOns(KyrGeoFactory* factory, KyrListPtrKyrCell& cells) {
  // Without a debug object the list stays as the caller passed it, so an empty result does not
  // prove that there are no such cells.
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->GetCellWithLyingOns(factory, cells);
}

void KyrTopoDebug::CallCheckUpwardLinks(KyrVqTopology* topology, KyrOrxCheckupService* checkup) {
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->CheckUpwardLinks(topology, checkup);
}

void KyrTopoDebug::CallisLocallyManifold(KyrBody* body, int value, unsigned char first,
                                         unsigned char second, KyrListPtrKyrCell cells,
                                         KyrListPtrKyrCell others) {
  // The parameters are copies already and are copied once more for the hook, so nothing the hook
  // does to its lists reaches the caller.
  if (KyrTopoDebug* debug = GetDebugOnly())
    debug->isLocallyManifold(body, value, first, second, KyrListPtrKyrCell(cells),
                             KyrListPtrKyrCell(others));
}

unsigned char KyrTopoDebug::CallSetCoverageMode_KyrVq_UPWARD(unsigned char mode) {
  KyrTopoDebug* debug = GetDebugOnly();
  // The mode is unsigned, so widening keeps it positive: 200 stays 200. An answer of 0 can come
  // from the hook or from there being no debug object.
  return debug ? debug->SetCoverageMode_KyrVq_UPWARD(static_cast<short>(mode)) : 0;
}

// The Debug-named hooks also wait while the hooks are temporarily inactivated.
void KyrTopoDebug::CallDebugIsSharingTopology(KyrTopology* topology, KyrTopology* other, int answer,
                                              KyrListPtrKyrTopology& shared) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugIsSharingTopology(topology, other, answer, shared);
}

void KyrTopoDebug::CallDebugHasInfiniteGeometry(KyrBody* body, int answer) {
  KyrTopoDebug* debug = GetDebugOnly();
  // The answer is only reported; the hook returns nothing that could change it.
  if (debug && !_TemporaryInactivated) debug->DebugHasInfiniteGeometry(body, answer);
}

void KyrTopoDebug::CallDebugFacePropagate(KyrBody* body, KyrListPtrKyrCell& faces,
                                          KyrListPtrKyrCell& reached) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugFacePropagate(body, faces, reached);
}

void KyrTopoDebug::CallDebugBodyCellNeighbours(KyrBody* body, KyrListPtrKyrCell& cells,
                                               KyrRawCollint& values, short mode,
                                               KyrListPtrKyrCell& neighbours,
                                               KyrRawCollint& neighbourValues) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugBodyCellNeighbours(body, cells, values, mode, neighbours, neighbourValues);
}

void KyrTopoDebug::CallDebugCellNeighbours(KyrCell* cell, KyrBody* body,
                                           KyrListPtrKyrCell& neighbours, long status) {
  KyrTopoDebug* debug = GetDebugOnly();
  // The status goes along with the list, so the hook can tell a failed query from one that found
  // no neighbours.
  if (debug && !_TemporaryInactivated) debug->DebugCellNeighbours(cell, body, neighbours, status);
}

void KyrTopoDebug::CallDebugSelectEdgesFromFaces(KyrBody* body, KyrListPtrKyrCell& faces,
                                                 KyrListPtrKyrCell& edges) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugSelectEdgesFromFaces(body, faces, edges);
}

void KyrTopoDebug::CallDebugInternalVertices(KyrBody* body, KyrListPtrKyrCell& cells,
                                             KyrListPtrKyrCell& others,
                                             KyrListPtrKyrCell& vertices) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugInternalVertices(body, cells, others, vertices);
}

// First half of a pair with CallDebugCommonEdges, showing the two inputs before the query works on
// them. Each half tests the flag for itself, so changing the flag in between lets just one of them
// through.
void KyrTopoDebug::CallDebugCommonEdgesBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                              KyrListPtrKyrCell& others) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugCommonEdgesBefore(body, cells, others);
}

void KyrTopoDebug::CallDebugCommonEdges(KyrBody* body, KyrListPtrKyrCell& cells,
                                        KyrListPtrKyrCell& others, KyrListPtrKyrCell& edges,
                                        KyrRawCollint& values, KyrRawCollint& otherValues) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated)
    debug->DebugCommonEdges(body, cells, others, edges, values, otherValues);
}

void KyrTopoDebug::CallDebugGroupCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                       ConnectedCellsList& groups) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugGroupCells(cells, body, groups);
}

void KyrTopoDebug::CallDebugGroupManyCells(KyrListPtrKyrCell& cells, KyrBody* body,
                                           ConnectedCellsList& groups) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugGroupManyCells(cells, body, groups);
}

void KyrTopoDebug::CallDebugCommonCells(ConnectedCellsList& groups, ConnectedCellsList& others) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugCommonCells(groups, others);
}

void KyrTopoDebug::CallDebugSelectBoundary(KyrVqConnectedCells* cells, ConnectedCellsList& groups) {
  KyrTopoDebug* debug = GetDebugOnly();
  // The cells pointer is passed on without a null test, so the hook sees whatever the service had.
  if (debug && !_TemporaryInactivated) debug->DebugSelectBoundary(cells, groups);
}

void KyrTopoDebug::CallDebugCreateDomainsBefore(KyrBody* body, KyrListPtrKyrCell& cells,
                                                KyrRawCollint& orientations) {
  KyrTopoDebug* debug = GetDebugOnly();
  if (debug && !_TemporaryInactivated) debug->DebugCreateDomainsBefore(body, cells, orientations);
}

KyrBody* KyrTopoDebug::GetLastBodyContextForDebugOnly(KyrTopology* topology) {
  // Each step allows for a null from the one before, so a null topology, a missing model and links
  // that have no body all end in null.
  KyrVqTopology* model = topology ? KyrOrxTopologyImpl::GetImplementVqTopology(topology) : nullptr;
  KyrVqBody* body = model ? model->GetUpwardLinksBody() : nullptr;
  return body ? static_cast<KyrBody*>(body->GetInterface()) : nullptr;
}

short KyrTopoDebug::GetCompletedLevel(KyrBody* body) {
  KyrVqBody* model = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!model) return -1;
  // As a 16-bit short, 0xFFFF is -1, so a body never completed gives the same answer as a body
  // without a model. A level of 3 comes back as 3.
  const short level = model->GetCompletedLevel();
  return level == static_cast<short>(0xFFFF) ? -1 : level;
}

// Default for debug objects without flags: every name counts as not set.
const char* KyrTopoDebug::GetDynamicFlag(const char*) { return nullptr; }

void KyrTopoDebug::Command(const char*, KyrListPtrKyrBody*) {}

const char* KyrTopoDebug::CallGetDynamicFlag(const char* name) {
  KyrTopoDebug* debug = GetDebugOnly();
  // Null means either that the flag is not set or that there is no debug object; callers cannot
  // tell the two apart.
  return debug ? debug->GetDynamicFlag(name) : nullptr;
}

void KyrTopoDebug::CallCommand(const char* command, KyrListPtrKyrBody* bodies) {
  // Commands get through during a temporary inactivation, and bodies may be null.
  if (KyrTopoDebug* debug = GetDebugOnly()) debug->Command(command, bodies);
}
