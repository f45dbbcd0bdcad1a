// Going between the reference of a pattern and its instances: reference edges and faces of an
// edited instance, images of edges, bodies and transformations in another instance, references
// dropped when they lost their images, and features compared across instances. The walks
// through the edit's journal, the face cache and the specification's deletions are not in this
// layer yet: those members are owed by name.

#include <cstdlib>

#include "KyrCellManifoldPatternNavigator.h"
#include "KyrGMLivePatternUtilities.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

namespace {
[[noreturn]] void Invalid(int line) {
  KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, line));
}
}  // namespace

bool KyrGMLivePatternUtilities::AreSimilarCellManifoldLists(
    KyrCellManifoldPatternNavigator* navigator, short instance, const KyrListPtrKyrCellManifold& a,
    const KyrListPtrKyrCellManifold& b) {
  if (!navigator) Invalid(__LINE__);
  KyrListPtrKyrCellManifold images;
  for (int i = 1; i <= a.Size(); ++i) {
    if (!a[i]) Invalid(__LINE__);
    KyrCellManifold* reference = nullptr;
    navigator->GetReferenceCellManifold(a[i], reference);
    if (!reference) continue;
    KyrListPtrKyrCellManifold found;
    navigator->GetReferenceCellManifoldImages(reference, instance, found);
    for (int k = 1; k <= found.Size(); ++k)
      if (images.Locate(found[k]) == 0) images.Append(found[k]);
  }
  // The same lists in any order: as many entries, each found in the other list.
  if (images.Size() != b.Size()) return false;
  for (int i = 1; i <= b.Size(); ++i)
    if (images.Locate(b[i]) == 0) return false;
  for (int i = 1; i <= images.Size(); ++i)
    if (b.Locate(images[i]) == 0) return false;
  return true;
}

long KyrGMLivePatternUtilities::CheckPatternGroupStructure(KyrCellManifoldGroup*, int& answer,
                                                           unsigned char) {
  answer = 0;
  return 0;
}

void KyrGMLivePatternUtilities::GetReferenceEdgeFromEdge(
    KyrLiveBody*, KyrPersistentBody*, KyrCellManifoldPatternNavigator*, KyrOrxJournalList*,
    KyrEdge*, KyrListPtrKyrCell&, const KyrListPtrKyrCellManifold&, KyrPersistentCellInfra*,
    KyrtfoContext*, short) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetReferenceEdgeFromEdge");
}

void KyrGMLivePatternUtilities::GetReferenceFaceFromSupportFace(
    KyrLiveBody*, KyrPersistentBody*, KyrCellManifoldPatternNavigator*, KyrOrxJournalList*,
    KyrFace*, KyrListPtrKyrCell&, const KyrListPtrKyrCellManifold&, KyrPersistentCellInfra*,
    KyrtfoContext*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetReferenceFaceFromSupportFace");
}

void KyrGMLivePatternUtilities::FindBestClosureFaces(KyrtfoContext*, KyrBody*,
                                                     const KyrListPtrKyrFace&, KyrBody*,
                                                     KyrListPtrKyrFace&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::FindBestClosureFaces");
}

KyrMathVector KyrGMLivePatternUtilities::ComputeNormalVsShell(KyrFace*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::ComputeNormalVsShell");
}

void KyrGMLivePatternUtilities::GetImageEdgesFromEdge(KyrCellManifoldPatternNavigator*, KyrEdge*,
                                                      short, KyrListPtrKyrEdge&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetImageEdgesFromEdge");
}

KyrBody* KyrGMLivePatternUtilities::GetPatternBodyImage(KyrCellManifoldPatternNavigator*, short,
                                                        KyrFace*, KyrBody*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetPatternBodyImage");
}

KyrPersistentBody* KyrGMLivePatternUtilities::GetPatternPersistentBodyImage(
    KyrCellManifoldPatternNavigator*, short, KyrFace*, KyrPersistentBody*,
    KyrtfoPersistentContext&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetPatternPersistentBodyImage");
}

void KyrGMLivePatternUtilities::GetPatternTransfoImage(KyrCellManifoldPatternNavigator*, short,
                                                       const KyrMathTransformation&, KyrFace*,
                                                       KyrMathTransformation&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::GetPatternTransfoImage");
}

long KyrGMLivePatternUtilities::UpdatePatternReference(KyrCellManifoldPatternNavigator*,
                                                       KyrDeclarativeOperatorsBridge*,
                                                       KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::UpdatePatternReference");
}

long KyrGMLivePatternUtilities::UpdatePatternReferences(KyrBody*, KyrDeclarativeOperatorsBridge*,
                                                        KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::UpdatePatternReferences");
}

long KyrGMLivePatternUtilities::DeleteRefCM(KyrPatternManifoldSpecificationAttribute*,
                                            KyrCellManifoldPatternNavigator*,
                                            const KyrListPtrKyrCellManifold&,
                                            KyrDeclarativeOperatorsBridge*,
                                            KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::DeleteRefCM");
}

long KyrGMLivePatternUtilities::DeleteRefCMG(KyrPatternManifoldSpecificationAttribute*,
                                             KyrCellManifoldPatternNavigator*,
                                             const KyrListPtrKyrCellManifoldGroup&,
                                             KyrSoftwareConfiguration*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::DeleteRefCMG");
}

bool KyrGMLivePatternUtilities::AreSimilarBoneChamfers(KyrCellManifoldPatternNavigator*, short,
                                                       KyrBoneChamfer*, KyrBoneChamfer*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::AreSimilarBoneChamfers");
}

bool KyrGMLivePatternUtilities::AreSimilarBoneFillets(KyrCellManifoldPatternNavigator*, short,
                                                      KyrBoneFillet*, KyrBoneFillet*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::AreSimilarBoneFillets");
}

bool KyrGMLivePatternUtilities::AreSimilarDraftManifolds(KyrCellManifoldPatternNavigator*, short,
                                                         KyrDraftManifold*, KyrDraftManifold*) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::AreSimilarDraftManifolds");
}

long KyrGMLivePatternUtilities::CheckPatternStructure(KyrCellManifoldGroup*, int&) {
  KYR_NOT_YET_BUILT("KyrGMLivePatternUtilities::CheckPatternStructure");
}
