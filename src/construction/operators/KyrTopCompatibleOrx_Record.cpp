// The record of the compatible fusion: its declared inputs, its input section, its output
// section (the streamed multi-result form this library writes, and the older form it reads), the
// validation and dump of its replay, and its loader.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "KyrBodiesMapping.h"
#include "KyrBody.h"
#include "KyrCheckerBody.h"
#include "KyrCreateBodyChecker.h"
#include "KyrError.h"
#include "KyrExtTopMultiResult.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournal.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopCompatible.h"
#include "KyrTopCompatibleOrx.h"
#include "KyrTopData.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReplayLoaders.h"

namespace {

constexpr const char* kId = "TopCompatible";
constexpr short kInputVersion = 7;
constexpr short kStreamedOutputVersion = 5;
// Bytes of a tag of the older form's body list.
constexpr uint32_t kTagBytes = 4;

int PersistentTag(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? impl->GetPersistentTag() : 0;
}

// The level from which a loaded fusion follows the imprints whatever its record says (read once;
// a level not set stands for one never reached).
int ImprintLevel() {
  static const int level = [] {
    const int forced = Get_BOO_Versionning_OrxLevel("Compatible_Journal_Imprint");
    return forced == -2 ? 32000 : forced;
  }();
  return level;
}

}  // namespace

void KyrTopCompatibleOrx::RequireDefinitionOfInputAndOutputObjects() {
  for (int i = 1; _InputBodies && i <= _InputBodies->Size(); ++i)
    AddInputBody((*_InputBodies)[i], KyrTopCheckJournalType_CopyMode);
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopCompatibleOrx::WriteInput(KyrOrxStream& stream) {
  KyrTopMultiResultStreamed::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kInputVersion, "iVersion");
  stream.WriteShort(static_cast<short>(_NonManifoldAuthorized), "NonManifoldAuthorized");
  stream.WriteBoolean(_ImprintFollowUpMode, "imprintFollowUpMode");
  stream.WriteLong(_SuppressMode, "suppressMode");
  stream.WriteBoolean(_VolumeJournalMode, "volumeJournalMode");
  stream.CloseWriteStreamHeader();
}

void KyrTopCompatibleOrx::WriteTopOutput(KyrOrxStream& stream) {
  KyrExtTopMultiResult* ext = GetMultiExtension();
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  ext->RequireDefinitionOfInputAndOutputObjects();
  // What is written is the streamed form: the operator reads it back in that form.
  _MultiResultStreamed = true;
  KyrTopMultiResultStreamed::WriteTopOutput(stream);
  stream.OpenWriteStreamHeader(1);
  stream.WriteShort(kStreamedOutputVersion, "iVersion");
  stream.CloseWriteStreamHeader();
}

bool KyrTopCompatibleOrx::ReadOutputSection(KyrOrxStream& stream, KyrGeoFactory* factory,
                                            KyrTopCheckJournalData* checkData) {
  if (_MultiResultStreamed) {
    if (!ReadMultiResultOutput(stream, factory, checkData)) return false;
    short version = -1;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1),
                          [&] { stream.ReadShort(version, "iVersion"); });
    if (version != kStreamedOutputVersion) {
      FreeReferenceResults();
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
    return true;
  }
  // The older form: the reference bodies of versions 2 to 4 (one body before version 4).
  short version = -1;
  KyrListPtrKyrIOrxObject objects;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    stream.ReadShort(version, "iVersion");
    if (version < 2 || version > 4) return;
    int32_t count = 1;
    if (version >= 4) stream.ReadLong(count, "NbRefBodies");
    KyrCheckRecordCount(stream, count, kTagBytes, "NbRefBodies");
    if (count > 0) KyrReadLinkedObjectsInFactory(stream, factory, objects, "BoolResult", count);
  });
  if (version < 2 || version > 4) {
    KyrOrxnull(__FILE__, __LINE__);
    return false;
  }
  std::vector<KyrBody*> bodies;
  for (int i = 1; i <= objects.Size(); ++i) bodies.push_back(dynamic_cast<KyrBody*>(objects[i]));
  std::vector<KyrOrxJournalList*> journals(bodies.size(), nullptr);
  SetReferenceResults(std::move(bodies), std::move(journals));
  return true;
}

void KyrTopCompatibleOrx::DumpOutput(KyrOrxStream& stream, KyrOrxOutput& out, int version) {
  if (version < 1) return;
  if (_MultiResultStreamed) {
    // The streamed form: the multi-result section and its version block at the position of
    // the stream give the reference bodies (when the operator holds none yet), then the
    // multi-result output dump.
    if (GetReferenceCount() == 0) ReadOutputSection(stream, GetFactory(), nullptr);
    KyrTopMultiResultStreamed::DumpOutput(out);
  } else if (GetReferenceCount() == 0) {
    short recorded = -1;
    KyrListPtrKyrIOrxObject objects;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      stream.ReadShort(recorded, "iVersion");
      if (recorded < 2 || recorded > 4) return;
      int32_t count = 1;
      if (recorded >= 4) stream.ReadLong(count, "NbRefBodies");
      KyrCheckRecordCount(stream, count, kTagBytes, "NbRefBodies");
      if (count > 0)
        KyrReadLinkedObjectsInFactory(stream, GetFactory(), objects, "BoolResult", count);
    });
    if (recorded >= 5) KyrOrxnull(__FILE__, __LINE__);
    std::vector<KyrBody*> bodies;
    for (int i = 1; i <= objects.Size(); ++i) bodies.push_back(dynamic_cast<KyrBody*>(objects[i]));
    if (!bodies.empty())
      SetReferenceResults(bodies, std::vector<KyrOrxJournalList*>(bodies.size(), nullptr));
  }
  out << "Number of recorded result bodies : " << GetReferenceCount() << "\n";
  for (int i = 0; i < GetReferenceCount(); ++i) {
    // A body is named as the multi-result validation names it, by its tag.
    out << "- ResultBody[" << i << "] : B_" << PersistentTag(GetReferenceBody(i)) << "\n";
  }
}

bool KyrTopCompatibleOrx::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  KyrOrxOutput& status = KyrOrxOutput::GetStatus();
  status << "   * NumCompatibleResults : " << GetNumberOfResults() << "\n";
  status << "   * SuppressMode : " << _SuppressMode << "\n";
  status << "   * NonManifoldAuthorized : " << _NonManifoldAuthorized << "\n";
  status << "   * NumCompatibleCalls : " << _NumCompatibleCalls << "\n";
  status << "   * NumCompatibleFailures : " << _NumCompatibleFailures << "\n";
  if (_MultiResultStreamed) return KyrTopMultiResultStreamed::ValidateTopOutput(reference, out);

  // The older form: the results of the run against the reference bodies read from the record.
  status << "\n";
  bool valid = KyrTopOperator::ValidateTopOutput(reference, out);
  KyrBody** results = nullptr;
  KyrOrxJournalList** journals = nullptr;
  int count = 0;
  KyrExtTopMultiResult* ext = GetMultiExtension();
  if (ext) ext->GetAllResults(results, journals, count);
  struct Arrays {
    KyrBody** bodies;
    KyrOrxJournalList** journals;
    ~Arrays() {
      std::free(bodies);
      std::free(journals);
    }
  } arrays{results, journals};
  for (int i = 0; i < count; ++i) {
    if (!results[i]) {
      KyrOrxnull(__FILE__, __LINE__);
      return false;
    }
  }
  // Each result is given to the body checker, whose errors of the platform's class are dropped:
  // the verdicts below are those of the mappings.
  KyrTopData data;
  GetTopData(data);
  data.SetJournal(nullptr);
  for (int i = 0; i < count; ++i) {
    try {
      if (KyrCheckerBody* checker = KyrCreateBodyChecker(GetFactory(), &data, results[i], nullptr))
        checker->Release();
    } catch (const KyrError&) {
      KyrTopObjInternalError::RethrowIfNotYetBuilt();
    }
  }
  // The reference bodies and their count are read together: a count without its list cannot
  // arise here.
  const int references = GetReferenceCount();
  if (references != count) {
    out << "Different number of result bodies: " << count << " results, " << references
        << " expected.\n";
    valid = false;
  }
  for (int i = 0; i < references; ++i) {
    KyrBody* expected = GetReferenceBody(i);
    KyrBody* result = i < count ? results[i] : nullptr;
    // A missing body or mapping counts as not mapped, named by the tag 0.
    int verdict = 1, tag = 0;
    if (expected && result) {
      std::unique_ptr<KyrBodiesMapping> mapping(CreateBodiesMapping(expected, result, 0));
      if (mapping) {
        verdict = mapping->Run();
        tag = PersistentTag(result);
      }
    }
    const bool mapped = verdict != 1;
    out << "Result body " << tag
        << (mapped ? " is valid (Body Mapping).\n" : " is not valid (Body Mapping).\n") << "\n";
    status << "Validity of result body " << tag << (mapped ? ": OK." : ": KO.") << "\n";
    valid = valid && mapped;
  }
  return valid;
}

void KyrTopCompatibleOrx::Dump(KyrOrxOutput& out) {
  KyrTopOperator::Dump(out);
  const KyrListPtrKyrBody& inputs = *_InputBodies;
  out << "Compatible union between two bodies operator\n";
  if (inputs.Size() >= 2) {
    out << "- Body1 : " << PersistentTag(inputs[1]) << "\n";
    out << "- Body2 : " << PersistentTag(inputs[2]) << "\n";
  }
  out << "- NonManifoldAuthorized: " << (_NonManifoldAuthorized ? " TRUE" : " FALSE") << "\n";
  out << "- ImprintFollowUpMode: " << (_ImprintFollowUpMode ? " TRUE" : " FALSE") << "\n";
  out << "- SuppressMode: " << _SuppressMode << "\n";
  out << "- VolumeJournalMode: " << (_VolumeJournalMode ? "TRUE" : "FALSE") << "\n";
  out << "\n";
  const std::string rule = "//--------------------------------------------------";
  out << rule << "\n"
      << "if (KyrOrxNoxScenarioManager* S = KyrOrxNoxScenarioManager::Get(\"XXX\", "
         "\"Compatible.model\"))\n"
      << rule << "\n"
      << "{\n"
      << "  START_Nox;\n"
      << "\n";
  out << "  KyrLISTP(KyrBody) InputList;\n";
  for (int i = 1; i <= inputs.Size(); ++i) {
    out << (i == 1 ? "   KyrBody* " : "   ") << "Body = S->GetBodyFromTag("
        << PersistentTag(inputs[i]) << ");\n";
    out << "  InputList.Append(Body);\n";
  }
  out << "\n"
      << "  KyrOrxNoxExpectedResult Result;\n"
      << "  KyrLISTP(KyrBody) ExpectedResultList;\n"
      << "  Body = S->GetBodyFromTag("
      << ");\n"
      << "  ExpectedResultList.Append(Body);\n"
      << "  S->SetExpectedResult(&Result);\n"
      << "\n";
  out << "  Operator = CreateCompatible( Manager, &InputList"
      << (_NonManifoldAuthorized ? "" : ",0") << ");\n";
  if (_SuppressMode != 0) out << "  Operator->SetSuppressMode( " << _SuppressMode << " );\n";
  out << "\n"
      << "  S->SetOperator(Operator);\n"
      << "  Manager->Run(S);\n"
      << "\n"
      << "  delete Operator;\n"
      << "  END_Nox;\n"
      << "}\n";
}

// Beyond the common protocol, under a guard that releases what was made when an error of the
// platform's error class leaves: versions 1 and 2 fuse A[1] and A[2], later ones all of A; the
// imprint follow-up is read from version 4, the suppress mode from 5, the volume journalling from
// 7; the environment switches force the suppress mode and the volume journalling on, and a
// configuration at the imprint level forces the imprint follow-up on. From version 6 the output
// record is the streamed multi-result form. No freeze mode and no definition.
KyrOrxOperator* KyrLoadTopCompatible(KyrOrxStream& stream) {
  KyrVqReplayLoaders::CommonSection common(stream);
  KyrTopCompatible* op = nullptr;
  try {
    if (!common.factory) return KyrVqReplayLoaders::Refuse(kId, "no factory");
    KyrSoftwareConfiguration* configuration = common.data.GetSoftwareConfiguration();
    const int level = configuration ? configuration->GetOrxLevel("") : 0;

    short version = -1, nonManifold = 0;
    bool imprint = false, volume = false;
    int32_t suppress = 0;
    KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
      if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
      if (version < 1 || version > kInputVersion) return;
      stream.ReadShort(nonManifold, "NonManifoldAuthorized");
      if (version >= 4) stream.ReadBoolean(imprint, "");
      if (version >= 5) stream.ReadLong(suppress, "");
      if (version >= 7) stream.ReadBoolean(volume, "");
    });
    if (version < 1 || version > kInputVersion)
      return KyrVqReplayLoaders::Refuse(kId, "record version outside 1..7");
    if (KyrTopCompatibleOrx::IsSuppressModeForced()) suppress = 1;
    if (KyrTopCompatibleOrx::IsVolumeJournallingForced()) volume = true;

    auto body = [&](int i) {
      return i <= common.copied.Size() ? dynamic_cast<KyrBody*>(common.copied[i]) : nullptr;
    };
    if (version <= 2) {
      op = nonManifold ? KyrCreateCompatibleForWuz(common.factory, &common.data, body(1), body(2))
                       : KyrCreateCompatibleForOrx(common.factory, &common.data, body(1), body(2));
    } else {
      KyrListPtrKyrBody bodies;
      for (int i = 1; i <= common.copied.Size(); ++i) bodies.Append(body(i));
      op = nonManifold ? KyrCreateCompatibleForWuz(common.factory, &common.data, bodies)
                       : KyrCreateCompatibleForOrx(common.factory, &common.data, bodies);
    }
    if (level >= ImprintLevel()) imprint = true;
    if (!op) return nullptr;
    op->SetImprintFollowUpMode(imprint);
    op->SetSuppressMode(suppress);
    op->SetVolumeJournalMode(volume);
    op->SetMultiResultStreamed(version == 6 || version == 7);
    common.journal.HandOver();
    return op;
  } catch (const KyrError&) {
    if (op) op->Release();
    throw;
  }
}
