#pragma once

// The reading of a linked vertex that the stream records of edges, vertices in faces and
// vertices in volumes share.

#include "KyrIOrxObject.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqVertex.h"

/// The model vertex of the linked object `object` of the record of `user`: null when the link
/// is not to a vertex (the stream's check "Vertex" reports it).
inline KyrVqVertex* KyrVqLinkedVertex(const KyrOrxStreamImpl& impl, KyrIOrxObject* object,
                                      const KyrIOrxObject* user) {
  constexpr unsigned kVertexType = 0x8010005u;
  KyrIOrxObject* valid = impl.ValidLinkedObject(object, kVertexType, user, "Vertex");
  return valid ? KyrOrxTopologyImpl::GetImplementVqVertex(valid) : nullptr;
}
