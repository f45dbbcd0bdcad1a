/*
 * Keeps the table of input-to-copy pairs of a body duplication, so that a later lookup of an input
 * object gives its copy. Both constructors go through SetResult, which hands the bodies to the
 * base class. LogDuplication makes the table on first use, so the lookups and the count must also
 * work while there is no table.
 */
#include "KyrVqSmartBodyDuplicator.h"

#include "KyrBody.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrVqBody.h"
#include "KyrVqSmartAssociationTable.h"
#include "KyrVqTopology.h"

const KyrString KyrVqSmartBodyDuplicator::_OperatorId("TopSmartBodyDuplicator");

KyrVqSmartBodyDuplicator::KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input,
                                                   KyrVqBody* result, const KyrTopData& data)
    : KyrSmartBodyDuplicator(factory, data) {
  SetResult(input, result);
}

KyrVqSmartBodyDuplicator::KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input,
                                                   KyrVqBody* result, KyrOrxJournalList* journal)
    : KyrSmartBodyDuplicator(factory, journal) {
  SetResult(input, result);
}

void KyrVqSmartBodyDuplicator::SetResult(KyrVqBody* input, KyrVqBody* result) {
  // Allocated before the early return below, so that AddVertexWithSharpnessData has a list even
  // when the result body is missing.
  sharpVertices_ = new VertexList;
  if (input) AddInitialBody(static_cast<KyrBody*>(input->GetInterface()));
  KyrBody* resultItf = result ? static_cast<KyrBody*>(result->GetInterface()) : nullptr;
  if (!resultItf) {
    KyrOrxnull();
    return;
  }
  SetResultBody(resultItf);
}

KyrVqSmartBodyDuplicator::~KyrVqSmartBodyDuplicator() {
  delete table_;
  table_ = nullptr;
  delete sharpVertices_;
  sharpVertices_ = nullptr;
}

void KyrVqSmartBodyDuplicator::LogDuplication(KyrVqTopology* input, KyrVqTopology* copy) {
  // An object equal to its copy needs no entry, because FindNext already answers the object itself
  // when nothing is recorded.
  if (!input || input == copy) return;
  if (!table_) table_ = new KyrVqSmartAssociationTable;
  if (!copy) KyrOrxnull();
  table_->Insert(input, copy);
  if (!GetJournal() || input->IsDomain() || input->IsBody()) return;
  const short dimension = input->GetDimension();
  if (dimension <= 2 || (dimension == 3 && volumeJournaling_))
    KYR_NOT_YET_BUILT("KyrVqSmartBodyDuplicator::LogDuplication journal item");
}

KyrVqTopology* KyrVqSmartBodyDuplicator::FindNext(KyrVqTopology* object) const {
  if (!object) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqTopology* copy = table_ ? table_->Find(object) : nullptr;
  // Answering the object itself lets a caller follow a link without first testing whether its
  // target was copied.
  return copy ? copy : object;
}

int KyrVqSmartBodyDuplicator::GetNbDuplications() const { return table_ ? table_->Size() : 0; }

KyrVqBody* KyrVqSmartBodyDuplicator::GetDuplicatedVqBody() const {
  return KyrOrxTopologyImpl::GetImplementVqBody(GetResultBody());
}

void KyrVqSmartBodyDuplicator::AddVertexWithSharpnessData(KyrVqVertex* vertex) {
  if (vertex) sharpVertices_->Append(vertex);
}
