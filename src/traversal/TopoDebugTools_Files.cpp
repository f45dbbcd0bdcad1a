// Model files saved by the debug tools, the one body of a stream block, and the curve blocks of
// the operators' input records.

#include <cstdint>
#include <exception>
#include <vector>

#include "KyrBody.h"
#include "KyrCrvLimits.h"
#include "KyrCurve.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrIOrxObjectsSave.h"
#include "KyrOrxMemoryStream.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamVersion.h"
#include "KyrOrxnull.h"
#include "TopoDebugTools.h"

namespace {
constexpr long kInvalidArgument = 0x80070057L;
constexpr long kFailure = 0x80004005L;
constexpr unsigned kBodyType = 0x8000004u;

// Saves `objects` (interfaces of the modeler objects) to the file `path`. The path is only ever
// opened as a file.
long SaveInterfaces(const KyrListPtrKyrIOrxObject& objects, const char* path) {
  KyrOrxMemoryStream stream;
  const int status = KyrIOrxObjectsSave::Save(stream, objects, KyrOrxStreamVersionOfKyrPartSaved());
  if (status != KyrIOrxObjectsSave::kSaved) return status;
  try {
    KyrOrxStream::SaveFile(path, stream.GetBytes());
  } catch (KyrError& error) {
    error.Flush();
    return kFailure;
  }
  return 0;
}
}  // namespace

long TopoDebugTools::SaveObjToNOrx(const KyrListPtrKyrOrxObject& objects, const char* path) {
  if (objects.Size() == 0 || !path || !*path) return kInvalidArgument;
  KyrListPtrKyrIOrxObject interfaces;
  for (KyrOrxObject* object : objects) {
    if (!object) return kInvalidArgument;
    interfaces.Append(object->GetInterface());
  }
  return SaveInterfaces(interfaces, path);
}

long TopoDebugTools::SaveObjToNOrx(const KyrListPtrKyrOrxObject& objects,
                                   const KyrUnicodeString& path) {
  return SaveObjToNOrx(objects, path.CastToCharPtr());
}

long TopoDebugTools::SaveObjToNOrx(KyrOrxObject* object, const char* path) {
  if (!object) return kInvalidArgument;
  KyrListPtrKyrOrxObject objects;
  objects.Append(object);
  return SaveObjToNOrx(objects, path);
}

long TopoDebugTools::SaveObjToNOrx(KyrOrxObject* object, const KyrUnicodeString& path) {
  return SaveObjToNOrx(object, path.CastToCharPtr());
}

KyrBody* TopoDebugTools::ReadBody(KyrOrxStream& stream) {
  KyrListPtrKyrIOrxObject read;
  stream.GetImpl()->ReadListOfLinkedObjects(read, "", 0);
  KyrIOrxObject* object = read.Size() == 1 ? read[1] : nullptr;
  if (!object || !object->IsImplementationOfType(kBodyType)) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  return dynamic_cast<KyrBody*>(object);
}

void TopoDebugTools::WriteCurvesToStream(KyrOrxStream& stream, int count, KyrCurve** curves,
                                         KyrCrvLimits** limits, short* orientations) {
  stream.WriteLong(count, "");
  stream.WriteShort(curves ? 1 : 0, "");
  if (curves)
    for (int i = 0; i < count; ++i) stream.WriteLong(curves[i] ? curves[i]->GetTag() : 0, "");
  stream.WriteShort(limits ? 1 : 0, "");
  if (limits) {
    for (int i = 0; i < count; ++i) {
      const KyrCrvLimits none;
      const KyrCrvLimits& one = limits[i] ? *limits[i] : none;
      stream.WriteDouble(one.GetLow().GetParam(), "");
      stream.WriteDouble(one.GetHigh().GetParam(), "");
    }
  }
  stream.WriteShort(orientations ? 1 : 0, "");
  if (orientations)
    for (int i = 0; i < count; ++i) stream.WriteShort(orientations[i], "");
}

void TopoDebugTools::ReadCurvesFromStream(KyrOrxStream& stream, KyrGeoFactory* factory, int& count,
                                          KyrCurve**& curves, KyrCrvLimits**& limits,
                                          short*& orientations) {
  if (!factory || curves || limits || orientations) {
    KyrOrxnull(__FILE__, __LINE__);
    count = 0;
    return;
  }
  int32_t read = 0;
  stream.ReadLong(read, "");
  count = read < 0 ? 0 : read;
  if (read < 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  // An array of `bytes` per entry that the bytes left cannot hold is damaged data: the arrays
  // read so far are given back and nothing more is read.
  auto fits = [&](uint64_t bytes) {
    if (static_cast<uint64_t>(count) * bytes <= stream.GetNumberOfBytesToRead()) return true;
    KyrOrxnull(__FILE__, __LINE__);
    delete[] curves;
    curves = nullptr;
    if (limits)
      for (int i = 0; i < count; ++i) delete limits[i];
    delete[] limits;
    limits = nullptr;
    count = 0;
    return false;
  };
  short flag = 0;
  stream.ReadShort(flag, "");
  if (flag) {
    if (!fits(4)) return;
    curves = new KyrCurve*[count];
    for (int i = 0; i < count; ++i) {
      int32_t tag = 0;
      stream.ReadLong(tag, "");
      KyrOrxObject* object = tag > 0 ? factory->FindObjectFromTag(tag) : nullptr;
      curves[i] = dynamic_cast<KyrCurve*>(object);
    }
  }
  flag = 0;
  stream.ReadShort(flag, "");
  if (flag) {
    if (!fits(16)) return;
    limits = new KyrCrvLimits*[count];
    for (int i = 0; i < count; ++i) {
      double low = 0.0, high = 0.0;
      stream.ReadDouble(low, "");
      stream.ReadDouble(high, "");
      limits[i] = new KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
    }
  }
  flag = 0;
  stream.ReadShort(flag, "");
  if (flag) {
    if (!fits(2)) return;
    orientations = new short[count];
    for (int i = 0; i < count; ++i) {
      orientations[i] = 0;
      stream.ReadShort(orientations[i], "");
    }
  }
}
