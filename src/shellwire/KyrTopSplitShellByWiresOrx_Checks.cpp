// The checks and the preparation of the splitting wires of the split of a shell by wires: the
// validity of the splitting bodies, their conversion to implementation bodies, the search of
// wires confused after the lay-down, and the removal of degenerated edges and of the edges of a
// table from the per-wire edge arrays.

#include <memory>

#include "CellHashTableAssocList.h"
#include "KyrAdaptiveHashTable.h"
#include "KyrBody.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDiagnosis.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrShellWireBodies.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdInternalError.h"
#include "KyrTopData.h"
#include "KyrTopOpInError.h"
#include "KyrTopSplitShellByWiresOrx.h"
#include "KyrVqBody.h"
#include "KyrVqBodyIterator.h"
#include "KyrVqEdge.h"
#include "NewTopoProtectedUtilities.h"

namespace {

// The level of the proper error on a wrong splitting body; 0 without a configuration.
bool AtProperErrorLevel(const KyrSoftwareConfiguration* configuration) {
  // A null configuration counts as level 0, so the answer then depends only on how 0 compares with
  // the threshold.
  const int level = configuration ? configuration->GetOrxLevel("") : 0;
  return level >= KyrOrxVersionLevel_SSBW_ProperErrorOnWrongSplittingBody;
}

// Whether `body` is exactly one wire.
bool IsOneWire(KyrVqBody* body) {
  // A null body is answered with false rather than an error, which lets CheckSplittingWires pass
  // on null entries and turn them into its own error.
  if (!body) return false;
  KyrVqBodyIterator it(body);
  const int domains = body->GetNbDomains();
  const int wires = it.GetNbWires();
  // Comparing the wire count with the domain count rejects a body that holds something besides its
  // wire. With one wire and one other domain, wires is 1 but domains is 2, so the answer is false;
  // two wires alone fail on wires == 1.
  return domains >= 1 && wires == domains && wires == 1;
}

using KyrShellWireBodies::Itf;

// Removes from `array` the first occurrence of each edge of `edges`, the others keeping their
// order.
void RemoveFirstOccurrences(KyrSubdArrayVqEdgeP& array, const KyrSubdArrayVqEdgeP& edges) {
  // Each entry of edges takes out one occurrence, so an edge listed twice there is removed twice
  // from array.
  for (int i = 0; i < edges.GetCount(); ++i) array.Remove(edges[i]);
}

}  // namespace

// Entry point for interface bodies: it builds a temporary array of implementation bodies and
// leaves the verdict to CheckSplittingWires. The array lives on the stack, so nothing of it
// outlasts the call. The returned error is null when the bodies are accepted.
KyrError* KyrTopSplitShellByWires::CheckSplittingBodies(KyrListPtrKyrBody& bodies,
                                                        KyrSoftwareConfiguration* configuration) {
  KyrSubdArrayVqBodyP array(bodies.Size());
  // The list counts from 1 while the array counts from 0. A null body keeps its place as a null
  // entry, so that the check sees it and refuses it instead of silently passing over it.
  for (int i = 1; i <= bodies.Size(); ++i)
    array.Add(bodies[i] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]) : nullptr);
  return KyrTopSplitShellByWiresOrx::CheckSplittingWires(&array, configuration);
}

// Reports a wrong body by returning a new error, not by throwing. Below the proper error level
// nothing is examined here and null is returned; at such levels ConvertAndCheckSplittingBodies
// does the refusing, with an internal error.
KyrError* KyrTopSplitShellByWiresOrx::CheckSplittingWires(KyrSubdArrayVqBodyP* bodies,
                                                          KyrSoftwareConfiguration* configuration) {
  if (!AtProperErrorLevel(configuration)) return nullptr;
  if (bodies) {
    // An empty array is accepted, whereas a null array skips this whole block and ends in the
    // error below.
    if (bodies->GetCount() == 0) return nullptr;
    bool valid = true;
    // The loop stops at the first body that is not exactly one wire, since one is enough to refuse
    // the whole set.
    for (int i = 0; i < bodies->GetCount() && valid; ++i) valid = IsOneWire((*bodies)[i]);
    if (valid) return nullptr;
  }
  return new KyrTopOpInError("TopOpInInvalidSplittingWire_ERR_6630", "KyrTopologicalOperators");
}

// Returns an array allocated with new, which the caller receives as a raw pointer. From the proper
// error level on, the conversion is lenient and may leave null entries, because
// CheckSplittingWires can report them; below it, the conversion itself validates each body and
// throws.
KyrSubdArrayVqBodyP* KyrTopSplitShellByWiresOrx::ConvertSplittingBodies(KyrTopData* data,
                                                                       KyrListPtrKyrBody& bodies) {
  if (AtProperErrorLevel(data ? data->GetSoftwareConfiguration() : nullptr)) {
    auto* array = new KyrSubdArrayVqBodyP(bodies.Size());
    FillSplittingBodiesArray(bodies, *array);
    return array;
  }
  KyrSubdArrayVqBodyP* array = nullptr;
  ConvertAndCheckSplittingBodies(&bodies, array);
  return array;
}

void KyrTopSplitShellByWiresOrx::FillSplittingBodiesArray(KyrListPtrKyrBody& bodies,
                                                          KyrSubdArrayVqBodyP& array) {
  for (int i = 1; i <= bodies.Size(); ++i)
    array.Add(bodies[i] ? KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]) : nullptr);
}

// All or nothing: array is set to null first and receives the new array only once each body has
// proved to be a single wire. A caller that catches the internal error therefore finds null, not a
// half-filled array.
void KyrTopSplitShellByWiresOrx::ConvertAndCheckSplittingBodies(KyrListPtrKyrBody* bodies,
                                                                KyrSubdArrayVqBodyP*& array) {
  if (!bodies) KyrSubdBlockThrowInternalError();
  array = nullptr;
  // The unique_ptr frees the partial array when a body in the loop causes a throw; release() then
  // hands it over on success.
  auto made = std::make_unique<KyrSubdArrayVqBodyP>(bodies->Size());
  for (int i = 1; i <= bodies->Size(); ++i) {
    KyrBody* body = (*bodies)[i];
    KyrVqBody* impl = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!impl || !IsOneWire(impl)) KyrSubdBlockThrowInternalError();
    made->Add(impl);
  }
  array = made.release();
}

// Puts into shared each edge met more than once over all the arrays and returns 1 if there is one,
// else 0. With arrays {a, b} and {b, c}, a and b enter seen, the second b goes to shared, and c
// enters seen. The count runs over all arrays together, so a repeat inside one array is found too.
unsigned char KyrTopSplitShellByWiresOrx::FindSharedEdges(KyrSubdArrayArrayVqEdgePP* arrays,
                                                          KyrAdaptiveHashTable& shared) {
  KyrAdaptiveHashTable seen;
  unsigned char found = 0;
  if (!arrays) return found;
  for (int i = 0; i < arrays->GetCount(); ++i) {
    KyrSubdArrayVqEdgeP* inner = (*arrays)[i];
    // A null inner array or a null edge is an internal error here, while the two removal methods
    // below skip null inner arrays.
    if (!inner) KyrSubdBlockThrowInternalError();
    for (int j = 0; j < inner->GetCount(); ++j) {
      KyrVqEdge* edge = (*inner)[j];
      if (!edge) KyrSubdBlockThrowInternalError();
      if (seen.Locate(edge)) {
        shared.Insert(edge);
        found = 1;
      } else {
        seen.Insert(edge);
      }
    }
  }
  return found;
}

// Returns quietly when no edge is shared between the wires; otherwise it does not return but
// throws an error whose diagnosis locates the trouble on the input bodies. The edges have to be
// traced back through _WorkJournal, because the ones found here belong to the working state and
// not necessarily to the input.
void KyrTopSplitShellByWiresOrx::CheckConfusedWires(KyrSubdArrayArrayVqEdgePP* WireEdges) {
  if (!_SurfacicBody) KyrSubdBlockThrowInternalError();
  KyrAdaptiveHashTable shared;
  FindSharedEdges(WireEdges, shared);
  if (shared.Size() == 0) return;
  KyrGeoFactory* factory = GetFactory();
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!factory || !configuration) KyrSubdBlockThrowInternalError();

  // The table is filled through a raw pointer and owned here, hence the delete both in the handler
  // and after the loop.
  CellHashTableAssocList* backward = nullptr;
  CellHashTableAssocList::FillFromJournal(_WorkJournal, nullptr, &backward, false);
  if (!backward) KyrSubdBlockThrowInternalError();
  KyrAdaptiveHashTable faulty;
  try {
    for (int i = 0; i < shared.Size(); ++i) {
      auto* edge = static_cast<KyrVqEdge*>(shared.Get(i));
      auto* cell = edge ? static_cast<KyrEdge*>(edge->GetInterface()) : nullptr;
      if (!cell) KyrSubdBlockThrowInternalError();
      KyrListPtrKyrCell cells;
      backward->GetAllAssocCells(cell, cells, -1);
      // An edge may have several associated cells, and all non-null ones are kept. The hash table
      // merges cells reached from more than one shared edge.
      for (int c = 1; c <= cells.Size(); ++c)
        if (cells[c]) faulty.Insert(cells[c]);
    }
  } catch (...) {
    delete backward;
    throw;
  }
  delete backward;

  KyrListPtrKyrBody inputs;
  // The splitting bodies come first and the surfacic body last. Without an array of splitting
  // bodies the surfacic body is the only input.
  if (_SplittingBodies)
    for (int i = 0; i < _SplittingBodies->GetCount(); ++i) {
      KyrBody* body = Itf((*_SplittingBodies)[i]);
      if (!body) KyrSubdBlockThrowInternalError();
      inputs.Append(body);
    }
  inputs.Append(Itf(_SurfacicBody));
  KyrListPtrKyrBody erroneous, errorBodies;
  NewTopoProtectedUtilities::CreateBodiesForError(inputs, factory, configuration, erroneous, faulty,
                                                  errorBodies, nullptr, nullptr);
  auto* diagnosis = new KyrOrxDiagnosis("TopObInBoolConfusedWiresInSplitShellByWires_ERR_4710",
                                        "KyrTopologicalOperators");
  diagnosis->SetLocationWithInputBodies(errorBodies, erroneous);
  KyrTopOpInError error("TopObInBoolConfusedWiresInSplitShellByWires_ERR_4710",
                        "KyrTopologicalObjects");
  KyrListPtrKyrOrxDiagnosis diagnoses;
  diagnoses.Append(diagnosis);
  error.SetDiagnosisList(diagnoses);
  error.SetSource(__FILE__, __LINE__);
  throw error;
}

// Drops the edges whose two vertices are the same object, which includes an edge closed on a
// single vertex whatever its length. Inner arrays can end up empty but stay in place, so the
// indices of the wires do not move.
void KyrTopSplitShellByWiresOrx::RemoveDegeneratedEdges(KyrSubdArrayArrayVqEdgePP* arrays) {
  if (!arrays) return;
  for (int i = 0; i < arrays->GetCount(); ++i) {
    KyrSubdArrayVqEdgeP* inner = (*arrays)[i];
    if (!inner) continue;
    // The edges are gathered first and removed afterwards, because removing inside the loop would
    // shift the following entries under index j and make it skip one.
    KyrSubdArrayVqEdgeP degenerated;
    for (int j = 0; j < inner->GetCount(); ++j) {
      KyrVqEdge* edge = (*inner)[j];
      if (!edge) KyrSubdBlockThrowInternalError();
      KyrVqVertex *start = nullptr, *end = nullptr;
      edge->GetVerticesImpl(&start, &end);
      if (start == end) degenerated.Add(edge);
    }
    RemoveFirstOccurrences(*inner, degenerated);
  }
}

// Filters the arrays in place against table, which is only read. As in RemoveDegeneratedEdges, an
// emptied inner array keeps its slot.
void KyrTopSplitShellByWiresOrx::RemoveEdgesInTable(KyrAdaptiveHashTable& table,
                                                    KyrSubdArrayArrayVqEdgePP* arrays) {
  if (!arrays) return;
  for (int i = 0; i < arrays->GetCount(); ++i) {
    KyrSubdArrayVqEdgeP* inner = (*arrays)[i];
    if (!inner) continue;
    // Going from the last index down keeps the indices still to be visited valid after
    // RemoveByIndex. In {a, b, c} with b and c in the table, c leaves at 2, then b at 1, and a at
    // 0 is still tested.
    for (int j = inner->GetCount() - 1; j >= 0; --j) {
      KyrVqEdge* edge = (*inner)[j];
      if (!edge) KyrSubdBlockThrowInternalError();
      if (table.Locate(edge)) inner->RemoveByIndex(j);
    }
  }
}
