// The body in the protocols of the model: its downward links (its domains), the traversal
// steps, and the members of activation, touch marking, duplication and moves.

#include "KyrError.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqScanData.h"

// The dimension is ignored: all the domains are counted. A size below zero would be answered as 0,
// so callers can use the result directly as a loop bound.
int KyrVqBody::GetNumberOfDownwardLinks(short) { return domains_.Size() > 0 ? domains_.Size() : 0; }

void KyrVqBody::GetDownwardLink(int index, KyrVqTopology*& topology, KyrVqLinkType& link) {
  // `Access` fills a `KyrVqDomain*`, which cannot bind to the caller's `KyrVqTopology*&`, hence
  // the local and the conversion afterwards. Indices start at 0, as in `DOWNWARD`, and are not
  // checked here.
  KyrVqDomain* domain = nullptr;
  link = domains_.Access(index, domain);
  topology = domain;
}

int KyrVqBody::GetNumberOfUpwardLinks(short) { return 0; }

void KyrVqBody::GetUpwardLink(int, KyrVqTopology*&, KyrVqLinkType&) { InvalidUpwardModelisation(); }

void KyrVqBody::AddUpwardLink(KyrVqTopology*, KyrVqLinkType) { InvalidUpwardModelisation(); }

void KyrVqBody::RemoveUpwardLink(KyrVqTopology*, KyrVqLinkType) { InvalidUpwardModelisation(); }

void KyrVqBody::RemoveAllUpwardLink() { InvalidUpwardModelisation(); }

int KyrVqBody::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // A non-zero answer ends the visit of this body at once: its domains are not walked, and the
  // caller gets the value left in `result`.
  if (beginDown(record, result)) return result;
  for (int i = 0; i < domains_.Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    const KyrVqLinkType link = domains_.Access(i, domain);
    // A null domain is reported and skipped, so the domains after it are still visited.
    if (!domain) {
      KyrOrxnull();
      continue;
    }
    // The link is converted by the record before the step down. A non-zero answer stops the walk:
    // with three domains, a stop at the second leaves the third unvisited and `endDown` uncalled.
    if (depthDown(record, this, domain, record.LinkToHand(link), result)) return result;
  }
  return endDown(record);
}

int KyrVqBody::UPWARD(KyrVqUP_DATA& record) {
  int result = 0;
  // Nothing is walked between the begin and end steps because a body has no upward links: an
  // upward traversal goes no higher than here.
  if (beginUp(record, result)) return result;
  return endUp(record);
}

void KyrVqBody::PropagateQuery(KyrIOrxObject*, KyrOrxQueryManager*) {
  KYR_NOT_YET_BUILT("KyrVqBody::PropagateQuery");
}

void KyrVqBody::Move3D(KyrTransfoManager&) { KYR_NOT_YET_BUILT("KyrVqBody::Move3D"); }

void KyrVqBody::ApplyTransformation(const KyrMathTransformation&) {
  // Raises an error that names the member and the class, so a call never passes for a
  // transformation that was applied.
  KYR_THROW(KyrTopObjInternalError(KyrTopObjInternalError::kNotProvided, "ApplyTransformation",
                                   "KyrVqBody"));
}

void KyrVqBody::CleanTouch() { KYR_NOT_YET_BUILT("KyrVqBody::CleanTouch"); }

KyrSmartBodyDuplicator* KyrVqBody::CreateSmartDuplicator(KyrBody*, KyrTopData&) {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateSmartDuplicator");
}

KyrSmartBodyDuplicator* KyrVqBody::CreateSmartDuplicator(KyrBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateSmartDuplicator");
}

KyrIOrxSmartBodyDuplicator* KyrVqBody::CreateISmartDuplicator(KyrBody*, KyrTopData&) {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateISmartDuplicator");
}

KyrIOrxSmartBodyDuplicator* KyrVqBody::CreateISmartDuplicator(KyrBody*, KyrOrxJournalList*) {
  KYR_NOT_YET_BUILT("KyrVqBody::CreateISmartDuplicator");
}

KyrTopLyingOnDiagnostic KyrVqBody::IsLyingOn(KyrBody*) {
  KYR_NOT_YET_BUILT("KyrVqBody::IsLyingOn");
}

unsigned char KyrVqBody::CheckWiresIntersection(KyrSurface*) {
  KYR_NOT_YET_BUILT("KyrVqBody::CheckWiresIntersection");
}
