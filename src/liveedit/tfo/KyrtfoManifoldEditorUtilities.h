#pragma once

class KyrGeoFactory;
class KyrLiveBody;
class KyrManifoldParameter;
class KyrOrxStream;

/// Static services of the manifold editors: reading back one manifold parameter record (its
/// head, then the value's own fields by the value kind that its key names). Never instantiated.
class KyrtfoManifoldEditorUtilities {
 public:
  KyrtfoManifoldEditorUtilities() = delete;

  /// Reads one parameter record: Short "Version" (0, 1 or 2), ULong "DeclarationTag", ULong
  /// "DeclarationCMGTag", Long "Key", Boolean "Editable", Short "DescriptionValue", then Boolean
  /// "HasChanged" (versions 0 and 1), Booleans "Active" and "Propagated" (versions 1 and 2),
  /// ULong "HasChanged" (version 2), and the value's fields. The tags are looked up in `factory`
  /// (the declarative manifold and the cell-manifold group, each only when of its own kind).
  /// Answers the new parameter (the caller's reference) with its propagated flag set, or null:
  /// after the null report for a version above 2, after a trace line for a key that no value
  /// kind reads (the value's fields are then not read).
  static KyrManifoldParameter* ReadParameter(KyrOrxStream& stream, KyrGeoFactory* factory,
                                             KyrLiveBody* liveBody);
};
