// KyrGMLiveRibbonSorter: joint context faces

#include "KyrGMLiveRibbonSorter.h"
#include "KyrNotYetBuilt.h"

// Context and support faces around a joint, with signatures that fit together as a collecting step
// and a selecting step. Each body only names itself to KYR_NOT_YET_BUILT, so this method does not
// run the other two and both of its output lists are left as they were passed.
void KyrGMLiveRibbonSorter::GetJointContextFaces(const KyrListPtrKyrDRepSeed& /*pieces*/,
                                                 KyrListPtrKyrFace& /*contextFaces*/,
                                                 KyrListPtrKyrFace& /*supportFaces*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::GetJointContextFaces");
}

// The four output lists here return as const inputs of SelectJointContextFaces in the same order:
// supports, nearSkeleton, context, tracks. Keep the two signatures in step if one changes.
void KyrGMLiveRibbonSorter::CollectJointContextData(const KyrListPtrKyrDRepSeed& /*pieces*/,
                                                    KyrListPtrKyrFace& /*supports*/,
                                                    KyrListPtrKyrFace& /*nearSkeleton*/,
                                                    KyrListPtrKyrFace& /*context*/,
                                                    KyrListPtrKyrEdge& /*tracks*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::CollectJointContextData");
}

// supports and supportFaces, like context and contextFaces, share one list type but the first of
// each pair is input and the second output; the compiler will not notice if two lists are mixed
// up.
void KyrGMLiveRibbonSorter::SelectJointContextFaces(const KyrListPtrKyrDRepSeed& /*pieces*/,
                                                    const KyrListPtrKyrFace& /*supports*/,
                                                    const KyrListPtrKyrFace& /*nearSkeleton*/,
                                                    const KyrListPtrKyrFace& /*context*/,
                                                    const KyrListPtrKyrEdge& /*tracks*/,
                                                    KyrListPtrKyrFace& /*contextFaces*/,
                                                    KyrListPtrKyrFace& /*supportFaces*/) {
  KYR_NOT_YET_BUILT("KyrGMLiveRibbonSorter::SelectJointContextFaces");
}
