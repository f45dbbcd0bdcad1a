#include "KyrNotYetBuilt.h"
#include "KyrSubdPath.h"

// Derived paths, joins and splits wait for the walk of connected bar sets that uses them.

KyrSubdPath* KyrSubdPath::CreateOppositePath() { KYR_NOT_YET_BUILT("KyrSubdPath::CreateOppositePath"); }
KyrSubdPath* KyrSubdPath::CreateReversedPath() { KYR_NOT_YET_BUILT("KyrSubdPath::CreateReversedPath"); }
KyrSubdPath* KyrSubdPath::CreateRotatedCopy(KyrSubdArrayBarP&) {
  KYR_NOT_YET_BUILT("KyrSubdPath::CreateRotatedCopy");
}
KyrSubdPath* KyrSubdPath::CreateTwiceMetOppositePath() {
  KYR_NOT_YET_BUILT("KyrSubdPath::CreateTwiceMetOppositePath");
}
KyrSubdPath* KyrSubdPath::SplitAt(int, int) { KYR_NOT_YET_BUILT("KyrSubdPath::SplitAt"); }
KyrSubdPath* KyrSubdPath::SplitOffCycle() { KYR_NOT_YET_BUILT("KyrSubdPath::SplitOffCycle"); }
KyrSubdPath* KyrSubdPath::SplitOffInteriorTail() {
  KYR_NOT_YET_BUILT("KyrSubdPath::SplitOffInteriorTail");
}
void KyrSubdPath::BuildFromCycle(KyrSubdBar*) { KYR_NOT_YET_BUILT("KyrSubdPath::BuildFromCycle"); }
void KyrSubdPath::BuildFromOppositeCycle(KyrSubdBar*) {
  KYR_NOT_YET_BUILT("KyrSubdPath::BuildFromOppositeCycle");
}
void KyrSubdPath::CloseOpenPaths(KyrSubdArrayPathP&, KyrSubdArrayPathP&) {
  KYR_NOT_YET_BUILT("KyrSubdPath::CloseOpenPaths");
}
void KyrSubdPath::TraceOppositeCycle(KyrSubdArrayPathP&) {
  KYR_NOT_YET_BUILT("KyrSubdPath::TraceOppositeCycle");
}
void KyrSubdPath::MakeExterior() { KYR_NOT_YET_BUILT("KyrSubdPath::MakeExterior"); }
void KyrSubdPath::CreateMissingOpposites() {
  KYR_NOT_YET_BUILT("KyrSubdPath::CreateMissingOpposites");
}
void KyrSubdPath::DeleteOwnedTwins() { KYR_NOT_YET_BUILT("KyrSubdPath::DeleteOwnedTwins"); }
int KyrSubdPath::IsInside(KyrSubdPath*) { KYR_NOT_YET_BUILT("KyrSubdPath::IsInside"); }
KyrSubdPosition KyrSubdPath::ComputeBarPosition(KyrSubdBar*, int) {
  KYR_NOT_YET_BUILT("KyrSubdPath::ComputeBarPosition");
}
void KyrSubdPath::ExportLoop(KyrSubdFace*, int) { KYR_NOT_YET_BUILT("KyrSubdPath::ExportLoop"); }
