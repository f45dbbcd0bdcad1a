#pragma once

#include <string>

#include "KyrListTypes.h"
#include "KyrOrxStreamAttribute.h"

class KyrGeoFactory;
class KyrOrxAttrId;
class KyrOrxOutput;
class KyrOrxStream;

/// The platform base of the navigators of the declarative representation: an attribute kind of
/// its own (root "KyrManifoldNavigator"), made on demand over a live body and read only. The
/// answers here are those of a navigator that knows no feature: no declarative type, no cells,
/// an empty record, not editable.
///
/// The record forms without factory (those of the attribute base) write and read the same
/// record as the forms with a factory, with no factory given (the objects are then looked up in
/// the stream's own factories).
class KyrManifoldNavigator : public KyrOrxStreamAttribute {
 public:
  /// A navigator named `name` (its class name).
  explicit KyrManifoldNavigator(std::string name);
  ~KyrManifoldNavigator() override;

  /// The declarative type of the navigated feature: 0 and 0x80004005 here.
  virtual long GetDeclarativeType(int& type);
  /// The cells of the navigated feature: 0x80004005 here, the list untouched.
  virtual long GetCells(KyrListPtrKyrCell& cells);
  /// Writes the navigator's record; the objects it names are those of `factory` (nothing
  /// here).
  virtual void Stream(KyrOrxStream& stream, KyrGeoFactory* factory) const;
  /// Reads the record that Stream writes, finding the named objects in `factory` (or in the
  /// stream's factories when null); nothing here.
  virtual void UnStream(KyrOrxStream& stream, KyrGeoFactory* factory);
  void Stream(KyrOrxStream& stream) const override { Stream(stream, nullptr); }
  void UnStream(KyrOrxStream& stream) override { UnStream(stream, nullptr); }
  /// Writes the navigated feature as DOT lines to `out`: nothing here.
  virtual void DiGraphDump(KyrOrxOutput& out);
  /// Whether a live edit may change the navigated feature: false here.
  virtual bool IsEditable() { return false; }

  /// The identifier of the root class of the navigators ("KyrManifoldNavigator").
  static const KyrOrxAttrId& GetRootId();
};
