/*
 * Hands out the version thresholds that the intersection code compares configuration levels with.
 * Each accessor gives one shared helper its own cache, its level name and its fallback, and the
 * helper computes the value on the first call and answers from the cache afterwards. Emptying the
 * caches makes the next calls compute again.
 */
#include "KyrSubdIntersectionLevels.h"

#include "KyrOrxVersionLevels.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"

namespace {

KyrReadOnce<int> gLaydownVertexOnMissing;
KyrReadOnce<int> gCheckInterLink;
KyrReadOnce<int> gFatEdge;
KyrReadOnce<int> gNoThrowAdequatReceiver;
KyrReadOnce<int> gProjEdgeEdge;
KyrReadOnce<int> gScanCurvesProperly;
KyrReadOnce<int> gBoundaryOfShell;

int Threshold(KyrReadOnce<int>& once, const char* name, int constant) {
  return once.Get([name, constant] {
    const int forced = Get_BOO_Versionning_OrxLevel(name);
    // The answer -2 means that no level is forced. Any other value replaces the constant, 0
    // included: a forced 0 beside a constant of 50 gives 0.
    return forced != -2 ? forced : constant;
  });
}

}  // namespace

int KyrSubdLaydownVertexOnMissingThreshold() {
  return Threshold(gLaydownVertexOnMissing, "Laydown_VertexOnMissing",
                   KyrOrxVersionLevel_Laydown_VertexOnMissing);
}

int KyrSubdCheckInterLinkThreshold() {
  return Threshold(gCheckInterLink, "SubdIV_CheckInterLink",
                   KyrOrxVersionLevel_SubdIV_CheckInterLink);
}

int KyrSubdFatEdgeThreshold() {
  return Threshold(gFatEdge, "Compatible_FatEdge", KyrOrxVersionLevel_Compatible_FatEdge);
}

int KyrSubdNoThrowAdequatReceiverThreshold() {
  return Threshold(gNoThrowAdequatReceiver, "Projection_NoThrowAdequatReceiver",
                   KyrOrxVersionLevel_Projection_NoThrowAdequatReceiver);
}

int KyrSubdProjEdgeEdgeThreshold() {
  return Threshold(gProjEdgeEdge, "Projection_ProjEdgeEdge",
                   KyrOrxVersionLevel_Projection_ProjEdgeEdge);
}

int KyrSubdScanCurvesProperlyThreshold() {
  return Threshold(gScanCurvesProperly, "IntersectionVertex_ScanCurvesProperly", 0);
}

int KyrSubdBoundaryOfShellThreshold() {
  return Threshold(gBoundaryOfShell, "Split_BoundaryOfShell", kKyrOrxNeverReachedVersionLevel);
}

// A cache added above has to be emptied here as well, or a test that changes a forced level would
// go on seeing the old threshold.
void KyrSubdIntersectionLevelsForget() {
  gBoundaryOfShell.Forget();
  gScanCurvesProperly.Forget();
  gLaydownVertexOnMissing.Forget();
  gCheckInterLink.Forget();
  gFatEdge.Forget();
  gNoThrowAdequatReceiver.Forget();
  gProjEdgeEdge.Forget();
}
