// The list record of manifold modifications: Short "iVersion" 1, Long "NbModifications" the
// count, then the record with value of each modification in order (KyrManifoldModificationOrx::
// Stream).
#include <vector>

#include "KyrManifoldModificationOrx.h"
#include "KyrMathStream.h"
#include "KyrOrxnull.h"

// Appends the modifications read to `modifications` (the caller owns them) and answers 0. Another
// version, a negative count or a modification that cannot be read is a null report and answers
// 0x80004005; the list is then left as it was and the modifications read are released, as they
// are when the stream raises an error (a record cut short), which goes on.
long KyrLoadManifoldModificationListOrx(KyrMathStream& stream, KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        KyrListPtrOf<KyrManifoldModification>& modifications) {
  short version = -1;
  stream.ReadShort(version, "iVersion");
  int32_t count = -1;
  if (version == 1) stream.ReadLong(count, "NbModifications");
  if (version != 1 || count < 0) {
    KyrOrxnull(__FILE__, __LINE__);
    return KYR_E_FAIL;
  }
  std::vector<KyrManifoldModificationOrx*> read;
  const auto releaseRead = [&read] {
    for (KyrManifoldModificationOrx* made : read) made->Release();
  };
  try {
    for (int32_t i = 0; i < count; ++i) {
      KyrManifoldModificationOrx* modification =
          KyrManifoldModificationOrx::Load(stream, factory, configuration);
      if (!modification) {
        KyrOrxnull(__FILE__, __LINE__);
        releaseRead();
        return KYR_E_FAIL;
      }
      read.push_back(modification);
    }
  } catch (...) {
    releaseRead();  // an error of the stream: what was read goes, the error goes on
    throw;
  }
  for (KyrManifoldModificationOrx* made : read)
    modifications.Append(static_cast<KyrManifoldModification*>(made));
  return KYR_S_OK;
}
