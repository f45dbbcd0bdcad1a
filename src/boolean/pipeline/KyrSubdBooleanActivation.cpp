// Activation of the two operand bodies of a boolean: both must be active at once, so a first
// operand that shares cells with the second is replaced by a full duplicate.

#include <exception>

#include "KyrBody.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCellHashTable.h"
#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrFillingEdgesManager.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopBooleanOperator.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrSubdVolumeDuplicationMemory.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"

int Get_BOO_Versionning_OrxLevel(const char* name);

namespace {

const char kLabel[] = "KyrTopOperator_ActivateBodies";

// The level from which the loops of the first operand are touched before its duplication: the
// process-wide override when there is one, else the exported constant; read once.
int TouchLoopsLevel() {
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("TouchLoopsBeforeDuplicate");
    return forced != -2 ? forced : KyrOrxVersionLevel_TouchLoopsBeforeDuplicate;
  }();
  return level;
}

// Makes `body` active for itself unless it already is.
void SelfActivate(KyrVqBody* body) {
  if (body->GetUpwardLinksBody() != body) body->EnsureInverseCache(body, kLabel, 0);
}

// Clears the touched marks of the shells of the volumes and of the loops of the faces of `body`.
void ClearDomainTouches(KyrVqBody* body) {
  KyrListPtrKyrDomain domains;
  for (short low : {short(2), short(1)}) {
    body->GetAllDomains(low, static_cast<short>(low + 1), domains);
    for (int i = 1; i <= domains.Size(); ++i) {
      KyrVqDomain* domain = KyrOrxTopologyImpl::GetImplementVqDomain(domains[i]);
      if (!domain) KyrSubdBlockThrowInternalError();
      domain->SetTouched(false);
    }
  }
}

// Gives the image of every face of `body` the attributes the face carries under the non-zero
// keys among `keyA` and `keyB`, with their values, so that the operation's face marks survive
// the duplication. A face without image is a broken duplication.
void CopyKeyedAttributes(KyrBody* body, KyrVqSmartBodyDuplicator& duplicator, int keyA,
                         int keyB) {
  if (!body) KyrSubdBlockThrowInternalError();
  KyrListPtrKyrCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrCell* face = faces[i];
    KyrCell* image = duplicator.GetDuplicatedCell(face);
    if (!image) KyrSubdBlockThrowInternalError();
    if (image == face) continue;
    for (int key : {keyA, keyB}) {
      if (!key) continue;
      if (const unsigned char* value = face->GetAttribute(key)) image->PutAttribute(key, value, 8);
    }
  }
}

}  // namespace

int KyrTopOperator_ActivateBodies(KyrTopOperator* op, KyrBody*& b1, KyrVqBody*& v1,
                                  KyrVqBody* v2, KyrOrxJournalList* journal, int keyA, int keyB,
                                  int freeze, KyrDomain** d1, KyrVqDomain** w1, KyrVqDomain*,
                                  KyrSmartBodyDuplicator** duplicatorOut,
                                  KyrBooleanFaceEqualityManager** holder,
                                  int volumeJournalling) {
  if (!op || !v1 || !v2) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  // Bodies of two factories, or of another factory than the operator's, cannot be worked on
  // together: the duplicate and the result would link cells of one factory into the other.
  // Refused before either body is activated.
  KyrGeoFactory* factory = op->GetFactory();
  if (v1->GetFactory() != v2->GetFactory() || (factory && v1->GetFactory() != factory)) {
    KyrInputError error("BooleanOperandOfAnotherFactory", "KyrTopologicalObjects");
    error.AddParameter(kLabel);
    error.AddParameter(v1->GetFactory() != v2->GetFactory() ? "second operand" : "first operand");
    KYR_THROW(error);
  }
  KyrTopData copied;
  op->GetTopData(copied);
  KyrSoftwareConfiguration* configuration = copied.GetSoftwareConfiguration();
  const int general = configuration ? configuration->GetOrxLevel("Vb yu v kqgn !") : 0;
  int result = 0;
  bool duplicated = false;
  KyrTopData* duplicationData = nullptr;
  // The duplicate while the core makes it, and what the caller gave before it was replaced.
  KyrVqBody* made = nullptr;
  KyrVqSmartBodyDuplicator* duplicating = nullptr;
  KyrBody* const givenBody = b1;
  KyrVqBody* const givenVq = v1;
  KyrDomain* const givenDomain = d1 ? *d1 : nullptr;
  KyrVqDomain* const givenVqDomain = w1 ? *w1 : nullptr;
  std::exception_ptr kept;
  try {
    if ((d1 && *d1) != (w1 && *w1)) KyrSubdBlockThrowInternalError();
    KyrVqDomain* w = w1 ? *w1 : nullptr;
    SelfActivate(v1);
    SelfActivate(v2);
    if (!v1->GetUpwardLinksBody()) {
      KyrListPtrKyrCell cells;
      KyrVqTopology* scope = w ? static_cast<KyrVqTopology*>(w) : v1;
      scope->GetAllCells(cells, -1);
      if (cells.Size() == 0) {
        KyrOrxnull(__FILE__, __LINE__);
        return 0;
      }
      if (holder) {
        // Kept-object mode: the operands keep the cells they share, the manager handles them.
        auto* table = new KyrCellHashTable(cells.Size());
        for (int i = 1; i <= cells.Size(); ++i) table->Insert(cells[i]);
        result = KyrBooleanFaceEqualityManager::Create(v1, v2, table, holder);
      } else {
        // The cells the second operand took over.
        KyrListPtrOf<KyrVqTopology> taken;
        for (int i = 1; i <= cells.Size(); ++i) {
          KyrVqTopology* cell = KyrOrxTopologyImpl::GetImplementVqTopology(cells[i]);
          if (cell && cell->GetUpwardLinksBody() != v1) taken.Append(cell);
        }
        // With a domain given, the other domains of the first operand may share cells with the
        // second too: the duplicate replaces the whole body, so they are duplicated as well, or
        // the duplicate could never be active beside the second operand.
        if (w) {
          KyrListPtrKyrCell all;
          v1->GetAllCells(all, -1);
          for (int i = 1; i <= all.Size(); ++i) {
            if (cells.Locate(all[i]) > 0) continue;
            KyrVqTopology* cell = KyrOrxTopologyImpl::GetImplementVqTopology(all[i]);
            if (cell && cell->GetUpwardLinksBody() != v1) taken.Append(cell);
          }
        }
        SelfActivate(v1);
        for (int i = 1; i <= taken.Size(); ++i) taken[i]->Touch(b1);
        if (general >= TouchLoopsLevel()) v1->TouchLoops();

        // The duplicate: its absence is a broken engine state, not an answer of 0.
        KyrGeoFactory* factory = b1 ? b1->GetFactory() : nullptr;
        KyrBody* created = factory ? factory->CreateBody(1, kLabel) : nullptr;
        KyrVqBody* vn = KyrOrxTopologyImpl::GetImplementVqBody(created);
        if (!vn) KyrSubdBlockThrowInternalError();
        made = vn;
        duplicationData = new KyrTopData(configuration, journal);
        auto* duplicator =
            dynamic_cast<KyrVqSmartBodyDuplicator*>(vn->CreateSmartDuplicator(b1, *duplicationData));
        if (!duplicator) KyrSubdBlockThrowInternalError();
        duplicating = duplicator;
        duplicator->TransferTouch(true);
        duplicator->SetActivationVIF(true);
        duplicator->SetFullDuplication(1);
        if (volumeJournalling) duplicator->SetVolumeJournaling(true);
        duplicator->Run();
        KyrDomain* image = nullptr;
        if (d1 && *d1) {
          image = duplicator->GetDuplicatedDomain(*d1);
          if (!image) KyrSubdBlockThrowInternalError();
        }
        if (keyA || keyB) CopyKeyedAttributes(b1, *duplicator, keyA, keyB);
        if (KyrSubdParameters* p = KyrSubdSession::GetParameters()) {
          // The boolean's memory learns that the copy's volumes stand for the operand's.
          if (KyrSubdVolumeDuplicationMemory* memory = p->_VolumeDuplicationMemory)
            memory->RecordDuplication(duplicator);
          if (p->_ContextForFastRun) p->_ContextForFastRun->IntegrateDuplication(duplicator);
          if (p->_FilteringTools && general >= KyrOrxVersionLevel_Boolean_GeneralizedFiltering)
            p->_FilteringTools->IntegrateDuplication(duplicator);
          // The filling edges the fast run remembers between vertices of the operand follow
          // them onto the copy.
          if (p->_ContextForFastRun)
            KyrFillingEdgesTableIntegrateDuplication(
                p->_ContextForFastRun->GetFillingEdgesManager(), *duplicator);
        }
        if (duplicatorOut) {
          *duplicatorOut = duplicator;
        } else {
          duplicating = nullptr;
          duplicator->Release();
        }
        ClearDomainTouches(vn);
        b1 = created;
        v1 = vn;
        duplicated = true;
        if (w) {
          *d1 = image;
          *w1 = KyrOrxTopologyImpl::GetImplementVqDomain(image);
          if (!*w1) KyrSubdBlockThrowInternalError();
        }
        result = 1;
        v1->Inactivate(0);
        SelfActivate(v1);
        v2->Inactivate(0);
        SelfActivate(v2);
        if (!v1->GetUpwardLinksBody()) {
          KyrOrxOutput::GetErr()
              << " ***ERROR*** cannot activate both bodies in a Boolean Operation " << "\n";
          KyrSubdBlockThrowInternalError();
        }
      }
    }
    if (freeze) v1->CompletedFreeze(op);
    if (duplicated) v1->Completed(0, "KyrVqActivateBodies(NewBody1)", &copied);
    if (freeze) v2->CompletedFreeze(op);
  } catch (KyrError& error) {
    // A manager made here goes with the error.
    KyrBooleanFaceEqualityManager::Release();
    if (holder) *holder = nullptr;
    // So does a duplicate: the caller gets an error, not a body to remove, and keeps its
    // operand. Its cells leave it before it is removed, or they would keep it alive.
    if (duplicating) {
      if (duplicatorOut) *duplicatorOut = nullptr;
      duplicating->Release();
    }
    if (made) {
      made->Inactivate(0);
      if (KyrGeoFactory* factory = made->GetFactory()) factory->Remove(made);
      b1 = givenBody;
      v1 = givenVq;
      if (d1) *d1 = givenDomain;
      if (w1) *w1 = givenVqDomain;
    }
    error.SetSource(__FILE__, __LINE__);
    kept = std::current_exception();
  }
  delete duplicationData;
  if (kept) std::rethrow_exception(kept);
  return result;
}

int KyrTopBooleanOperator::ActivateBodies(KyrBody*& b1, KyrBody* b2, KyrDomain*& d1,
                                          KyrDomain* d2, KyrListPtrKyrCell* cellsIn,
                                          KyrListPtrKyrCell* cellsOut) {
  if (!b1 || !b2) {
    KyrOrxnull(__FILE__, __LINE__);
    return 0;
  }
  int result = 0;
  KyrSubdSession::Run(KyrSubdBooleanTrue, 1, [&](KyrSubdParameters* p) {
    if (p) {
      p->_Journal = GetJournal();
      p->SetConfiguration(GetConfig());
      if (GetEdgeReporting()) p->_EdgeReportingMode = 1;
      if (!GetFaceReporting()) p->_FaceReportingMode = -1;
    }
    KyrVqDomain* w1 = d1 ? KyrOrxTopologyImpl::GetImplementVqDomain(d1) : nullptr;
    KyrVqDomain* w2 = d2 ? KyrOrxTopologyImpl::GetImplementVqDomain(d2) : nullptr;
    KyrVqBody* v1 = KyrOrxTopologyImpl::GetImplementVqBody(b1);
    KyrVqBody* v2 = KyrOrxTopologyImpl::GetImplementVqBody(b2);
    if (!cellsIn) {
      if (cellsOut) KyrSubdBlockThrowInternalError();
      result = KyrTopOperator_ActivateBodies(this, b1, v1, v2, GetJournal(), 0, 0, 1,
                                             w1 ? &d1 : nullptr, w1 ? &w1 : nullptr, w2,
                                             nullptr, nullptr, 0);
      return;
    }
    if (!cellsOut) KyrSubdBlockThrowInternalError();
    KyrSmartBodyDuplicator* duplicator = nullptr;
    result = KyrTopOperator_ActivateBodies(this, b1, v1, v2, GetJournal(), 0, 0, 1,
                                           w1 ? &d1 : nullptr, w1 ? &w1 : nullptr, w2,
                                           &duplicator, nullptr, 0);
    auto* vq = dynamic_cast<KyrVqSmartBodyDuplicator*>(duplicator);
    if (duplicator && !vq) KyrSubdBlockThrowInternalError();
    if (!vq) return;
    cellsIn->RemoveAll();
    cellsOut->RemoveAll();
    KyrListPtrOf<KyrVqTopology> touched;
    vq->GetTouchedCells(touched);
    std::exception_ptr failed;
    try {
      for (int i = 1; i <= touched.Size(); ++i) {
        KyrVqTopology* cell = touched[i];
        if (!cell || cell->GetDimension() > 3) continue;  // bodies
        auto* itf = dynamic_cast<KyrCell*>(cell->GetInterface());
        if (!itf) continue;  // domains
        KyrCell* image = vq->GetDuplicatedCell(itf);
        if (!image || image == itf) KyrSubdBlockThrowInternalError();
        cellsIn->Append(itf);
        cellsOut->Append(image);
      }
    } catch (...) {
      failed = std::current_exception();
    }
    vq->Release();
    if (failed) std::rethrow_exception(failed);
  });
  return result;
}

void KyrTopBooleanOperator::ActivateBodiesInSession(KyrBody* b1, KyrBody* b2) {
  KyrBody* creation = GetCreationBody();
  if (!creation || !b1 || !b2) KyrOrxnull(__FILE__, __LINE__);
  KyrVqBody* container = KyrOrxTopologyImpl::GetImplementVqBody(creation);
  if (container) {
    container->IsActiveBodyForDisjointBodies(KyrOrxTopologyImpl::GetImplementVqBody(b1),
                                             KyrOrxTopologyImpl::GetImplementVqBody(b2));
  }
}
