// Members of the shell's missing-intersection steps that the report and missing treatment
// calls; they are built with those steps.

#include "KyrNotYetBuilt.h"
#include "KyrVqShell.h"

void KyrVqShell::EliminatePointSolutionsAndReported(KyrSubdArrayIntersectionVertexP&) {
  // The name is passed as a literal, so renaming the member does not update it; both have to be
  // changed together.
  KYR_NOT_YET_BUILT("KyrVqShell::EliminatePointSolutionsAndReported");
}

void KyrVqShell::EliminateReported(KyrSubdArrayIntersectionVertexP&, KyrSubdOperation, short) {
  KYR_NOT_YET_BUILT("KyrVqShell::EliminateReported");
}

void KyrVqShell::EliminateAlreadyMergedMissing(KyrSubdArrayIntersectionVertexP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::EliminateAlreadyMergedMissing");
}

void KyrVqShell::InsertMissing(KyrSubdArrayIntersectionVertexP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::InsertMissing");
}

// The vertices come by reference, so a caller must have an array even if it is empty, while the
// connectors come by pointer, a type that also admits null.
void KyrVqShell::CompareMissingWithMissing(KyrSubdArrayIntersectionVertexP&,
                                           KyrSubdArrayConnectorP*) {
  KYR_NOT_YET_BUILT("KyrVqShell::CompareMissingWithMissing");
}

void KyrVqShell::CompareMissingWithTrack(KyrSubdArrayIntersectionVertexP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::CompareMissingWithTrack");
}

void KyrVqShell::CompareMissingWithMissingUsingGap(KyrSubdArrayIntersectionVertexP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::CompareMissingWithMissingUsingGap");
}

// The first two arrays have the same type, so a call that swaps them still compiles.
void KyrVqShell::AloneMissingUsingGap(KyrSubdArrayIntersectionVertexP&,
                                      KyrSubdArrayIntersectionVertexP&, KyrSubdArrayConnectorP*,
                                      KyrSubdArrayMemEdgeP*) {
  KYR_NOT_YET_BUILT("KyrVqShell::AloneMissingUsingGap");
}

void KyrVqShell::ManageSkinCorner(KyrSubdArrayArrayEdgePP&, KyrSubdArrayIntersectionVertexP&) {
  KYR_NOT_YET_BUILT("KyrVqShell::ManageSkinCorner");
}

KyrSubdBoolean KyrVqShell::HasDanglingIntersectionVertex(KyrSubdArrayIntersectionVertexP&) {
  // No return statement follows, so control must not come back from this line: reaching the
  // closing brace of a member that returns a value, and using that value, is undefined behaviour
  // in C++.
  KYR_NOT_YET_BUILT("KyrVqShell::HasDanglingIntersectionVertex");
}

KyrSubdBoolean KyrVqShell::IsRemovableWireEnd(KyrSubdIntersectionEdge*, KyrVqVertex*) {
  KYR_NOT_YET_BUILT("KyrVqShell::IsRemovableWireEnd");
}
