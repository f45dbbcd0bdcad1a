#include "KyrMProcUtilities.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrSoftwareConfiguration.h"

namespace {

int forcedProcessors = 0;
bool streamOptimization = false;

constexpr long kFail = static_cast<long>(0x80004005);

std::vector<KyrOrxObject*> Implementations(const KyrListPtrKyrIOrxObject* shared) {
  std::vector<KyrOrxObject*> objects;
  if (!shared) return objects;
  for (int i = 1; i <= shared->Size(); ++i) {
    KyrIOrxObject* entry = (*shared)[i];
    objects.push_back(entry ? entry->GetBoundImplementation() : nullptr);
  }
  return objects;
}

}  // namespace

int KyrMProcUtilities::GetNbAvailableProcessors() {
  if (forcedProcessors > 0) return forcedProcessors;
  const unsigned hardware = std::thread::hardware_concurrency();
  return hardware > 0 ? static_cast<int>(hardware) : 1;
}

void KyrMProcUtilities::SetNbAvailableProcessors(int count) {
  forcedProcessors = count > 0 ? count : 0;
}

bool KyrMProcUtilities::IsStreamOptimizationActive() { return streamOptimization; }

void KyrMProcUtilities::SetStreamOptimizationActive(bool active) { streamOptimization = active; }

bool KyrMProcUtilities::CopyToBuffer(const std::vector<uint8_t>& bytes, unsigned char*& buffer,
                                     unsigned int& capacity, unsigned int& length) {
  const auto size = static_cast<unsigned int>(bytes.size());
  if (size > capacity || !buffer) {
    std::free(buffer);
    buffer = nullptr;
    const unsigned int grown = capacity + size;
    buffer = static_cast<unsigned char*>(std::malloc(grown > 0 ? grown : 1));
    if (!buffer) {
      capacity = 0;
      length = 0;
      return false;
    }
    capacity = grown;
  }
  if (size > 0) std::memcpy(buffer, bytes.data(), size);
  length = size;
  return true;
}

void KyrMProcUtilities::BeginBuffer(KyrOrxStream& stream) {
  stream.BeginWrite(KyrSoftwareConfiguration::GetCurrentLevel(), 0);
}

void KyrMProcUtilities::BeginReadBuffer(KyrOrxStream& stream, const unsigned char* buffer,
                                        unsigned int length) {
  stream.GetImpl()->BeginRead(buffer, length);
}

long KyrMProcUtilities::WriteGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                                      const KyrListPtrKyrIOrxObject& objects,
                                      const KyrListPtrKyrIOrxObject* shared) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (shared) impl->SetSharedReferences(Implementations(shared));
  impl->OpenFactoryForWrite(factory, 1);
  impl->WriteListOfLinkedObjects(objects, "Geometry", 0);
  impl->CloseFactoryForWrite();
  return 0;
}

long KyrMProcUtilities::ReadGeometry(KyrOrxStream& stream, KyrGeoFactory* factory,
                                     KyrListPtrKyrIOrxObject& objects,
                                     const KyrListPtrKyrIOrxObject* shared) {
  if (!factory) return kFail;
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (shared) impl->SetSharedReferences(Implementations(shared));
  impl->OpenFactoryForRead(factory, 1);
  KyrListPtrKyrIOrxObject read;
  try {
    impl->ReadListOfLinkedObjects(read, "Geometry", 0);
  } catch (...) {
    try {
      impl->CloseFactoryForRead();
    } catch (...) {
    }
    throw;
  }
  impl->CloseFactoryForRead();
  for (int i = 1; i <= read.Size(); ++i) objects.Append(read[i]);
  return 0;
}

int KyrOrxParallelComputing::GetNbAvailableProcessors() {
  return KyrMProcUtilities::GetNbAvailableProcessors();
}
