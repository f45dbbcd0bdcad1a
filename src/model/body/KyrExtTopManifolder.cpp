/*
 * Separates a body holding full domains into manifold bodies and hands them, each paired with a
 * journal, to the multi-result base. RunOperator picks the algorithm from a version level, looks
 * for full domains, and gives back the input itself when it finds none. Otherwise it prepares a
 * main result body and a working journal, lets the chosen Manifoldise method fill the result list,
 * then has BuildReports derive one journal per body. That order is needed because BuildReports
 * reads the finished list. Members carry the state between these steps, and the destructor frees
 * the lists and records.
 */
#include "KyrExtTopManifolder.h"

#include <vector>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrManifolderFullDomData.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrReadOnce.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayFullDomDataP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertexInFace.h"
#include "KyrTopData.h"
#include "KyrTopManifolder.h"
#include "KyrTopObInError.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"

KYR_DEFINE_POOL(KyrExtTopManifolder, kyrorxPoolTEMP, 16)

const KyrString KyrExtTopManifolder::_OperatorId("KyrTopManifolder");

namespace {

constexpr const char* kSource = "KyrExtTopManifolder";
constexpr const char* kFullResult = "TopObInBoolFullResult_ERR_4523";
constexpr const char* kCatalog = "KyrTopologicalOperators";

// The threshold of the new algorithm: the process's forced level of "TopManifolder_NewAlgo",
// else its constant; read once.
int NewAlgoThreshold() {
  static KyrReadOnce<int> once;
  return once.Get([] {
    const int forced = Get_BOO_Versionning_OrxLevel("TopManifolder_NewAlgo");
    // -2 stands for "nothing forced"; any other value replaces the constant, negative ones
    // included. With a forced 5, a run level of 4 takes the old algorithm and 5 the new one.
    return forced == -2 ? KyrOrxVersionLevel_TopManifolder_NewAlgo : forced;
  });
}

void DeleteRecords(KyrSubdArrayFullDomDataP*& records) {
  if (!records) return;
  // The records are deleted one by one before their array, and the caller's pointer is nulled
  // through the reference.
  for (int i = 0; i < records->GetCount(); ++i) delete (*records)[i];
  delete records;
  records = nullptr;
}

bool IsEmpty(const KyrSubdArrayFullDomDataP* records) {
  return !records || records->GetCount() == 0;
}

}  // namespace

KyrExtTopManifolder::KyrExtTopManifolder(KyrGeoFactory* factory, const KyrTopData* data,
                                         KyrBody* body, KyrTopOperator* op)
    : KyrExtTopMultiResult(op), factory_(factory), inputBody_(body) {
  if (factory) SetFactory(factory);
  if (data) SetTopData(*data);
}

KyrExtTopManifolder::~KyrExtTopManifolder() {
  delete resultBodies_;
  // Frees the array alone: the journals in it belong to the multi-result table once handed over,
  // and BuildReports deletes them itself when it fails.
  delete[] resultJournals_;
  delete fullCells_;
  delete wireCells_;
  delete linkedInside_;
  delete linkedOutside_;
  delete domainsToIsolate_;
  for (int i = 0; i < cellsToIsolateCount_; ++i) delete cellsToIsolate_[i];
  delete[] cellsToIsolate_;
  DeleteRecords(fullShells_);
  DeleteRecords(fullWires_);
  DeleteRecords(fullVertices_);
  if (vertexInFaceOccurrences_) {
    // The engine error is swallowed here because an exception leaving a destructor would end the
    // process.
    try {
      KyrSubdVertexInFace::DestroyArray(vertexInFaceOccurrences_);
    } catch (KyrError& error) {
      error.Flush();
    }
    delete vertexInFaceOccurrences_;
  }
}

int KyrExtTopManifolder::Run() {
  KyrOrxnull(kSource, __LINE__);
  return 0;
}

const char* KyrExtTopManifolder::GetOperatorId() const { return GetDefaultOperatorId(); }

const char* KyrExtTopManifolder::GetDefaultOperatorId() { return _OperatorId.CastToCharPtr(); }

int KyrExtTopManifolder::RetrieveFullCells(KyrTopology* topology, KyrListPtrKyrCell& fullCells,
                                           KyrListPtrKyrCell* second) {
  return KyrSubdBooleanOperators::RetrieveFullCells(inputBody_, topology, fullCells, second);
}

void KyrExtTopManifolder::SetAllCellsJournalExpected(int value) {
  allCellsJournalExpected_ = value;
  if (auto* op = dynamic_cast<KyrTopManifolder*>(GetOperator())) op->SetAllCellsJournalFlags();
}

void KyrExtTopManifolder::DeclareInvaliditiesToExpect() {
  auto* op = dynamic_cast<KyrTopMultiResultStreamed*>(GetOperator());
  if (!op) {
    KyrOrxnull(kSource, __LINE__);
    return;
  }
  op->AuthoriseInvalidResults(true);
}

int KyrExtTopManifolder::RunOperator() {
  if (!inputBody_) {
    KyrOrxnull(kSource, __LINE__);
    return 1;
  }
  KyrSoftwareConfiguration* configuration = GetTopData().GetSoftwareConfiguration();
  const int runLevel =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_ErrorInManifolder") : 0;
  const bool newAlgo = runLevel >= NewAlgoThreshold();

  KyrOrxJournalList* journal = nullptr;
  KyrListPtrKyrCell* freeCells = nullptr;
  std::vector<KyrBody*> bodies;
  // Tells the catch block whether AddResults has been reached: before it there is nothing in the
  // table to release, after it the results must be taken back.
  bool handedOver = false;
  auto cleanUp = [&] {
    delete journal;
    journal = nullptr;
    delete freeCells;
    freeCells = nullptr;
  };
  try {
    bool manifold = false;
    if (newAlgo) {
      KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(inputBody_);
      if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
      RegisterFullDomains(vq);
      // Null arrays count as empty, since an array is made with its first record. One record in
      // any of the three makes the input non-manifold.
      manifold = IsEmpty(fullShells_) && IsEmpty(fullWires_) && IsEmpty(fullVertices_);
    } else {
      freeCells = new KyrListPtrKyrCell;
      manifold = FillFullCells(freeCells) == 0;
    }
    inputIsManifold_ = manifold ? 1 : 0;

    if (manifold) {
      KyrOrxJournalList* empty = new KyrOrxJournalList(configuration);
      KyrBody* only = inputBody_;
      AddResults(&only, &empty, 1);
      // The input stays its caller's: the table must not remove it with the results not taken.
      ProtectResultAndReport(inputBody_, nullptr);
      handedOver = true;
      cleanUp();
      return 0;
    }

    if (KyrVqBody* vq = KyrOrxTopologyImpl::GetImplementVqBody(inputBody_))
      vq->CompletedFreeze(GetOperator());
    if (!resultBodies_) resultBodies_ = new KyrListPtrKyrBody;
    resultBodies_->RemoveAll();
    // Journals left from an earlier run on this object mean that it was already used; the run is
    // refused with 1 rather than overwriting the array.
    if (resultJournals_) {
      KyrOrxnull(kSource, __LINE__);
      cleanUp();
      return 1;
    }
    // Without a factory there is no main result body, so an input that holds full domains ends
    // here with 1.
    if (!mainResultBody_ && factory_) mainResultBody_ = factory_->CreateBody(1, "");
    if (!mainResultBody_) {
      KyrOrxnull(kSource, __LINE__);
      cleanUp();
      return 1;
    }
    journal = new KyrOrxJournalList(configuration);

    if (newAlgo)
      Manifoldise_NewAlgo(journal);
    else
      Manifoldise_OldAlgo(journal, freeCells);

    // The list counts from 1, the vector and the journal array from 0: list entry i goes with
    // journal i - 1. The copy gives AddResults the plain array it takes.
    for (int i = 1; i <= resultBodies_->Size(); ++i) bodies.push_back((*resultBodies_)[i]);
    BuildReports(journal);
    if (!resultJournals_ && !bodies.empty()) {
      cleanUp();
      return 1;
    }
    AddResults(bodies.data(), resultJournals_, static_cast<int>(bodies.size()));
    handedOver = true;

    for (KyrBody* body : bodies) {
      // Last check, made on results already handed over. A body that still holds full domains
      // either raises the error, and the catch block then releases the results, or at a lower run
      // level has the error flushed and stays among the results.
      if (KyrSubdBooleanOperators::IsBodyWithoutFull(body)) continue;
      KyrTopObInError error(kFullResult, kCatalog);
      if (runLevel >= KyrOrxVersionLevel_ErrorInManifolder) KYR_THROW(error);
      error.Flush();
    }
  } catch (const KyrError&) {
    if (handedOver) ReleaseResults();
    cleanUp();
    throw;
  }
  cleanUp();
  return 0;
}
