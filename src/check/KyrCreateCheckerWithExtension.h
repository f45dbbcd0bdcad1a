#pragma once

#include "KyrError.h"
#include "KyrVq_NOrx.h"

class KyrBody;
class KyrGeoFactory;
class KyrTopData;

/// Makes a checker operator `Checker` on its extension `Extension` (made on `factory`, `body` and
/// `extra`), the extension knowing its operator. A debug save of `body` is made first when the
/// debug dump `debugName` is active. When anything fails the objects made so far are released
/// (the operator releases its extension) and the error goes on.
template <class Checker, class Extension, class... Extra>
Checker* KyrCreateCheckerWithExtension(const char* debugName, KyrGeoFactory* factory,
                                       KyrTopData* data, KyrBody* body, Extra... extra) {
  Extension* extension = nullptr;
  Checker* checker = nullptr;
  try {
    if (KyrVq_NOrx* dump = KyrVq_NOrx::GetDebug(debugName, "", 0)) dump->Save(body, nullptr, "", 1);
    extension = new Extension(factory, body, extra...);
    checker = new Checker(factory, data, extension);
    extension->SetOperator(checker);
  } catch (KyrError&) {
    if (checker) {
      checker->Release();
    } else if (extension) {
      extension->Release();
    }
    throw;
  }
  return checker;
}
