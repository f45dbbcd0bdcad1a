/*
 * Forwards point-on-face queries to an inner topological operator that the wrapper creates in its
 * constructor and releases in its destructor. Points, tolerance, Run and the result getters go
 * straight through to that operator, so the wrapper stores no results of its own. Boundary refresh
 * and edge lookup exist only on the concrete implementation class and are reached by a dynamic
 * cast. When the inner operator is missing, setters call KyrOrxnull() and getters return fixed
 * fallback values. The creation functions at the end all build the same wrapper and differ in how
 * they pass points and configuration.
 */
#include "KyrPositionPtFaceOperator.h"

#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrPositionPtFaceOperatorCx3.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrTopPositionPtFaceOperator.h"

const KyrOrxVirtualMetaClass* KyrPositionPtFaceOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrPositionPtFaceOperator",
        KyrOrxVirtualMetaClass::OrxVirtual());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrPositionPtFaceOperator::GetMetaClass() const {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrPositionPtFaceOperatorPro::StaticMetaClass() {
  // The initializer runs on the first call only and asks the base class for its meta object, so
  // the parent description exists before the derived one that refers to it.
  static const KyrOrxVirtualMetaClass* meta = new KyrOrxVirtualMetaClass(
      "KyrPositionPtFaceOperatorPro", KyrPositionPtFaceOperator::StaticMetaClass());  // kept
  return meta;
}

const KyrOrxVirtualMetaClass* KyrPositionPtFaceOperatorPro::GetMetaClass() const {
  return StaticMetaClass();
}

// Without a configuration one is made for the call: the inner operator holds its own reference
// through its topological data, and its extension is told so that the loop and inclusion
// operators it makes receive none.
KyrPositionPtFaceOperatorPro::KyrPositionPtFaceOperatorPro(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           int count, const KyrSurParam* points,
                                                           KyrFace* face) {
  // Remembers who created the configuration: only one made here is released here, and a caller's
  // object keeps its reference count untouched by this constructor.
  const bool made = configuration == nullptr;
  if (made) configuration = new KyrSoftwareConfiguration();
  try {
    // The topological data lives only inside the try block, so it is destroyed before either
    // Release below runs, on the normal path and on the throwing one.
    KyrTopData data(configuration);
    inner_ = KyrCreateTopPositionPtFaceOperator(factory, &data, count, points, face);
  } catch (...) {
    // A throwing constructor never gets its destructor run, so the local reference has to be
    // dropped here before the error goes on to the caller.
    if (made) configuration->Release();
    throw;
  }
  if (made && inner_) {
    // The extension is reachable only through the concrete implementation; with another
    // implementation, or a null extension, the flag is simply not set.
    if (auto* impl = dynamic_cast<KyrTopPositionPtFaceOperatorImpl*>(inner_))
      if (KyrPositionPtFaceOperatorCx3* cx3 = impl->GetCx3()) cx3->SetConfigurationOwned(true);
  }
  // Gives up the creation reference last, after the extension has been told.
  if (made) configuration->Release();
}

KyrPositionPtFaceOperatorPro::~KyrPositionPtFaceOperatorPro() {
  if (inner_) inner_->Release();
}

void KyrPositionPtFaceOperatorPro::SetPoint(const KyrSurParam& point) {
  const KyrSurParam copy = point;
  SetPoints(1, &copy);
}

// Replaces the points given at construction; SetPoint arrives here too, with a count of 1.
void KyrPositionPtFaceOperatorPro::SetPoints(int count, const KyrSurParam* points) {
  if (inner_)
    inner_->SetPoints(count, points);
  else
    KyrOrxnull();
}

void KyrPositionPtFaceOperatorPro::SetTolerance(double tolerance) {
  if (inner_)
    inner_->SetTolerance(tolerance);
  else
    KyrOrxnull();
}

int KyrPositionPtFaceOperatorPro::Run() {
  if (!inner_) {
    KyrOrxnull();
    // Without an inner operator nothing is computed and the caller gets 1.
    return 1;
  }
  return inner_->Run();
}

// The fallback 10 is the same value KyrPositionPtClientVol uses for a position that was not
// computed.
short KyrPositionPtFaceOperatorPro::GetPosition() { return inner_ ? inner_->GetPosition() : 10; }

const short* KyrPositionPtFaceOperatorPro::GetPositions() {
  // Callers must be ready for null here. The array comes from the inner operator, so it must not
  // be used after this wrapper is destroyed.
  return inner_ ? inner_->GetPositions() : nullptr;
}

void KyrPositionPtFaceOperatorPro::RefreshBoundary() {
  // A dynamic cast of a null pointer gives null, so a missing inner operator and one of another
  // class both end in the KyrOrxnull() branch.
  auto* impl = dynamic_cast<KyrTopPositionPtFaceOperatorImpl*>(inner_);
  if (impl)
    impl->RefreshBoundary();
  else
    KyrOrxnull();
}

void KyrPositionPtFaceOperatorPro::FindEdgeAtPoint(const KyrSurParam& point, KyrFace* face,
                                                   KyrEdge*& edge) {
  // Cleared before the cast, so the caller never reads a stale edge when the implementation is not
  // available.
  edge = nullptr;
  auto* impl = dynamic_cast<KyrTopPositionPtFaceOperatorImpl*>(inner_);
  if (impl)
    impl->FindEdgeAtPoint(point, face, edge);
  else
    KyrOrxnull();
}

KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                           const KyrSurParam& point,
                                                           KyrFace* face) {
  // A single point is passed as an array of one, and the null configuration makes the constructor
  // create a temporary one.
  return new KyrPositionPtFaceOperatorPro(factory, nullptr, 1, &point, face);
}

KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory, int count,
                                                           const KyrSurParam* points,
                                                           KyrFace* face) {
  return new KyrPositionPtFaceOperatorPro(factory, nullptr, count, points, face);
}

KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           const KyrSurParam& point,
                                                           KyrFace* face) {
  return new KyrPositionPtFaceOperatorPro(factory, configuration, 1, &point, face);
}

KyrPositionPtFaceOperator* KyrCreatePositionPtFaceOperator(KyrGeoFactory* factory,
                                                           KyrSoftwareConfiguration* configuration,
                                                           int count, const KyrSurParam* points,
                                                           KyrFace* face) {
  return new KyrPositionPtFaceOperatorPro(factory, configuration, count, points, face);
}

KyrPositionPtFaceOperatorPro* KyrCreatePositionPtFaceOperatorPro(
    KyrGeoFactory* factory, KyrSoftwareConfiguration* configuration, int count,
    const KyrSurParam* points, KyrFace* face, unsigned char refresh) {
  auto* op = new KyrPositionPtFaceOperatorPro(factory, configuration, count, points, face);
  // Any nonzero value asks for the refresh, which runs after construction because it needs the
  // inner operator in place.
  if (refresh) op->RefreshBoundary();
  return op;
}

KyrPositionPtFaceOperatorPro* GetProtectedPositionPtFaceOperator(KyrPositionPtFaceOperator* op) {
  // Yields null for a null argument or for an operator of another class; the result is the same
  // object, so it brings no new ownership.
  return dynamic_cast<KyrPositionPtFaceOperatorPro*>(op);
}
