/*
 * Holds the settings and resources of a topological operation and hands them to the subdivision
 * engine. Setters store options, bodies and filtering tools, and FillSubdParameters later copies
 * the engine options into a session's parameters. Construction makes the toolbox's factory the
 * engine's current one, and destruction puts the former one back. Bodies and tools handed in are
 * held by reference count, while the input lists, the face ordering and the open session belong to
 * the toolbox and are deleted with it. OpenBooleanEnvironment and CloseBooleanEnvironment must be
 * called in pairs, though the destructor closes a session left open.
 */
#include "KyrTopologicalOperator.h"

#include <new>

#include "KyrBody.h"
#include "KyrFaceOrder.h"
#include "KyrGeoFactory.h"
#include "KyrIntersectFilteringTools.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"

const KyrString KyrTopologicalOperator::_OperatorId("KyrTopologicalOperator");

const KyrOrxVirtualMetaClass* KyrTopologicalOperator::StaticMetaClass() {
  // Made on the first call and shared by later ones; the parent's meta class is fetched at that
  // moment, which links the two.
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopologicalOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopologicalOperator::KyrTopologicalOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopologicalOperator::GetMetaClass() const {
  return StaticMetaClass();
}

const char* KyrTopologicalOperator::GetOperatorId() const { return _OperatorId.CastToCharPtr(); }

// The engine works on one factory at a time: the toolbox's becomes it for the toolbox's life. The
// factory it replaces comes back when the toolbox goes, so that the engine never keeps a factory
// that may be gone.
void KyrTopologicalOperator::SetEngineFactory(KyrGeoFactory* factory) {
  // Without a factory the engine is left alone, and engineFactory_ is not set, so the destructor
  // has nothing to restore.
  if (!factory) return;
  // The former factory has to be read before the replacement below, or the toolbox would remember
  // its own. HasFactory is asked first, and null is remembered when the engine had none.
  replacedEngineFactory_ = HasFactory() == KyrSubdBooleanTrue ? ::GetFactory() : nullptr;
  engineFactory_ = factory;
  ::SetFactory(factory);
}

// The creation body gets a reference that the destructor or SetCreationBody gives back. The
// context is kept as a bare pointer, so it must live as long as the toolbox may use it.
KyrTopologicalOperator::KyrTopologicalOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                               KyrBody* creationBody,
                                               KyrSubdContextForFastRunExt* context)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On),
      creationBody_(creationBody),
      context_(context) {
  if (creationBody_) creationBody_->AddRef();
  SetEngineFactory(factory);
}

KyrTopologicalOperator::KyrTopologicalOperator(KyrGeoFactory* factory, KyrOrxJournalList* journal,
                                               KyrBody* creationBody)
    : KyrTopOperator(factory, journal, KyrBodyFreezeMode_On), creationBody_(creationBody) {
  if (creationBody_) creationBody_->AddRef();
  SetEngineFactory(factory);
}

// Gives back what the toolbox holds. The engine's factory is restored last, after the fallback
// body has been removed, the session closed and the tools released.
KyrTopologicalOperator::~KyrTopologicalOperator() {
  traceMode_ = 0;
  if (creationBodyOfLastCentury_) {
    // The fallback body is the toolbox's own: it leaves the factory with the toolbox, unless
    // somebody already turned its interface into something else than a body.
    if (dynamic_cast<KyrBody*>(creationBodyOfLastCentury_->GetInterface()))
      if (KyrGeoFactory* factory = creationBodyOfLastCentury_->GetFactory())
        factory->Remove(creationBodyOfLastCentury_);
    // Balances the AddRef of GetCreationBodyOfLastCentury. It follows the removal because the body
    // is still needed to reach its factory and to be removed from it.
    creationBodyOfLastCentury_->Release();
    creationBodyOfLastCentury_ = nullptr;
  }
  if (creationBody_) creationBody_->Release();
  creationBody_ = nullptr;
  delete intermediateJournal_;
  intermediateJournal_ = nullptr;
  oldSubdivide_ = 0;
  context_ = nullptr;
  delete faceOrdering_;
  faceOrdering_ = nullptr;
  // A session left open would stay on the process-wide session stack for good: close it.
  if (environment_) {
    // The same two steps as CloseBooleanEnvironment, in the same order: the cleaner works on a
    // session that still exists.
    environment_->SubdCleaner(nullptr);
    delete environment_;
    environment_ = nullptr;
  }
  if (filteringTools_) filteringTools_->Release();
  filteringTools_ = nullptr;
  attributeId_ = nullptr;
  contactCheck_ = nullptr;
  removeArtefacts_ = 0;
  volumeReporting_ = 0;
  operatorCaller_ = nullptr;
  // The lists are the toolbox's own: a caller that did not reset them does not leak them.
  ResetInputBodies();
  // Restores only while the engine still uses this toolbox's factory, so a factory set later by
  // somebody else is kept. For nested toolboxes: with A current, the outer one sets B and the
  // inner one C; the inner one's end brings back B, the outer one's end A.
  if (engineFactory_ && HasFactory() == KyrSubdBooleanTrue && ::GetFactory() == engineFactory_)
    ::SetFactory(replacedEngineFactory_);
  engineFactory_ = nullptr;
  replacedEngineFactory_ = nullptr;
}

// Answers null when the memory for the object cannot be had, since the allocation does not throw;
// the caller owns the result and must test it.
KyrTopologicalOperator* KyrCreateTopologicalOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                     KyrBody* creationBody,
                                                     KyrSubdContextForFastRunExt* context) {
  return new (std::nothrow) KyrTopologicalOperator(factory, data, creationBody, context);
}

// The three reporting flags are raised whatever the value of expected, whereas FillSubdParameters
// takes only the value 1 to mean all cells.
void KyrTopologicalOperator::SetAllCellsExpected(int expected) {
  allCellsExpected_ = expected;
  vertexReporting_ = 1;
  edgeReporting_ = 1;
  faceReporting_ = 1;
}

// The id is kept as a bare pointer without a copy, and the destructor only forgets it, so its
// owner must keep it alive.
void KyrTopologicalOperator::SetAttributeKeyForFaceVsVolPosition(int key, const KyrOrxAttrId* id) {
  attributeKey_ = key;
  attributeId_ = id;
}

void KyrTopologicalOperator::SetCreationBody(KyrBody* body) {
  // Needed for more than speed: with the same body, the Release below could drop the last
  // reference before AddRef takes a new one.
  if (body == creationBody_) return;
  if (creationBody_) creationBody_->Release();
  creationBody_ = body;
  if (creationBody_) creationBody_->AddRef();
}

void KyrTopologicalOperator::SetIntersectFilteringTools(KyrIntersectFilteringTools* tools) {
  // As in SetCreationBody, setting the same tools again must not release them before they are
  // referenced anew.
  if (tools == filteringTools_) return;
  if (filteringTools_) filteringTools_->Release();
  filteringTools_ = tools;
  if (filteringTools_) filteringTools_->AddRef();
}

// Sets the function on the tools already held, making some if there are none. Tools given through
// SetIntersectFilteringTools are changed in place, so their other holders see the new function
// too. If the tools cannot be allocated, the call has no effect.
void KyrTopologicalOperator::SetIntersectingFunction(KyrSubdIntersectingFunction function) {
  // Tools made here keep their creation reference: the toolbox is their only holder.
  if (!filteringTools_) filteringTools_ = new (std::nothrow) KyrIntersectFilteringTools();
  if (filteringTools_) filteringTools_->SetIntersectingFunction(function);
}

// Adds to the lists instead of replacing them: after a call with A and another with B, the first
// list holds A then B. ResetInputBodies is needed between two independent operations.
void KyrTopologicalOperator::SetInputBodies(const KyrListPtrKyrBody& first,
                                            const KyrListPtrKyrBody& second) {
  if (!firstInputBodies_) firstInputBodies_ = new KyrListPtrKyrBody();
  firstInputBodies_->Append(first);
  if (!secondInputBodies_) secondInputBodies_ = new KyrListPtrKyrBody();
  secondInputBodies_->Append(second);
}

// Appends to the caller's lists without emptying them, and leaves them unchanged when no input was
// set.
void KyrTopologicalOperator::ReadInputBodies(KyrListPtrKyrBody& first, KyrListPtrKyrBody& second) {
  if (firstInputBodies_) first.Append(*firstInputBodies_);
  if (secondInputBodies_) second.Append(*secondInputBodies_);
}

// May be called repeatedly or with nothing set. The null pointers make the next SetInputBodies
// start with new lists.
void KyrTopologicalOperator::ResetInputBodies() {
  delete firstInputBodies_;
  firstInputBodies_ = nullptr;
  delete secondInputBodies_;
  secondInputBodies_ = nullptr;
}

int KyrTopologicalOperator::IsCutting(KyrBody* body, KyrShell* shell, KyrCell* cell) {
  return KyrSubdBooleanOperators::IsCutting(body, shell, cell);
}

void KyrTopologicalOperator::GetAllCellSupports(KyrCell* cell, KyrListPtrKyrCell& supports,
                                                int mode) {
  KyrSubdBooleanOperators::GetAllCellSupports(cell, supports, mode);
}

KyrBody* KyrTopologicalOperator::IntersectFaces(KyrFace*, KyrFace*) { return nullptr; }

void KyrTopologicalOperator::OpenBooleanEnvironment() {
  // One environment at a time: a second opening would overwrite the pointer and lose the session
  // that is still open.
  if (environment_) KyrSubdBlockThrowInternalError(0x2000d);
  environment_ = new KyrSubdSession(KyrSubdBooleanFalse, 1);
}

void KyrTopologicalOperator::CloseBooleanEnvironment() {
  if (!environment_) KyrSubdBlockThrowInternalError(0x2000d);
  environment_->SubdCleaner(nullptr);
  delete environment_;
  environment_ = nullptr;
}

// Makes the ordering once and keeps it for the life of the toolbox, so the configuration read at
// the first call stays in force for later ones. The toolbox deletes it; callers must not.
KyrFaceOrder* KyrTopologicalOperator::CreateFaceOrdering() {
  if (faceOrdering_) return faceOrdering_;
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  // A configuration older than the level needed for Booleans is dropped, and the ordering is then
  // built with none; one exactly at that level is kept.
  if (configuration &&
      configuration->GetOrxLevel("") < KyrOrxVersionLevel_FaceOrder_BestLevelForBooleans)
    configuration = nullptr;
  faceOrdering_ = new KyrFaceOrder(configuration);
  return faceOrdering_;
}

void KyrTopologicalOperator::ForceActivate(KyrBody* body) {
  KyrVqBody* vqBody = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
  if (!vqBody) KyrSubdBlockThrowInternalError(0x2000d);
  // The inverse cache is asked for only when the upward links do not already refer to this body.
  // The restriction of the links that follows is applied in both cases.
  if (vqBody->GetUpwardLinksBody() != vqBody)
    vqBody->EnsureInverseCache(vqBody, "ForceActivate", 0);
  vqBody->KeepUpwardLinksInsideBoundaries();
}

// Answers the creation body's implementation or, when none was set, a fallback body made once and
// reused. The warning is written at each call that lacks a creation body, even if the fallback
// already exists. The caller gets no reference of its own.
KyrVqBody* KyrTopologicalOperator::GetCreationBodyOfLastCentury(const char* caller) {
  // A body set later through SetCreationBody takes precedence over a fallback made earlier, which
  // then stays until the destructor.
  if (creationBody_) return KyrOrxTopologyImpl::GetImplementVqBody(creationBody_);
  KyrOrxOutput& err = KyrOrxOutput::GetErr();
  err << "<<**SetCreationBody MUST BE specify for KyrTopologicalOperator::"
      << (caller ? caller : "") << "\n";
  err << "    Unexpected result or behavior may occur, PLEASE CORRECT IT "
      << "\n";
  if (!creationBodyOfLastCentury_) {
    KyrGeoFactory* factory = GetFactory();
    if (!factory) {
      err << "<<** KyrTopologicalOperator:: with No KyrGeoFactory specifies "
          << "\n";
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
    if (!body) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
    if (!vqBody) KyrSubdBlockThrowInternalError(0x2000d);
    // This reference keeps the implementation alive for the toolbox until the destructor, which
    // removes the body from its factory and releases it.
    vqBody->AddRef();
    creationBodyOfLastCentury_ = vqBody;
  }
  return creationBodyOfLastCentury_;
}

// Copies the toolbox's settings into the parameters of a session. On and off are written as 1 and
// -1, so a zero flag here becomes -1 there and overwrites what the parameters held. The tools,
// journal, context and caller are passed as pointers, so they must outlive the use of the
// parameters.
void KyrTopologicalOperator::FillSubdParameters(KyrSubdParameters* p) {
  if (!p) return;
  p->_FilteringTools = filteringTools_;
  p->_AttributeKeyForFaceVsVolPosition = attributeKey_;
  p->_Journal = GetJournal();
  const bool all = allCellsExpected_ == 1;
  p->_AllCellsExpected = all ? 1 : -1;
  // All cells expected overrides the separate flags. With allCellsExpected_ 0 and only
  // edgeReporting_ set, edges get 1 while faces and vertices get -1; with allCellsExpected_ 1, all
  // three get 1.
  p->_EdgeReportingMode = (all || edgeReporting_) ? 1 : -1;
  p->_FaceReportingMode = (all || faceReporting_) ? 1 : -1;
  p->_VertexReportingMode = (all || vertexReporting_) ? 1 : -1;
  // Reported vertices need the journal of cuttings to report the ends of the cut edges and the
  // intersection vertices too.
  if (all || vertexReporting_) p->_ReportMode = 1;
  p->_VolumeReportingMode = volumeReporting_ ? 1 : -1;
  p->SetConfiguration(GetSoftwareConfiguration());
  // Written only when the toolbox has one, so a contact check already in the parameters is
  // otherwise kept. The context below follows the same rule, and is also held back when its status
  // says that a fast run is impossible.
  if (contactCheck_) p->_VoBContactCheck = contactCheck_;
  if (context_ && context_->GetStatus() != KyrFastRunImpossible) p->_ContextForFastRun = context_;
  p->_NoSimplification = noSimplif_ ? 1 : -1;
  // Without an explicit caller the toolbox names itself, so the field is never left null.
  p->_CallingOperator = operatorCaller_ ? operatorCaller_ : this;
}

