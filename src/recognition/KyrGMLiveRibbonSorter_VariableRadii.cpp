// KyrGMLiveRibbonSorter: variable bone end radii.

#include "KyrFilletBoneData.h"
#include "KyrGMLiveFilletRadiusData.h"
#include "KyrGMLiveFilletRibbonPortion.h"
#include "KyrGMLiveFilletUtilities.h"
#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "live/KyrDRepSeed.h"

namespace {
constexpr int kFail = static_cast<int>(0x80004005);
}  // namespace

// A bone of one variable face takes the end samples of its piece; a longer bone reads the radius
// at each of its end faces.
int KyrGMLiveRibbonSorter::ComputeVariableBoneRadii(const KyrListPtrKyrDRepSeed& pieces,
                                                    KyrFilletBoneData* bone) {
  if (bone == nullptr) {
    KyrOrxnull(__FILE__, __LINE__);
    return kFail;
  }
  KyrListPtrKyrFace faces;
  bone->GetBoneFaces(faces);
  if (faces.Size() == 0) return 0;
  if (faces.Size() == 1) {
    KyrDRepSeed* seed = KyrDRepSeed::Locate(faces[1], pieces);
    KyrGMLiveFilletRibbonPiece* piece = seed ? seed->GetAsFilletRibbonPiece() : nullptr;
    if (piece == nullptr) {
      KyrOrxnull(__FILE__, __LINE__);
      return kFail;
    }
    if (piece->IsVariable()) {
      KyrGMLiveFilletRadiusData radii;
      piece->GetRadiusData(radii);
      double r1 = 0.0, r2 = 0.0, a = 0.0, b = 0.0;
      if (radii.GetEndRadii(r1, r2) < 0 || radii.GetEndAnchorValues(a, b) < 0) {
        KyrOrxnull(__FILE__, __LINE__);
        return kFail;
      }
      bone->SetTwoRadii(r1, r2);
      bone->SetTwoDValues(a, b);
      return 0;
    }
  }
  KyrListPtrKyrFace supports[2];
  bone->GetSupportFaces(supports[0], supports[1]);
  KyrGMLiveFilletUtilities utilities(_Config);
  KyrListPtrKyrEdge ends[2];
  KyrVertex* endVertices[2] = {nullptr, nullptr};
  if (utilities.GetEndCells(_Body, faces, supports[0], supports[1], ends[0], ends[1],
                            endVertices[0], endVertices[1], false) != 0)
    return kFail;
  KyrFace* endFaces[2] = {nullptr, nullptr};
  if (Level() >= KyrOrxVersionLevel_FilletRecog_VariableFillet_ClosedBone)
    utilities.GetEndFaces(_Body, faces, ends[0], endVertices[0], ends[1], endVertices[1],
                          endFaces[0], endFaces[1], false);
  KYR_NOT_YET_BUILT(
      "KyrGMLiveRibbonSorter::ComputeVariableBoneRadii (end faces and radii of a multi-face bone)");
}
