#pragma once

#include "KyrListTypes.h"

class KyrBody;
class KyrSoftwareConfiguration;

/// The direct-edit face selection: `selected` receives the faces of `body` reached from `seeds`
/// by the propagation `mode`, limited to `limits` when given; 0 on success, non-zero on failure
/// (owed).
int KyrGMTessformSelectFacesBasic(KyrBody* body, const KyrListPtrKyrFace& seeds, int mode,
                                  KyrListPtrKyrFace& selected, const KyrListPtrKyrFace* limits,
                                  bool flag, KyrSoftwareConfiguration* configuration);
