#pragma once

#include "KyrOrxnull.h"
#include "KyrTopExtrudeRecog.h"
#include "KyrTopExtrudeRecogImp.h"

class KyrBody;
class KyrGeoFactory;
class KyrShell;
class KyrTopData;

// The start of the extrusion recognition that the converger and the retriever
// (KyrTopExtrusionConvergerImp.cpp, KyrTopExtrusionRetrieverImp.cpp) run over a whole shell.
namespace KyrTopExtrusionGlobalRecognition {

/// Puts a new extrusion recognition on `shell` of `body` in place of `recognition` (deleted) and
/// sets it global; answers its extension, or null, after a null report, when it cannot be made
/// (`recognition` then holds what was made, or null).
inline KyrTopExtrudeRecogImp* Renew(KyrTopExtrudeRecog*& recognition, KyrGeoFactory* factory,
                                    KyrTopData* data, KyrBody* body, KyrShell* shell) {
  delete recognition;
  recognition = KyrCreateTopExtrudeRecog(factory, data, body, shell);
  KyrTopExtrudeRecogImp* imp = recognition ? recognition->GetImp() : nullptr;
  if (!imp) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  recognition->SetGlobalRecog();
  return imp;
}

}  // namespace KyrTopExtrusionGlobalRecognition
