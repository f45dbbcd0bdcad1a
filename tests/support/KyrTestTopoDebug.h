/*
 * Gives the debug hooks listed here empty bodies, so that a test double writes only the ones it
 * cares about. Nothing is stored or counted: a call leaves its reference arguments as the caller
 * set them, and no state passes from one hook to another.
 */
#pragma once

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrTopoDebug.h"

/// A topology debug object whose hooks do nothing: test doubles derive from it and override the
/// hooks they record.
class KyrTestTopoDebug : public KyrTopoDebug {
 public:
  // The int references keep the values they had before the call, so a caller that adds up over
  // several calls sees no change.
  void DumpLyingOn(KyrGeoFactory*, KyrOrxOutput&, int&, int&, int&) override {}
  void DumpHiddenSubdOccurences(KyrTopology*, KyrOrxOutput&, int&) override {}
  // The list comes back as it was passed; a double that wants to report cells must append them
  // itself.
  void GetCellWithLyingOns(KyrGeoFactory*, KyrListPtrKyrCell&) override {}
  void CheckActivation(KyrVqTopology*) override {}
  void CheckUpwardLinks(KyrVqTopology*, KyrOrxCheckupService*) override {}
  // The one hook here with a result: it answers 0 whatever argument it gets, so a double that
  // needs another answer must override it.
  unsigned char SetCoverageMode_KyrVq_UPWARD(short) override { return 0; }
  void DebugVertexIter(KyrVqVertexIter*) override {}
  void DebugIsSharingTopology(KyrTopology*, KyrTopology*, int, KyrListPtrKyrTopology&) override {}
  void DebugHasInfiniteGeometry(KyrBody*, int) override {}
  void DebugFacePropagate(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  // The override keyword makes the compiler refuse a hook whose signature no longer matches the
  // base, where it would otherwise become a new function that the base never calls.
  void DebugBodyCellNeighbours(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&, short,
                               KyrListPtrKyrCell&, KyrRawCollint&) override {}
  void DebugBorderedFaces(KyrBody*, KyrCell*, KyrListPtrKyrCell&, KyrRawCollint&, short,
                          long) override {}
  void DebugCellNeighbours(KyrCell*, KyrBody*, KyrListPtrKyrCell&, long) override {}
  void DebugSelectEdgesFromFaces(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void DebugInternalVertices(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                             KyrListPtrKyrCell&) override {}
  void DebugCommonEdgesBefore(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&) override {}
  void DebugCommonEdges(KyrBody*, KyrListPtrKyrCell&, KyrListPtrKyrCell&, KyrListPtrKyrCell&,
                        KyrRawCollint&, KyrRawCollint&) override {}
  void DebugGroupCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList&) override {}
  void DebugGroupManyCells(KyrListPtrKyrCell&, KyrBody*, ConnectedCellsList&) override {}
  void DebugCommonCells(ConnectedCellsList&, ConnectedCellsList&) override {}
  void DebugSelectBoundary(KyrVqConnectedCells*, ConnectedCellsList&) override {}
  void DebugCreateDomainsBefore(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&) override {}
  void DebugCreateDomains(KyrBody*, KyrListPtrKyrCell&, KyrRawCollint&,
                          KyrListPtrKyrTopology&) override {}
};
