/*
 * Writes and reads the references of a group navigator as a version number, a live body and a
 * group, in one order that Write and Read must keep alike.
 */
#include "KyrGroupNavigatorRecord.h"

#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

void KyrGroupNavigatorRecord::Write(KyrOrxStream& stream, KyrLiveBody* liveBody,
                                    KyrCellManifoldGroup* group, const char* versionLabel) {
  stream.WriteShort(1, versionLabel);
  KyrtfoBodyUtil::StreamLiveBody(liveBody, stream);
  KyrtfoBodyUtil::StreamCell(group, stream);
}

void KyrGroupNavigatorRecord::Read(KyrOrxStream& stream, KyrGeoFactory* container,
                                   KyrLiveBody*& liveBody, KyrCellManifoldGroup*& group,
                                   const char* versionLabel) {
  short version = 0;
  stream.ReadShort(version, versionLabel);
  // Tested before either output is assigned, so a refused record leaves the caller's live body and
  // group as they were.
  if (version != 1) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  liveBody = KyrtfoBodyUtil::UnStreamLiveBody(stream, container);
  group = KyrtfoBodyUtil::UnStreamCellManifoldGroup(stream, container);
}
