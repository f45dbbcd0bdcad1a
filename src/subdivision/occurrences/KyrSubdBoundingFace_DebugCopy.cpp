// Copies of a bounding face: without its outer loops into another body, and the two faces of a
// failed face/face intersection saved with their shells while the model-dump switch is on.

#include <vector>

#include "KyrBody.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrTopData.h"
#include "KyrVqBody.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqShell.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVq_NOrx.h"

namespace {

// Works on bounding faces in two ways. One duplicates a face into another body through a smart
// duplicator, then removes the outer loops from the copy and leaves the source face's own loops in
// place. The other, active only when the debug dump object exists, writes a trace, links both
// faces into newly made shells and bodies, and saves those bodies. Both rely on the session or
// factory state around them and raise an internal error when a required object is missing.
constexpr short kOuterLocation = 2;

// The loops of `domains` located outer, in domain order.
std::vector<KyrVqDomain*> OuterLoops(KyrVqLocatedDomains* domains) {
  // The result is a separate list, so a caller can remove domains from the face while walking it.
  // A null container gives an empty list, and domains that are not loops are skipped whatever
  // their location.
  std::vector<KyrVqDomain*> loops;
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (domain && domain->CastToLoop() && location == kOuterLocation) loops.push_back(domain);
  }
  return loops;
}

int TagOf(const KyrOrxObject* object) { return object ? object->GetPersistentTag() : 0; }

}  // namespace

KyrSubdBoundingFace* KyrSubdBoundingFace::DuplicateWithoutOuterLoops(KyrVqBody* source,
                                                                     KyrVqBody* target) {
  if (!source || !target) KyrSubdBlockThrowInternalError();
  const std::vector<KyrVqDomain*> outer = OuterLoops(GetDomains());
  // Null tells the caller that the face has no outer loop; nothing has been allocated or
  // duplicated at this point.
  if (outer.empty()) return nullptr;
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  // Outside a session there are no parameters, so the data is built with a null configuration and
  // a null journal.
  KyrTopData* data = new KyrTopData(parameters ? parameters->_SoftwareConfiguration : nullptr,
                                    parameters ? parameters->_Journal : nullptr);
  KyrVqSmartBodyDuplicator* duplicator = nullptr;
  try {
    duplicator = new KyrVqSmartBodyDuplicator(::GetFactory(), source, target, *data);
    KyrSubdOccurence* made = SmartDuplicate(target, duplicator);
    KyrSubdFaceSurface* copy = made ? made->CastToFaceSurface() : nullptr;
    if (!copy || !copy->GetVqFace()) KyrSubdBlockThrowInternalError();
    // The duplicator was built on `*data`, so it is released first. Both pointers are then nulled
    // so that the handler below cannot free them a second time if removing a loop throws.
    duplicator->Release();
    duplicator = nullptr;
    delete data;
    data = nullptr;
    for (KyrVqDomain* loop : OuterLoops(copy->GetDomains())) {
      bool shared = false;
      for (size_t k = 1; k < outer.size(); ++k)
        if (outer[k] == loop) shared = true;
      copy->GetVqFace()->RemoveDomainImpl(loop, shared ? 0 : 1);
    }
    return copy;
  } catch (const KyrError&) {
    // The copy, when made, belongs to the target body, which keeps it.
    if (duplicator) duplicator->Release();
    delete data;
    throw;
  }
}

void KyrSubdBoundingFace::SaveFacesForDebug(KyrSubdBoundingFace* other, KyrVqShell* shell,
                                            KyrVqShell* otherShell) {
  KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug("InterTopoFaceFace");
  // With the dump off the call ends here, before the arguments are checked or either face is
  // touched.
  if (!dump) return;
  if (!IsLive(other) || !GetVqFace() || !other->GetVqFace()) KyrSubdBlockThrowInternalError();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  out << "\n"
      << " *** InterTopo Face[" << TagOf(GetVqFace()) << "]/Face[" << TagOf(other->GetVqFace())
      << "] KO *** "
      << "\n"
      << " -> Sauvegarde des 2 faces dans le fichier $KyrVq_NOrx/InterTopoFaceFace.NOrx"
      << "\n";
  // This acts on the two faces themselves, not on copies, and so do the links into the new shells
  // below.
  DishermetiseLoops();
  other->DishermetiseLoops();
  KyrGeoFactory* factory = ::GetFactory();
  if (!factory) KyrSubdBlockThrowInternalError();
  // A body in the factory holding one shell that holds `face`.
  auto holdInNewBody = [&](KyrSubdBoundingFace* face, KyrVqShell*& held) -> KyrBody* {
    KyrBody* body = factory->CreateBody(1, "", __FILE__, __LINE__);
    KyrVqBody* model = body ? KyrOrxTopologyImpl::GetImplementVqBody(body) : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    held = model->CreateShellInContainer(3);
    if (!held) KyrSubdBlockThrowInternalError();
    held->LinkFace(face, KyrSubdBooleanTrue, -1);
    model->AddDomain(static_cast<KyrDomain*>(held->GetInterface()), 3);
    return body;
  };
  auto writeLine = [&](KyrSubdBoundingFace* face, KyrVqShell* held) {
    out << "     - Face[" << TagOf(face->GetVqFace()) << "] dans le Shell[" << TagOf(held) << "]"
        << "\n";
  };
  KyrVqShell* held = nullptr;
  KyrBody* body = holdInNewBody(this, held);
  writeLine(this, held);
  // The shells passed in are only compared. If they are equal, two nulls included, both faces go
  // into one new shell and one body is saved; otherwise each face gets its own shell and body, and
  // the two bodies are saved together.
  if (shell == otherShell) {
    held->LinkFace(other, KyrSubdBooleanTrue, -1);
    writeLine(other, held);
    dump->Save(body);
    return;
  }
  KyrVqShell* otherHeld = nullptr;
  KyrBody* otherBody = holdInNewBody(other, otherHeld);
  writeLine(other, otherHeld);
  dump->Save(body, otherBody);
}
