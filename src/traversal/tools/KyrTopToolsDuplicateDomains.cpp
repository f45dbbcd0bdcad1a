/*
 * Copies a body's domains within a dimension range into new domains, optionally reversed, and
 * hands them back through the caller's list. The factory function takes the geometry factory from
 * the body and builds the concrete operator; no domain is copied until RunOperator is called. The
 * run gathers the source domains, then for each one creates a domain, appends it to the list,
 * attaches it to the target and fills it with cells. The forwarding extension given to the base
 * constructor leads the run driver to that same RunOperator.
 */
#include "KyrTopToolsDuplicateDomains.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopToolsForwardingExt.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"

namespace {

constexpr const char* kOperatorId = "KyrVqTopToolsDuplicateDomains";

class KyrVqTopToolsDuplicateDomains : public KyrTopToolsDuplicateDomains {
 public:
  KyrVqTopToolsDuplicateDomains(KyrGeoFactory* factory, const KyrTopData& data, KyrBody* body,
                                KyrTopology* target, short low, short high, unsigned char invert,
                                KyrListPtrKyrDomain& domains)
      : KyrTopToolsDuplicateDomains(factory, data),
        body_(body),
        target_(target),
        low_(low),
        high_(high),
        invert_(invert),
        domains_(domains) {}

  const char* GetOperatorId() const override { return kOperatorId; }

  // The source body is an input body (copy mode); the caller's domains and the target are
  // input objects (no-copy mode).
  void RequireDefinitionOfInputAndOutputObjects() override {
    if (body_) AddInputBody(body_, KyrTopCheckJournalType_CopyMode);
    // Only the domains already in the caller's list at this point are declared; those the run
    // appends come later.
    for (int i = 1; i <= domains_.Size(); ++i)
      if (domains_[i]) AddInputObject(domains_[i], KyrTopCheckJournalType_NoCopyMode);
    if (target_) AddInputObject(target_, KyrTopCheckJournalType_NoCopyMode);
    KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
  }

  int RunOperator() override {
    KyrVqBody* body = body_ ? KyrOrxTopologyImpl::GetImplementVqBody(body_) : nullptr;
    if (!body) {
      KyrOrxnull(__FILE__, __LINE__);
      return 1;
    }
    KyrVqBody* targetBody = target_ ? KyrOrxTopologyImpl::GetImplementVqBody(target_) : nullptr;
    KyrVqCell* targetCell = target_ ? KyrOrxTopologyImpl::GetImplementVqCell(target_) : nullptr;
    KyrListPtrKyrDomain sources;
    // The sources are gathered into a separate list before the first copy is made, so the loop
    // runs over a fixed set and does not take its own copies as sources.
    body->GetAllDomains(low_, high_, sources);
    for (int i = 1; i <= sources.Size(); ++i) {
      KyrVqDomain* source = KyrOrxTopologyImpl::GetImplementVqDomain(sources[i]);
      if (!source) continue;
      const short location = source->GetLocation(body_);
      KyrDomain* created = body->CreateDomain(low_, high_, location);
      KyrVqDomain* copy = created ? KyrOrxTopologyImpl::GetImplementVqDomain(created) : nullptr;
      // A failure here ends the run with 1, but copies finished for earlier sources stay in the
      // caller's list and on the target.
      if (!copy) {
        KyrOrxnull(__FILE__, __LINE__);
        return 1;
      }
      domains_.Append(created);
      // The target counts as a body first, then as a cell. Without a target, the new domain is
      // reachable here only through the caller's list.
      if (targetBody)
        targetBody->AddDomain(created, location);
      else if (targetCell)
        targetCell->AddDomain(created, location);
      const int uses = source->GetNbCellUses();
      for (int k = 1; k <= uses; ++k) {
        // Cell ranks are 1-based. With 3 uses and inversion, k = 1, 2, 3 reads ranks 3, 2, 1;
        // without inversion it reads them in order.
        const int index = invert_ ? uses + 1 - k : k;
        short orientation = 1;
        KyrCell* cell = source->GetCell(index, &orientation);
        if (!cell) continue;
        // Reversing the order goes together with negating each orientation: cells A(1), B(-1)
        // become B(1), A(-1).
        copy->AddCell(cell, static_cast<short>(invert_ ? -orientation : orientation));
      }
    }
    return 0;
  }

 private:
  KyrBody* body_;
  KyrTopology* target_;
  short low_;
  short high_;
  unsigned char invert_;
  // A reference to the caller's list, not a copy: the list must outlive the operator, because the
  // run appends to it.
  KyrListPtrKyrDomain& domains_;
};

}  // namespace

const KyrOrxVirtualMetaClass* KyrTopToolsDuplicateDomains::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)  // kept until the process ends
    meta = new KyrOrxVirtualMetaClass("KyrTopToolsDuplicateDomains",
                                      KyrTopOperator::StaticMetaClass());
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopToolsDuplicateDomains::GetMetaClass() const {
  return StaticMetaClass();
}

// The extension finds the tool by a dynamic cast to this abstract class, so the concrete class can
// stay private to the unnamed namespace.
KyrTopToolsDuplicateDomains::KyrTopToolsDuplicateDomains(KyrGeoFactory* factory,
                                                         const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On,
                     new KyrTopToolsForwardingExt<KyrTopToolsDuplicateDomains>(), kOperatorId) {}

KyrTopToolsDuplicateDomains::KyrTopToolsDuplicateDomains(KyrGeoFactory* factory,
                                                         KyrOrxJournalList* journal)
    : KyrTopOperator(factory, journal, KyrBodyFreezeMode_On,
                     new KyrTopToolsForwardingExt<KyrTopToolsDuplicateDomains>(), kOperatorId) {}

KyrTopToolsDuplicateDomains* KyrCreateTopToolsDuplicateDomains(
    KyrBody* body, short lowDimension, short highDimension, KyrListPtrKyrDomain& domains,
    const KyrTopData& data, KyrTopology* target, unsigned char invert) {
  KyrGeoFactory* factory = body ? body->GetFactory() : nullptr;
  if (!factory) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return new KyrVqTopToolsDuplicateDomains(factory, data, body, target, lowDimension,
                                           highDimension, invert, domains);
}
