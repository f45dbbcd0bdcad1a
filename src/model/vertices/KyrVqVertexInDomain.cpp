/*
 * Answers the downward queries of a domain that holds at most one vertex, so link count, link
 * access and traversal all depend on whether vertex_ is null.
 */
#include "KyrVqVertexInDomain.h"

#include "KyrVqScanData.h"
#include "KyrVqVertex.h"

bool KyrVqVertexInDomain::_IsStreamable(int, unsigned char& flag) const {
  flag = 1;
  return true;
}

int KyrVqVertexInDomain::GetNumberOfDownwardLinks(short) { return vertex_ ? 1 : 0; }

void KyrVqVertexInDomain::GetDownwardLink(int index, KyrVqTopology*& topology,
                                          KyrVqLinkType& link) {
  if (index != 0 || !vertex_) InvalidUpwardModelisation();
  topology = vertex_;
  link = KyrVqLinkType::Plain();
}

int KyrVqVertexInDomain::DOWNWARD(KyrVqDOWN_DATA& record) {
  int result = 0;
  // True here means beginDown has already settled the answer, so the vertex is not visited.
  if (beginDown(record, result)) return result;
  if (vertex_ && !vertex_->IsBeingRemoved() &&
      depthDown(record, this, vertex_, record.LinkToHand(KyrVqLinkType::Plain()), result))
    return result;
  return endDown(record);
}
