// Typed images, parents and new representations of cells through persistent bodies.

#include "KyrGMTessformUtilities.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"

// Holds entry points that work between two persistent bodies, or from one body and its context.
// Each one discards its arguments and reaches KYR_NOT_YET_BUILT with its own name, leaving the
// output lists as the caller passed them. They share no state and need no order of calls.
long KyrGMTessformUtilities::GetImageCellManifoldWithType(
    const KyrListPtrKyrCellManifold& manifolds, KyrPersistentCellInfra* infrastructure,
    KyrPersistentBody* source, KyrPersistentBody* target, KyrListPtrKyrCellManifold& out,
    int32_t type) {
  (void)manifolds;
  (void)infrastructure;
  (void)source;
  (void)target;
  (void)out;
  (void)type;
  // The method is declared to return a long and has no return statement, so control must not come
  // back from the macro.
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetImageCellManifoldWithType");
}

// The body order is parent, then child, and both have the same pointer type, so an exchange
// compiles without notice. Unlike the image method above, this one takes a single manifold by
// reference and returns nothing.
void KyrGMTessformUtilities::GetParentCellManifold(KyrCellManifold& manifold,
                                                   KyrPersistentCellInfra* infrastructure,
                                                   KyrPersistentBody* parent,
                                                   KyrPersistentBody* child,
                                                   KyrListPtrKyrCellManifold& out, int32_t type) {
  (void)manifold;
  (void)infrastructure;
  (void)parent;
  (void)child;
  (void)out;
  (void)type;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetParentCellManifold");
}

// Here the infrastructure comes after the two bodies, while the two methods above take it before
// them.
void KyrGMTessformUtilities::GetNewRepresentation(const KyrListPtrKyrFace& faces,
                                                  KyrPersistentBody* source,
                                                  KyrPersistentBody* target,
                                                  KyrPersistentCellInfra* infrastructure,
                                                  KyrListPtrKyrFace& out, bool withCreated) {
  (void)faces;
  (void)source;
  (void)target;
  (void)infrastructure;
  (void)out;
  (void)withCreated;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetNewRepresentation");
}

// Fills two separate lists by its signature, one of bodies and one of journals. Neither is touched
// before the macro.
void KyrGMTessformUtilities::GetAllDomainLiveBodies(KyrPersistentBody* body,
                                                    KyrtfoPersistentContext& context,
                                                    KyrListPtrKyrPersistentBody& bodies,
                                                    KyrListPtrKyrOrxJournalList& journals) {
  (void)body;
  (void)context;
  (void)bodies;
  (void)journals;
  KYR_NOT_YET_BUILT("KyrGMTessformUtilities::GetAllDomainLiveBodies");
}
