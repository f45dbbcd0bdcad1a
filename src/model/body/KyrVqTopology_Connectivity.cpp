// The public test of non-trivial connectivity and the defaults of the classes that have none:
// the common preconditions of the queries, and the detection-only call of the class's test.

#include "KyrBody.h"
#include "KyrVqBody.h"
#include "KyrVqTopology.h"
#include "KyrechAttribute.h"

bool KyrVqTopology::_HasNonTrivialConnectivity(unsigned char, KyrechAttribute*& attribute) {
  attribute = nullptr;
  return false;
}

KyrVqBody* KyrVqTopology::ConnectivityContext(KyrBody* body, const char* caller) {
  if (!body || IsBeingRemoved() || IsDomain() || IsBody()) return nullptr;
  KyrVqBody* vqBody = KyrOrxTopologyImpl::GetImplementVqBody(body);
  if (!vqBody || vqBody->IsBeingRemoved()) return nullptr;
  if (vqBody->GetUpwardLinksBody() != vqBody) vqBody->EnsureInverseCache(vqBody, caller, 1);
  return GetUpwardLinksBody() == vqBody ? vqBody : nullptr;
}

bool KyrVqTopology::HasNonTrivialConnectivity(KyrBody* body) {
  if (!ConnectivityContext(body, "HasNonTrivialConnectivity")) return false;
  KyrechAttribute* attribute = nullptr;
  const bool answer = _HasNonTrivialConnectivity(1, attribute);
  if (attribute) attribute->Release();
  return answer;
}

bool KyrVqTopology::IsInternalCell(KyrBody*) { return false; }

bool KyrVqTopology::HasBoundedInternalCells(KyrBody*, KyrListPtrKyrCell& cells) {
  cells.RemoveAll();
  return false;
}
