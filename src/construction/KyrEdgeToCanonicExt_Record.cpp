// The record of the edge-to-canonic operator: its input (tolerance, requested type, the edge and
// the configuration), its output (the canonical curve found and its limits), the validation of a
// replayed run against the recorded output, and its replay loaders.

#include <cstdint>
#include <vector>

#include "KyrCircle.h"
#include "KyrCurve.h"
#include "KyrEdge.h"
#include "KyrEdgeToCanonic.h"
#include "KyrEdgeToCanonicExt.h"
#include "KyrError.h"
#include "KyrExtOrxReplay.h"
#include "KyrFactoryBlockRead.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrLine.h"
#include "KyrListTypes.h"
#include "KyrMathLine.h"
#include "KyrMathPlane.h"
#include "KyrMathPoint.h"
#include "KyrOrxNoxScaleManager.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxStream.h"
#include "KyrOrxStreamError.h"
#include "KyrOrxStreamImpl.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqReplayLoaders.h"

namespace {
// Writes and reads the two halves of an operator's record and replays them. The input half goes
// header, tolerance, type, edge, configuration, and the loader reads the fields after the header
// in that same order to build a new operator. The output half is first kept as raw bytes, then
// parsed from the start each time a run is validated or the record is dumped. Both halves store
// their objects in factory blocks, preceded by a count that the reader checks against the list it
// gets. Sequence matters throughout, because every field is read where the former one ended.
constexpr const char* kId = "KyrEdgeToCanonic";
constexpr int32_t kOutputVersion = 1;
constexpr unsigned int kEdgeType = 0x8011005;
constexpr unsigned int kCurveType = 0x3000002;
// The run-time level and stream version the records of this operator are written with.
constexpr int32_t kRuntimeLevel = 1;
// This versions the input record and is checked by the loader; kOutputVersion is written inside
// the output record and checked on its own, so either can change without the other.
constexpr int32_t kStreamVersion = 1;

// Writes a point or a direction as the result's dump does: "(x, y, z)".
void WritePoint(KyrOrxOutput& out, double x, double y, double z) {
  out << "(" << x << ", " << y << ", " << z << ")";
}

// The message goes to the shared output of KyrOrxOutput, not to the output a caller passed. An
// output record of version 2 met during validation is reported with level 1 and version 2.
void VersionError(int32_t level, int32_t version) {
  KyrOrxOutput::GetOut() << "Error: LevelOfRuntime (" << level << ") and VersionOfStream ("
                         << version << ") don't match expected values."
                         << "\n";
}

// Writes `object` (may be null: nothing is written) as the one object of a factory block.
void WriteOne(KyrOrxStream& stream, KyrGeoFactory* factory, KyrIOrxObject* object,
              const char* label) {
  KyrListPtrKyrIOrxObject objects;
  objects.Append(object);
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // The block is opened for exactly one object, so the list must hold a single entry, and it must
  // be closed before anything else is written to the stream.
  impl->OpenFactoryForWrite(factory, 1);
  impl->WriteListOfLinkedObjects(objects, label, 0);
  impl->CloseFactoryForWrite();
}

// Reads a factory block written by WriteOne into `factory`; the block is closed whatever
// happens.
void ReadList(KyrOrxStream& stream, KyrGeoFactory* factory, KyrListPtrKyrIOrxObject& objects,
              const char* label) {
  KyrOrxStreamImpl* impl = stream.GetImpl();
  // The read runs inside the helper so that an error in it still closes the block; errors raised
  // by the closing itself are dropped.
  KyrFactoryBlockRead::InFactoryBlock(
      impl, factory, [&] { impl->ReadListOfLinkedObjects(objects, label, 0); },
      KyrFactoryBlockRead::CloseErrorsDropped::kAnyError);
}

// A count of objects that a record names: 0 or more, and no more than the list read holds.
int32_t ReadCount(KyrOrxStream& stream, const char* label) {
  int32_t count = 0;
  stream.ReadLong(count, label);
  // Only the lower bound can be tested here, as the list has not been read yet. Each caller
  // compares the count with the list size afterwards.
  if (count < 0) throw KyrOrxStreamError(KyrOrxStreamError::kCountOutOfRange, label);
  return count;
}

void WriteLimits(KyrOrxStream& stream, const KyrCrvLimits& limits) {
  // Low is written before high under one shared label, so the order is all that tells them apart;
  // ReadLimits relies on it.
  stream.WriteDouble(limits.GetLow().GetParam(), "_ResultCrvLimits");
  stream.WriteDouble(limits.GetHigh().GetParam(), "_ResultCrvLimits");
}

KyrCrvLimits ReadLimits(KyrOrxStream& stream) {
  double low = 0.0, high = 0.0;
  stream.ReadDouble(low, "ResultCrvLimitsRef");
  stream.ReadDouble(high, "ResultCrvLimitsRef");
  return KyrCrvLimits(KyrCrvParam(low), KyrCrvParam(high));
}

// Goes from the interface object to its implementation and answers null for a null object, an
// object without implementation, or one that is not of the curve type. Callers can therefore test
// the result alone.
KyrCurve* AsCurve(KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  auto* curve = dynamic_cast<KyrCurve*>(impl);
  return curve && curve->IsATypeOf(kCurveType) ? curve : nullptr;
}

// The recorded output: its version, its count and the first object with its limits when the
// count is positive. A stream error passes on.
struct RecordedOutput {
  int32_t version = 0;
  int32_t count = 0;
  KyrIOrxObject* first = nullptr;
  KyrCurve* curve = nullptr;
  KyrCrvLimits limits;
};

// Answers false only for another output version, with that version left in `output` for the
// message and nothing further read. A count of 0 answers true with a null curve and default
// limits, since WriteOutputExt stops after the count in that case. A list whose size differs from
// the count raises a stream error.
bool ReadRecordedOutput(KyrOrxStream& stream, KyrGeoFactory* factory, RecordedOutput& output) {
  stream.ReadLong(output.version, "OutputStreamVersion");
  if (output.version != kOutputVersion) return false;
  output.count = ReadCount(stream, "NbCanonicCurves");
  if (output.count == 0) return true;
  KyrListPtrKyrIOrxObject objects;
  ReadList(stream, factory, objects, "Output KyrCurve Ref");
  if (objects.Size() != output.count)
    throw KyrOrxStreamError(KyrOrxStreamError::kBadValue, "NbCanonicCurves");
  // The list is indexed from 1, and the count is at least 1 at this point, so the entry exists.
  output.first = objects[1];
  output.curve = AsCurve(output.first);
  // The limits follow the factory block, so they can be read only once the list is done. They are
  // read even when the object turns out not to be a curve.
  output.limits = ReadLimits(stream);
  return true;
}
}  // namespace

void KyrEdgeToCanonicExt::WriteInputExt(KyrOrxStream& stream) const {
  stream.WriteBoolean(toleranceGiven_ != 0, "_ClientTol");
  // The value is present only when the flag before it is true; the loader makes the same choice
  // from the flag to stay in step with the stream.
  if (toleranceGiven_) stream.WriteDouble(tolerance_, "_TolValue");
  stream.WriteLong(static_cast<int32_t>(requestedType_), "FilterGeoType");
  stream.WriteLong(edge_ ? 1 : 0, "NbEdges");
  if (edge_) {
    const KyrOrxObject* impl = edge_->GetImpl();
    // The block is opened on the factory that holds the edge; the extension's own factory serves
    // only when the edge has no implementation object.
    WriteOne(stream, impl ? impl->GetFactory() : factory_, edge_, "Input KyrEdge");
  }
  // The configuration comes last and is written with or without an edge, so the loader has to pass
  // the edge block before it reaches this part.
  KyrExtOrxReplay::StreamConfig(stream, configuration_);
}

void KyrEdgeToCanonicExt::WriteOutputExt(KyrOrxStream& stream) const {
  stream.WriteLong(kOutputVersion, "OutputStreamVersion");
  stream.WriteLong(result_ ? 1 : 0, "NbCanonicCurves");
  if (!result_) return;
  // The result's own factory comes first, the extension's being the fallback when the curve
  // reports none.
  WriteOne(stream, result_->GetFactory() ? result_->GetFactory() : factory_,
           result_->GetInterface(), "Output KyrCurve");
  WriteLimits(stream, resultLimits_);
}

bool KyrEdgeToCanonicExt::ValidateOutputExt(KyrOrxStream& recorded, KyrOrxOutput& out) const {
  // The computed side is checked before the record is touched, so a run that failed or never ran
  // is rejected without making any reference object in the factory.
  if (CheckOutputExt(out) != 0) return false;
  RecordedOutput reference;
  if (!ReadRecordedOutput(recorded, factory_, reference)) {
    VersionError(kRuntimeLevel, reference.version);
    return false;
  }
  // Without a reference curve there is nothing to compare: the run is accepted even if it found a
  // canonic curve.
  if (reference.count == 0 || !reference.curve) return true;
  KyrOrxObject* expected = reference.curve;
  // Under a scale manager that scales, the computed result lies in the scaled factory: the
  // reference is compared through its image there.
  if (scaleManager_) {
    KyrGeoFactory* scaled = scaleManager_->GetScaledFactory();
    // A scaled factory equal to the reference's own means that no scaling took place, and the
    // reference is then compared directly.
    if (scaled && scaled != reference.curve->GetFactory()) {
      KyrIOrxObject* image = scaleManager_->ReadImage(reference.first);
      expected = image ? image->GetImpl() : nullptr;
      // A reference without an image in the scaled factory cannot be compared, so the run is
      // accepted.
      if (!expected) return true;
    }
  }
  if (!result_) {
    out << "ERROR: No computed canonical cuve but expected as reference."
        << "\n";
    return false;
  }
  // Only the type decides: the computed curve must be of the reference's type or derived from it.
  // Limits and geometry take no part in the comparison.
  if (!result_->IsATypeOf(expected->GetVolatileType())) {
    out << "ERROR: Computed canonical curve has a different type from reference :"
        << " computed type =" << result_->IsA() << " expected type =" << expected->IsA() << "\n";
    return false;
  }
  return true;
}

void KyrEdgeToCanonicExt::DumpOutputExt(KyrOrxStream& recorded, KyrOrxOutput& out) const {
  RecordedOutput reference;
  if (!ReadRecordedOutput(recorded, factory_, reference)) {
    KyrOrxOutput::GetOut() << "ERROR : OutputStreamVersion (" << reference.version
                           << ") doesn't match expected values."
                           << "\n";
    return;
  }
  // An empty record and a record whose object is not a curve are both dumped as a NULL result.
  KyrCurve* curve = reference.count > 0 ? reference.curve : nullptr;
  if (!curve) {
    out << "Reference ResultCurve = NULL"
        << "\n";
    return;
  }
  const double low = reference.limits.GetLow().GetParam();
  const double high = reference.limits.GetHigh().GetParam();
  out << "Reference ResultCurve is a " << curve->IsA() << "  " << curve->GetTag() << "\n";
  out << "Reference Curve low  = " << low << "\n";
  out << "Reference Curve high = " << high << "\n";
  if (const auto* line = dynamic_cast<const KyrLine*>(curve)) {
    KyrMathLine math;
    double scale = 0.0;
    line->GetMathLine(math, scale);
    const KyrMathPoint start = math.GetOrigin();
    const KyrMathPoint end = math.GetOrigin() + math.GetDirection() * scale;
    out << "Reference Linear curve, Start Point = ";
    WritePoint(out, start.GetX(), start.GetY(), start.GetZ());
    out << ", End Point = ";
    WritePoint(out, end.GetX(), end.GetY(), end.GetZ());
    out << "\n";
  } else if (const auto* circle = dynamic_cast<const KyrCircle*>(curve)) {
    KyrMathPlane plane;
    circle->GetMathPlane(plane);
    const KyrMathPoint& centre = plane.GetOrigin();
    const KyrMathDirection& normal = plane.GetNormal();
    // The angles are the recorded limits; the circle itself supplies only its radius and plane.
    out << "Reference Circular curve, Radius = " << circle->GetRadius()
        << ", Start Angle = " << low << ", End Angle = " << high << ", Circle plane = ";
    WritePoint(out, centre.GetX(), centre.GetY(), centre.GetZ());
    out << " ";
    WritePoint(out, normal.GetX(), normal.GetY(), normal.GetZ());
    out << "\n";
  }
}

// ---- The operator's side of the record ----------------------------------------------------

void KyrEdgeToCanonic::WriteInput(KyrOrxStream& stream) {
  // The header holds the level and version by which a replay accepts the record; it must be closed
  // before the extension writes the fields that the loader reads.
  stream.OpenWriteStreamHeader(1);
  stream.WriteLong(kRuntimeLevel, "LevelOfRuntime");
  stream.WriteLong(kStreamVersion, "VersionOfStream");
  stream.CloseWriteStreamHeader();
  extension_->WriteInputExt(stream);
}

void KyrEdgeToCanonic::WriteOutput(KyrOrxStream& stream) { extension_->WriteOutputExt(stream); }

// The output half is kept as it stands: it is read (its objects made in the factory) only when
// the replayed run is validated against it or when it is dumped.
void KyrEdgeToCanonic::ReadOutput(KyrOrxStream& stream) {
  // The remaining bytes are copied through a stream in writing mode and then taken from it, so the
  // record no longer depends on the caller's stream.
  KyrOrxStream held;
  held.GetImpl()->StartWriting();
  stream.GetImpl()->ReadStream(*held.GetImpl(), stream.GetNumberOfBytesToRead());
  recordedOutput_ = held.GetImpl()->TakeBytes();
  hasRecordedOutput_ = true;
}

bool KyrEdgeToCanonic::ValidateOutput(KyrOrxOutput& out) {
  if (!hasRecordedOutput_) return false;
  KyrOrxStream in;
  // Each call starts a new reading at the first byte, so validation and dump can follow each other
  // in any order; each reading makes its own reference objects in the factory.
  in.GetImpl()->StartReading(recordedOutput_.data(), recordedOutput_.size());
  return extension_->ValidateOutputExt(in, out);
}

void KyrEdgeToCanonic::DumpRecordedOutput(KyrOrxOutput& out) {
  if (!hasRecordedOutput_) return;
  KyrOrxStream in;
  in.GetImpl()->StartReading(recordedOutput_.data(), recordedOutput_.size());
  extension_->DumpOutputExt(in, out);
}

// ---- The loaders ----------------------------------------------------------------------------

KyrOrxOperator* KyrLoadKyrEdgeToCanonic(KyrOrxStream* stream, int level, int version) {
  // Level and version are tested before any field is read, because the layout expected below holds
  // only for this pair.
  if (level != kRuntimeLevel || version != kStreamVersion) {
    VersionError(level, version);
    return nullptr;
  }
  if (!stream) return KyrVqReplayLoaders::Refuse(kId, "no stream");
  KyrExtOrxReplay* replay = KyrExtOrxReplay::GetStreamReplay(*stream);
  if (!replay) return KyrVqReplayLoaders::Refuse(kId, "no replay attached to the stream");

  bool toleranceGiven = false;
  double tolerance = 0.0;
  stream->ReadBoolean(toleranceGiven, "ClientTol");
  if (toleranceGiven) stream->ReadDouble(tolerance, "ClientTolValue");
  int32_t type = 0;
  stream->ReadLong(type, "FilterGeoType");
  const int32_t count = ReadCount(*stream, "NbEdges");

  KyrGeoFactory* factory = replay->GetFactory();
  // A factory made here is marked as made for the replay and tied to it; one that the replay
  // already has is used as it is.
  if (!factory) {
    factory = new KyrGeoFactory();
    replay->SetFactory(factory);
    replay->SetFactoryMadeForReplay(true);
    KyrExtOrxReplay::SetExtOrxReplay(factory, replay);
  }
  KyrEdge* edge = nullptr;
  if (count > 0) {
    KyrListPtrKyrIOrxObject objects;
    ReadList(*stream, factory, objects, "Input KyrEdge");
    if (objects.Size() != count)
      throw KyrOrxStreamError(KyrOrxStreamError::kBadValue, "NbEdges");
    KyrIOrxObject* first = objects[1];
    // An object of another type leaves the edge null. The refusal comes only further down, once
    // the configuration has been read and is sure to be released.
    if (first && first->IsImplementationOfType(kEdgeType)) edge = dynamic_cast<KyrEdge*>(first);
  }
  KyrSoftwareConfiguration* configuration = KyrExtOrxReplay::UnStreamConfig(*stream);
  struct Held {
    KyrSoftwareConfiguration* configuration;
    KyrOrxNoxScaleManager* scale = nullptr;
    // Releases the configuration on every way out, including refusals and errors; the extension
    // takes its own reference when it is constructed. The scale manager is deleted only while it
    // is still held here.
    ~Held() {
      if (configuration) configuration->Release();
      delete scale;
    }
  } held{configuration};

  const KyrOrxObject* edgeImpl = edge ? edge->GetImpl() : nullptr;
  KyrGeoFactory* edgeFactory = edgeImpl ? edgeImpl->GetFactory() : nullptr;
  if (!edge) return KyrVqReplayLoaders::Refuse(kId, "no input edge");
  if (!edgeFactory) return KyrVqReplayLoaders::Refuse(kId, "no factory holds the input edge");

  held.scale = new KyrOrxNoxScaleManager();
  held.scale->SetFactory(edgeFactory);
  KyrError* error = nullptr;
  held.scale->ApplyScale(error);
  if (error) {
    // The error is copied and the original deleted first, since nothing after the throw would run
    // to free it.
    KyrError copy(*error);
    delete error;
    KYR_THROW(copy);
  }
  KyrGeoFactory* scaled = held.scale->GetScaledFactory();
  if (scaled && scaled != edgeFactory) {
    edgeFactory = scaled;
    // The tolerance is a length and has to follow the model: with a ratio of 0.001, a recorded
    // 0.01 becomes 0.00001. When none was given it stays 0 and is not passed on.
    tolerance *= held.scale->GetScaleRatio();
    KyrIOrxObject* image = held.scale->ReadImage(edge);
    // The operator must work on the image, because the original edge lies in the unscaled factory
    // while the operator is created in the scaled one.
    edge = image ? dynamic_cast<KyrEdge*>(image) : nullptr;
    if (!edge) return KyrVqReplayLoaders::Refuse(kId, "no image of the input edge");
  }

  KyrEdgeToCanonic* op = KyrCreateEdgeToCanonic(edgeFactory, configuration, edge, 1);
  if (!op) return KyrVqReplayLoaders::Refuse(kId, "no operator made");
  if (toleranceGiven) op->SetTolerance(tolerance);
  if (static_cast<uint32_t>(type) != KyrEdgeToCanonicExt::kAnyType)
    op->SetRequestedType(static_cast<uint32_t>(type));
  op->SetOrxNoxScaleManager(held.scale);
  // Ownership has passed with the call above; without this reset, Held would delete a manager that
  // the operator still uses.
  held.scale = nullptr;
  return op;
}
