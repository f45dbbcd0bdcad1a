// The result queries of the split of a shell by wires: the result bodies (one per result shell,
// made on first demand and kept), the edges of a result body along given wires, the result bodies
// along one wire or bounded by every wire, and the queries of the orientation table.

#include <vector>

#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRawColl.h"
#include "KyrShell.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqShell.h"
#include "KyrWire.h"
#include "SplitShellByWires_OrientationTable.h"

namespace {

// A new array of the public edges of `edges` (a null edge is the engine internal error).
KyrEdge** PublicEdges(const KyrSubdArrayVqEdgeP& edges) {
  // The caller gets the array and frees it with delete[]. Its length is the count of the given
  // edges, which the callers here store beside it.
  auto* out = new KyrEdge*[edges.GetCount()];
  for (int k = 0; k < edges.GetCount(); ++k) {
    KyrVqEdge* edge = edges[k];
    out[k] = edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
    // The array is freed before the error, since the caller has not received it yet.
    if (!out[k]) {
      delete[] out;
      KyrSubdBlockThrowInternalError();
    }
  }
  return out;
}

}  // namespace

// Returns the body of result shell i, making it on first demand. The body is kept in
// _NewShellBodies, so repeated queries give the same body, and GetEdgesAlongWires can later
// recognise it by its place there.
KyrBody* KyrTopSplitShellByWiresOrx::BodyOfResultShell(int i) {
  KyrVqBody* body = i < _NewShellBodies.GetCount() ? _NewShellBodies[i] : nullptr;
  if (!body) {
    KyrVqShell* shell = i < _NewShells.GetCount() ? _NewShells[i] : nullptr;
    KyrGeoFactory* factory = GetFactory();
    if (!factory || !shell) KyrSubdBlockThrowInternalError();
    KyrBody* made = factory->CreateBody(1, "", __FILE__, __LINE__);
    body = made ? KyrOrxTopologyImpl::GetImplementVqBody(made) : nullptr;
    if (!body) KyrSubdBlockThrowInternalError();
    // The shell has to be in the body before Completed is called, because in freeze mode the body
    // is closed at that point.
    body->AddDomainImpl(shell, 3);
    if (GetFreezeMode() == KyrBodyFreezeMode_On) body->Completed(0, "", nullptr);
    // Stored only after the body is complete, so a failure above leaves no half-made body in the
    // cache.
    _NewShellBodies[i] = body;
  }
  auto* itf = static_cast<KyrBody*>(body->GetInterface());
  if (!itf) KyrSubdBlockThrowInternalError();
  return itf;
}

// Appends one body per result shell, in shell order, and, if edgeLists is given, one edge list per
// shell at the same position. The caller owns these lists.
void KyrTopSplitShellByWiresOrx::GetResultBodies(KyrListPtrKyrBody& bodies,
                                                 KyrListPtrOrxVoidP* edgeLists) {
  for (int i = 0; i < _NewShells.GetCount(); ++i) {
    if (!_NewShells[i]) KyrSubdBlockThrowInternalError();
    // Stays null for a shell without recorded edges, and the null is still appended to keep both
    // outputs parallel. With three shells and no edges for the second, edgeLists gets a list, a
    // null and a list.
    KyrListPtrKyrEdge* list = nullptr;
    if (edgeLists) {
      KyrSubdArrayVqEdgeP* edges = i < _NewShellEdges.GetCount() ? _NewShellEdges[i] : nullptr;
      if (edges) {
        list = new KyrListPtrKyrEdge();
        for (int k = 0; k < edges->GetCount(); ++k) {
          KyrVqEdge* edge = (*edges)[k];
          if (!edge) {
            delete list;
            KyrSubdBlockThrowInternalError();
          }
          list->Append(static_cast<KyrEdge*>(edge->GetInterface()));
        }
      }
    }
    KyrBody* body = nullptr;
    try {
      body = BodyOfResultShell(i);
    } catch (...) {
      // The list has not reached edgeLists yet, so it would be lost if making the body failed.
      delete list;
      throw;
    }
    bodies.Append(body);
    // The pointer is stored under another type; whoever takes it out must cast it back to
    // KyrListPtrKyrEdge* before using or deleting it.
    if (edgeLists) edgeLists->Append(reinterpret_cast<void**>(list));
  }
}

// Reads the codes of a shell from the orientation table and pairs them with the splitting bodies.
// The table must have been computed. Results are appended, so the lists passed in should be empty
// if positions are to match.
void KyrTopSplitShellByWiresOrx::GetWiresOrientations(KyrShell* shell,
                                                      KyrListPtrKyrBody& wireBodies,
                                                      KyrRawCollint& orientations,
                                                      unsigned char& onBorder, int32_t& index) {
  if (!_OrientationTable || !_SplittingBodies) KyrSubdBlockThrowInternalError();
  KyrRawCollint codes;
  bool flag = false;
  _OrientationTable->GetEntry(shell, codes, flag, index);
  onBorder = flag ? 1 : 0;
  // The table holds one code per splitting body, in the same order; another count would pair codes
  // with the wrong bodies.
  if (codes.Size() != _SplittingBodies->GetCount()) KyrSubdBlockThrowInternalError();
  for (int k = 0; k < _SplittingBodies->GetCount(); ++k) {
    KyrVqBody* body = (*_SplittingBodies)[k];
    if (!body) KyrSubdBlockThrowInternalError();
    // Code 0 leaves the body out. For bodies A, B, C with codes 1, 0, -1, the output is A, C with
    // 1, -1. The codes are numbered from 1, the bodies from 0.
    if (codes[k + 1] == 0) continue;
    wireBodies.Append(static_cast<KyrBody*>(body->GetInterface()));
    orientations.Append(codes[k + 1]);
  }
}

// Gives, for each requested wire, the edges of one result body along it. The body must come from
// this operator's result queries, as it is looked up among the bodies made so far. The caller
// frees both outer arrays and each inner one with delete[].
void KyrTopSplitShellByWiresOrx::GetEdgesAlongWires(KyrBody* body, KyrListPtrKyrWire& wires,
                                                    int32_t*& counts, KyrEdge***& edgeArrays) {
  KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!impl) KyrSubdBlockThrowInternalError();
  const int i = _NewShellBodies.Find(impl);
  if (i < 0) KyrSubdBlockThrowInternalError();
  KyrSubdArrayArrayVqEdgePP* row =
      i < _BoundingEdgesTable.GetCount() ? _BoundingEdgesTable[i] : nullptr;
  if (!row) KyrSubdBlockThrowInternalError();
  const int n = _Wires.GetCount();
  const int m = wires.Size();
  // Every wire is looked up before anything is handed out.
  std::vector<int> indices;
  for (int p = 1; p <= m; ++p) {
    // A null wire stands for the column after those of the wires. With three wires the columns 0
    // to 2 belong to them and a null asks for column 3.
    int j = n;
    if (wires[p]) {
      KyrVqWire* wire = KyrOrxTopologyImpl::GetImplementVqWire(wires[p]);
      j = wire ? _Wires.Find(wire) : -1;
      // A wire that is not among the operator's wires is an error, not an empty answer.
      if (j < 0) KyrSubdBlockThrowInternalError();
    }
    indices.push_back(j);
  }
  counts = new int32_t[m];
  edgeArrays = new KyrEdge**[m];
  int made = 0;
  try {
    for (int p = 0; p < m; ++p) {
      const int j = indices[p];
      KyrSubdArrayVqEdgeP* entry = j < row->GetCount() ? (*row)[j] : nullptr;
      if (entry) {
        // A column without edges must be null; an array that exists but is empty breaks the
        // table's rule.
        if (entry->GetCount() == 0) KyrSubdBlockThrowInternalError();
        counts[p] = entry->GetCount();
        edgeArrays[p] = PublicEdges(*entry);
      } else {
        counts[p] = 0;
        // A wire without edges still gets an array, with one null in it, so the caller can free
        // all the slots in the same way.
        edgeArrays[p] = new KyrEdge*[1];
        edgeArrays[p][0] = nullptr;
      }
      // Counts the slots that are filled, so the cleanup frees just these and does not touch
      // uninitialised pointers.
      made = p + 1;
    }
  } catch (...) {
    for (int p = 0; p < made; ++p) delete[] edgeArrays[p];
    delete[] edgeArrays;
    delete[] counts;
    // The outputs are reset so that the caller is not left with pointers to freed arrays.
    edgeArrays = nullptr;
    counts = nullptr;
    throw;
  }
}

// The inverse of GetWiresOrientations: from a splitting body and a code to the shells that carry
// it. The table knows bodies by position only, hence the search for the index first.
void KyrTopSplitShellByWiresOrx::GetShellsWithOrientation(KyrBody* splittingBody, int32_t value,
                                                          KyrListPtrKyrShell& shells) {
  if (!_OrientationTable || !_SplittingBodies || !splittingBody) KyrSubdBlockThrowInternalError();
  KyrVqBody* impl = KyrOrxTopologyImpl::GetImplementVqBody(splittingBody);
  if (!impl) KyrSubdBlockThrowInternalError();
  int k = -1;
  for (int i = 0; i < _SplittingBodies->GetCount() && k < 0; ++i) {
    if (!(*_SplittingBodies)[i]) KyrSubdBlockThrowInternalError();
    if ((*_SplittingBodies)[i] == impl) k = i;
  }
  // A body that did not take part in the split is an error, so it cannot be mistaken for one that
  // bounds no shell.
  if (k < 0) KyrSubdBlockThrowInternalError();
  _OrientationTable->GetShellsWithOrientation(k, value, shells);
}

// The same answer as GetWiresOrientations, with the codes read as sides. CheckOutput tests it
// against IsBoundaryOf.
void KyrTopSplitShellByWiresOrx::GetBoundaryComposition(KyrShell* shell,
                                                        KyrListPtrKyrBody& inputBodies,
                                                        KyrRawCollint& sides,
                                                        unsigned char& onBorder, int32_t& index) {
  GetWiresOrientations(shell, inputBodies, sides, onBorder, index);
}

void KyrTopSplitShellByWiresOrx::IsBoundaryOf(KyrBody* inputBody, int32_t side,
                                              KyrListPtrKyrShell& shells) {
  GetShellsWithOrientation(inputBody, side, shells);
}

// Goes down one column of the bounding edges table and gives the result bodies that have edges
// along the wire. The arrays are sized for all the shells, but only as many leading slots are set
// as bodies are appended. With three shells and a wire along the first and third, slots 0 and 1
// are set and slot 2 is not.
void KyrTopSplitShellByWiresOrx::GetResultBodiesAlongWire(KyrWire* wire, KyrListPtrKyrBody& bodies,
                                                          int32_t*& counts,
                                                          KyrEdge***& edgeArrays) {
  KyrVqWire* impl = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  const int j = impl ? _Wires.Find(impl) : -1;
  if (j < 0) KyrSubdBlockThrowInternalError();
  const int shells = _NewShells.GetCount();
  counts = new int32_t[shells > 0 ? shells : 1];
  edgeArrays = new KyrEdge**[shells > 0 ? shells : 1];
  int q = 0;
  for (int i = 0; i < _BoundingEdgesTable.GetCount(); ++i) {
    KyrSubdArrayArrayVqEdgePP* row = _BoundingEdgesTable[i];
    if (!row) KyrSubdBlockThrowInternalError();
    KyrSubdArrayVqEdgeP* entry = j < row->GetCount() ? (*row)[j] : nullptr;
    if (!entry) continue;
    // The second test keeps the writes below inside the arrays, which have one slot per shell.
    if (entry->GetCount() == 0 || q >= shells) KyrSubdBlockThrowInternalError();
    bodies.Append(BodyOfResultShell(i));
    counts[q] = entry->GetCount();
    edgeArrays[q] = PublicEdges(*entry);
    ++q;
  }
}

// Sorts the rows by their empty columns. A full row has code 1, a row in which only the last
// column is empty has code -1, and a gap in an earlier column, which belongs to a wire, excludes
// the shell.
void KyrTopSplitShellByWiresOrx::GetResultBodiesBoundedByAllWires(KyrListPtrKyrBody& bodies,
                                                                  unsigned char mode) {
  for (int i = 0; i < _BoundingEdgesTable.GetCount(); ++i) {
    KyrSubdArrayArrayVqEdgePP* row = _BoundingEdgesTable[i];
    if (!row) KyrSubdBlockThrowInternalError();
    const int n = row->GetCount();
    int code = 1;
    bool excluded = false;
    for (int j = 0; j < n && !excluded; ++j) {
      if ((*row)[j]) continue;
      if (j < n - 1)
        excluded = true;
      else
        code = -1;
    }
    if (excluded) continue;
    // Mode 1 takes full rows, mode 0 those lacking only the last column; the two do not overlap.
    // With four columns, a row filled in 0 to 2 answers to mode 0, and a row missing column 1 to
    // neither.
    if ((mode == 1 && code == 1) || (mode == 0 && code == -1)) bodies.Append(BodyOfResultShell(i));
  }
}

void KyrTopSplitShellByWiresOrx::CheckShellWireInclusion() {
  if (!_ComputeShellWireInclusion) KyrSubdBlockThrowInternalError();
}

// Needs a computed table and returns the output it was given, so calls can be chained.
KyrOrxOutput& KyrTopSplitShellByWiresOrx::DumpOrientationTable(KyrOrxOutput& out) {
  if (!_OrientationTable) KyrSubdBlockThrowInternalError();
  _OrientationTable->Dump(out);
  return out;
}
