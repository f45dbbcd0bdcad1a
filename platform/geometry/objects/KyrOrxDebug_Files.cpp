// The platform's debug loader and saver of model files.

#include <memory>
#include <vector>

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxDebug.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"

namespace {
constexpr unsigned kBodyType = 0x8000004u;
}  // namespace

KyrGeoFactory* KyrOrxDebug::Load(const char* path) {
  // Owned here while reading, so an exception deletes the factory; release passes it on only after
  // ReadObjects returns.
  auto factory = std::make_unique<KyrGeoFactory>();
  KyrOrxStream in;
  in.BeginRead(KyrOrxStream::LoadFile(path ? path : ""));
  in.ReadObjects(*factory);
  return factory.release();
}

bool KyrOrxDebug::Save(KyrGeoFactory* factory, const char* path, int, int) {
  if (!factory || !path) return false;
  std::vector<KyrOrxObject*> roots;
  for (KyrOrxObject* object = factory->First(); object; object = factory->Next(object))
    if (object->IsATypeOf(kBodyType)) roots.push_back(object);
  if (roots.empty()) return false;
  try {
    KyrOrxStream out;
    out.BeginWrite(KyrOrxStreamVersionOfKyrPartSaved(), 0);
    out.WriteObjects(roots);
    // EndWrite runs before SaveFile is entered, so an error while building the stream leaves the
    // file at the path untouched.
    KyrOrxStream::SaveFile(path, out.EndWrite());
  } catch (KyrError& error) {
    // Only KyrError turns into false; an exception of another type goes on to the caller.
    error.Flush();
    return false;
  }
  return true;
}
