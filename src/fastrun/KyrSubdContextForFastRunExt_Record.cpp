// The boolean context's own record after the generic one, the count of point-volume ray tests a
// replayed run compares with the recorded count, the smartification of an incomplete fast run,
// and the debug saves of the inputs that the fast-run trace setting asks for.

#include <string>

#include "KyrBody.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamImpl.h"
#include "KyrOrxnull.h"
#include "KyrString.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdPointVolumeRay.h"
#include "KyrUnicodeString.h"
#include "TopoDebugTools.h"

namespace {

constexpr short kSubdRecordVersion = 3;

// The value of the field of the fast-run trace setting that begins with `name`, when there is one.
bool TraceField(const char* name, KyrUnicodeString* value) {
  return TopoDebugTools::StringContainsField(KyrDebugUtilitiesForFastUpdate::Get_FastRun_Traces(),
                                             KyrUnicodeString(name), value, ',');
}

std::string Text(const KyrString& text) { return text.CastToCharPtr(); }

}  // namespace

// Point-volume counting.

void KyrSubdContextForFastRunExt::StartPtVolumesCounting() {
  if (ptVolumesCountAtStart_) KyrSubdBlockThrowInternalError(0x2000d);
  ptVolumesCountAtStart_ = new int(KyrSubdPointVolumeRay::GetNbRays());
}

int KyrSubdContextForFastRunExt::GetNbPtVolumes() const {
  if (!ptVolumesCountAtStart_) return -1;
  return KyrSubdPointVolumeRay::GetNbRays() - *ptVolumesCountAtStart_;
}

void KyrSubdContextForFastRunExt::SpecificDump(KyrOrxOutput& output) {
  output << "Number of point-volumes: " << GetNbPtVolumes() << ";"
         << "\n";
  output << "Number of point-volumes stored for replay: " << nbPtVolumesStoredForReplay_ << ";"
         << "\n";
}

// Record.

void KyrSubdContextForFastRunExt::WriteInput(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrContextForFastRunExt::WriteInput(stream, factory);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull();
    return;
  }
  impl->WriteShort(kSubdRecordVersion, "iSubdCtxVersion");
  impl->WriteLong(GetNbPtVolumes(), "NbPtVolumesStoredForReplay");
}

void KyrSubdContextForFastRunExt::ReadInput(KyrOrxStream& stream, KyrGeoFactory* factory) {
  KyrContextForFastRunExt::ReadInput(stream, factory);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  if (!impl) {
    KyrOrxnull();
    return;
  }
  // A field that the record does not hold (nothing left to read) keeps its default.
  short version = -1;
  if (stream.GetNumberOfBytesToRead() > 0) impl->ReadShort(version, "iSubdCtxVersion");
  if (version < 1 || version > kSubdRecordVersion) KyrOrxnull();
  if (version < 2) ReadFastLevelFromStream(impl);
  if (version >= 3) {
    int32_t count = 0;
    if (stream.GetNumberOfBytesToRead() > 0) impl->ReadLong(count, "NbPtVolumesStoredForReplay");
    nbPtVolumesStoredForReplay_ = count;
  }
}

unsigned char KyrSubdContextForFastRunExt::CheckStatusForReplay(KyrOrxOutput& output,
                                                                KyrString& text) {
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces())
    KyrOrxOutput::GetOut() << " >>>> KyrSubdContextForFastRunExt::CheckStatusForReplay"
                           << "\n";
  const bool koIfImprovement = TraceField("KOifImprouvement", nullptr);
  const unsigned char verdict = KyrContextForFastRunExt::CheckStatusForReplay(output, text);
  const int count = GetNbPtVolumes();
  if (GetStatus() != KyrFastRunPossible || !ptVolumesCountAtStart_ || count < 0) return verdict;
  std::string added = " | PtVol : " + std::to_string(count);
  const int reference = nbPtVolumesStoredForReplay_;
  const bool compared = reference >= 0 && reference != count;
  if (compared) added += " (ref " + std::to_string(reference) + ")";
  text = KyrString((Text(text) + added).c_str());
  if (!compared) return verdict;
  // More tests than recorded is a regression; fewer is one only when improvements are refused.
  return count < reference && !koIfImprovement ? verdict : 0;
}

// Smartification of an incomplete fast run.

void KyrSubdContextForFastRunExt::DoSmartificationIfFastRunWasIncomplete(
    KyrSoftwareConfiguration* configuration, KyrBody*& body, KyrOrxJournalList* journal) {
  if (GetStatus() != KyrFastRunImpossible && !incompatibilitiesFound_) return;
  DoSmartification(configuration, body, journal, 1);
}

// Debug saves.

void KyrSubdContextForFastRunExt::EventuallySaveForNox(bool beforeRun) {
  KyrUnicodeString specification;
  if (TraceField(beforeRun ? "SaveBeforeRun=" : "SaveAfterRun=", &specification))
    SaveForNox(KyrString(specification.CastToCharPtr()));
}

bool KyrSubdContextForFastRunExt::SaveNOrxAndGetStringsForDump(
    const KyrString& specification, const KyrString& operatorName, KyrString& directory,
    KyrString& baseName, KyrString& fileName, unsigned int& oldTag1, unsigned int& oldTag2,
    unsigned int& newTag1, unsigned int& newTag2, KyrString& statusText, int& fastLevel,
    int& smartLevel) {
  const std::string whole = Text(specification);
  const std::string::size_type plus = whole.find('+');
  std::string folder = whole.substr(0, plus);
  const std::string prefix = plus == std::string::npos ? std::string() : whole.substr(plus + 1);
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  directory = KyrString(folder.c_str());
  oldTag1 = oldTag2 = newTag1 = newTag2 = 0;

  const KyrListPtrKyrBody& newInputs = GetNewInputList();
  const KyrListPtrKyrBody& oldInputs = GetOldInputList();
  if (newInputs.Size() != 2 || oldInputs.Size() != 2) return false;
  KyrBody* bodies[4] = {oldInputs[1], oldInputs[2], newInputs[1], newInputs[2]};
  for (KyrBody* body : bodies)
    if (!body) return false;
  oldTag1 = GetBodyIdentifier(bodies[0]);
  oldTag2 = GetBodyIdentifier(bodies[1]);
  newTag1 = GetBodyIdentifier(bodies[2]);
  newTag2 = GetBodyIdentifier(bodies[3]);

  const std::string base =
      prefix + "_" + Text(operatorName) + "_" + Text(GetIdAsStringOfNCharacters(4));
  baseName = KyrString(base.c_str());
  fileName = KyrString((base + ".NOrx").c_str());

  KyrListPtrKyrOrxObject objects;
  for (KyrBody* body : bodies) objects.Append(body->GetImpl());
  GetAdditionalObjectsForNOrxSave(objects);
  TopoDebugTools::SaveObjToNOrx(objects, (folder + base + ".NOrx").c_str());

  switch (GetStatus()) {
    case KyrFastRunUnset:
      statusText = KyrString("KyrFastRunUnset");
      break;
    case KyrFastRunImpossible:
      statusText = KyrString("KyrFastRunImpossible");
      break;
    case KyrFastRunPossible:
      statusText = KyrString("KyrFastRunPossible");
      break;
    default:
      statusText = KyrString("");
      break;
  }
  fastLevel = GetFastLevel(nullptr, nullptr);
  smartLevel = GetSmartLevel();
  return true;
}

// The simple keep-or-remove marking a derived context's skin hook uses: the mark goes where the
// three-dimensional disconnection puts the position it propagates, and into the decision. The
// skin's raw position against the other operand holds geometric positions only and is left as
// it is.

void KyrSubdContextForFastRunExt::MarkSkinToKeepOrNot_Simple(KyrSubdIntersectionSkin* skin,
                                                             bool keep) {
  if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdPosition mark = keep ? KyrSubdPositionKeep : KyrSubdPositionRemove;
  skin->SetPropagPosiVs3DDisco(mark);
  skin->SetAction(mark);
}
