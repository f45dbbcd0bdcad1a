/*
 * Picks the domains of one kind out of the visited array when the walk ends and appends them in
 * visiting order, without emptying the list first.
 */
#include "KyrVqScanGetAllDomains.h"

#include "KyrDomain.h"
#include "KyrVqScanVisited.h"
#include "KyrVqTopology.h"

KYR_DEFINE_POOL(KyrVqScanGetAllDomains, kyrorxPoolTEMP, 3)

KyrVqScanGetAllDomains::KyrVqScanGetAllDomains(KyrListPtrKyrDomain& domains, short dimension,
                                               short highDimension)
    : domains_(domains), dimension_(dimension), highDimension_(highDimension) {}

KyrVqScanGetAllDomains::~KyrVqScanGetAllDomains() = default;

const char* KyrVqScanGetAllDomains::IsA() const { return "KyrVqScanGetAllDomains"; }

void KyrVqScanGetAllDomains::statistics(int count, KyrVqTopology** visited) {
  for (int i = 1; i < count; ++i) {
    KyrVqTopology* t = KyrVqScanVisitedAt(visited, i);
    // Both dimensions must match, so a domain that agrees in only one is passed over. IsDomain is
    // tested first, which keeps cells of equal dimension out.
    if (!t || !t->IsDomain() || t->GetDimension() != dimension_ ||
        t->GetHighDimension() != highDimension_)
      continue;
    if (KyrIOrxObject* itf = t->GetInterface()) domains_.Append(static_cast<KyrDomain*>(itf));
  }
}
