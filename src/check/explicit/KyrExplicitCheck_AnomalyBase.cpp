// The parameters of the anomaly objects: setting them by label, reading them scaled, dumping
// them and carrying them in the stream record, all as the class's description says.

#include "KyrExplicitCheck_AnomalyBase.h"

#include "KyrEnvironment.h"
#include "KyrExplicitCheck_SetOfAnomalies.h"
#include "KyrMathStream.h"
#include "KyrOrxOutput.h"
#include "KyrReadOnce.h"
#include "KyrVqExplicitCheckServices.h"

namespace {

// The debug switch "Old_Behaviour", read once: 1 makes the reader of class 12 skip the three
// fields that older writers put between its radius and its flag.
bool OldBehaviourOfFaceCurvatureRecord() {
  static KyrReadOnce<bool> on;
  // The variable is looked up only when debugging is available, and a value other than 1 leaves
  // the switch off.
  return on.Get(
      [] { return KyrOrxDebugAvailable() && KyrMathDebug::_integerGetEnv("Old_Behaviour") == 1; });
}

}  // namespace

// Index k means the same parameter in info->parameters and in values_, and the rest of the class
// relies on that. The description is kept by pointer and must outlive the object. values_ has room
// for 8 parameters, which bounds nbParameters.
KyrExplicitCheck_AnomalyBase::KyrExplicitCheck_AnomalyBase(
    const KyrExplicitCheckAnomalyClassInfo* info)
    : _CheckFamily(info->family), _UsesContextBodies(info->usesContextBodies), info_(info) {
  for (int k = 0; k < info->nbParameters; ++k) {
    const KyrExplicitCheckParameterInfo& p = info->parameters[k];
    values_[k].d = p.defaultDouble;
    values_[k].i = p.defaultInteger;
    values_[k].b = p.defaultBoolean;
  }
}

int KyrExplicitCheck_AnomalyBase::Release() {
  // The old count is saved in a local because the members are gone after delete. With a count of 3
  // the call answers 3 and leaves 2; with 1 it answers 1 and the object no longer exists.
  const int before = _RefCount--;
  if (_RefCount == 0) delete this;
  return before;
}

KyrExplicitCheck_AnomalyBase* KyrExplicitCheck_AnomalyBase::CastToType(
    KyrOrxExplicitCheckAnomaly number) {
  // Compares the anomaly number and takes no reference, so the result lives only as long as the
  // caller's own reference.
  return GetType() == number ? this : nullptr;
}

int KyrExplicitCheck_AnomalyBase::FindParameter(char type, KyrExplicitLabelParameter label) const {
  for (int k = 0; k < info_->nbParameters; ++k) {
    const KyrExplicitCheckParameterInfo& p = info_->parameters[k];
    // Label 0 marks a parameter that no label sets. The explicit test keeps a call with label 0
    // from matching such a parameter.
    if (p.type == type && p.label != 0 && p.label == label) return k;
  }
  return -1;
}

// Lets the setters tell a value type the class does not have at all, which is warned about, from a
// label it does not know, which is ignored.
bool KyrExplicitCheck_AnomalyBase::HasParameterOfType(char type) const {
  for (int k = 0; k < info_->nbParameters; ++k)
    if (info_->parameters[k].type == type) return true;
  return false;
}

void KyrExplicitCheck_AnomalyBase::Refuse(const char* what) const {
  KyrOrxOutput::GetOut() << "WARNING : Set a " << what
                         << " parameter is not allowed for the Specific anomaly : "
                         << KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(
                                GetType())
                         << "\n";
}

// A value can end in four ways: a warning for a class without doubles, silence for an unknown
// label, two warning lines for a refused parameter, or storage. In the first three the stored
// value stays as it was.
void KyrExplicitCheck_AnomalyBase::SetParameter(KyrExplicitLabelParameter label, double value) {
  if (!HasParameterOfType('d')) return Refuse("double");
  const int k = FindParameter('d', label);
  if (k < 0) return;
  if (info_->parameters[k].refused) {
    const char* labelText = KyrVqExplicitCheckServices::KyrExplicitLabelParameter_FromLabelToString(label);
    KyrOrxOutput& out = KyrOrxOutput::GetOut();
    out << "WARNING : Set the parameter " << labelText
        << " is not yet allowed for the Specific anomaly : "
        << KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(GetType())
        << "\n";
    out << "WARNING : << " << labelText << " >> is set to its default value (Factory Tolerance)"
        << "\n";
    return;
  }
  // Stored without the length factor, which ReadDouble applies on each read. A later change of the
  // factor therefore takes effect without setting the parameter again.
  values_[k].d = value;
}

void KyrExplicitCheck_AnomalyBase::SetParameter(KyrExplicitLabelParameter label, int32_t value) {
  if (!HasParameterOfType('i')) return Refuse("KyrLONG32");
  const int k = FindParameter('i', label);
  if (k >= 0) values_[k].i = value;
}

void KyrExplicitCheck_AnomalyBase::SetParameter(KyrExplicitLabelParameter label,
                                                unsigned char value) {
  if (!HasParameterOfType('b')) return Refuse("boolean");
  const int k = FindParameter('b', label);
  // Any nonzero value becomes true, so 5 and 1 are stored alike.
  if (k >= 0) values_[k].b = value != 0;
}

// The two scaled kinds differ for values not above 0. With a factor of 0.001, 2.0 gives 0.002 for
// both, but the unset mark -1.0 stays -1.0 under 'p' and turns into -0.001 under 'f'.
double KyrExplicitCheck_AnomalyBase::ReadDouble(int index) const {
  const double v = values_[index].d;
  const double f = KyrExplicitCheck_SetOfAnomalies::GetLengthScaleFactor();
  switch (info_->parameters[index].scale) {
    case 'f':
      return v * f;
    case 'p':
      return v > 0.0 ? v * f : v;
    default:
      return v;
  }
}

void KyrExplicitCheck_AnomalyBase::Dump(KyrOrxOutput& out) const {
  out << "\t\t* Type Of Anomaly \t= "
      << KyrVqExplicitCheckServices::KyrOrxExplicitCheckAnomaly_FromLabelToString(GetType())
      << "\n";
  // Lines in the order of their dump positions (the type line is position 1).
  for (int position = 2; position < 2 + kMaxParameters; ++position) {
    // The table is searched once per position, so the lines follow dumpPosition and not the order
    // of the table. Position 0 is never reached, which is how a parameter stays out of the dump.
    for (int k = 0; k < info_->nbParameters; ++k) {
      const KyrExplicitCheckParameterInfo& p = info_->parameters[k];
      if (p.dumpPosition != position) continue;
      out << "\t\t* " << p.dumpText << " \t= ";
      switch (p.type) {
        case 'd':
          out << values_[k].d;
          break;
        case 'i':
          if (p.dumpStyle == 'm')
            out << (values_[k].i != 0 ? "Length" : "Area");
          else
            out << static_cast<int>(values_[k].i);
          break;
        default:
          if (p.dumpStyle == 'y')
            out << (values_[k].b ? "Yes" : "No");
          else
            out << (values_[k].b ? 1 : 0);
          break;
      }
      out << "\n";
    }
  }
}

// The fields follow the order of the record table, with stored, unscaled values. Apart from the
// labels nothing marks which fields are present, so Read must be given the same version.
void KyrExplicitCheck_AnomalyBase::Write(KyrMathStream& stream, short version) const {
  for (int r = 0; r < info_->nbRecordItems; ++r) {
    const KyrExplicitCheckRecordItem& item = info_->record[r];
    // Both bounds are included: an item for versions 5 to 7 is skipped for 4 and written for 5 and
    // 7.
    if (version < item.firstVersion || version > item.lastVersion) continue;
    const Value& v = values_[item.parameter];
    switch (info_->parameters[item.parameter].type) {
      case 'd':
        stream.WriteDouble(v.d, item.writeLabel);
        break;
      case 'i':
        stream.WriteLong(v.i, item.writeLabel);
        break;
      default:
        stream.WriteBoolean(v.b, item.writeLabel);
        break;
    }
  }
}

void KyrExplicitCheck_AnomalyBase::Read(KyrMathStream& stream, short version) {
  for (int r = 0; r < info_->nbRecordItems; ++r) {
    const KyrExplicitCheckRecordItem& item = info_->record[r];
    // A parameter whose item is skipped keeps the value it had, which is the class default on a
    // new object.
    if (version < item.firstVersion || version > item.lastVersion) continue;
    Value& v = values_[item.parameter];
    switch (info_->parameters[item.parameter].type) {
      case 'd':
        stream.ReadDouble(v.d, item.readLabel);
        break;
      case 'i':
        stream.ReadLong(v.i, item.readLabel);
        break;
      default:
        stream.ReadBoolean(v.b, item.readLabel);
        break;
    }
    // Older writers of the face curvature record put three more fields after the radius.
    if (GetType() == 12 && r == 0 && OldBehaviourOfFaceCurvatureRecord()) {
      double skipped = 0.0;
      int32_t count = 0;
      stream.ReadDouble(skipped, "MaxCurvatureRadius");
      stream.ReadDouble(skipped, "TolMinLengthNormal");
      stream.ReadLong(count, "NbPointsPerSegment");
    }
  }
}
