#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrVqVertex.h"

// The lying-on intersection vertices of a model vertex are found by walking its subdivision
// vertices; only intersection vertices can lie on a model vertex.
namespace {
// The element `i` of `list`; a null element is the engine's internal error 0x2000d.
KyrSubdVertex* ElementAt(const KyrSubdArrayMemVertexP& list, int i) {
  KyrSubdVertex* element = list[i];
  if (!element) KyrSubdBlockThrowInternalError(0x2000d);
  return element;
}

KyrSubdIntersectionVertex* AsLyingOnIV(KyrSubdVertex* element) {
  if (element->IsLyingOn() != KyrSubdBooleanTrue) return nullptr;
  return dynamic_cast<KyrSubdIntersectionVertex*>(element);
}
}  // namespace

KyrSubdIntersectionVertex* KyrVqVertex::GetIV(int index) const {
  if (index < 0) return nullptr;
  int number = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    if (KyrSubdIntersectionVertex* iv = AsLyingOnIV(ElementAt(subdVertices_, i))) {
      if (number == index) return iv;
      ++number;
    }
  }
  return nullptr;
}

int KyrVqVertex::GetIVNumber(const KyrSubdIntersectionVertex* iv) const {
  int number = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    if (KyrSubdIntersectionVertex* candidate = AsLyingOnIV(ElementAt(subdVertices_, i))) {
      if (candidate == iv) return number;
      ++number;
    }
  }
  return -1;
}

KyrSubdIntersectionVertex* KyrVqVertex::GetIVByLyingOnId(int16_t id) const {
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdIntersectionVertex* iv = AsLyingOnIV(ElementAt(subdVertices_, i));
    if (iv && iv->GetLyingOnId() == id) return iv;
  }
  return nullptr;
}

int16_t KyrVqVertex::GetIVLyingOnId(const KyrSubdIntersectionVertex* iv) const {
  return GetIVNumber(iv) >= 0 ? iv->GetLyingOnId() : int16_t{0};
}

int16_t KyrVqVertex::GetMaxIVLyingOnId() const {
  int16_t greatest = 0;
  for (int i = 0; i < subdVertices_.GetCount(); ++i) {
    KyrSubdVertex* element = ElementAt(subdVertices_, i);
    if (element->IsIV() != KyrSubdBooleanTrue) continue;
    auto* iv = dynamic_cast<KyrSubdIntersectionVertex*>(element);
    if (iv && iv->GetLyingOnId() > greatest) greatest = iv->GetLyingOnId();
  }
  return greatest;
}
