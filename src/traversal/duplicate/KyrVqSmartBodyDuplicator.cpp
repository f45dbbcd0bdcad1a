/*
 * Runs the duplication of the initial bodies into the result body and remembers which model object
 * was copied to which. RunOperator passes the duplicator itself to SmartDuplicate of each body;
 * LogDuplication puts a pair in the table and, where it qualifies, in the local journal. FindNext
 * and GetDuplicatedCell read the table and fall back on the given object when it holds no copy.
 * The journal is handed over after the last body.
 */
#include "KyrVqSmartBodyDuplicator.h"

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrIOrxObject.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayVertexP.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrTopoDebug.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqSmartAssociationTable.h"
#include "KyrVqSmartBodyDuplicatorExt.h"
#include "KyrVqTopology.h"

const KyrString KyrVqSmartBodyDuplicator::_OperatorId("TopSmartBodyDuplicator");

namespace {

// Undoes KyrVqBody::ActivateVerticesInFace: each engine vertex leaves its vertex and goes to the
// garbage collector; the array is emptied.
void DissolveVerticesInFace(KyrSubdArrayVertexP& vertices) {
  for (int i = 0; i < vertices.GetCount(); ++i) {
    KyrSubdVertex* vertex = vertices[i];
    if (!vertex || vertex->IsVIF() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    vertex->Isolate();
    KyrSubdOccurence* occurrence = vertex;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  vertices.RemoveAllFrom(0);
}

}  // namespace

KyrVqSmartBodyDuplicator::KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input,
                                                   KyrVqBody* result, const KyrTopData& data)
    : KyrSmartBodyDuplicator(factory, data, new KyrVqSmartBodyDuplicatorExt()) {
  SetResult(input, result);
}

KyrVqSmartBodyDuplicator::KyrVqSmartBodyDuplicator(KyrGeoFactory* factory, KyrVqBody* input,
                                                   KyrVqBody* result, KyrOrxJournalList* journal)
    : KyrSmartBodyDuplicator(factory, journal, new KyrVqSmartBodyDuplicatorExt()) {
  SetResult(input, result);
}

void KyrVqSmartBodyDuplicator::SetResult(KyrVqBody* input, KyrVqBody* result) {
  // Made before the early return below, because AddVertexWithSharpnessData appends to the list
  // without testing it.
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
  // The table gives up its references here, before the base destructor releases the bodies.
  delete table_;
  table_ = nullptr;
  ResetLogFilter();
  delete sharpVertices_;
  sharpVertices_ = nullptr;
}

void KyrVqSmartBodyDuplicator::LogDuplication(KyrVqTopology* input, KyrVqTopology* copy) {
  // An object kept as it is needs no entry: FindNext answers the object itself when the table has
  // none.
  if (!input || input == copy) return;
  if (!table_) table_ = new KyrVqSmartAssociationTable;
  if (!copy) KyrOrxnull();
  // A null copy is recorded too, so GetNbDuplications counts it. An input logged a second time
  // keeps its first copy and is not journaled again.
  if (!table_->Insert(input, copy)) return;
  if (!copy || !GetJournal() || input->IsDomain() || input->IsBody()) return;
  const short dimension = input->GetDimension();
  // The pair is in the table already; only the journal is restricted. An input of dimension 2 goes
  // on to be reported, one of dimension 3 only with volumeJournaling_ set.
  if (dimension < 0 || dimension > 3 || (dimension == 3 && !volumeJournaling_)) return;
  KyrIOrxObject* inputItf = input->GetInterface();
  KyrIOrxObject* copyItf = copy->GetInterface();
  if (!inputItf || !copyItf) {
    KyrOrxnull();
    return;
  }
  KyrListPtrKyrIOrxObject firsts;
  KyrListPtrKyrIOrxObject lasts;
  firsts.Append(inputItf);
  lasts.Append(copyItf);
  GetJournal()->ReportUnspecModify(firsts, lasts);
}

int KyrVqSmartBodyDuplicator::RunOperator() {
  KyrVqBody* result = GetDuplicatedVqBody();
  if (!result) return 0;
  KyrTopoDebug::CallCheckActivation(result);
  KyrListPtrKyrBody bodies;
  GetInitialBodies(bodies);
  for (int i = 1; i <= bodies.Size(); ++i) {
    KyrVqBody* body = KyrOrxTopologyImpl::GetImplementVqBody(bodies[i]);
    if (!body) continue;
    if (!activationVIF_) {
      body->SmartDuplicate(result, this);
      continue;
    }
    // The array is local to one body, so the vertices activated for it are dissolved before the
    // next body is copied.
    KyrSubdArrayVertexP activated(5);
    body->ActivateVerticesInFace(activated);
    try {
      body->SmartDuplicate(result, this);
    } catch (...) {
      // The temporary vertices must leave the input body on failure as well. The hand-over after
      // the loop is then skipped, and the base destructor still does it.
      DissolveVerticesInFace(activated);
      throw;
    }
    DissolveVerticesInFace(activated);
  }
  KyrTopoDebug::CallCheckActivation(result);
  if (GetJournal()) HandOverLocalJournal();
  return 1;
}

const char* KyrVqSmartBodyDuplicator::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

KyrVqTopology* KyrVqSmartBodyDuplicator::FindNext(KyrVqTopology* object) const {
  if (!object) {
    KyrOrxnull();
    return nullptr;
  }
  KyrVqTopology* copy = table_ ? table_->Find(object) : nullptr;
  return copy ? copy : object;
}

KyrCell* KyrVqSmartBodyDuplicator::GetDuplicatedCell(KyrCell* cell) const {
  KyrVqTopology* model = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  // Unlike in FindNext, a missing object is an ordinary null answer here and is not reported.
  if (!model) return nullptr;
  KyrVqTopology* copy = table_ ? table_->Find(model) : nullptr;
  return static_cast<KyrCell*>((copy ? copy : model)->GetInterface());
}

int KyrVqSmartBodyDuplicator::GetNbDuplications() const { return table_ ? table_->Size() : 0; }

KyrVqBody* KyrVqSmartBodyDuplicator::GetDuplicatedVqBody() const {
  return KyrOrxTopologyImpl::GetImplementVqBody(GetResultBody());
}

void KyrVqSmartBodyDuplicator::AddVertexWithSharpnessData(KyrVqVertex* vertex) {
  if (vertex) sharpVertices_->Append(vertex);
}
