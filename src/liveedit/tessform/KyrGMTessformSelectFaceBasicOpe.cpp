// The public face selection operator, its creation functions and the free functions that run
// the whole cycle.

#include "KyrGMTessformSelectFaceBasicOpe.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

// Wraps a selection implementation in an operator and can run it from start to end for callers who
// only want the faces. The creation functions check the data, the body and the mode, build the
// implementation on the body's own factory and hand it to a new operator, whose setters and result
// readers fetch it back through GetImpl. The free functions go through RunSelection, which creates
// the operator, applies the settings, runs it, reads the faces and releases it, in that order.
KyrGMTessformSelectFaceBasicOpe::KyrGMTessformSelectFaceBasicOpe(
    KyrGeoFactory* factory, const KyrTopData& data, KyrGMTessformSelectFaceBasicImpl* impl)
    : KyrDRepOperator(factory, &data, impl) {}

KyrGMTessformSelectFaceBasicOpe::~KyrGMTessformSelectFaceBasicOpe() = default;

// The meta class is built on the first call and the same pointer is returned afterwards. It chains
// to that of KyrDRepOperator, which is obtained first because it is a constructor argument.
const KyrOrxVirtualMetaClass* KyrGMTessformSelectFaceBasicOpe::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrGMTessformSelectFaceBasicOpe",
                                      KyrDRepOperator::StaticMetaClass());  // kept for the process
  return meta;
}

const KyrOrxVirtualMetaClass* KyrGMTessformSelectFaceBasicOpe::GetMetaClass() const {
  return StaticMetaClass();
}

const char* KyrGMTessformSelectFaceBasicOpe::GetDefaultOperatorId() {
  return KyrGMTessformSelectFaceBasicImpl::_OperatorName.CastToCharPtr();
}

const char* KyrGMTessformSelectFaceBasicOpe::GetOperatorId() const {
  return GetDefaultOperatorId();
}

KyrGMTessformSelectFaceBasicImpl* KyrGMTessformSelectFaceBasicOpe::GetImpl() const {
  // The extension comes back under a general type, so the cast checks that it is the selection
  // implementation; one of another type counts as missing, just like null. KyrOrxnull can return,
  // so each caller must test the pointer before using it.
  auto* impl = dynamic_cast<KyrGMTessformSelectFaceBasicImpl*>(GetTopExtensible(true));
  if (!impl) KyrOrxnull(__FILE__, __LINE__);
  return impl;
}

void KyrGMTessformSelectFaceBasicOpe::SetStoppingCellList(const KyrCellHashTable& cells) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->SetStoppingCellList(cells);
}

void KyrGMTessformSelectFaceBasicOpe::SetStoppingCellList(const KyrListPtrKyrCell& cells) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->SetStoppingCellList(cells);
}

void KyrGMTessformSelectFaceBasicOpe::SetTangencyMaxRadAngle(double angle) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->SetTangencyMaxRadAngle(angle);
}

void KyrGMTessformSelectFaceBasicOpe::SetTestTypeMode(bool on) {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->SetTestTypeMode(on);
}

long KyrGMTessformSelectFaceBasicOpe::SetCustomPropagationFunction(
    KyrGMTessformSelectFacePropagFunction function, const char* name, const char* library) {
  KyrGMTessformSelectFaceBasicImpl* impl = GetImpl();
  // The function object is moved only when there is an implementation to take it. Without one
  // nothing is registered and the failure code tells the caller, whereas the void setters leave
  // only the null report.
  return impl ? impl->SetCustomPropagationFunction(std::move(function), name, library)
              : 0x80004005L;
}

void KyrGMTessformSelectFaceBasicOpe::GetFaceListResult(KyrCellHashTable& faces) const {
  // Without an implementation `faces` keeps its former contents, so an unchanged list does not
  // prove that the selection was empty.
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->GetFaceListResult(faces);
}

void KyrGMTessformSelectFaceBasicOpe::GetFaceListResult(KyrListPtrKyrFace& faces) const {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl()) impl->GetFaceListResult(faces);
}

const char* KyrGMTessformSelectFaceBasicOpe::GetPropagationName(int mode) {
  return KyrGMTessformSelectFaceBasicImpl::GetPropagationName(mode);
}

bool KyrGMTessformSelectFaceBasicOpe::CheckAdmissiblePropagation(int mode) {
  return KyrGMTessformSelectFaceBasicImpl::CheckAdmissiblePropagation(mode);
}

bool KyrGMTessformSelectFaceBasicOpe::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput&) {
  return true;
}

int KyrGMTessformSelectFaceBasicOpe::CheckOutput(KyrOrxOutput&) { return 0; }

void KyrGMTessformSelectFaceBasicOpe::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrGMTessformSelectFaceBasicImpl* impl = GetImpl())
    impl->RequireDefinitionOfInputAndOutputObjects();
  // The qualified name calls the base version directly; an unqualified call would come back to
  // this override and recurse without end. This step also runs when GetImpl found nothing.
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

namespace {
// The checks every creation makes; the factory of the body, or an error.
KyrGeoFactory* CheckedFactory(KyrTopData* data, KyrBody* body) {
  if (!data || !body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrOrxObject* impl = body->GetBoundImplementation();
  // The factory is the container of the body's bound implementation, so the operator works where
  // the body lives. A missing implementation, a null container and a container that is not a
  // KyrGeoFactory all give null here and end in the same error below.
  auto* factory = impl ? dynamic_cast<KyrGeoFactory*>(impl->GetContainer()) : nullptr;
  if (!factory) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return factory;
}

// `Extra` decides which implementation constructor is called: filter faces, stopping faces or
// stopping cells. Callers name it explicitly, because deduction from a by-value parameter would
// drop the reference and copy the filter list.
template <typename Extra>
KyrGMTessformSelectFaceBasicOpe* Create(KyrTopData* data, KyrBody* body,
                                        const KyrListPtrKyrFace& faces,
                                        KyrGMTessformSelectFacePropagateMode mode, Extra extra) {
  // This check comes before the mode test, so null data together with a refused mode raises the
  // error instead of returning null.
  KyrGeoFactory* factory = CheckedFactory(data, body);
  if (!KyrGMTessformSelectFaceBasicImpl::CheckAdmissiblePropagation(mode)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* impl = new KyrGMTessformSelectFaceBasicImpl(factory, body, data->GetSoftwareConfiguration(),
                                                    faces, mode, extra);
  // The operator takes ownership of `impl`, so the caller has only the operator to release.
  return new KyrGMTessformSelectFaceBasicOpe(factory, *data, impl);
}
}  // namespace

KyrGMTessformSelectFaceBasicOpe* KyrCreateLiveSelectFaceBasicOpe(
    KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    KyrGMTessformSelectFacePropagateMode mode, const KyrListPtrKyrFace& filter) {
  return Create<const KyrListPtrKyrFace&>(data, body, faces, mode, filter);
}

KyrGMTessformSelectFaceBasicOpe* KyrCreateLiveSelectFaceBasicOpe(
    KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    KyrGMTessformSelectFacePropagateMode mode, KyrListPtrKyrFace* stoppingFaces) {
  return Create<KyrListPtrKyrFace*>(data, body, faces, mode, stoppingFaces);
}

KyrGMTessformSelectFaceBasicOpe* KyrCreateLiveSelectFaceBasicOpe(
    KyrTopData* data, KyrBody* body, const KyrListPtrKyrFace& faces,
    KyrGMTessformSelectFacePropagateMode mode, const KyrListPtrKyrCell* stoppingCells) {
  return Create<const KyrListPtrKyrCell*>(data, body, faces, mode, stoppingCells);
}

namespace {
// Runs `op` (made by `make` on `data`) and copies its faces into `selected`; a KyrError raised
// on the way is flushed and becomes 0x80004005. The operator is released in every case.
template <typename Make, typename Settings>
long RunSelection(KyrSoftwareConfiguration* configuration, KyrListPtrKyrFace& selected,
                  Make make, Settings settings) {
  if (!configuration) KyrOrxnull(__FILE__, __LINE__);
  // The operator is created on this local object, so it has to be released before the function
  // returns and cannot be handed out; only the faces in `selected` leave.
  KyrTopData data(configuration, nullptr);
  // Declared outside the try block so that the handler and the normal exit can both reach it; it
  // stays null when the creation itself raises.
  KyrGMTessformSelectFaceBasicOpe* op = nullptr;
  long status = 0;
  try {
    op = make(&data);
    // A refused mode gives a null operator without an exception: the run is skipped, `selected`
    // stays as it was passed and the status remains 0.
    if (op) {
      settings(op);
      op->Run();
      op->GetFaceListResult(selected);
    }
  } catch (KyrError& error) {
    // A not-yet-built error is not turned into a status but goes on to the caller unflushed. The
    // rethrow skips the release at the end of the function, hence the one here.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) {
      if (op) op->Release();
      throw;
    }
    error.Flush();
    // The value is 2147500037 where long has 64 bits and negative where it has 32, so callers
    // should test for nonzero and not for the sign.
    status = 0x80004005L;
  }
  if (op) op->Release();
  return status;
}
}  // namespace

long KyrGMTessformSelectFacesBasic(KyrBody* body, const KyrListPtrKyrFace& faces,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   KyrListPtrKyrFace& selected, const KyrListPtrKyrFace& filter,
                                   bool liveBodyAllowed, KyrSoftwareConfiguration* configuration) {
  // Both lambdas capture by reference, which holds because RunSelection calls them before it
  // returns and keeps neither.
  return RunSelection(
      configuration, selected,
      [&](KyrTopData* data) { return KyrCreateLiveSelectFaceBasicOpe(data, body, faces, mode, filter); },
      [&](KyrGMTessformSelectFaceBasicOpe* op) { op->SetLiveBodyAllowed(liveBodyAllowed); });
}

long KyrGMTessformSelectFacesBasic(KyrBody* body, const KyrListPtrKyrFace& faces,
                                   KyrGMTessformSelectFacePropagateMode mode,
                                   KyrListPtrKyrFace& selected, KyrListPtrKyrFace* stoppingFaces,
                                   bool liveBodyAllowed, KyrSoftwareConfiguration* configuration,
                                   bool testTypeMode) {
  return RunSelection(
      configuration, selected,
      [&](KyrTopData* data) {
        // The pointer type of `stoppingFaces` picks the stopping-face creation, also when the
        // pointer is null.
        return KyrCreateLiveSelectFaceBasicOpe(data, body, faces, mode, stoppingFaces);
      },
      [&](KyrGMTessformSelectFaceBasicOpe* op) {
        op->SetLiveBodyAllowed(liveBodyAllowed);
        op->SetTestTypeMode(testTypeMode);
      });
}

long KyrGMTessformSelectFacesWithAnglePropagationBasic(KyrBody* body,
                                                       const KyrListPtrKyrFace& faces,
                                                       double angle, KyrListPtrKyrFace& selected,
                                                       KyrSoftwareConfiguration* configuration,
                                                       bool liveBodyAllowed,
                                                       const KyrListPtrKyrFace* filter) {
  return RunSelection(
      configuration, selected,
      [&](KyrTopData* data) {
        // The cast is needed because a bare nullptr would fit the stopping-face and the
        // stopping-cell overloads equally well. An empty but non-null filter still takes the first
        // branch.
        return filter ? KyrCreateLiveSelectFaceBasicOpe(data, body, faces, TANGENCY, *filter)
                      : KyrCreateLiveSelectFaceBasicOpe(data, body, faces, TANGENCY,
                                                        static_cast<KyrListPtrKyrFace*>(nullptr));
      },
      [&](KyrGMTessformSelectFaceBasicOpe* op) {
        op->SetLiveBodyAllowed(liveBodyAllowed);
        // The angle must be set before Run and is in radians: 30 degrees is passed as about
        // 0.5236.
        op->SetTangencyMaxRadAngle(angle);
      });
}
