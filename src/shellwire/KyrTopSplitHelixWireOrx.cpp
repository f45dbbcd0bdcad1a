/*
 * Cuts the single helix edge of a wire body into pieces and puts the resulting wire into a target
 * body. The creating function unwraps the bodies and builds the operator, whose constructor
 * refuses anything but a one-edge helix wire. The base operator's run comes back through a small
 * extension object to RunOperator, which cuts, duplicates and attaches the wire. The angle or the
 * variable cut must be set before the run, and GetResult comes after it. Until GetResult succeeds,
 * a body made by the run belongs to the operator, and its destructor removes it.
 */
#include "KyrTopSplitHelixWireOrx.h"

#include <exception>

#include "KyrBody.h"
#include "KyrCurve.h"
#include "KyrDomain.h"
#include "KyrEdge.h"
#include "KyrEdgeCurve.h"
#include "KyrError.h"
#include "KyrExtTopOperator.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdBooleanCleaner.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdPerfo.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopHiddenSeamCellDecorator.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqBody.h"
#include "KyrVqEdge.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"
#include "KyrVqWire.h"
#include "KyrVq_NOrx.h"

namespace {

// The extension of the helix split: its run is the operator's own.
class SplitHelixWireRun : public KyrExtTopOperator {
 public:
  // Finds the operator this extension is attached to and forwards to it; an operator of another
  // type is reported and gives 1 instead of an exception.
  int RunOperator() override {
    auto* op = dynamic_cast<KyrTopSplitHelixWire*>(GetOperator());
    if (!op) {
      KyrOrxnull("KyrTopSplitHelixWireOrx", __LINE__);
      return 1;
    }
    return op->RunOperator();
  }
};

// The wire of `body` when the body is one wire of one edge whose engine data is alive and
// whose edge curve starts with a helix; the engine internal error otherwise.
KyrVqWire* HelixWireOf(KyrVqBody* body) {
  KyrVqLocatedDomains* domains = body->GetDomains();
  if (!domains || domains->Size() != 1) KyrSubdBlockThrowInternalError();
  auto* wire = dynamic_cast<KyrVqWire*>(body->GetDomainImpl(1));
  if (!wire) KyrSubdBlockThrowInternalError();
  // A compact wire is expanded first, so that the edge count and first edge below are read from
  // the full definition.
  if (wire->IsCompactFirstEdge()) wire->ExpandDefinition();
  if (wire->GetNbEdges() != 1) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* use = wire->GetFirstEdge();
  auto* edge = use ? dynamic_cast<KyrVqEdge*>(use->GetClass()) : nullptr;
  if (!edge || edge->GetSubdEdgesCount() < 1 || !KyrSubdOccurence::IsLive(edge->GetSubdEdges()[0]))
    KyrSubdBlockThrowInternalError();
  KyrEdgeCurve* curve = edge->GetCurve();
  // Curves are numbered from 1, and only the first one is tested for being a helix.
  KyrCurve* first = curve && curve->GetNumberOfCurves() > 0 ? curve->GetCurve(1) : nullptr;
  if (!first || !first->IsAKindOf("KyrHelix")) KyrSubdBlockThrowInternalError();
  return wire;
}

}  // namespace

KyrTopSplitHelixWire::KyrTopSplitHelixWire(KyrGeoFactory* factory, const KyrTopData* data)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, new SplitHelixWireRun,
                     "KyrTopSplitHelixWire") {}

KyrTopSplitHelixWireOrx::KyrTopSplitHelixWireOrx(KyrGeoFactory* factory, const KyrTopData* data,
                                                 KyrVqBody* target, KyrVqBody* wireBody)
    : KyrTopSplitHelixWire(factory, data), target_(target), wireBody_(wireBody) {
  // The null test must precede HelixWireOf, which dereferences the body at once. A null target is
  // accepted here, since the run then makes one.
  if (!factory || !data || !wireBody) KyrSubdBlockThrowInternalError();
  ::SetFactory(factory);
  wire_ = HelixWireOf(wireBody);
}

KyrTopSplitHelixWireOrx::~KyrTopSplitHelixWireOrx() {
  KyrGeoFactory* factory = GetFactory();
  // A destructor cannot raise: without factory the missing factory is reported only.
  if (!factory) KyrOrxnull("KyrTopSplitHelixWireOrx", __LINE__);
  // created_ is set only between a run that made its own body and a successful GetResult, so a
  // target supplied by the caller is never removed here.
  if (factory && created_) factory->Remove(created_);
  created_ = nullptr;
}

KyrBody* KyrTopSplitHelixWireOrx::GetResult() {
  if (!target_) KyrSubdBlockThrowInternalError();
  target_->CompletedFreeze(this);
  if (journal_) {
    journal_->Tass();
    journal_->Dump(KyrOrxOutput::GetOut());
  }
  // Ownership passes to the caller only after the freeze and journal steps; if one of them raises,
  // created_ is still set and the destructor removes the body.
  created_ = nullptr;
  return static_cast<KyrBody*>(target_->GetInterface());
}

int KyrTopSplitHelixWireOrx::RunOperator() {
  KyrGeoFactory* factory = GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  auto* session = new KyrSubdSession(KyrSubdBooleanTrue, 1);
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  KyrSubdGarbageCollector* ownCollector = nullptr;
  // A collector that is already installed is used as it is: ownCollector then stays null, and this
  // run neither flushes nor deletes it.
  if (parameters && !parameters->_GarbageCollector) {
    ownCollector = new KyrSubdGarbageCollector();
    parameters->_GarbageCollector = ownCollector;
  }
  KyrSubdPerfoMeasureStart("KyrTopSplitHelixWireOrx::Run");
  KyrSubdPerfoCumulMeasureStart(1);
  std::exception_ptr kept;
  try {
    if (!target_) {
      target_ =
          KyrOrxTopologyImpl::GetImplementVqBody(factory->CreateBody(1, "KyrTopSplitHelixWireOrx"));
      if (!target_) KyrSubdBlockThrowInternalError();
      // Recorded at once, so that the body is still removed by the destructor if a later step of
      // the run raises.
      created_ = target_;
    }
    KyrTopData data;
    GetTopData(data);
    if (journal_) KyrSubdBlockThrowInternalError();
    journal_ = data.GetJournal();
    if (parameters) {
      parameters->_ContainerBody = target_;
      parameters->_Journal = journal_;
      parameters->SetConfiguration(data.GetSoftwareConfiguration());
    }
    if (!wireBody_ || !wire_) KyrSubdBlockThrowInternalError();
    wireBody_->EnsureInverseCache(target_, "KyrTopSplitHelixWireOrx", 1);
    // The angle counts only for the periodic cut. For example, 4π radians covers two turns, which
    // is four half turns; with the variable cut on, the stored angle is ignored.
    if (!variableCut_)
      wire_->InsertPeriodicCutOnHelix(helixAngle_);
    else
      wire_->InsertVariableCutOnHelix();
    // Must come before IsTouched is asked below, as that answer decides between duplicating the
    // wire and adding it unchanged.
    wire_->CalculateTouched(data.GetSoftwareConfiguration(), KyrSubdBooleanFalse);
    KyrVqWire* result = wire_;
    if (wire_->IsTouched()) {
      // The cut wire goes into the target body as a copy split at its cutting vertices.
      auto* duplicator = new KyrVqSmartBodyDuplicator(factory, nullptr, target_, data);
      KyrVqTopology* copy = nullptr;
      try {
        copy = wire_->SmartDuplicate(target_, duplicator);
      } catch (KyrError&) {
        duplicator->Release();
        throw;
      }
      // Released on both the normal and the error path, and before the cast is checked, so the
      // raise below cannot leak it.
      duplicator->Release();
      result = dynamic_cast<KyrVqWire*>(copy);
      // Catches a null copy as well as one that is not a wire, since the cast gives null for both.
      if (!result) KyrSubdBlockThrowInternalError();
      result->Disconnect();
      result->CleanDisconnectInfo();
    }
    target_->AddDomain(static_cast<KyrDomain*>(result->GetInterface()), 3);
    // The cuts join two pieces of one helix smoothly: where hidden seams are kept, each vertex
    // of the target bounding two edges and nothing else is recorded as a hidden seam between
    // them.
    if (KyrTopHiddenSeamCellDecorator::IsActive(factory)) {
      auto* body = static_cast<KyrBody*>(target_->GetInterface());
      KyrListPtrKyrCell vertices;
      target_->GetAllCells(vertices, 0);
      for (int i = 1; i <= vertices.Size(); ++i) {
        KyrListPtrKyrCell bounded;
        // An open wire cut into three edges has four vertices: the two inner ones bound two edges
        // each and are recorded, while the two ends bound one edge each and are skipped.
        if (!KyrTopHiddenSeamCellDecorator::GetIncidCells(body, vertices[i], bounded) ||
            bounded.Size() != 2 || !dynamic_cast<KyrEdge*>(bounded[1]) ||
            !dynamic_cast<KyrEdge*>(bounded[2]))
          continue;
        KyrTopHiddenSeamCellDecorator::SetHiddenSeamCell(vertices[i], bounded[1], bounded[2],
                                                         data.GetSoftwareConfiguration());
      }
    }
  } catch (KyrError& error) {
    KyrSubdPerfoCumulMeasureStop(1);
    KyrSubdPerfoMeasureStop();
    session->SubdCleaner(&error);
    delete session;
    // Held in a variable because the cleaning below may throw and catch an error of its own;
    // rethrowing it later keeps the original error's type.
    kept = std::current_exception();
    try {
      KyrSubdBooleanCleaner(wireBody_, nullptr, 0, this, nullptr, 1);
    } catch (KyrError& cleaning) {
      // The cut's error is the one the caller must see, unless the cleaning met a member not
      // yet built: that one goes on instead, so that no owed member hides.
      if (KyrTopObjInternalError::IsNotYetBuilt(cleaning)) kept = std::current_exception();
    }
    if (ownCollector) {
      ownCollector->Flush();
      delete ownCollector;
    }
    std::rethrow_exception(kept);
  }
  KyrSubdPerfoCumulMeasureStop(1);
  KyrSubdPerfoMeasureStop();
  if (parameters && ownCollector) parameters->_GarbageCollector = nullptr;
  session->SubdCleaner(nullptr);
  delete session;
  // The collector is flushed only after the session is closed and deleted, the same order as on
  // the error path.
  if (ownCollector) {
    ownCollector->Flush();
    delete ownCollector;
  }
  return 0;
}

KyrTopSplitHelixWire* KyrCreateSplitHelixWire(KyrGeoFactory* factory, KyrTopData* data,
                                              KyrBody* target, KyrBody* wireBody) {
  if (!wireBody) KyrSubdBlockThrowInternalError();
  // The save comes before the operator is built, so a wire body that the constructor refuses has
  // already been saved.
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("KyrCreateSplitHelixWire")) debug->Save(wireBody);
  KyrVqBody* targetBody = target ? KyrOrxTopologyImpl::GetImplementVqBody(target) : nullptr;
  return new KyrTopSplitHelixWireOrx(factory, data, targetBody,
                                     KyrOrxTopologyImpl::GetImplementVqBody(wireBody));
}
