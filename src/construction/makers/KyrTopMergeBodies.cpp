/*
 * Gathers the domains of several bodies into a single one, passing over a domain as soon as one of
 * its cells turns out to be recorded already. One set of cell pointers spans the whole run, so the
 * order of the list decides which of two domains sharing a cell is kept: the earlier one. The
 * warnings counted on the way decide at the end whether the result may be completed.
 */
#include "KyrTopMergeBodies.h"

#include <unordered_set>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopTools.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqName.h"

void KyrTopMergeBodies(KyrGeoFactory* factory, const KyrListPtrKyrBody& bodies, KyrBody*& result,
                       unsigned char freeze, const KyrTopData& data) {
  if (result) return;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrBody* first = bodies.Size() > 0 ? bodies[1] : nullptr;
  result = first ? KyrTopTools::CreateBodyWithTheSameTypeOf(first, factory, 1)
                 : factory->CreateBody(1, "");
  if (!result) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // This platform's configuration keeps no log of the operators that update it: only its
  // presence is checked.
  if (!data.GetSoftwareConfiguration()) KyrOrxnull(__FILE__, __LINE__);

  // Cells are compared by address. With the same body listed twice, the second pass finds each
  // cell present, so its domains that hold cells are left out.
  std::unordered_set<const KyrVqCell*> merged;
  int warnings = 0;
  for (int b = 1; b <= bodies.Size(); ++b) {
    KyrBody* body = bodies[b];
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    const int count = body->GetNbDomains();
    for (int d = 1; d <= count; ++d) {
      KyrDomain* domain = body->GetDomain(d);
      KyrVqDomain* vq = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
      if (!vq) {
        KyrOrxnull(__FILE__, __LINE__);
        continue;
      }
      bool marked = false;
      const int uses = vq->GetNbCellUses();
      for (int c = 1; c <= uses; ++c) {
        KyrVqCell* cell = vq->GetCellImpl(c);
        if (!cell) continue;
        if (merged.insert(cell).second) continue;
        KyrOrxOutput& err = KyrOrxOutput::GetErr();
        err << " WARNING : ";
        KyrVqName(err, cell, KyrVqNameShort);
        err << " of ";
        KyrVqName(err, vq, KyrVqNameShort);
        err << " is already in merged body !" << KyrOrxEndl;
        marked = true;
        ++warnings;
      }
      // Added only after the whole domain has been walked, so that a clash on its last cell still
      // keeps it out.
      if (!marked) result->AddDomain(domain, 3);
    }
  }
  // One domain left out is enough to leave the result uncompleted, even with freeze at 1.
  if (freeze == 1 && warnings == 0)
    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(result))
      vq->Completed(1, "KyrTopBodyTools::MergeBodies()", &data);
}
