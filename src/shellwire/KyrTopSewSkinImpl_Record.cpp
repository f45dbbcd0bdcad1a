// The record of the sewing of a skin: its declared inputs, its input section, the output check
// and validation of its replay, the test-scenario dump and the loader.

#include <memory>
#include <string>
#include <vector>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxnull.h"
#include "KyrRecordFields.h"
#include "KyrShellWireBodies.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopCheckJournalType.h"
#include "KyrTopData.h"
#include "KyrTopSewSkin.h"
#include "KyrTopSewSkinImpl.h"
#include "KyrTopSewSkinOrx.h"
#include "KyrVqBody.h"
#include "KyrVqReplayLoaders.h"

namespace {

// WriteInput stamps this number and the loader accepts nothing above it. A new field needs a
// higher number here and its own version test in the loader, or older records would be read as if
// they held that field.
constexpr short kRecordVersion = 4;
// Bytes of a long field: its kind byte and four bytes.
constexpr uint32_t kLongFieldBytes = 5;

// A missing extension gives null here instead of an error, so every caller below tests the pointer
// and chooses its own fallback.
KyrTopSewSkinOrx* SewExtension(const KyrTopOperator* op) {
  return dynamic_cast<KyrTopSewSkinOrx*>(op->GetTopExtensible(false));
}

using KyrShellWireBodies::Itf;

// The tag of `object` in its factory, 0 for none: what the loader looks the object up by.
int32_t TagOf(const KyrIOrxObject* object) {
  // Tags of zero or below count as no tag. The loader turns a recorded 0 back into a null object
  // without asking the factory.
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl && impl->GetTag() > 0 ? impl->GetTag() : 0;
}

// The persistent tag the scenario text names a body by; 4294967295 for a missing body.
unsigned int ScenarioTag(KyrVqBody* body) {
  return body ? static_cast<unsigned int>(body->GetPersistentTag()) : 4294967295u;
}

}  // namespace

void KyrTopSewSkinImpl::RequireDefinitionOfInputAndOutputObjects() {
  if (KyrTopSewSkinOrx* ext = SewExtension(this)) {
    KyrBody* solid = Itf(ext->GetTrimmingBody());
    KyrBody* skin = Itf(ext->GetSurfacicBody());
    // An extension made without bodies declares no inputs of its own; the common definition still
    // runs.
    if (solid && skin) {
      // The modes decide where the replay finds each body: the loader takes the skin from the
      // first input that is not copied and the solid from the first copied one. Exchanging them
      // would exchange the two arguments of KyrCreateSewSkin.
      AddInputBody(skin, KyrTopCheckJournalType_NoCopyMode);
      AddInputBody(solid, KyrTopCheckJournalType_CopyMode);
    }
  }
  KyrTopOperator::RequireDefinitionOfInputAndOutputObjects();
}

void KyrTopSewSkinImpl::WriteInput(KyrOrxStream& stream) {
  KyrTopSewSkinOrx* ext = SewExtension(this);
  // Tested before the first write, so that the common section is not left in the stream without
  // the header block that the loader expects after it.
  if (!ext) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrTopOperator::WriteInput(stream);
  stream.OpenWriteStreamHeader(1);
  // The version goes first because the loader needs it to decide which of the later fields to
  // read. The fields carry on in the exact order of the reads in KyrLoadTopSewSkin.
  stream.WriteShort(kRecordVersion, "iVersion");
  stream.WriteBoolean(ext->GetCheckJournal(), "CheckJournal");
  stream.WriteBoolean(ext->GetSelectionSide(), "SelectionSide");
  // The stored options are 1 or -1, and -1 would convert to true, hence the comparison. On replay
  // the loader hands 0 or 1 to the setters, which restore the tri-state.
  stream.WriteBoolean(ext->GetSimplification() == 1, "SimplificationMode");
  stream.WriteBoolean(ext->GetDisableGeometricProjection() == 1, "NoGeometricProjection");
  stream.WriteBoolean(ext->GetLogDeletionOnImmersedEdges() == 1, "LogDeletionOnImmersedEdges");
  stream.WriteDouble(ext->GetTolerance(), "Tolerance");
  const KyrListPtrKyrEdge& edges = ext->GetMappedEdges();
  const KyrListPtrKyrCell& cells = ext->GetMappingTargets();
  // This counts pairs, not fields: 3 mappings write the number 3 and then 6 tags, each edge
  // followed by its target.
  stream.WriteLong(edges.Size(), "NumberOfMappings");
  for (int i = 1; i <= edges.Size(); ++i) {
    stream.WriteLong(TagOf(edges[i]), "");
    // The lists count from 1. An edge with no target at its position gets tag 0, which keeps the
    // number of tags in step with the count already written.
    stream.WriteLong(i <= cells.Size() ? TagOf(cells[i]) : 0, "");
  }
  stream.WriteBoolean(ext->GetLiveMode(), "LiveMode");
  stream.CloseWriteStreamHeader();
}

int KyrTopSewSkinImpl::CheckOutput(KyrOrxOutput& out) {
  KyrTopSewSkinOrx* ext = SewExtension(this);
  // Reading the body this way leaves the result status alone; GetResult could mark the result
  // taken and copy the journal as a side effect of a mere check.
  SetResult(ext ? Itf(ext->GetResultBodyForRecord()) : nullptr);
  return KyrTopOperator::CheckOutput(out);
}

bool KyrTopSewSkinImpl::ValidateTopOutput(KyrTopCheckJournal* reference, KyrOrxOutput& out) {
  KyrTopSewSkinOrx* ext = SewExtension(this);
  // Without a result the operator keeps the one it already has, whereas CheckOutput sets null in
  // that case.
  if (KyrBody* result = ext ? Itf(ext->GetResultBodyForRecord()) : nullptr) SetResult(result);
  return KyrTopOperator::ValidateTopOutput(reference, out);
}

void KyrTopSewSkinImpl::Dump(KyrOrxOutput& out) {
  KyrTopSewSkinOrx* ext = SewExtension(this);
  if (!ext) return;
  const std::string rule = "//--------------------------------------------------";
  out << "\n" << rule << "\n";
  out << "if (KyrOrxNoxScenarioManager* S = KyrOrxNoxScenarioManager::Get(\"XXX\", "
         "\"SewSkin.model\"))\n";
  out << rule << "\n"
      << "{\n"
      << "  START_Nox;\n"
      << "\n";
  out << "  KyrBody *Solid = S->GetBodyFromTag(" << ScenarioTag(ext->GetTrimmingBody()) << ");\n";
  out << "  KyrBody *Shell = S->GetBodyFromTag(" << ScenarioTag(ext->GetSurfacicBody()) << ");\n";
  out << "\n";
  // Before a run there is no result body, and the printed call then asks for tag 4294967295.
  out << "  KyrBody *Result = S->GetBodyFromTag(" << ScenarioTag(ext->GetResultBodyForRecord())
      << ");\n";
  out << "\n";
  out << "  // ------------\n"
      << "  // Result attendu\n"
      << "  KyrOrxNoxExpectedResult aResult;\n"
      << "  aResult.SetExpectedResult(Result);\n"
      << "  // aResult.SetResolution(0.01); //factory resolution is too low\n"
      << "  S->SetExpectedResult(&aResult);\n"
      << "\n";
  out << "  // ------------\n"
      << "  // SewSkin\n"
      << "  KyrTopSewSkin* Operator = CreateSewSkin(Manager, Solid, Shell);\n"
      << "\n"
      << "  if (Operator != NULL)\n"
      << "  {\n";
  out << "    Operator->SetSimplificationMode("
      << (ext->GetSimplification() == 1 ? "TRUE" : "FALSE") << ");\n";
  // A negative tolerance means none, so no call is printed; 0 is a real value and is printed.
  if (ext->GetTolerance() >= 0)
    out << "    Operator->SetTolerance(" << ext->GetTolerance() << ");\n";
  out << "    Operator->SetSelectionSide( " << (ext->GetSelectionSide() ? "TRUE" : "FALSE")
      << " );\n";
  if (KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration()) {
    const int level = configuration->GetOrxLevel("");
    // The line appears just for an operator below the current level, and it names one level less:
    // level 5 with a current level of 8 prints SetLevelToReplay(4).
    if (level < KyrSoftwareConfiguration::GetCurrentLevel())
      out << "  \tOperator->SetLevelToReplay(" << level - 1 << ");\n";
  }
  out << "  }\n"
      << "\n"
      << "  // -----------------------\n"
      << "\n"
      << "  S->SetOperator(Operator);\n"
      << "  Manager->Run(S);\n"
      << "  delete Operator;\n"
      << "  END_Nox;\n"
      << "}\n";
}

// Beyond the common protocol: the solid is A[1] and the skin B[1]; each field is read from the
// record version that introduced it and applied only then. The mapped edges and cells are looked
// up in the factory by their recorded tags (a tag the factory does not know gives null). An
// operator that cannot be made gives null without report.
KyrOrxOperator* KyrLoadTopSewSkin(KyrOrxStream& stream) {
  const char* id = KyrTopSewSkinImpl::_OperatorId.CastToCharPtr();
  // WriteInput puts the common section ahead of the header block, so it has to be consumed first.
  // It supplies the factory, the data and the input lists used below.
  KyrVqReplayLoaders::CommonSection common(stream);
  if (!common.factory) return KyrVqReplayLoaders::Refuse(id, "no factory");
  // These lists count from 1 as well. An empty list or an object that is not a body gives null,
  // which KyrCreateSewSkin refuses.
  KyrBody* skin =
      common.notCopied.Size() > 0 ? dynamic_cast<KyrBody*>(common.notCopied[1]) : nullptr;
  KyrBody* solid = common.copied.Size() > 0 ? dynamic_cast<KyrBody*>(common.copied[1]) : nullptr;

  // The start value lies outside 1..4, so a header block without bytes ends in the refusal below.
  short version = -1;
  bool checkJournal = false, side = false, simplification = false, noProjection = false,
       logDeletion = false, live = true;
  double tolerance = -1.0;
  std::vector<int32_t> tags;
  KyrReadInRecordHeader(stream, stream.OpenReadStreamHeader(1), [&] {
    if (stream.GetNumberOfBytesToRead() > 0) stream.ReadShort(version, "iVersion");
    // The layout of an unknown version cannot be trusted, so reading stops here and the same test
    // after the block refuses the record.
    if (version < 1 || version > kRecordVersion) return;
    stream.ReadBoolean(checkJournal, "CheckJournal");
    stream.ReadBoolean(side, "SelectionSide");
    stream.ReadBoolean(simplification, "SimplificationMode");
    if (version >= 2) {
      stream.ReadBoolean(noProjection, "NoGeometricProjection");
      stream.ReadBoolean(logDeletion, "LogDeletionOnImmersedEdges");
    }
    if (version >= 3) {
      stream.ReadDouble(tolerance, "Tolerance");
      int32_t count = 0;
      stream.ReadLong(count, "NumberOfMappings");
      // The check comes before the array is sized by the count. Each mapping takes two long
      // fields, so 3 mappings mean 6 fields of 5 bytes, 30 bytes in all. The count is widened to
      // 64 bits before doubling, as a large 32-bit value would overflow.
      KyrCheckRecordCount(stream, static_cast<int64_t>(count) * 2, kLongFieldBytes,
                          "NumberOfMappings");
      tags.resize(static_cast<std::size_t>(count) * 2);
      for (int32_t& tag : tags) stream.ReadLong(tag, "");
    }
    if (version >= 4) stream.ReadBoolean(live, "LiveMode");
  });
  if (version < 1 || version > kRecordVersion)
    return KyrVqReplayLoaders::Refuse(id, "record version outside 1..4");

  KyrTopSewSkin* op = KyrCreateSewSkin(common.factory, &common.data, solid, skin);
  if (!op) return nullptr;
  // The setters can raise, SetTolerance for instance on a value too large for the factory's
  // resolution. The operator is not yet returned to anyone, so it is released here before the
  // error travels on.
  try {
    op->SetCheckJournal(checkJournal ? 1 : 0);
    op->SetSelectionSide(side ? 1 : 0);
    op->SetSimplificationMode(simplification ? 1 : 0);
    if (version >= 2) {
      // False needs no call: the exported setter ignores 0, and a new extension already holds -1.
      if (noProjection) SetSewSkinDisableGeometricProjection(op, 1);
      op->LogDeletionOnImmersedEdges(logDeletion ? 1 : 0);
    }
    if (version >= 3) {
      // A recorded -1 passes through harmlessly, since SetTolerance does not store negative values
      // and the new extension starts at -1.
      op->SetTolerance(tolerance);
      auto find = [&](int32_t tag) -> KyrIOrxObject* {
        KyrOrxObject* object = tag > 0 ? common.factory->FindObjectFromTag(tag) : nullptr;
        return object ? object->GetInterface() : nullptr;
      };
      // Positions 0 and 1 hold the first edge and target, 2 and 3 the second pair. When a tag is
      // unknown or its object has the wrong type, the null makes SetEdgeMapping drop the whole
      // pair, so the replay can hold fewer mappings than the record.
      for (std::size_t i = 0; i + 1 < tags.size(); i += 2)
        op->SetEdgeMapping(dynamic_cast<KyrEdge*>(find(tags[i])),
                           dynamic_cast<KyrCell*>(find(tags[i + 1])));
    }
    if (version >= 4) op->SetLiveMode(live ? 1 : 0);
    op->SetFreezeMode(common.mode);
    op->DefineInputAndOutputObjects(common.copied, common.notCopied, common.output, nullptr);
  } catch (...) {
    op->Release();
    throw;
  }
  // This comes after the last step that the catch block covers, so a failed load does not hand the
  // journal over.
  common.journal.HandOver();
  return op;
}
