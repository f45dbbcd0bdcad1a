/*
 * Builds the operator that sews a skin onto a trimming body, and passes its options, result
 * queries and run on to the extension that holds them. KyrCreateSewSkin checks both bodies,
 * classifies the trimming body, puts the two into a new extension and wraps that in the operator.
 * The operator stores none of the options: each forwarding call looks the extension up again and
 * raises the internal error when it has another type. The two free setters at the end write to the
 * extension directly.
 */
#include "KyrTopSewSkinImpl.h"

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVq_NOrx.h"

const KyrString KyrTopSewSkinImpl::_OperatorId("TopSewSkin");

// ---- The public class -----------------------------------------------------------------------

const KyrOrxVirtualMetaClass* KyrTopSewSkin::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrTopSewSkin",
                                      KyrTopOperator::StaticMetaClass());  // kept until the end
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopSewSkin::KyrTopSewSkin_MetaClass() { return StaticMetaClass(); }

const KyrOrxVirtualMetaClass* KyrTopSewSkin::GetMetaClass() const { return StaticMetaClass(); }

// The extension made here has no bodies, so its trimming body and skin stay null; KyrCreateSewSkin
// goes through the other constructor with an extension that already holds them.
KyrTopSewSkin::KyrTopSewSkin(KyrGeoFactory* factory, const KyrTopData* data)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, new KyrTopSewSkinOrx(factory, data),
                     KyrTopSewSkinImpl::_OperatorId.CastToCharPtr()) {}

KyrTopSewSkin::KyrTopSewSkin(KyrGeoFactory* factory, const KyrTopData* data,
                             KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrTopSewSkinImpl::_OperatorId.CastToCharPtr()) {}

// ---- The implementation ---------------------------------------------------------------------

KyrTopSewSkinImpl::KyrTopSewSkinImpl(KyrGeoFactory* factory, const KyrTopData* data,
                                     KyrTopSewSkinOrx* extension)
    : KyrTopSewSkin(factory, data, extension) {
  // The unqualified call sets the operator's own factory and the next one the engine-wide factory;
  // without the leading :: the second would find the member function again.
  SetFactory(factory);
  ::SetFactory(factory);
}

KyrTopSewSkinOrx* KyrTopSewSkinImpl::Extension() {
  auto* extension = dynamic_cast<KyrTopSewSkinOrx*>(RequireExtensible());
  if (!extension) KyrSubdBlockThrowInternalError();
  return extension;
}

bool KyrTopSewSkinImpl::GetCheckJournal() { return Extension()->GetCheckJournal(); }
bool KyrTopSewSkinImpl::GetSelectionSide() { return Extension()->GetSelectionSide(); }
bool KyrTopSewSkinImpl::ResultIsClosed() { return Extension()->ResultIsClosed(); }
void KyrTopSewSkinImpl::GetEdgesAndGaps(KyrListPtrKyrEdge& edges, KyrRawColldouble& gaps) {
  Extension()->GetEdgesAndGaps(edges, gaps);
}
void KyrTopSewSkinImpl::SetCheckJournal(int on) { Extension()->SetCheckJournal(on); }
void KyrTopSewSkinImpl::SetSelectionSide(int side) { Extension()->SetSelectionSide(side); }
void KyrTopSewSkinImpl::SetSimplificationMode(int on) { Extension()->SetSimplificationMode(on); }
void KyrTopSewSkinImpl::LogDeletionOnImmersedEdges(int on) {
  Extension()->LogDeletionOnImmersedEdges(on);
}
void KyrTopSewSkinImpl::SetTolerance(double tolerance) { Extension()->SetTolerance(tolerance); }
void KyrTopSewSkinImpl::SetEdgeMapping(KyrEdge* edge, KyrCell* target) {
  Extension()->SetEdgeMapping(edge, target);
}
void KyrTopSewSkinImpl::SetLiveMode(int on) { Extension()->SetLiveMode(on); }
void KyrTopSewSkinImpl::Dump(std::ostream& out) { Extension()->Dump(out); }
KyrBody* KyrTopSewSkinImpl::GetResult() { return Extension()->GetResult(); }
// The extension takes the journal pointer by value, so the caller's variable is never changed. A
// journal has to exist before the call to receive a copy; with null just the body is returned.
KyrBody* KyrTopSewSkinImpl::GetResult(KyrOrxJournalList*& journal) {
  return Extension()->GetResult(journal);
}
int KyrTopSewSkinImpl::RunOperator() { return Extension()->RunOperator(); }

// ---- Creation and the exported setters ------------------------------------------------------

namespace {

// Whether `body` holds at least one domain, all of them surface shells.
bool IsOnlyShells(KyrVqBody* body) {
  int lumps = 0, shells = 0, wires = 0, vertices = 0;
  body->CountDomainsPerType(lumps, shells, wires, vertices);
  // An empty body is refused because it has no shell, and a body of 2 shells and 1 wire because it
  // is mixed.
  return shells > 0 && lumps == 0 && wires == 0 && vertices == 0;
}

// Whether `body` holds at least one domain, all of them lumps.
bool IsOnlyLumps(KyrVqBody* body) {
  int lumps = 0, shells = 0, wires = 0, vertices = 0;
  body->CountDomainsPerType(lumps, shells, wires, vertices);
  return lumps > 0 && shells == 0 && wires == 0 && vertices == 0;
}

// The exported setters receive the public type, which gives no access to
// KyrTopSewSkinImpl::Extension, so the same lookup is repeated here with a test for a null
// operator.
KyrTopSewSkinOrx* SewExtension(KyrTopSewSkin* op) {
  if (!op) KyrSubdBlockThrowInternalError();
  auto* extension = dynamic_cast<KyrTopSewSkinOrx*>(op->RequireExtensible());
  if (!extension) KyrSubdBlockThrowInternalError();
  return extension;
}

}  // namespace

KyrTopSewSkin* KyrCreateSewSkin(KyrGeoFactory* factory, KyrTopData* data, KyrBody* trimming,
                                KyrBody* skin) {
  // All checks on the bodies come before the extension is allocated, so a refused pair leaves no
  // half-made operator behind.
  if (!factory || !trimming || !skin) KyrSubdBlockThrowInternalError();
  KyrVqBody* trimmingBody = KyrOrxTopologyImpl::GetImplementVqBody(trimming);
  KyrVqBody* skinBody = KyrOrxTopologyImpl::GetImplementVqBody(skin);
  if (!trimmingBody || !skinBody) KyrSubdBlockThrowInternalError();
  if (!IsOnlyShells(skinBody)) KyrSubdBlockThrowInternalError();
  int kind = 0;
  // A trimming body of one lump gives -1 and one of two shells gives 1. One lump together with one
  // shell passes neither test and raises the error, so a kind of 0 never reaches the extension.
  if (IsOnlyLumps(trimmingBody))
    kind = -1;
  else if (IsOnlyShells(trimmingBody))
    kind = 1;
  else
    KyrSubdBlockThrowInternalError();
  if (KyrVq_NOrx* debug = KyrVq_NOrx::GetDebug("KyrCreateSewSkin")) debug->Save(trimming, skin);
  auto* extension = new KyrTopSewSkinOrx(factory, data, trimmingBody, skinBody);
  extension->SetTrimmingKind(kind);
  return new KyrTopSewSkinImpl(factory, data, extension);
}

void SetSewSkinDisableGeometricProjection(KyrTopSewSkin* op, int flag) {
  KyrTopSewSkinOrx* extension = SewExtension(op);
  // Just the value 1 acts. A flag of 0 leaves the stored tri-state as it is, so the option can be
  // switched on here but not off again.
  if (flag == 1) extension->SetDisableGeometricProjection(1);
}

void SetSewSkinJournalingMode(KyrTopSewSkin* op, int mode) {
  KyrTopSewSkinOrx* extension = SewExtension(op);
  // The sense is inverted: mode 0 stores 1, while another mode keeps the stored value, which
  // starts at -1.
  if (mode == 0) extension->SetJournalingMode(1);
}
