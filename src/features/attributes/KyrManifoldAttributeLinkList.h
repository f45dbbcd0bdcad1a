#pragma once

// The linked objects a manifold attribute gives its callers (`GetLinksOrx`): each link in order,
// named "AttributeLink" and its position from 1, of link type 2.

#include <string>

#include "KyrListTypes.h"
#include "KyrRawColl.h"
#include "KyrString.h"

template <class Links>
void KyrAppendManifoldAttributeLinks(const Links& own, KyrListPtrKyrIOrxObject& links,
                                     KyrRawCollint* types, KyrListValKyrString* names) {
  int position = 0;
  for (KyrIOrxObject* link : own) {
    links.Append(link);
    ++position;
    if (names) names->Append(KyrString(("AttributeLink " + std::to_string(position)).c_str()));
    if (types) types->Append(2);
  }
}
