/*
 * Implements a manifold modification that carries a source and can push its value into a stored
 * manifold parameter. GenerateParameter asks RetrieveParameter for the parameter of the
 * modification's key, which comes from the operation's store or is generated and stored on demand,
 * then writes the value and source into it. Stream and Load form a pair around a version number
 * and must change together.
 */
#include "KyrOneDRepModification.h"

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrMathStream.h"
#include "KyrGMParameterStore.h"
#include "KyrPersistentCellInfra.h"
#include "KyrTopData.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldParamId.h"
#include "live/KyrManifoldParameter.h"

KYR_DEFINE_POOL(KyrOneDRepModification, kyrorxPoolTEMP, 3)

namespace {
// Gives null when `other` has no implementation object.
KyrSoftwareConfiguration* ConfigurationOf(const KyrManifoldModification& other) {
  KyrManifoldModificationOrx* impl = const_cast<KyrManifoldModification&>(other).GetImpl();
  return impl ? impl->GetConfiguration() : nullptr;
}
}  // namespace

// The base copies only what it knows, so the source is carried over separately.
KyrOneDRepModification::KyrOneDRepModification(const KyrOneDRepModification& other)
    : KyrManifoldModificationOrx(static_cast<const KyrManifoldModification&>(other)),
      source_(other.source_) {}

KyrOneDRepModification::KyrOneDRepModification(const KyrManifoldModification& other)
    : KyrManifoldModificationOrx(other.GetRequest().GetBody(), other.GetRequest().GetManifold(),
                                 other.GetManifoldParamId(),
                                 ConfigurationOf(other)) {
}

KyrOneDRepModification::KyrOneDRepModification(KyrBody* body, KyrManifold* manifold,
                                               KyrManifoldParamId* identifier,
                                               KyrSoftwareConfiguration* configuration)
    : KyrManifoldModificationOrx(body, manifold, identifier, configuration) {}

KyrOneDRepModification::~KyrOneDRepModification() = default;

// Body and manifold are compared by address, and a null `other` gives false.
bool KyrOneDRepModification::Compare(const KyrOneDRepModification* other, double, double) const {
  return other && other->GetBody() == GetBody() && other->GetManifold() == GetManifold() &&
         other->GetKey() == GetKey();
}

bool KyrOneDRepModification::SameKeyAndSameManifold(KyrManifold* manifold, KyrBody* body,
                                                    int key) const {
  return GetManifold() == manifold && GetBody() == body && GetKey() == key;
}

void KyrOneDRepModification::Dump(KyrOrxOutput& out) const {
  KyrOrxObject* body = GetBody() ? GetBody()->GetImpl() : nullptr;
  out << '\x95' << " Body : " << (body ? body->GetTag() : 0) << "\n";
  out << '\x95' << " Manifold : " << (GetManifold() ? GetManifold()->GetPersistentTag() : 0)
      << "\n";
  out << '\x95' << " Key : " << GetKey() << "\n";
}

KyrManifoldParameter* KyrOneDRepModification::RetrieveParameter(KyrPersistentCellInfra* infra,
                                                                 int index) {
  KyrManifold* manifold = GetManifold();
  if (!manifold) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  const int key = GetKey();
  // A null `infra` ends in the throw below, so the later uses of it need no check.
  KyrGMSpecInfra* store = infra ? infra->GetSpecInfra() : nullptr;
  if (!store) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  KyrListPtrKyrManifoldBaseParameter stored;
  store->GetParameterList(manifold, index, key, stored);
  // Lists count from 1, so the first stored match is at index 1.
  if (stored.Size() > 0 && stored[1])
    if (KyrManifoldParameter* parameter = stored[1]->GetAsManifoldParameter()) return parameter;
  // Not stored yet: the manifold's parameters go to the store for the operation.
  KyrTopData data(infra->GetSoftwareConfiguration());
  KyrListPtrKyrManifoldParameter generated;
  manifold->GetManifoldParameters(&data, generated);
  KyrListPtrKyrManifoldParameter ofKey;
  KyrGMSpecInfra::FilterParamaterList(generated, manifold, key, ofKey);
  KyrManifoldParameter* result = ofKey.Size() > 0 ? ofKey[1] : nullptr;
  // Storing must come before the releases, or the returned parameter could lose its last
  // reference. All generated parameters are stored, not only the matching one: if three are made
  // and one has the key, three are stored, three released and that one returned.
  if (generated.Size() > 0) store->SetParameterList(generated, index);
  for (KyrManifoldParameter* parameter : generated)
    if (parameter) parameter->Release();  // the store holds its own references
  return result;
}

void KyrOneDRepModification::GenerateParameter(KyrPersistentCellInfra* infra, int index) {
  KyrManifoldParameter* parameter = RetrieveParameter(infra, index);
  // A manifold without a parameter for this key is left alone, while a missing identifier is an
  // error.
  if (!parameter) return;
  KyrManifoldParamId* identifier = GetManifoldParamId();
  if (!identifier) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  identifier->SetThisValueTo(parameter);
  parameter->SetSourceOrigin(source_);
}

long KyrOneDRepModification::Stream(KyrMathStream& stream) const {
  // The source is not written here, so a modification read back by Load starts with source 0.
  stream.WriteShort(2, "iVersion");
  return KyrManifoldModificationOrx::Stream(stream);
}

KyrOneDRepModification* KyrOneDRepModification::Load(KyrMathStream& stream,
                                                     KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration) {
  if (!factory || !configuration)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  short version = 0;
  stream.ReadShort(version, "iVersion");
  // The unsigned cast rejects negative versions too: -1 becomes 65535, which is above 2.
  if (static_cast<unsigned short>(version) > 2)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // For these versions nothing after the number is read from the stream.
  if (version < 2) return nullptr;
  KyrManifoldModificationOrx* loaded = KyrManifoldModificationOrx::Load(stream, factory, configuration);
  if (!loaded) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  // The base loader yields a base object, so a new one is built from it; the loaded one is
  // released only after its data has been read.
  auto* made = new KyrOneDRepModification(static_cast<const KyrManifoldModification&>(*loaded));
  loaded->Release();
  return made;
}
